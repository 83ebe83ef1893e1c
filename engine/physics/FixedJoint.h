#pragma once
// Holds the connected body at its current placement relative to this body (or the world).

#include "engine/physics/Joint.h"

namespace lf {

class FixedJoint : public Joint {
public:
    FixedJoint() : Joint(JointKind::Fixed) {}
};

}  // namespace lf
