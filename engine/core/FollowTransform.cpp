// Position follower.
#include "engine/core/FollowTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace lf {

// Copies the target's position but not its rotation; without a target the object stays put.
void FollowTransform::Update() {
    if (GameObject* target = transformToFollow.Get()) transform().SetPosition(target->transform().position());
}

}  // namespace lf
