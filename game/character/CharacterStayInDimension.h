#pragma once
// After all frame updates, pins an object to the play plane: its position to x = 0 and/or its
// rotation to look along its parent's forward flattened onto the plane. A rigid body on the same
// object also loses its velocity across the plane, so it does not keep drifting out.
// `keepUpInPlane` (for the hip, whose yaw must stay free) turns the body's up axis back into the
// plane and removes the angular velocity that would tip it out, leaving every other turn alone.

#include "engine/core/Component.h"

namespace lf {

class Rigidbody;

class CharacterStayInDimension : public Component {
public:
    enum class Type { position = 0, rotation = 1, positionAndRotation = 2 };

    Type type = Type::position;
    bool keepUpInPlane = false;

    void LateUpdate() override;

private:
    static void KeepUpInPlane(Rigidbody& body);
};

}  // namespace lf
