// Arena slide-in: bodies follow the arena's transform while it moves.
#include "game/flow/Map.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace lf {
namespace {
void SetArenaBodiesKinematic(GameObject& root, bool kinematic) {
    for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true))
        if (body->gameObject()->name.find("Bomb") == std::string::npos) body->SetIsKinematic(kinematic);
}
}  // namespace

void Map::PrepareToTween() { SetArenaBodiesKinematic(*gameObject(), true); }

void Map::DoneTween() { SetArenaBodiesKinematic(*gameObject(), false); }

}  // namespace lf
