#pragma once
// A touch hazard on an arena object: a body part touching it takes `damage` at the first contact
// and damage x 2 x the physics step length for every step the contact continues.

#include "engine/core/Component.h"

namespace lf {

class TouchMeAndTakeDamage : public Component {
public:
    float damage = 10.0f;

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
};

}  // namespace lf
