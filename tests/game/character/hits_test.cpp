// A hit's push on the ragdoll: the whole push reaches the figure, which is knocked about as one
// body and stays whole, whatever part is hit, alive or dead.
#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/character/CharacterPart.h"
#include "game/character/DamageInfomation.h"
#include "game/character/CharacterReseat.h"
#include "tests/game/character/StickmanFixture.h"

namespace lf::test {
namespace {

constexpr float kBullet = content::kScenarioPush;     // a bullet's push
constexpr float kPunch = content::kScenarioPunchPush;  // a punch's push
constexpr float kWholeGap = 0.25f;  // pivots of a joint farther apart than this read as torn

float WidestGap(const Stickman& s) { return s.root->GetComponent<CharacterReseat>()->LargestJointGap(); }

float FigureMass(const Stickman& s) {
    float m = 0.0f;
    for (GameObject* o : s.bodies) m += o->GetComponent<Rigidbody>()->mass();
    return m;
}

// The momentum the pushes given since the last step will add at the next one.
glm::vec3 PendingMomentum(const Stickman& s) {
    glm::vec3 p(0.0f);
    for (GameObject* o : s.bodies) {
        const Rigidbody* rb = o->GetComponent<Rigidbody>();
        p += rb->mass() * rb->pendingVelocityChange();
    }
    return p;
}

// How far a free body slowed only by the figure's drag goes in `t` after a push of `push` on the
// whole figure: v0 / drag x (1 - e^(-drag t)).
float FreeTravel(float push, float figureMass, float t) {
    const float drag = content::StickmanDefinition::Default().drag;
    return push / figureMass / drag * (1.0f - std::exp(-drag * t));
}

struct HitCase {
    const char* name;
    B part;
    float push;  // along -z
    bool dead;
    bool floors;  // the figure goes down: the hip below half its standing height within 1 s
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTest : public StickmanTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, WholePushMovesTheFigureAsOneAndItStaysWhole) {
    const HitCase& c = GetParam();
    Stickman& s = Spawn(0.0f, 0, 3);
    Step(1.0);
    if (c.dead) {
        s.health->Die(nullptr);
        Step(0.3);
    }
    const glm::vec3 hip0 = Hip(s);
    const glm::vec3 push(0.0f, 0.0f, -c.push);
    s.part(c.part)->TakeDamage(DamageInfomation{}, push);
    const glm::vec3 given = PendingMomentum(s);
    EXPECT_NEAR(given.z, push.z, 1e-3f * c.push) << "the whole push reaches the figure";
    EXPECT_NEAR(glm::length(given - push), 0.0f, 1e-3f * c.push) << "along the push";

    float widest = 0.0f, lowestHip = Hip(s).y, travelled = 0.0f;
    int steps = 0;
    Step(1.0, [&] {
        widest = std::max(widest, WidestGap(s));
        lowestHip = std::min(lowestHip, Hip(s).y);
        if (++steps == 30) travelled = hip0.z - Hip(s).z;
    });
    EXPECT_LT(widest, kWholeGap) << "a joint came apart";
    // The hip goes about as far as a free body given the push over the figure's whole mass would
    // (the feet drag on the floor a little).
    const float free = FreeTravel(c.push, FigureMass(s), 0.5f);
    EXPECT_GT(travelled, 0.7f * free);
    EXPECT_LT(travelled, 1.2f * free);
    const float rest = content::StickmanDefinition::Default().restHipHeight();
    if (c.floors) {
        EXPECT_LT(lowestHip, 0.5f * rest) << "knocked off its feet";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, HitTest,
    ::testing::Values(HitCase{"BulletOnHand", B::HandRight, kBullet, false, false},
                      HitCase{"BulletOnForearm", B::ElbowLeft, kBullet, false, false},
                      HitCase{"BulletOnHead", B::Head, kBullet, false, true},
                      HitCase{"BulletOnShin", B::LowerLegLeft, kBullet, false, true},
                      HitCase{"BulletOnHip", B::Hip, kBullet, false, false},
                      HitCase{"PunchOnHead", B::Head, kPunch, false, true},
                      HitCase{"PunchOnUpperArm", B::UpperArmRight, kPunch, false, false},
                      HitCase{"BulletOnDeadHand", B::HandRight, kBullet, true, false},
                      HitCase{"BulletOnDeadShin", B::LowerLegRight, kBullet, true, false}),
    [](const ::testing::TestParamInfo<HitCase>& i) { return std::string(i.param.name); });

TEST_F(StickmanTest, FivePelletsOnOneHandInOneStepKeepTheArmOn) {
    Stickman& s = Spawn(0.0f, 0, 5);
    Step(1.0);
    for (int i = 0; i < 5; ++i)
        s.part(B::HandLeft)->TakeDamage(DamageInfomation{}, glm::vec3(0.0f, 0.0f, -kBullet));
    EXPECT_NEAR(PendingMomentum(s).z, -5.0f * kBullet, 5e-3f * kBullet);
    float widest = 0.0f;
    Step(1.0, [&] { widest = std::max(widest, WidestGap(s)); });
    EXPECT_LT(widest, kWholeGap);
}

}  // namespace
}  // namespace lf::test
