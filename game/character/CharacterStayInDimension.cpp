// Pinning objects to the play plane after the frame's updates.
#include "game/character/CharacterStayInDimension.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"

namespace lf {

void CharacterStayInDimension::LateUpdate() {
    Transform& t = transform();
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (type == Type::position || type == Type::positionAndRotation) {
        const glm::vec3 p = rb ? rb->position() : t.position();
        if (p.x != 0.0f) {
            if (rb)
                rb->SetPosition(glm::vec3(0.0f, p.y, p.z));
            else
                t.SetPosition(glm::vec3(0.0f, p.y, p.z));
        }
        if (rb) {
            const glm::vec3 v = rb->velocity();
            if (v.x != 0.0f) rb->SetVelocity(glm::vec3(0.0f, v.y, v.z));
        }
    }
    if (type == Type::rotation || type == Type::positionAndRotation) {
        const Transform* parent = t.parent();
        const glm::vec3 f = parent ? parent->forward() : kWorldForward;
        const glm::quat q = LookRotation(glm::vec3(0.0f, f.y, f.z), kWorldUp);
        if (rb)
            rb->SetRotation(q);
        else
            t.SetRotation(q);
    }
    if (keepUpInPlane && rb) KeepUpInPlane(*rb);
}

void CharacterStayInDimension::KeepUpInPlane(Rigidbody& rb) {
    const glm::quat q = rb.rotation();
    const glm::vec3 up = q * kWorldUp;
    const glm::vec3 flat = SafeNormalize(glm::vec3(0.0f, up.y, up.z));
    if (flat == glm::vec3(0.0f)) return;  // up lies along x: no plane direction to return to
    if (up.x != 0.0f) rb.SetRotation(glm::normalize(FromToRotation(SafeNormalize(up), flat) * q));
    // The rotation axis in the plane, across `flat`, is the one that tips up out of the plane.
    const glm::vec3 tilt(0.0f, -flat.z, flat.y);
    const glm::vec3 w = rb.angularVelocity();
    const float across = glm::dot(w, tilt);
    if (across != 0.0f) rb.SetAngularVelocity(w - tilt * across);
}

}  // namespace lf
