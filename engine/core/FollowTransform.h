#pragma once
// Keeps its object at the world position of another object, every frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class FollowTransform : public Component {
public:
    Ref<GameObject> transformToFollow;
    void Update() override;
};

}  // namespace lf
