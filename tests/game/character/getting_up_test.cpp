// Getting up from the poses live stickmen were found lying in, for minutes, in real levels: draped
// over a floor's edge with the legs hanging, and lying on a corpse. Each pose is laid down at rest
// and the figure must stand within a few seconds, on the floor or on whatever it stepped down to.
// Where nothing can raise it (held down, held in a corner), it is stood up clear.
#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "StickmanFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterReseat.h"

namespace lf::test {
namespace {

// One body of a recorded pose: centre, local up and local front, in world space.
struct BodyPose {
    glm::vec3 position, up, forward;
};
using Pose = std::array<BodyPose, content::kStickmanBodyCount>;  // indexed by StickmanBody

// On its back, lower legs folded back onto the thighs so no foot touches what it lies on.
const Pose kFolded = {{
    {{0.00f, 0.10f, -0.88f}, {0.00f, 0.00f, -1.00f}, {0.00f, -1.00f, 0.00f}},
    {{0.00f, 0.18f, -1.32f}, {0.00f, 0.25f, -0.97f}, {0.00f, -0.97f, -0.25f}},
    {{0.00f, 0.20f, -1.80f}, {0.00f, -0.27f, -0.96f}, {0.00f, -0.96f, 0.27f}},
    {{0.07f, 0.09f, -0.43f}, {0.00f, 0.04f, -1.00f}, {0.00f, -1.00f, -0.04f}},
    {{-0.07f, 0.09f, -0.43f}, {0.00f, 0.04f, -1.00f}, {0.00f, -1.00f, -0.04f}},
    {{0.07f, 0.18f, -0.41f}, {0.00f, -0.33f, 0.94f}, {0.00f, 0.94f, 0.33f}},
    {{-0.07f, 0.18f, -0.41f}, {0.00f, -0.33f, 0.94f}, {0.00f, 0.94f, 0.33f}},
    {{0.07f, 0.19f, -1.34f}, {0.00f, 0.23f, -0.97f}, {0.00f, -0.97f, -0.23f}},
    {{-0.07f, 0.19f, -1.34f}, {0.00f, 0.23f, -0.97f}, {0.00f, -0.97f, -0.23f}},
    {{0.07f, 0.09f, -0.93f}, {0.00f, 0.23f, -0.97f}, {0.00f, -0.97f, -0.23f}},
    {{-0.07f, 0.09f, -0.93f}, {0.00f, 0.22f, -0.98f}, {0.00f, -0.98f, -0.22f}},
    {{0.07f, 0.07f, -0.67f}, {0.00f, -0.32f, -0.95f}, {0.00f, -0.95f, 0.32f}},
    {{-0.07f, 0.07f, -0.67f}, {0.00f, -0.32f, -0.95f}, {0.00f, -0.95f, 0.32f}},
}};

// Hip just past a floor's edge at z = 1.5 (floor toward +z), trunk on the floor, legs hanging.
const Pose kOverTheEdge = {{
    {{0.00f, -0.03f, 1.34f}, {0.00f, 0.73f, 0.68f}, {0.00f, -0.68f, 0.73f}},
    {{0.00f, 0.16f, 1.73f}, {0.00f, 0.29f, 0.96f}, {0.00f, -0.96f, 0.29f}},
    {{0.00f, 0.20f, 2.21f}, {0.00f, -0.24f, 0.97f}, {0.00f, -0.97f, -0.24f}},
    {{-0.07f, -0.44f, 1.24f}, {0.00f, 1.00f, -0.03f}, {0.00f, 0.03f, 1.00f}},
    {{0.07f, -0.44f, 1.24f}, {0.00f, 1.00f, -0.01f}, {0.00f, 0.01f, 1.00f}},
    {{-0.07f, -1.04f, 1.29f}, {0.00f, 0.99f, -0.13f}, {0.00f, 0.13f, 0.99f}},
    {{0.07f, -1.04f, 1.28f}, {0.00f, 0.99f, -0.12f}, {0.00f, 0.12f, 0.99f}},
    {{-0.07f, 0.14f, 2.17f}, {0.00f, 0.41f, -0.91f}, {0.00f, 0.91f, 0.41f}},
    {{0.07f, 0.14f, 2.17f}, {0.00f, 0.41f, -0.91f}, {0.00f, 0.91f, 0.41f}},
    {{-0.07f, 0.05f, 2.58f}, {0.00f, 0.00f, -1.00f}, {0.00f, 1.00f, 0.00f}},
    {{0.07f, 0.05f, 2.58f}, {0.00f, 0.00f, -1.00f}, {0.00f, 1.00f, 0.00f}},
    {{-0.07f, 0.07f, 2.84f}, {0.00f, -0.29f, -0.96f}, {0.00f, 0.96f, -0.29f}},
    {{0.07f, 0.07f, 2.84f}, {0.00f, -0.29f, -0.96f}, {0.00f, 0.96f, -0.29f}},
}};
constexpr float kEdgeZ = 1.5f;

// Lays `s` in `pose` moved by `offset`, every body at rest.
void Lay(const Stickman& s, const Pose& pose, const glm::vec3& offset) {
    for (size_t i = 0; i < pose.size(); ++i) {
        const glm::vec3 up = glm::normalize(pose[i].up);
        const glm::vec3 right = glm::normalize(glm::cross(up, pose[i].forward));
        const glm::vec3 forward = glm::cross(right, up);
        Rigidbody* rb = s.bodies[i]->GetComponent<Rigidbody>();
        rb->SetPosition(pose[i].position + offset);
        rb->SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
        rb->SetVelocity(glm::vec3(0.0f));
        rb->SetAngularVelocity(glm::vec3(0.0f));
    }
}

// A static block tagged "Ground" spanning [z0, z1] along z and [y0, y1] in height.
GameObject* AddBlock(Scene& scene, float z0, float z1, float y0, float y1) {
    GameObject* block = scene.CreateObject("Block");
    block->tag = "Ground";
    block->transform().SetPosition(glm::vec3(0.0f, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f));
    block->AddComponent<BoxCollider>()->SetSize(glm::vec3(4.0f, y1 - y0, z1 - z0));
    return block;
}

enum class Where { OverTheEdge, OnACorpse };
struct GetUpCase {
    const char* name;
    Where where;
    uint64_t seed;
};
class GetUpTest : public StickmanTest, public ::testing::WithParamInterface<GetUpCase> {};

TEST_P(GetUpTest, LyingAliveStandsUpWithinSeconds) {
    const GetUpCase c = GetParam();
    glm::vec3 offset(0.0f);
    if (c.where == Where::OverTheEdge) {
        // A block 3 high whose face at kEdgeZ is the edge; the floor below is out of the legs' reach.
        constexpr float kHeight = 3.0f;
        AddBlock(scene(), kEdgeZ, kEdgeZ + 10.0f, 0.0f, kHeight);
        offset.y = kHeight;
    }
    if (c.where == Where::OnACorpse) {
        Stickman& corpse = Spawn(-0.8f, 1);
        corpse.health->Die(nullptr);
        Step(3.0);  // collapsed and at rest
        offset.y = 0.45f;  // on top of the corpse's trunk
    }
    Stickman& s = Spawn(5.0f, 0, c.seed);
    Lay(s, c.where == Where::OverTheEdge ? kOverTheEdge : kFolded, offset);
    content::NudgeStickman(s, c.seed);  // runs differ as in play
    s.info->sinceGrounded = 10.0f;       // long off its feet: the knee forces are off
    const float rest = content::StickmanDefinition::Default().restHipHeight();
    double upAt = -1.0;
    int uprightRun = 0;
    const double t0 = now();
    Step(6.0, [&] {
        // Upright over what it stands on: the block, the corpse or the floor it stepped down to.
        const float height = Hip(s).y - s.info->landPosition.y;
        const bool up = Head(s).y > Hip(s).y && std::fabs(height - rest) <= 0.15f * rest;
        uprightRun = up ? uprightRun + 1 : 0;
        if (upAt < 0.0 && uprightRun >= 30) upAt = now() - t0 - 0.5;  // upright for 0.5 s from then
    });
    EXPECT_TRUE(s.info->isAlive);
    EXPECT_GE(upAt, 0.0) << c.name << ": still lying after 4 s, hip at " << Hip(s).y;
    EXPECT_LE(upAt, 3.0) << c.name;
}
INSTANTIATE_TEST_SUITE_P(FoundInLevels, GetUpTest,
                         ::testing::Values(GetUpCase{"edge", Where::OverTheEdge, 1},
                                           GetUpCase{"edge", Where::OverTheEdge, 2},
                                           GetUpCase{"edge", Where::OverTheEdge, 3},
                                           GetUpCase{"corpse", Where::OnACorpse, 1},
                                           GetUpCase{"corpse", Where::OnACorpse, 2},
                                           GetUpCase{"corpse", Where::OnACorpse, 3}),
                         [](const ::testing::TestParamInfo<GetUpCase>& i) {
                             return std::string(i.param.name) + std::to_string(i.param.seed);
                         });

// Held down where it lies (here under a low roof, in play by a limb wedged into a seam): no force
// can raise it, so after lying still for the reseat time it stands again where it last stood.
TEST_P(SeededStickmanTest, HeldDownStandsAgainWhereItLastStood) {
    Stickman& s = Spawn(0.0f, 0, GetParam());
    Step(1.0);
    const glm::vec3 stood = Hip(s);
    AddBlock(scene(), 4.0f, 30.0f, 0.45f, 1.0f);  // a long roof just over a lying figure
    Lay(s, kFolded, glm::vec3(0.0f, 0.0f, 16.0f));
    const float after = content::StickmanDefinition::Default().reseatAfter;
    bool rose = false;
    Step(after - 0.5, [&] { rose = rose || Hip(s).y > 0.6f; });
    EXPECT_FALSE(rose) << "the roof holds it down";
    EXPECT_GT(Hip(s).z, 4.0f);
    EXPECT_TRUE(StandsWithin(s, 3.0)) << "not standing 1 s on end after the reseat";
    EXPECT_NEAR(Hip(s).z, stood.z, 0.5f);
    EXPECT_EQ(Hip(s).x, 0.0f);
    EXPECT_TRUE(s.info->isAlive);
}

// Slid in by the director (frozen without colliders) and held down before it ever stood: the
// spawn point it was slid to is the place it returns to.
TEST_F(StickmanTest, HeldDownBeforeItStoodReturnsToWhereItWasSlidIn) {
    Stickman& s = Spawn();
    s.info->Freeze(false);
    for (GameObject* o : s.bodies) {  // slid to a spawn point, feet off the floor
        Rigidbody* rb = o->GetComponent<Rigidbody>();
        rb->SetPosition(rb->position() + glm::vec3(0.0f, 0.5f, 0.0f));
    }
    Step(0.5);
    AddBlock(scene(), 4.0f, 30.0f, 0.45f, 1.0f);
    s.info->DeFreeze();
    arena().StepOnce();  // thawed in the air
    Lay(s, kFolded, glm::vec3(0.0f, 0.0f, 16.0f));
    EXPECT_TRUE(StandsWithin(s, content::StickmanDefinition::Default().reseatAfter + 3.0));
    EXPECT_NEAR(Hip(s).z, 0.0f, 0.5f);
}

// Found in a level that never ended: jumping up under a thin ledge, the legs went through it and
// the figure counted as on its feet there, hip just over the ledge. Stood up again at that place,
// in its rest pose, the legs went through the ledge again, every five seconds for good. It is
// stood on the ledge instead.
TEST_F(StickmanTest, StoodWithItsLegsThroughALedgeStandsOnTopOfIt) {
    constexpr float kLedgeTop = 3.6f;
    AddBlock(scene(), -3.0f, 3.0f, kLedgeTop - 0.5f, kLedgeTop);
    Stickman& s = Spawn(-6.0f);
    Step(0.5);
    CharacterReseat& reseat = *s.root->GetComponent<CharacterReseat>();
    const glm::vec3 through(0.0f, kLedgeTop + 0.15f, 0.0f);  // the soles under the ledge
    reseat.StandAt(through, 1.0f);
    reseat.hasStood = true;
    reseat.stoodAt = through;
    // Jiggling against the ledge, it lies still only now and then: give it two reseat times.
    Step(2.0 * content::StickmanDefinition::Default().reseatAfter + 2.0);
    EXPECT_EQ(reseat.frees, 1);
    EXPECT_GT(Head(s).y, Hip(s).y);
    EXPECT_NEAR(Hip(s).y - kLedgeTop, content::StickmanDefinition::Default().restHipHeight(), 0.25f);
    for (GameObject* o : s.bodies) EXPECT_GT(o->GetComponent<Rigidbody>()->position().y, kLedgeTop) << o->name;
}

// A figure revived where it lies has no place it stood since: held down there, it is stood up
// at the nearest clear place (here just past an end of the roof), not where it stood before.
TEST_F(StickmanTest, RevivedAndHeldDownStandsUpNearWhereItLies) {
    Stickman& s = Spawn();
    Step(1.0);  // stood at z = 0
    // A short roof just over a lying figure, thick enough that its top is out of reach of a
    // search for a floor starting a unit above the lying hip.
    AddBlock(scene(), 13.0f, 17.0f, 0.45f, 1.5f);
    Lay(s, kFolded, glm::vec3(0.0f, 0.0f, 16.0f));
    s.health->Respawn(-1.0f);  // revived where it lies
    const float lay = Hip(s).z;
    EXPECT_TRUE(StandsWithin(s, content::StickmanDefinition::Default().reseatAfter + 3.0));
    EXPECT_TRUE(Hip(s).z < 13.0f || Hip(s).z > 17.0f) << "clear of the roof, at " << Hip(s).z;
    EXPECT_NEAR(Hip(s).z, lay, 4.0f);
}

// Standing in a corner behind a corpse that the freeze left standing, it walks out: no push gets
// it past, so after two seconds of getting nowhere it is stood up clear on past the corpse.
TEST_P(SeededStickmanTest, HeldInACornerByACorpseGetsFree) {
    arena().AddWall(-2.0f, 6.0f);
    Spawn(-0.6f, 1);
    Spawn(-1.45f, 0, GetParam());
    Stickman& corpse = arena().stickman(0);
    Stickman& s = arena().stickman(1);
    corpse.info->Freeze(true);
    corpse.health->Die(nullptr);
    Step(1.0);
    const CharacterReseat& reseat = *s.root->GetComponent<CharacterReseat>();
    double freeAt = -1.0;
    const double t0 = now();
    Step(4.0, [&] {
        s.movement->Move(1.0f);
        if (freeAt < 0.0 && Hip(s).z > Hip(corpse).z + 0.3f) freeAt = now() - t0;
    });
    EXPECT_EQ(reseat.frees, 1);
    EXPECT_GE(freeAt, reseat.heldAfter - 0.1) << "held for the whole two seconds first";
    EXPECT_LE(freeAt, reseat.heldAfter + 0.2);
    EXPECT_GT(Hip(s).z, Hip(corpse).z + 1.0f) << "and walking on";
    EXPECT_TRUE(s.info->isAlive);
}

// Pressing a wall it cannot get over is nobody's hold: no teleport through it.
TEST_F(StickmanTest, WalkingIntoAWallIsNoHold) {
    arena().AddWall(1.0f, 6.0f);
    Stickman& s = Spawn(0.0f);
    Step(4.0, [&] { s.movement->Move(1.0f); });
    EXPECT_EQ(s.root->GetComponent<CharacterReseat>()->frees, 0);
    EXPECT_LT(Hip(s).z, 1.0f);
}

}  // namespace
}  // namespace lf::test
