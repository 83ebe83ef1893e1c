#pragma once
// Shared set-up of the stickman tests: a flat proving ground with one stickman, stepping by
// game seconds, and the measures the assertions use.

#include <functional>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "content/StickmanArena.h"
#include "content/StickmanScenarios.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterStep.h"

namespace lf::test {

using content::Stickman;
using content::StickmanArena;
using B = content::StickmanBody;

// The stated top walking speed of the default stickman (units/s).
inline constexpr float kTopSpeed = 5.3f;

class StickmanTest : public ::testing::Test {
protected:
    void SetUp() override {
        Physics::ResetLayerCollisions();
        arena_ = std::make_unique<StickmanArena>();
    }
    void TearDown() override { arena_.reset(); }

    // A stickman standing at z with full health, its spawn protection and hit cooldown over.
    // A non-zero seed nudges every body by a tiny random velocity (runs differ as in play).
    Stickman& Spawn(float z = 0.0f, int slot = 0, uint64_t seed = 0) {
        Stickman& s = arena_->AddStickman(z, slot);
        content::NudgeStickman(s, seed);
        s.health->Respawn(100.0f);
        s.health->sinceSpawn = 1.0f;
        s.health->sinceDamage = 1.0f;
        return s;
    }
    StickmanArena& arena() { return *arena_; }
    Scene& scene() { return arena_->scene(); }
    double now() const { return arena_->scene().time().time; }

    // Steps `seconds`; `each` runs before every step (the controls' place in the frame).
    void Step(double seconds, const std::function<void()>& each = {}) {
        const long n = std::lround(seconds * 60.0);
        for (long i = 0; i < n; ++i) {
            if (each) each();
            arena_->StepOnce();
        }
    }

    // Steps `seconds`; whether `s` stood upright for a whole second on end meanwhile.
    bool StandsWithin(const Stickman& s, double seconds) {
        int uprightRun = 0;
        bool settled = false;
        Step(seconds, [&] {
            uprightRun = Upright(s) ? uprightRun + 1 : 0;
            settled = settled || uprightRun >= 60;
        });
        return settled;
    }

    static glm::vec3 Hip(const Stickman& s) { return s.body(B::Hip)->position(); }
    static glm::vec3 Head(const Stickman& s) { return s.body(B::Head)->position(); }
    // z component of the hip's front (its local +z): +1 facing +z, -1 facing -z.
    static float Facing(const Stickman& s) { return s.object(B::Hip)->transform().forward().z; }
    // Head above hip, hip within 15 % of its rest height.
    static bool Upright(const Stickman& s) {
        const float rest = content::StickmanDefinition::Default().restHipHeight();
        return Head(s).y > Hip(s).y && std::fabs(Hip(s).y - rest) <= 0.15f * rest;
    }

private:
    std::unique_ptr<StickmanArena> arena_;
};

// The same measurement over a few seeds.
class SeededStickmanTest : public StickmanTest, public ::testing::WithParamInterface<uint64_t> {};

}  // namespace lf::test
