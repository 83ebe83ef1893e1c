#pragma once
// What dealt a hit: a small tag that travels beside CharacterPart::TakeDamage without changing
// its signature. A dealer opens a DamageCauseScope around its call; whoever listens to the
// health's callbacks during that call (statistics, the director) reads CurrentDamageCause().
// Scopes nest (the innermost wins) and restore the outer cause when they close. Outside every
// scope the cause is Other. Main thread only, like all game code.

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

namespace detail {
inline DamageCause& CurrentDamageCauseSlot() {
    static DamageCause cause = DamageCause::Other;
    return cause;
}
}  // namespace detail

// The cause of the hit being delivered right now (Other outside every scope).
inline DamageCause CurrentDamageCause() { return detail::CurrentDamageCauseSlot(); }

// Marks the hits delivered while it lives, e.g.
//   { DamageCauseScope cause(DamageCause::Bullet); part->TakeDamage(damage, shooter, push); }
class DamageCauseScope {
public:
    explicit DamageCauseScope(DamageCause cause) : previous_(detail::CurrentDamageCauseSlot()) {
        detail::CurrentDamageCauseSlot() = cause;
    }
    ~DamageCauseScope() { detail::CurrentDamageCauseSlot() = previous_; }
    DamageCauseScope(const DamageCauseScope&) = delete;
    DamageCauseScope& operator=(const DamageCauseScope&) = delete;

private:
    DamageCause previous_;
};

}  // namespace lf
