// Body parts and hits: surface classification, ground checkers, the push threshold, hazards,
// kill walls, damage numbers, the hit flash, limb lines and effect placement.
#include <cmath>

#include "StickmanFixture.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterPart.h"
#include "game/character/CharacterParticles.h"
#include "game/character/CharacterRenderer.h"
#include "game/character/PartCheckCollision.h"
#include "game/character/PartRenderer.h"
#include "game/character/ShowDamage.h"
#include "game/character/TouchMeAndTakeDamage.h"

namespace lf::test {
namespace {

// Unit normal in the x = 0 plane, tipped from straight up toward +z: 0 degrees gives (0, 1, 0), 90
// gives +z and 180 points straight down.
glm::vec3 TiltedNormal(float degreesFromUp) {
    const float a = glm::radians(degreesFromUp);
    return {0.0f, std::cos(a), std::sin(a)};
}

TEST(SurfaceTest, FloorUpTo75WallUpTo95CeilingBeyond) {
    struct Case {
        float degrees;
        SurfaceKind kind;
    };
    // The limits belong to the lower kind: 75 is still floor and 95 still wall, with 76 and 96 as
    // the first values past them. The angles arrive as float normals through cos and sin, so the
    // classifier must not let rounding tip 75 or 95 over.
    for (const Case c : {Case{0, SurfaceKind::Floor}, Case{75, SurfaceKind::Floor}, Case{76, SurfaceKind::Wall},
                         Case{90, SurfaceKind::Wall}, Case{95, SurfaceKind::Wall}, Case{96, SurfaceKind::Ceiling},
                         Case{180, SurfaceKind::Ceiling}})
        EXPECT_EQ(ClassifySurface(TiltedNormal(c.degrees)), c.kind) << c.degrees;
}

// The contact callbacks and FixedUpdate are called by hand, so the order of contact and step is
// exact and no physics contact can interfere.
TEST(SurfaceTest, CheckerStaysGroundedOneStepAndReportsWalls) {
    Scene scene;
    GameObject* root = scene.CreateObject("stickman");
    auto* info = root->AddComponent<CharacterInformation>();
    auto* checker = scene.CreateObject("foot", &root->transform())->AddComponent<PartCheckCollision>();
    GameObject* ground = scene.CreateObject("floor");
    ground->tag = "Ground";
    GameObject* other = scene.CreateObject("crate");
    // One step lets the checker, which sits on a child object, find the information component on
    // its parent before contacts are fed to it.
    scene.StepFixed();
    ASSERT_EQ(checker->info.Get(), info);

    Collision c;
    c.gameObject = other;
    c.contactCount = 1;
    // The normal is a perfect floor, so the missing tag is the one thing that can keep the checker
    // from being grounded.
    c.contacts[0].normal = kWorldUp;
    checker->OnCollisionEnter(c);
    EXPECT_FALSE(checker->isGrounded) << "only Ground-tagged surfaces count";
    c.gameObject = ground;
    // A point away from the origin shows that the position is taken from the contact and is not a
    // default.
    c.contacts[0].point = glm::vec3(0, 0, 2);
    checker->OnCollisionEnter(c);
    EXPECT_TRUE(checker->isGrounded);
    EXPECT_EQ(checker->collisionPosition, glm::vec3(0, 0, 2));
    checker->FixedUpdate();  // the step after the contact: still grounded
    EXPECT_TRUE(checker->isGrounded);
    checker->FixedUpdate();  // a second step without one
    EXPECT_FALSE(checker->isGrounded);

    // Still the Ground-tagged object, now with a sideways normal: the angle makes it a wall, which
    // resets the wall timer and stores the normal but does not ground the foot. The timer is set
    // to 1 first so that its reset shows.
    c.contacts[0].normal = TiltedNormal(90.0f);
    info->sinceWall = 1.0f;
    checker->OnCollisionStay(c);
    EXPECT_FLOAT_EQ(info->sinceWall, 0.0f);
    EXPECT_EQ(info->wallNormal, TiltedNormal(90.0f));
    EXPECT_FALSE(checker->isGrounded);
    scene.Clear();
}

TEST_F(StickmanTest, PushesLongerThanOneMoveThePartAndPlayTheHitEffect) {
    Stickman& s = Spawn();
    Step(0.5);
    CharacterParticles* fx = s.info->particles();
    ParticleSystem* sparks = fx->takeDamageEffect.Get();
    Rigidbody* torso = s.body(B::Torso);
    const glm::vec3 v0 = torso->velocity();
    // A push of length exactly 1 is still dropped: the limit must be exceeded.
    s.part(B::Torso)->TakeDamage(DamageInfomation{}, glm::vec3(0.0f, 0.0f, 1.0f));
    Step(1.0 / 60);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_NEAR(torso->velocity().z, v0.z, 0.02f);
    s.part(B::Torso)->TakeDamage(DamageInfomation{}, glm::vec3(0.0f, 0.0f, 500.0f));
    EXPECT_TRUE(sparks->isPlaying()) << "even though the hit itself was dropped";
    EXPECT_NEAR(sparks->transform().position().z, Hip(s).z, 0.3f);
    EXPECT_GT(sparks->transform().forward().z, 0.99f);  // looks along the push
    // A push is only pending until the next physics step, so the velocity is read after one; the
    // effect above starts within the call itself.
    Step(1.0 / 60);
    EXPECT_GT(torso->velocity().z, 2.0f);
}

TEST_F(StickmanTest, HeadPartMakesEveryHitAHeadshot) {
    Stickman& s = Spawn();
    s.part(B::Head)->TakeDamage(DamageInfomation::Hit(10.0f, {}, DamageCause::Other), glm::vec3(0.0f));
    // The 10 points cost 18 on the head, 100 down to 82, though the hit was not marked as a
    // headshot; the same hit on the hip costs the plain 10, 82 down to 72.
    EXPECT_FLOAT_EQ(s.health->currentHealth, 82.0f);
    // No step runs between the two hits to age the first one, so the time since damage is moved on
    // by hand.
    s.health->sinceDamage = 1.0f;
    s.part(B::Hip)->TakeDamage(DamageInfomation::Hit(10.0f, {}, DamageCause::Other), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(s.health->currentHealth, 72.0f);
}

TEST_F(StickmanTest, HazardHurtsAtTheFirstTouchOnly) {
    auto* hazard = scene().CreateObject("Spikes")->AddComponent<TouchMeAndTakeDamage>();
    Stickman& s = Spawn();
    float lost = 0.0f;
    DamageCause cause = DamageCause::Other;
    s.health->OnStickmanHit.Add([&](const HitReport& r) {
        lost += r.damage;
        cause = r.hit.cause;
    });
    Collision touch;
    touch.gameObject = s.object(B::LowerLegLeft);
    hazard->OnCollisionEnter(touch);
    EXPECT_FLOAT_EQ(lost, 10.0f);
    EXPECT_EQ(cause, DamageCause::Hazard);
    // Half a second of touching adds up to 20 x 0.5 = 10 points, so a hazard that saved up the
    // small amounts would double the loss; each is dropped on its own.
    for (int i = 0; i < 30; ++i) {
        Step(1.0 / 60);
        hazard->OnCollisionStay(touch);  // 20 x 1/60 a step: below 1, dropped
    }
    EXPECT_FLOAT_EQ(lost, 10.0f);
    touch.gameObject = arena().scene().FindObject("Floor");
    hazard->OnCollisionEnter(touch);  // not a body part: ignored
    EXPECT_FLOAT_EQ(lost, 10.0f);
}

// The name is given to the wall object and selects the effect's rotation. The euler angles, in
// degrees, are compared only when an effect is expected.
struct WallCase {
    const char* name;
    glm::vec3 euler;
    bool effect;
};
class KillWallTest : public StickmanTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(KillWallTest, KillsWithTheSidesFallOutEffect) {
    const WallCase& c = GetParam();
    // Every case puts the same upright wall at z = 1, even Top and Bottom, so a difference in the
    // effect can come from the name alone.
    arena().AddWall(1.0f, 6.0f, c.name, "KillOnTouch");
    Stickman& s = Spawn();
    ParticleSystem* burst = s.info->particles()->fallOutEffect.Get();
    DamageCause cause = DamageCause::Other;
    s.health->OnStickmanHit.Add([&](const HitReport& r) {
        // The cause is kept from the fatal report only, so a hit that did not kill cannot pass for
        // the cause of death.
        if (r.died) cause = r.hit.cause;
    });
    s.step->PlayRunAnimation();
    Step(1.5, [&] { s.movement->Move(1.0f); });
    EXPECT_FALSE(s.info->isAlive);
    EXPECT_EQ(cause, DamageCause::KillWall);
    EXPECT_EQ(burst->isPlaying(), c.effect);
    if (c.effect) {
        const glm::quat expected = EulerToQuat(c.euler);
        // q and -q are the same rotation, hence the absolute value. A dot product of 0.999 allows
        // about 5 degrees of error.
        EXPECT_GT(std::fabs(glm::dot(burst->transform().rotation(), expected)), 0.999f);
        EXPECT_NEAR(burst->transform().position().z, 1.0f, 0.3f);  // at the contact
    }
}
INSTANTIATE_TEST_SUITE_P(Sides, KillWallTest,
                         ::testing::Values(WallCase{"Left", {180, 0, 0}, true}, WallCase{"Right", {0, 0, 0}, true},
                                           WallCase{"Top", {90, 0, 0}, true}, WallCase{"Bottom", {-90, 0, 0}, true},
                                           WallCase{"Fence", {0, 0, 0}, false}));

TEST_F(StickmanTest, ImmortalStickmanSurvivesAKillWallButTheEffectPlays) {
    arena().AddWall(1.0f, 6.0f, "Right", "KillOnTouch");
    Stickman& s = Spawn();
    // Outlasts the 1.5 s run, so the whole contact falls within the immortality. The effect
    // therefore answers to the touch and not to a death.
    s.info->Immortal(5.0f);
    s.step->PlayRunAnimation();
    Step(1.5, [&] { s.movement->Move(1.0f); });
    EXPECT_TRUE(s.info->isAlive);
    EXPECT_FLOAT_EQ(s.health->currentHealth, 100.0f);
    EXPECT_TRUE(s.info->particles()->fallOutEffect->isPlaying());
}

// Revived on a kill wall: it lives while immortal and dies when that runs out, still touching.
TEST_F(StickmanTest, RestingOnAKillWallKillsOnceImmortalityEnds) {
    arena().AddWall(1.0f, 6.0f, "Right", "KillOnTouch");
    Stickman& s = Spawn();
    // Runs out between the two 1.5 s runs' ends: at 1.5 s it still protects, and by 3 s it has
    // been over for about a second. The figure is pressed to the wall throughout, so the kill must
    // not depend on a fresh touch.
    s.info->Immortal(2.0f);
    s.step->PlayRunAnimation();
    Step(1.5, [&] { s.movement->Move(1.0f); });  // walks into the wall and keeps pushing
    ASSERT_TRUE(s.info->isAlive);
    Step(1.5, [&] { s.movement->Move(1.0f); });
    EXPECT_FALSE(s.info->isAlive);
}

TEST(ShowDamageTest, NumbersStyleRoundingMotionAndLifetime) {
    Scene scene;
    auto* display = scene.CreateObject("overlay")->AddComponent<ShowDamage>();
    // The sample's text is the prefix of each number: 35.6 is rounded to 36 and shown as "-36".
    display->sampleLabel.text = "-";
    display->duration = 1.0f;
    display->moveAmount = glm::vec2(40.0f, 100.0f);
    display->OnTakeDamage(35.6f, false, glm::vec3(0.0f));  // no camera: at the centre
    display->OnTakeDamage(36.0f, true, glm::vec3(0.0f));
    ASSERT_EQ(display->labels().size(), 2u);
    const DamageLabel& body = display->labels()[0];
    const DamageLabel& head = display->labels()[1];
    EXPECT_EQ(body.text, "-36");
    EXPECT_EQ(body.fontSize, 30);
    EXPECT_EQ(body.color, Color(1.0f));
    EXPECT_EQ(head.fontSize, 50);
    EXPECT_EQ(head.color, ShowDamage::kCriticalColor);
    // The rise is exactly moveAmount.y, while moveAmount.x is only the limit of the sideways
    // drift, to either side.
    EXPECT_FLOAT_EQ(body.to.y - body.from.y, 100.0f);
    EXPECT_LE(std::fabs(body.to.x - body.from.x), 40.0f);
    scene.RunFor(0.75);
    EXPECT_NEAR(display->labels()[0].position().y, 100.0f, 1e-3f) << "the rise takes 0.75 x duration";
    // The fade runs over the full duration, longer than the rise: after 0.75 of 1 s a quarter of
    // the opacity is left.
    EXPECT_NEAR(display->labels()[0].alpha(), 0.25f, 0.02f);
    // The checks at 1.2 s and 1.3 s in all enclose the removal at 1.25 s.
    scene.RunFor(0.45);
    EXPECT_EQ(display->labels().size(), 2u);
    scene.RunFor(0.1);
    EXPECT_TRUE(display->labels().empty()) << "gone after 1.25 x duration";
}

TEST_F(StickmanTest, HitFlashBlendsBackToTheBaseColour) {
    Stickman& s = Spawn();
    const Color base(0.2f, 0.4f, 0.6f, 1.0f);
    s.info->SetColor(base);
    auto* renderer = s.info->characterRenderer.Get();
    LineRenderer* line = renderer->lines.front().Get();
    s.part(B::Hip)->TakeDamage(DamageInfomation::Hit(10.0f, {}, DamageCause::Other), glm::vec3(0.0f));
    // The flash is set within the hit itself, before any step runs.
    EXPECT_EQ(line->startColor, renderer->hitColor);
    // The blend lasts 0.5 s: halfway at 0.25 s, and finished at the 0.55 s reached by the second
    // check.
    Step(0.25);
    const Color half = base + (renderer->hitColor - base) * 0.5f;
    EXPECT_NEAR(line->startColor.r, half.r, 0.03f);
    EXPECT_NEAR(renderer->headRend->color.b, half.b, 0.03f);
    Step(0.3);
    EXPECT_NEAR(line->endColor.g, base.g, 1e-4f);
    // The flash changes the drawn colours only; were the base overwritten, there would be nothing
    // to blend back to.
    EXPECT_EQ(renderer->baseColor, base);
}

TEST_F(StickmanTest, OutfitShowsOnlyTheWornModel) {
    Stickman& s = Spawn();
    ASSERT_EQ(s.info->OutfitSet.size(), 5u);
    OutfitData od;
    od.id = 2;
    s.info->SetOutFit(od);
    // The id serves as an index into the set, so id 2 turns on the third model and the other four
    // must be off.
    for (size_t i = 0; i < s.info->OutfitSet.size(); ++i) EXPECT_EQ(s.info->OutfitSet[i]->activeSelf(), i == 2);
    EXPECT_EQ(s.info->activeOutfit.id, 2);
}

TEST_F(StickmanTest, LimbLinesFollowTheJointsInThePlaneWhileTheSceneIsDrawn) {
    Stickman& s = Spawn();
    // An empty hook is enough for the scene to count as drawn, with no real drawing behind it.
    scene().SetRenderHook([] {});
    Step(0.1);
    for (PartRenderer* pr : s.root->GetComponentsInChildren<PartRenderer>()) {
        LineRenderer* line = pr->line.Get();
        // One line point per joint; this must hold before the loop below uses the same index for
        // both.
        ASSERT_EQ(line->positionCount(), static_cast<int>(pr->transforms.size()));
        for (size_t i = 0; i < pr->transforms.size(); ++i) {
            const glm::vec3 joint = pr->transforms[i]->transform().position();
            // Compared exactly: y and z are copied from the joint unchanged, and x is flattened to
            // 0 whatever the joint's own depth.
            EXPECT_EQ(line->GetPosition(static_cast<int>(i)), glm::vec3(0.0f, joint.y, joint.z));
        }
    }
}

}  // namespace
}  // namespace lf::test
