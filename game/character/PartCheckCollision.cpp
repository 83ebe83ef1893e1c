// Floor and wall contacts of a ground checker.
#include "game/character/PartCheckCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterPart.h"

namespace lf {

// Contacts set the grounded state and FixedUpdate lets it lapse, so a checker that no longer
// touches floor drops it by itself. IsGround filters what may be stood on, then the angle between
// world up and the normal picks the outcome: floor changes this checker's own fields, a wall
// writes to the CharacterInformation in info, a ceiling changes nothing. Both limits are
// inclusive: 75 degrees is still floor, 80 and 95 are wall, 96 is ceiling.
SurfaceKind ClassifySurface(const glm::vec3& normal) {
    const float a = AngleDeg(kWorldUp, normal);
    if (a > kWallMaxAngle) return SurfaceKind::Ceiling;
    if (a > kFloorMaxAngle) return SurfaceKind::Wall;
    return SurfaceKind::Floor;
}

void PartCheckCollision::Start() {
    if (!info) info = MakeRef(GetComponentInParent<CharacterInformation>());
}

void PartCheckCollision::FixedUpdate() {
    // After a floor contact, the next call only clears JustSwitched; the call after that clears
    // isGrounded, unless another floor contact came in between.
    if (JustSwitched)
        JustSwitched = false;
    else
        isGrounded = false;
}

bool PartCheckCollision::IsGround(const GameObject& other) {
    if (other.CompareTag("Ground")) return true;
    // A corpse is something to stand on; a live figure is not (it would lift itself off a foe).
    const CharacterPart* part = other.GetComponent<CharacterPart>();
    // A missing link anywhere in this chain leaves owner null, which counts as not ground.
    const CharacterHealth* health = part ? part->health.Get() : nullptr;
    const CharacterInformation* owner = health ? health->info.Get() : nullptr;
    return owner && !owner->isAlive;
}

void PartCheckCollision::OnContact(const Collision& collision) {
    if (!collision.gameObject || !IsGround(*collision.gameObject)) return;
    const glm::vec3 n = collision.contactCount > 0 ? collision.contacts[0].normal : collision.normal;
    switch (ClassifySurface(n)) {
        case SurfaceKind::Ceiling:
            break;
        case SurfaceKind::Wall:
            if (!detectsWalls) break;
            if (CharacterInformation* i = info.Get()) {
                i->sinceWall = 0.0f;
                i->wallNormal = n;
            }
            break;
        case SurfaceKind::Floor:
            JustSwitched = true;
            isGrounded = true;
            collisionPosition = collision.contactCount > 0 ? collision.contacts[0].point : collision.point;
            break;
    }
}

}  // namespace lf
