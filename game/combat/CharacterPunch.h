#pragma once
// On a striking limb (each hand, the left knee): turns a fast contact during this limb's punch
// into damage, and ends the punch when it meets something static.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class AimHelper;
class CharacterFighting;
class CharacterInformation;

class CharacterPunch : public Component {
public:
    Ref<AimHelper> aimHelper;
    Ref<CharacterFighting> fighting;  // found in the parents at Awake when unset
    Ref<CharacterInformation> info;   // found in the parents at Awake when unset
    float forceMultiplier = 1.0f;     // scales the push of a landed blow
    bool isSetPunch = false;          // a punch with this limb is under way

    // Contacts slower than this (m/s) never hurt.
    static constexpr float kMinHitSpeed = 5.0f;

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace lf
