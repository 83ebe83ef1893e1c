// Weapon, punch and aim access for the controls and the opponents.
#include "game/control/Fighter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/DirectorLink.h"
#include "game/character/Footing.h"
#include "game/combat/AimHelper.h"
#include "game/combat/CameraShakeController.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Laser.h"
#include "game/combat/Weapon.h"

namespace lf::fighter {

// Wraps a fighter's weapon, punch and aim so that callers may pass null pointers, and answers
// where loose weapons and laser beams are. Attack, DoShoot and DoPunch share one path: a Before
// records the state, the fighter acts, and Report compares the two states and raises OnShot or
// OnPunch. The laser queries build on InLaserBeam, which WayOutOfLaserBeam and LaserBeamAhead call
// for places the body might move to. Both events are function-local statics, created on first use
// and shared by all fighters.
Event<const CharacterFighting*, int>& OnShot() {
    static Event<const CharacterFighting*, int> event;
    return event;
}
Event<const CharacterFighting*>& OnPunch() {
    static Event<const CharacterFighting*> event;
    return event;
}

CharacterFighting* Get(const Ref<CharacterFighting>& ref) { return ref.Get(); }
AimHelper* Get(const Ref<AimHelper>& ref) { return ref.Get(); }
Ref<CharacterFighting> FightingOf(const GameObject& s) { return MakeRef(s.GetComponent<CharacterFighting>()); }
Ref<AimHelper> AimOf(const GameObject& s) { return MakeRef(s.GetComponentInChildren<AimHelper>(true)); }
bool HasWeapon(const CharacterFighting* f) { return f && f->hasWeapon(); }
int CurrentAmmo(const CharacterFighting* f) {
    const Weapon* w = f ? f->weapon.Get() : nullptr;
    // -1 means no weapon, which keeps it apart from a weapon with 0 rounds left.
    return w ? w->currentAmmo : -1;
}
int WeaponKind(const CharacterFighting* f) {
    const Weapon* w = f ? f->weapon.Get() : nullptr;
    return w ? static_cast<int>(w->attackType) : -1;
}
// Without a fighter the last punch reads as long past.
float SincePunch(const CharacterFighting* f) { return f ? f->sincePunch : 1000.0f; }
namespace {
// What one attack call did, from the state before and after it.
struct Before {
    // Needs a fighter that is not null; the callers test that first. The kind is stored because
    // the weapon may no longer be in hand when Report passes it on.
    explicit Before(const CharacterFighting* f)
        : weapon(f->weapon.Get()), ammo(CurrentAmmo(f)), kind(WeaponKind(f)), sincePunch(f->sincePunch) {}
    const Weapon* weapon;
    int ammo, kind;
    float sincePunch;
    bool Report(const CharacterFighting* f) const {
        if (weapon) {
            // The same weapon with the same count means nothing was fired. Going from 5 rounds to
            // 4 counts as a shot, and so does losing or swapping the weapon during the call. The
            // old pointer is only compared, not followed, so the weapon may be gone by now.
            if (f->weapon.Get() == weapon && CurrentAmmo(f) == ammo) return false;
            OnShot().Invoke(f, kind);
            return true;
        }
        // A punch shows as sincePunch falling: 0.8 to 0 is reported, 0.8 to 0.8 is not.
        if (f->sincePunch >= sincePunch) return false;
        OnPunch().Invoke(f);
        return true;
    }
};
}  // namespace

// Returns what Report found, whereas DoShoot and DoPunch return the fighter's own answer and use
// Report just for the event.
bool Attack(CharacterFighting* f) {
    if (!f) return false;
    const Before before(f);
    f->Attack();
    return before.Report(f);
}
bool DoShoot(CharacterFighting* f) {
    if (!f) return false;
    const Before before(f);
    const bool shot = f->DoShoot();
    before.Report(f);
    return shot;
}
bool DoPunch(CharacterFighting* f) {
    if (!f) return false;
    const Before before(f);
    const bool punched = f->DoPunch();
    before.Report(f);
    return punched;
}
void Shake(const glm::vec3& direction) {
    if (CameraShakeController* c = CameraShakeController::Instance()) c->AddShake(direction);
}

void TargetAim(AimHelper* aim, const glm::vec3& p) {
    if (aim) aim->TargetAim(p);
}
// A missing helper or target gives the world origin, so a caller cannot tell that case from a
// target standing there.
glm::vec3 AimTargetPosition(const AimHelper* aim) {
    const GameObject* t = aim ? aim->aimTarget.Get() : nullptr;
    return t ? t->transform().position() : glm::vec3(0.0f);
}
glm::vec3 AimPosition(const AimHelper* aim) {
    const GameObject* t = aim ? aim->aimPosition.Get() : nullptr;
    return t ? t->transform().position() : glm::vec3(0.0f);
}
// Sets the target object's position directly, without going through AimHelper::TargetAim.
void MoveAimTarget(AimHelper* aim, const glm::vec3& p) {
    if (GameObject* t = aim ? aim->aimTarget.Get() : nullptr) t->transform().SetPosition(p);
}

// Replaces the contents of out with the weapons nobody owns, so one buffer can serve call after
// call.
void LooseWeapons(const CharacterInformation& who, std::vector<Weapon*>& out) {
    out.clear();
    out.reserve(kLooseWeaponsRoom);  // the buffer grows on the first call only
    // Every weapon of a fight is its director's (it spawns them all); its list saves a scene
    // search each frame. Without a director, search the scene.
    if (const DirectorLink* d = who.director) {
        for (const Ref<Weapon>& r : d->FightWeapons())
            if (Weapon* w = r.Get(); w && !w->owner && w->gameObject()->activeInHierarchy()) out.push_back(w);
        return;
    }
    for (Weapon* w : who.scene().FindObjectsOfType<Weapon>())
        if (!w->owner) out.push_back(w);
}
glm::vec3 WeaponPosition(const Weapon* w) { return w ? w->transform().position() : glm::vec3(0.0f); }


// Tests three heights of the body, 0.9 below the hip, the hip and 0.9 above. Each covers 0.6 up
// and down, so against a level beam they overlap and leave no gap.
bool InLaserBeam(Scene& scene, const glm::vec3& hip) {
    constexpr float kBerth = 0.6f;
    constexpr float kBodyDown = 0.9f, kBodyUp = 0.9f;
    constexpr float kBehind = 1.0f;  // behind the muzzle, by the turret, a body's limbs reach into the beam
    bool in = false;
    for (const LaserTurret* turret : LaserTurret::Enabled()) {
        // Enabled() is not limited to one scene, so turrets of other scenes are passed over.
        if (&turret->scene() != &scene) continue;
        // The beam burns as far as it reaches and the arena lets it (a stickman in it stops it
        // short).
        const glm::vec3 o = turret->ray.origin, d = turret->ray.direction;
        const float reach = turret->clearReach;
        for (float up : {-kBodyDown, 0.0f, kBodyUp}) {
            const glm::vec3 p = hip + glm::vec3(0.0f, up, 0.0f);
            // Distance along the beam to the point nearest p, which takes d to be of unit length.
            // Only y and z count for the gap. With a level beam at y = 1 and a hip at y = 2.3, the
            // lowest sample is at 1.4, a gap of 0.4, so the body is in the beam.
            const float along = glm::dot(p - o, d);
            const glm::vec3 q = o + d * along;
            in |= along >= -kBehind && along <= reach && glm::length(glm::vec2(p.y - q.y, p.z - q.z)) < kBerth;
        }
    }
    return in;
}

// Returns the z direction, 1 or -1, of the nearest reachable spot outside the beams, or 0 when
// there is none within 12 units. Distances grow by 0.5 and both sides are tried at each, so the
// nearer side wins and a tie goes to +z.
float WayOutOfLaserBeam(Scene& scene, const glm::vec3& hip) {
    constexpr float kStep = 0.5f, kFarthest = 12.0f;
    constexpr float kProbeAboveHip = 0.5f;
    for (float d = kStep; d <= kFarthest; d += kStep)
        for (float side : {1.0f, -1.0f}) {
            // A way out is one it can walk: no block in between, a floor there.
            const glm::vec3 there = hip + glm::vec3(0.0f, 0.0f, side * d);
            if (InLaserBeam(scene, there) || footing::BlockAlong(hip, side, d)) continue;
            if (footing::SurfaceBelow(there + glm::vec3(0.0f, kProbeAboveHip, 0.0f), footing::kDeepestDrop)) return side;
        }
    return 0.0f;
}

bool LaserBeamAhead(Scene& scene, const CharacterInformation& who, float dir) {
    constexpr float kLookAhead = 1.0f, kLookAheadPerSpeed = 0.25f;
    // With no turret on, the probes below are not needed.
    if (LaserTurret::Enabled().empty()) return false;
    const Rigidbody* hip = who.mainRig.Get();
    const glm::vec3 at = hip ? hip->position() : who.transform().position();
    // Looks farther ahead at speed, to leave room to stop: 1 unit when standing, 2 units at 4
    // units per second.
    const float ahead = kLookAhead + kLookAheadPerSpeed * (hip ? std::fabs(hip->velocity().z) : 0.0f);
    // False for a body already in a beam, so this reports only walking into one; getting out is
    // left to WayOutOfLaserBeam.
    return !InLaserBeam(scene, at) && InLaserBeam(scene, at + glm::vec3(0.0f, 0.0f, dir * ahead));
}

}  // namespace lf::fighter
