#pragma once
// A hittable body part. All damage enters a stickman through CharacterPart::TakeDamage; the part
// forwards it to the health (hits on the head part are headshots), pushes its body and plays the
// hit effect. On first contact it reacts to kill walls (tag "KillOnTouch") and loose weapons.

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/DamageInfomation.h"

namespace lf {

class CharacterFighting;
class CharacterHealth;
class CharacterInformation;
class Rigidbody;

class CharacterPart : public Component {
public:
    static constexpr float kKillWallDamage = 1000.0f;
    static constexpr float kMaxAngularVelocity = 30.0f;  // rad/s, set on the part's body at Start

    Ref<CharacterFighting> fighting;  // found on the part or its ancestors at Start
    Ref<Rigidbody> rig;               // the part's own body, found at Start
    Ref<CharacterHealth> health;      // found on the part or its ancestors at Start
    bool isHead = false;              // hits on this part are headshots

    // `hit` says how much, from whom (may be none) and by what; the part marks it a headshot when
    // it is the head. `force` is a push in impulse units (momentum), zero for none. The push and
    // its effect happen even when the health ignores the hit.
    void TakeDamage(const DamageInfomation& hit, const glm::vec3& force);

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    // A kill wall still touched once the stickman can take damage again (its immortality after a
    // revive has run out) kills it then: a figure resting on a kill wall would otherwise live on.
    void OnCollisionStay(const Collision& collision) override;

private:
    void Resolve();
    void TouchKillWall(const Collision& collision);  // the kill, and the fall-out effect
};

// Euler angles (degrees) of the fall-out effect for a kill wall's object name; false for a name
// that plays no effect ("Left", "Right", "Top" and "Bottom" are known).
bool FallOutAngles(const std::string& wallName, glm::vec3& eulerDegrees);

}  // namespace lf
