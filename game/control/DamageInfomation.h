#pragma once
// A computer opponent's running damage total from one candidate target since its last revenge
// evaluation.

#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;

struct DamageInfomation {
    explicit DamageInfomation(Ref<CharacterInformation> who = {}) : attacker(who) {}
    Ref<CharacterInformation> attacker;  // the stickman it counts for
    float totalDamage = 0.0f;
    void Reset() { totalDamage = 0.0f; }
};

}  // namespace lf
