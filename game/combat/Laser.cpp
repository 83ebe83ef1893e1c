// Laser beams: scenery beams and the burning turret.
#include "game/combat/Laser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/character/CharacterPart.h"
#include "game/character/DamageCause.h"

namespace lf {

// Leaves its result in ray, hit and hasHit, which the Update methods read right after the call.
bool LaserBeam::Cast(const glm::vec3& origin, const glm::vec3& direction) {
    ray.origin = origin;
    ray.direction = SafeNormalize(direction);
    // Cleared first, so a miss doesn't leave the previous frame's collider or point behind.
    hit = RaycastHit{};
    hasHit = Physics::Raycast(ray.origin, ray.direction, maxLaserDistance, hit, Physics::kDefaultRaycastLayers);
    return hasHit;
}

// Reads the end marker's current position, so callers move endLaser before calling this.
void LaserBeam::DrawBeam() {
    LineRenderer* line = laserbeam.Get();
    const GameObject* start = startRaycastPoint.Get();
    const GameObject* end = endLaser.Get();
    if (!line || !start || !end) return;
    line->useWorldSpace = true;
    if (line->positionCount() != 2) line->SetPositionCount(2);
    line->SetPosition(0, start->transform().position());
    line->SetPosition(1, end->transform().position());
}

void Laser::Update() {
    const GameObject* start = startRaycastPoint.Get();
    GameObject* end = endLaser.Get();
    if (!start || !end) return;
    // The beam follows the start point's right axis; on a miss the marker goes maxLaserDistance
    // along x in its parent's space.
    if (Cast(start->transform().position(), start->transform().right()))
        end->transform().SetPosition(hit.point);
    else
        end->transform().SetLocalPosition(glm::vec3(maxLaserDistance, 0.0f, 0.0f));
    DrawBeam();
}

namespace {
constexpr uint32_t kArenaLayer = 1u << 0;  // the arena's blocks
// A function-local static is built on first call, so the list exists before the first turret
// joins.
std::vector<LaserTurret*>& EnabledTurrets() {
    static std::vector<LaserTurret*> turrets;
    return turrets;
}
}  // namespace

const std::vector<LaserTurret*>& LaserTurret::Enabled() { return EnabledTurrets(); }

void LaserTurret::OnEnable() { EnabledTurrets().push_back(this); }

// Erases by pointer value; a turret not in the list changes nothing.
void LaserTurret::OnDisable() { std::erase(EnabledTurrets(), this); }

void LaserTurret::Update() {
    const GameObject* start = startRaycastPoint.Get();
    GameObject* end = endLaser.Get();
    if (!start) return;
    const glm::vec3 origin = start->transform().position();
    const glm::vec3 dir = SafeNormalize(origin - transform().position());
    RaycastHit block;
    // A separate ray that sees only arena blocks: with a stickman at 5 and a block at 12,
    // clearReach is 12 while the drawn beam stops at 5.
    clearReach = Physics::Raycast(origin, dir, maxLaserDistance, block, kArenaLayer) ? block.distance : maxLaserDistance;
    const bool struck = Cast(origin, dir);
    // The end marker is optional here: without it nothing is drawn, but the beam still burns.
    if (end) end->transform().SetPosition(struck ? hit.point : origin + dir * kMissLength);
    DrawBeam();
    if (!struck || !hit.collider) return;
    // Looks only on the struck collider's own object, not its parents. At 60 frames a second this
    // offers 180 damage per second before the health's guard.
    if (CharacterPart* part = hit.collider->gameObject()->GetComponent<CharacterPart>())
        part->TakeDamage(DamageInfomation::Hit(kBurnDamage, {}, DamageCause::Laser), dir);
}

}  // namespace lf
