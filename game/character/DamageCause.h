#pragma once
// What dealt a hit: the projectile or blow, carried in the hit itself (DamageInfomation) to the
// health and on to whoever listens to its reports (statistics, the director).

#include <cstdint>

namespace lf {

enum class DamageCause : uint8_t {
    Other = 0,  // no dealer said (debug keys, scripted damage)
    Bullet,     // a straight bullet
    Bounce,     // a bouncing bullet
    Explosion,  // a grenade's or a crate's blast
    Punch,      // a punch or a kick
    KillWall,   // an arena wall tagged "KillOnTouch"
    Laser,      // a laser turret's beam
    Hazard,     // an arena object with TouchMeAndTakeDamage
};
inline constexpr int kDamageCauseCount = 8;

// Lower-case names used in reports: "other", "bullet", "bounce", "explosion", "punch",
// "killwall", "laser", "hazard".
constexpr const char* DamageCauseName(DamageCause cause) {
    switch (cause) {
        case DamageCause::Bullet: return "bullet";
        case DamageCause::Bounce: return "bounce";
        case DamageCause::Explosion: return "explosion";
        case DamageCause::Punch: return "punch";
        case DamageCause::KillWall: return "killwall";
        case DamageCause::Laser: return "laser";
        case DamageCause::Hazard: return "hazard";
        case DamageCause::Other: break;
    }
    return "other";
}

}  // namespace lf
