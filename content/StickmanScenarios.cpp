// The stickman scenarios and their drivers.
#include "content/StickmanScenarios.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterPart.h"
#include "game/character/CharacterStep.h"
#include "game/control/AIController.h"

namespace lf::content {

namespace {

constexpr float kWallFace = 3.0f;     // wall-jump: the wall's face, z
constexpr float kWallHeight = 6.0f;
constexpr double kRunStart = 0.5;     // s: walking scenarios start moving
constexpr double kTurnAt = 2.0;       // s: turn reverses
constexpr double kAirJumpDelay = 0.45;  // s after the ground jump

// Calls `drive` with the scenario time at every physics step.
class ScenarioDriver : public Component {
public:
    // The lambda stored here carries its own state (started, jumps, phase, done), which lasts from
    // step to step because this one stored copy is called each time.
    std::function<void(double t)> drive;
    void FixedUpdate() override {
        if (drive) drive(time().fixedTime);
    }
};

// Adds a driver object to the arena's scene, so the steering runs as part of the scene's own
// physics step. Each call makes a separate object.
void Drive(StickmanArena& arena, std::function<void(double)> fn) {
    GameObject* o = arena.scene().CreateObject("ScenarioDriver");
    o->AddComponent<ScenarioDriver>()->drive = std::move(fn);
}

// The lambda outlives this call, so it takes the Stickman handle by value rather than by
// reference. The run animation is started once, while the push has to be given again at every
// step.
void Walk(StickmanArena& arena, float direction) {
    Stickman s = arena.stickman(0);
    Drive(arena, [s, direction, started = false](double t) mutable {
        if (t < kRunStart) return;
        if (!started) s.step->PlayRunAnimation();
        started = true;
        s.movement->Move(direction);
    });
}

void Turn(StickmanArena& arena) {
    Stickman s = arena.stickman(0);
    Drive(arena, [s, started = false](double t) mutable {
        if (t < kRunStart) return;
        if (!started) s.step->PlayRunAnimation();
        started = true;
        // The step at exactly 2 s already pushes the other way; the run animation carries on
        // through the reversal.
        s.movement->Move(t < kTurnAt ? 1.0f : -1.0f);
    });
}

// `jumps` counts the jumps that really started (0, 1, 2). A refused one leaves the count as it was
// and is tried again at the next step.
void JumpAt(StickmanArena& arena, bool airJump, bool running = false) {
    Stickman s = arena.stickman(0);
    Drive(arena, [s, airJump, running, jumps = 0](double t) mutable {
        if (running && t >= kRunStart) {
            if (jumps == 0 && t < kRunStart + 0.01) s.step->PlayRunAnimation();
            s.movement->Move(1.0f);
        }
        if (jumps == 0 && t >= kScenarioEventTime) jumps += ControlsJump(*s.info, *s.movement) ? 1 : 0;
        // Timed from the event, not from the take-off: 1.5 + 0.45 gives 1.95 s at the earliest,
        // and only once the first jump has started.
        if (airJump && jumps == 1 && t >= kScenarioEventTime + kAirJumpDelay)
            jumps += ControlsJump(*s.info, *s.movement) ? 1 : 0;
    });
}

void WallJump(StickmanArena& arena) {
    arena.AddWall(kWallFace, kWallHeight, "Wall", "Ground");
    Stickman s = arena.stickman(0);
    // Walk at the wall, jump when close, jump again off the wall while touching it in the air.
    Drive(arena, [s, phase = 0](double t) mutable {
        CharacterInformation& info = *s.info;
        // Phases: 0 waits to start, 1 runs up, 2 is in the air after the first jump, 3 has jumped
        // off the wall and gives no more input.
        if (t < kRunStart || phase == 3) return;
        if (phase < 2) s.movement->Move(1.0f);
        const float hipZ = s.body(StickmanBody::Hip)->position().z;
        if (phase == 0) {
            s.step->PlayRunAnimation();
            // The take-off waits until the hip is past z = 3.0 - 1.2 = 1.8 with the figure
            // grounded.
            phase = 1;
        } else if (phase == 1 && hipZ > kWallFace - 1.2f && info.isGrounded) {
            // ControlsJump sets sinceWall to 1, so the test below for less than 0.05 passes only
            // on a wall contact made after this take-off.
            if (ControlsJump(info, *s.movement)) phase = 2;
        } else if (phase == 2 && !info.isGrounded && info.sinceJumped > 0.25f && info.sinceWall < 0.05f &&
                   info.wallNormal != glm::vec3(0.0f)) {
            if (ControlsJump(info, *s.movement)) {
                s.step->StopRunAnimation();
                phase = 3;
            }
        }
    });
}

void Knockdown(StickmanArena& arena) {
    Stickman s = arena.stickman(0);
    Drive(arena, [s, done = false](double t) mutable {
        // `done` limits the push to a single step; without it every step from 1.5 s on would hit
        // again.
        if (done || t < kScenarioEventTime) return;
        done = true;
        s.part(StickmanBody::Torso)->TakeDamage(DamageInfomation::Hit(10.0f, {}, DamageCause::Other),
                                                 glm::vec3(0.0f, 0.0f, -kScenarioPush));
    });
}

void Death(StickmanArena& arena) {
    Stickman s = arena.stickman(0);
    Drive(arena, [s, done = false](double t) mutable {
        if (done || t < kScenarioEventTime) return;
        done = true;
        s.health->Die(nullptr);
    });
}

// The player (stickman 0) in the middle of three opponents whose brains fight only it; it holds
// screen left (toward +z) from kRunStart on.
void Melee(StickmanArena& arena, uint64_t seed) {
    std::vector<CharacterInformation*> player = {arena.stickman(0).info};
    // Starts at 1 because stickman 0 is the player.
    for (size_t i = 1; i < arena.stickmen().size(); ++i) {
        Stickman& s = arena.stickman(i);
        auto* brain = s.root->AddComponent<AIController>();
        brain->RegisterEnemies(player);
        brain->startDelay = 0.0f;
        // Gives each figure its own seed: seed 1 yields 8, 9 and 10 for the three opponents. Seed
        // 0 yields 1, 2 and 3, so they are nudged even when the player is not.
        NudgeStickman(s, seed * 7 + i);
        s.health->Respawn(100.0f);
    }
    Walk(arena, kMeleeDirection);
}

}  // namespace

const std::vector<float>& MeleeOpponentZ() {
    static const std::vector<float> z = {2.4f, -2.0f, -4.2f};
    return z;
}

const std::vector<ScenarioInfo>& ScenarioList() {
    // A name here needs a matching branch in MakeScenario to get a driver; "stand" has none and
    // simply stands.
    static const std::vector<ScenarioInfo> list = {
        {"stand", 10.0, "stands alone with no input"},
        {"walk-left", 4.0, "runs toward +z (screen left) from 0.5 s"},
        {"walk-right", 4.0, "runs toward -z (screen right) from 0.5 s"},
        {"turn", 4.0, "runs toward +z from 0.5 s, reverses at 2 s"},
        {"jump", 3.0, "a ground jump at 1.5 s"},
        {"air-jump", 3.5, "a ground jump at 1.5 s, an air jump 0.45 s later"},
        {"run-air-jump", 4.5, "runs toward +z from 0.5 s, jumps at 1.5 s and again in the air 0.45 s later"},
        {"wall-jump", 4.0, "runs at a wall 3 units ahead, jumps, jumps off the wall"},
        {"knockdown", 6.0, "a 1500 push on the torso at 1.5 s, then gets up"},
        {"death", 5.0, "dies at 1.5 s and collapses"},
        {"melee", 6.0, "between three opponents that fight it, holds screen left from 0.5 s"},
    };
    return list;
}

// The pointer refers into the static list, so it stays valid and is not the caller's to free.
const ScenarioInfo* FindScenario(const std::string& name) {
    for (const ScenarioInfo& s : ScenarioList())
        if (name == s.name) return &s;
    return nullptr;
}

bool ControlsJump(CharacterInformation& info, CharacterMovement& movement) {
    if (!info.isAlive) return false;
    // The later contact wins: ground touched more recently than the wall drops the old wall
    // normal, so this cannot count as a wall jump.
    if (info.sinceGrounded < info.sinceWall) info.wallNormal = glm::vec3(0.0f);
    // Off the ground for 0.15 s still counts as a ground jump; at 0.2 s it becomes an air jump
    // unless a wall normal is held.
    const bool airborne = !info.isGrounded && info.sinceGrounded >= 0.2f && info.wallNormal == glm::vec3(0.0f);
    if (airborne && info.jumpTick < 1) return false;
    // Ageing both timers past the 0.2 s grace stops the same contact from passing for a second
    // ground jump once the figure is off the ground.
    info.sinceGrounded = 1.0f;
    info.sinceWall = 1.0f;
    info.sinceJumped = 0.0f;
    // A ground or wall jump sets the count to 1, an air jump takes it to 0, and the next try in
    // the air is refused.
    info.jumpTick = airborne ? info.jumpTick - 1 : 1;
    movement.Jump(false, false);
    return true;
}

void NudgeStickman(const Stickman& s, uint64_t seed) {
    if (seed == 0) return;
    Random rng(seed);
    constexpr float kNudge = 0.01f;
    for (GameObject* o : s.bodies) {
        Rigidbody* rb = o->GetComponent<Rigidbody>();
        // The range applies per axis, so the speed itself can be slightly above 0.01.
        const glm::vec3 v(rng.Range(-kNudge, kNudge), rng.Range(-kNudge, kNudge), rng.Range(-kNudge, kNudge));
        rb->SetVelocity(v);
    }
}

std::unique_ptr<StickmanArena> MakeScenario(const std::string& name, uint64_t seed) {
    if (!FindScenario(name)) return nullptr;
    auto arena = std::make_unique<StickmanArena>();
    // The player goes in first, since the drivers steer stickman(0).
    Stickman& s = arena->AddStickman(0.0f, 0);
    s.health->Respawn(100.0f);
    NudgeStickman(s, seed);
    if (name == "walk-left") Walk(*arena, 1.0f);
    if (name == "walk-right") Walk(*arena, -1.0f);
    if (name == "turn") Turn(*arena);
    if (name == "jump") JumpAt(*arena, false);
    if (name == "air-jump") JumpAt(*arena, true);
    if (name == "run-air-jump") JumpAt(*arena, true, true);
    if (name == "wall-jump") WallJump(*arena);
    if (name == "knockdown") Knockdown(*arena);
    if (name == "death") Death(*arena);
    if (name == "melee") {
        int slot = 1;
        // The opponents must exist before Melee runs, as it gives brains to the stickmen already
        // in the arena. They take slots 1 to 3 in list order.
        for (float z : MeleeOpponentZ()) arena->AddStickman(z, slot++);
        Melee(*arena, seed);
    }
    return arena;
}

}  // namespace lf::content
