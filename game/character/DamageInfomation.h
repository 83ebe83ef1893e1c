#pragma once
// Damage dealt by one stickman, with what dealt it. As the argument of a damage call it is one
// hit: its amount, its attacker and its cause (the projectile or blow, the firing kind of the
// weapon behind it, a hit on the head or not). A computer opponent keeps one per candidate target
// as a running total of the damage that stickman dealt to it since its last revenge evaluation.

#include "engine/core/Ref.h"
#include "game/character/DamageCause.h"

namespace lf {

class CharacterInformation;

struct DamageInfomation {
    DamageInfomation() = default;
    explicit DamageInfomation(Ref<CharacterInformation> who) : attacker(who) {}

    // One hit of `amount` points. `attacker` may be null (hazards, kill walls, lasers);
    // `weaponKind` is the firing kind (Weapon_Attack_Type) of the weapon behind it, -1 for none.
    static DamageInfomation Hit(float amount, Ref<CharacterInformation> attacker, DamageCause cause,
                                int weaponKind = -1) {
        DamageInfomation d(attacker);
        d.totalDamage = amount;
        d.cause = cause;
        d.weaponKind = weaponKind;
        return d;
    }

    Ref<CharacterInformation> attacker;  // the stickman it counts for
    float totalDamage = 0.0f;            // points: the hit's amount as dealt, or a running total
    DamageCause cause = DamageCause::Other;
    int weaponKind = -1;                 // Weapon_Attack_Type as int; -1 outside a weapon's hit
    bool isHeadShot = false;             // set by the body part that was hit

    void Reset() { totalDamage = 0.0f; }
};

}  // namespace lf
