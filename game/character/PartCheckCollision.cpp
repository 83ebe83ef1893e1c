// Floor and wall contacts of a ground checker.
#include "game/character/PartCheckCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/character/CharacterInformation.h"

namespace lf {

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
    if (JustSwitched)
        JustSwitched = false;
    else
        isGrounded = false;
}

void PartCheckCollision::OnContact(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Ground")) return;
    const glm::vec3 n = collision.contactCount > 0 ? collision.contacts[0].normal : collision.normal;
    switch (ClassifySurface(n)) {
        case SurfaceKind::Ceiling:
            break;
        case SurfaceKind::Wall:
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
