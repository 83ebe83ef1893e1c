// A held direction in a melee: the player's stickman among three opponents whose brains fight
// only it, steered toward screen left the whole time, measured over seconds of game time.
#include <cmath>
#include <deque>

#include "StickmanFixture.h"
#include "engine/core/Random.h"

namespace lf::test {
namespace {

class MeleeTest : public ::testing::TestWithParam<uint64_t> {
protected:
    void SetUp() override { Physics::ResetLayerCollisions(); }
};

// In the seconds in which no hit lands on it, it gets at least half a unit further the held way
// in nearly all (shoved about between bodies, tangled with them or knocked down, it still goes
// where it is steered), and it makes headway over the whole run. A stickman lying under a pile
// of others may be held for a moment.
TEST_P(MeleeTest, HeldDirectionWinsOutWithinASecondUnlessHit) {
    Rng().Seed(GetParam());
    std::unique_ptr<StickmanArena> arena = content::MakeScenario("melee", GetParam());
    const Stickman player = arena->stickman(0);
    constexpr int kSecond = 60;           // physics steps
    constexpr float kLeastTravel = 0.5f;  // units the held way in an unhit second
    std::deque<float> lastSecond;         // hip z at each of the last kSecond steps
    int unhit = 0, held = 0;
    float worst = 1e9f;
    const float z0 = player.body(B::Hip)->position().z;
    for (int i = 0; i < 8 * kSecond; ++i) {
        arena->StepOnce();
        if (arena->scene().time().time < 0.5) continue;  // the scenario starts steering at 0.5 s
        if (!player.info->isAlive) break;
        lastSecond.push_back(player.body(B::Hip)->position().z);
        if (static_cast<int>(lastSecond.size()) <= kSecond) continue;
        lastSecond.pop_front();
        if (player.health->sinceDamage < 1.0f) continue;  // hit within the second
        ++unhit;
        const float travel = (lastSecond.back() - lastSecond.front()) * content::kMeleeDirection;
        worst = std::min(worst, travel);
        held += travel >= kLeastTravel ? 1 : 0;
    }
    const float headway = (player.body(B::Hip)->position().z - z0) * content::kMeleeDirection;
    EXPECT_GT(headway, 4.0f);
    if (unhit == 0) return;  // hit all the time: nothing to hold it to
    EXPECT_GE(held, unhit * 9 / 10) << "least travel in an unhit second: " << worst << ", " << held << " of " << unhit;
}
INSTANTIATE_TEST_SUITE_P(Seeds, MeleeTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
}  // namespace lf::test
