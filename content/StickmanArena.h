#pragma once
// A bare proving ground for stickmen: a scene with its physics world, a saved-data store in
// memory of its own (the stickmen read the sound setting), a flat "Ground"-tagged floor along z,
// optional walls, and stickmen built from the template. Scenarios, tests and benchmarks step it
// at the fixed physics step.

#include <memory>
#include <vector>

#include "content/StickmanDefinition.h"
#include "content/StickmanTemplate.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"

namespace lf::content {

class StickmanArena {
public:
    static constexpr float kFloorTop = 0.0f;
    static constexpr float kFloorHalfLength = 60.0f;  // along z
    static constexpr float kFloorHalfDepth = 2.0f;    // along x

    explicit StickmanArena(const PhysicsSettings& settings = {});
    ~StickmanArena();
    StickmanArena(const StickmanArena&) = delete;
    StickmanArena& operator=(const StickmanArena&) = delete;

    Scene& scene() { return *scene_; }
    PhysicsWorld& physics() { return *physics_; }

    // A wall across the walking axis whose face toward the arena's middle is at `faceZ`, from
    // the floor up to `height`; tag "Ground" makes it a wall jumps push off, "KillOnTouch" (with
    // name "Left", "Right", "Top" or "Bottom") a kill wall.
    GameObject* AddWall(float faceZ, float height, const char* name = "Wall", const char* tag = "Ground");
    // A stickman with its feet on the floor at `z`; slot 0..3 picks its layer (the director's).
    Stickman& AddStickman(float z, int slot = 0, const StickmanDefinition& def = StickmanDefinition::Default());
    const std::vector<Stickman>& stickmen() const { return stickmen_; }
    Stickman& stickman(size_t i) { return stickmen_[i]; }

    void StepOnce() { scene_->StepFixed(); }
    // Steps whole physics steps until `seconds` of game time have passed.
    void Step(double seconds);

    // Layer of the stickman in `slot`.
    static int SlotLayer(int slot);

private:
    std::unique_ptr<Prefs> store_;  // before the scene, which uses it until its objects are gone
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<Stickman> stickmen_;
};

}  // namespace lf::content
