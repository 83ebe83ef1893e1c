#pragma once
// Pins a point of the connected body to a point of this body: the three linear motions locked,
// the three angular motions free (a weapon held in a hand). With projection on, a pivot gap
// larger than projectionDistance after a step is closed by moving the connected body, and its
// pivot velocity is matched to this body's.

#include "engine/physics/Joint.h"

namespace lf {

class PointJoint : public Joint {
public:
    PointJoint() : Joint(JointKind::Point) {}

    bool projection() const { return projection_; }
    void SetProjection(bool on) { projection_ = on; }
    float projectionDistance() const { return projectionDistance_; }  // m, default 0.1
    void SetProjectionDistance(float d) { projectionDistance_ = d < 0 ? 0 : d; }
    // Fraction of the pivot error corrected per step by the solver, 0..1, default 0.8.
    float errorReduction() const { return erp_; }
    void SetErrorReduction(float erp);

private:
    bool projection_ = false;
    float projectionDistance_ = 0.1f;
    float erp_ = 0.8f;
};

}  // namespace lf
