// Camera projection (mirrored side view), line points, sorting layers and particle emitters.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayer.h"

using namespace lf;

namespace {

// Checks the camera, line, sorting and particle code without a window, on objects built in a local
// Scene. The two camera tests share this fixture, which gtest builds afresh for each test, so a
// changed field of view or a disabled camera does not carry over. The particle tests have no game
// loop: Play starts an emitter, and the Simulate helper then advances its time by hand. The shared
// generator behind Rng() is the exception to this isolation, as a seed set in one test stays for
// the next.
struct SideCamera : ::testing::Test {
    Scene scene;
    Camera* cam = nullptr;
    void SetUp() override {
        GameObject* o = scene.CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform().SetPosition({-20.0f, 3.0f, 0.0f});
        o->transform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));  // looks along world +x
        cam = o->AddComponent<Camera>();
    }
};

// Pins the mirrored handedness. Looking along +x with y up, a right-handed view would put +z on
// the right (x cross y = z); here -z must land there. The target at (0, 3, 0) lies on the view
// axis 20 units from the camera at x = -20, hence the centre pixel and depth 20.
TEST_F(SideCamera, WorldMinusZLandsRightOfCentreAndUpIsUp) {
    const glm::vec3 centre = cam->WorldToScreenPoint({0.0f, 3.0f, 0.0f}, 1280, 720);
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 20.0f, 1e-4f);  // distance in front of the camera
    const glm::vec3 minusZ = cam->WorldToScreenPoint({0.0f, 3.0f, -4.0f}, 1280, 720);
    EXPECT_GT(minusZ.x, 700.0f);
    EXPECT_NEAR(minusZ.y, 360.0f, 1e-2f);
    const glm::vec3 plusZ = cam->WorldToScreenPoint({0.0f, 3.0f, 4.0f}, 1280, 720);
    EXPECT_LT(plusZ.x, 580.0f);
    const glm::vec3 above = cam->WorldToScreenPoint({0.0f, 5.0f, 0.0f}, 1280, 720);
    EXPECT_GT(above.y, 400.0f);  // screen y grows upward
    // x = -30 is 10 units behind the camera, so the sign of z is what tells a caller that the
    // point is not in view.
    EXPECT_LT(cam->WorldToScreenPoint({-30.0f, 3.0f, 0.0f}, 1280, 720).z, 0.0f);  // behind
    EXPECT_NEAR(glm::dot(cam->screenRight(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f);
}

// With a 90 degree vertical angle half the view height equals the distance (tan 45 = 1): 20 units
// away and 3 up, the top edge is at y = 23, pixel 720. The round trip works because the screen
// point keeps its depth in z, and it uses a 2:1 screen so that a fixed aspect ratio would show.
TEST_F(SideCamera, ProjectionMatchesFieldOfViewAndRoundTrips) {
    cam->fieldOfView = 90.0f;  // at distance d the top edge of the screen is d above the centre
    const glm::vec3 top = cam->WorldToScreenPoint({0.0f, 23.0f, 0.0f}, 1280, 720);
    EXPECT_NEAR(top.y, 720.0f, 1e-2f);
    const glm::vec3 world{0.0f, 1.5f, -6.25f};
    const glm::vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world, 1000, 500), 1000, 500);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
    EXPECT_EQ(Camera::Main(scene), cam);
    // A disabled camera no longer counts as the main one even though its object stays in the
    // scene, so callers of Main must expect null.
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST(LineRenderer, PointsResizeAndIgnoreBadIndices) {
    Scene scene;
    auto* line = scene.CreateObject("limb")->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(2, {0, 1, 2});
    // With three points the valid indices are 0 to 2. Writes outside them are dropped and do not
    // grow the line, while a read outside them gives the zero vector.
    line->SetPosition(3, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(2), glm::vec3(0, 1, 2));
    EXPECT_EQ(line->GetPosition(7), glm::vec3(0));
    // Points now count as local to the object: (0, 1, 2) stored plus the object's (1, 0, 0) gives
    // (1, 1, 2).
    line->useWorldSpace = false;
    line->transform().SetPosition({1, 0, 0});
    EXPECT_EQ(line->WorldPosition(2), glm::vec3(1, 1, 2));
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

// The layer outweighs the order, so 100 in Background still sorts below -100 in Default. An
// unknown layer name gets the same key as Default.
TEST(SortingLayer, OrdersLayersThenOrders) {
    EXPECT_LT(SortingKey("Background", 100), SortingKey("Default", -100));
    EXPECT_LT(SortingKey("Default", 1), SortingKey("Default", 2));
    EXPECT_EQ(SortingKey("no such layer", 3), SortingKey("Default", 3));
    EXPECT_LT(SortingKey("Default", 500), SortingKey("Effects", 0));
}

// Steps an emitter in frames of 1/60 s for `seconds`.
void Simulate(ParticleSystem* ps, float seconds) {
    // Runs whole frames until t reaches the requested time, so an emitter may run slightly past
    // it; 0.05 s is about three frames.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) ps->Simulate(1.0f / 60.0f);
}

TEST(ParticleSystem, BurstStylesLiveOutTheirLifetimeThenStop) {
    Scene scene;
    // Impact serves as the end of the range: a style placed after it in the enum would not be
    // visited.
    for (int s = 0; s <= static_cast<int>(ParticleStyle::Impact); ++s) {
        const auto style = static_cast<ParticleStyle>(s);
        const ParticleStyleDef& d = StyleDef(style);
        // Looping styles emit until stopped, so they would not run empty by themselves.
        if (d.looping) continue;
        auto* ps = scene.CreateObject("fx")->AddComponent<ParticleSystem>(style);
        EXPECT_FALSE(ps->isPlaying());
        ps->Play();
        EXPECT_TRUE(ps->isPlaying()) << s;
        EXPECT_EQ(ps->particleCount(), std::min(d.burst, d.capacity)) << s;
        // Half the shortest lifetime: no particle of the burst can have expired yet.
        Simulate(ps, d.lifeMin * 0.5f);
        EXPECT_GT(ps->particleCount(), 0) << s;
        // Covers a particle emitted at the very end of the duration with the longest life, plus
        // about three frames of slack for rounding.
        Simulate(ps, d.duration + d.lifeMax + 0.05f);
        EXPECT_EQ(ps->particleCount(), 0) << s;
        EXPECT_FALSE(ps->isPlaying()) << s;
        ps->Simulate(0.0f);  // zero time (time scale 0) changes nothing
        EXPECT_EQ(ps->particleCount(), 0);
    }
}

TEST(ParticleSystem, AuraEmitsUntilStoppedAndFollowsItsEmitter) {
    Scene scene;
    GameObject* body = scene.CreateObject("body");
    auto* aura = body->AddComponent<ParticleSystem>(ParticleStyle::ImmortalityAura);
    aura->Play();
    Simulate(aura, 3.0f);
    EXPECT_TRUE(aura->isPlaying());
    EXPECT_GT(aura->particleCount(), 10);
    EXPECT_LE(aura->particleCount(), aura->def().capacity);
    aura->Play();  // already playing: goes on without a second burst
    body->transform().SetPosition({0, 0, 50});
    // No step runs between the move and this check, so the positions have to follow the emitter's
    // transform when they are read.
    for (int i = 0; i < aura->particleCount(); ++i)
        EXPECT_LT(glm::distance(aura->ParticleWorldPosition(i), glm::vec3(0, 0, 50)), 3.0f);
    aura->Stop();
    EXPECT_FALSE(aura->isEmitting());
    // Stop ends emission but the live particles play out; after the longest lifetime the pool must
    // be empty.
    Simulate(aura, aura->def().lifeMax + 0.05f);
    EXPECT_EQ(aura->particleCount(), 0);
    EXPECT_FALSE(aura->isPlaying());
}

TEST(ParticleSystem, ConeFollowsForwardAndFullPoolRecyclesWithoutGrowing) {
    Scene scene;
    GameObject* o = scene.CreateObject("punch");
    o->transform().LookAt(glm::vec3(0, 0, -10));  // forward = world -z
    auto* ps = o->AddComponent<ParticleSystem>(ParticleStyle::Punch);
    ps->Play();
    for (int i = 0; i < ps->particleCount(); ++i) EXPECT_LT(ps->particle(i).velocity.z, 0.0f);
    // With the first Play this makes eleven bursts and no time passes, so nothing expires. The
    // exact count below needs eleven bursts to fill the pool, which matters when changing this
    // style's burst or capacity.
    for (int k = 0; k < 10; ++k) ps->Play();  // bursts beyond the pool reuse the oldest slots
    EXPECT_EQ(ps->particleCount(), ps->def().capacity);
}

TEST(ParticleSystem, OwnRandomSourceLeavesTheGameSequenceAlone) {
    // Both generators start from the same seed. A single draw by the emitter from the shared one
    // would shift its sequence and make the final values differ.
    Rng().Seed(99);
    Random expected(99);
    Scene scene;
    auto* ps = scene.CreateObject("boom")->AddComponent<ParticleSystem>(ParticleStyle::Explosion);
    ps->Play();
    Simulate(ps, 0.5f);
    EXPECT_EQ(Rng().NextU32(), expected.NextU32());
}

TEST(ParticleSystem, ColourFadesFromStartColourForColouredStyles) {
    Scene scene;
    auto* ps = scene.CreateObject("hit")->AddComponent<ParticleSystem>(ParticleStyle::HitSparks);
    ps->startColor = Color(1, 0, 0, 1);
    ps->Play();
    // Read before any step, at age zero, so the start colour must come back unfaded.
    const Color c = ps->ParticleColor(0);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    Simulate(ps, 0.2f);
    for (int i = 0; i < ps->particleCount(); ++i) EXPECT_LT(ps->ParticleColor(i).a, 1.0f);
}

}  // namespace
