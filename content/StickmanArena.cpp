// The stickman proving ground.
#include "content/StickmanArena.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/flow/Game.h"

namespace lf::content {

// Builds a small physics scene with one static-looking floor box, then lets callers add walls and
// stickmen and advance it by fixed steps. The store is handed to the scene before the first object
// is created. Teardown runs the other way: objects first, then the physics world, which was built
// on the scene, then the scene.
StickmanArena::StickmanArena(const PhysicsSettings& settings)
    : store_(Prefs::OpenInMemory()),
      scene_(std::make_unique<Scene>()),
      physics_(std::make_unique<PhysicsWorld>(*scene_, settings)) {
    scene_->SetPrefs(*store_);
    GameObject* floor = scene_->CreateObject("Floor");
    floor->tag = "Ground";
    // The box is 1 thick, so its centre sits 0.5 below the floor's top.
    floor->transform().SetPosition(glm::vec3(0.0f, kFloorTop - 0.5f, 0.0f));
    floor->AddComponent<BoxCollider>()->SetSize(glm::vec3(2 * kFloorHalfDepth, 1.0f, 2 * kFloorHalfLength));
}

StickmanArena::~StickmanArena() {
    scene_->Clear();  // bodies and joints leave the world before it goes
    physics_.reset();
    scene_.reset();
}

GameObject* StickmanArena::AddWall(float faceZ, float height, const char* name, const char* tag) {
    constexpr float kThickness = 1.0f;
    GameObject* wall = scene_->CreateObject(name);
    wall->tag = tag;
    // A face at 5 puts the centre at 5.5, one at -5 at -5.5; zero counts as positive.
    const float side = faceZ >= 0.0f ? 1.0f : -1.0f;  // the wall's body lies beyond its face
    wall->transform().SetPosition(glm::vec3(0.0f, kFloorTop + height * 0.5f, faceZ + side * kThickness * 0.5f));
    wall->AddComponent<BoxCollider>()->SetSize(glm::vec3(2 * kFloorHalfDepth, height, kThickness));
    return wall;
}

int StickmanArena::SlotLayer(int slot) {
    // Out-of-range slots clamp: -1 gives 0, 7 gives 3.
    const int s = slot < 0 ? 0 : (slot > 3 ? 3 : slot);
    return Game::kSlotLayers[static_cast<size_t>(s)];
}

Stickman& StickmanArena::AddStickman(float z, int slot, const StickmanDefinition& def) {
    const std::string name = "Stickman" + std::to_string(stickmen_.size());
    // Growing the vector can move its elements, so references returned earlier may not outlive
    // this call.
    stickmen_.push_back(BuildStickman(*scene_, def, glm::vec3(0.0f, kFloorTop, z), SlotLayer(slot), name.c_str()));
    return stickmen_.back();
}

void StickmanArena::Step(double seconds) {
    const double dt = scene_->time().fixedDeltaTime;
    // Rounds to the nearest whole step: with a 0.02 step, 0.025 seconds runs one and 0.005 none.
    const long steps = std::lround(seconds / dt);
    for (long i = 0; i < steps; ++i) scene_->StepFixed();
}

}  // namespace lf::content
