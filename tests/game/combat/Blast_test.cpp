// Blasts and hazards: explosion damage falloff and push, crate chains and their credit, laser
// beams and the turret's burn, and the camera shake.

#include "CombatFixture.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/BombCrate.h"
#include "game/combat/Bullet.h"
#include "game/combat/CameraRestSpring.h"
#include "game/combat/CameraShakeController.h"
#include "game/combat/Explosion.h"
#include "game/combat/Laser.h"
#include "game/ui/MenuVisualEffectController.h"

namespace lf::test {
namespace {

// Checks the area effects of combat by building small scenes, stepping them by hand and reading
// back what was recorded. Targets log each hit with its amount and attacker, while bare rigid
// bodies show pushes as velocity. Objects made here are usually given at least one step before
// they are triggered, and pushes are read only after the following step. Anything expected to
// vanish is held through a Ref, which tests false once its object is gone, so it can still be
// queried afterwards.
class BlastTest : public CombatTest {
protected:
    // Only sets the explosion up. The caller triggers Explode itself, which leaves room to name a
    // damager first.
    Explosion* Blast(const glm::vec3& at, float damage, float radius, float force) {
        GameObject* o = Object("Blast", at);
        Explosion* e = o->AddComponent<Explosion>();
        e->damage = damage;
        e->radius = radius;
        e->force = force;
        return e;
    }
};

TEST(ExplosionFalloff, LinearFromTheCentreToTheEdge) {
    // Damage is 75 x (1 - d / 6): at 4.5 units a quarter is left, 18.75. Past the edge, at 7, the
    // formula would go negative, so the result has to stop at 0.
    struct Case {
        float d, expected;
    } cases[] = {{0, 75}, {3, 37.5f}, {4.5f, 18.75f}, {6, 0}, {7, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Explosion::DamageAt(75, 6, c.d), c.expected) << c.d;
    // A zero radius must give no damage, even at the very centre, where d / radius would be 0 / 0.
    EXPECT_FLOAT_EQ(Explosion::DamageAt(75, 0, 0), 0.0f);
}

TEST_F(BlastTest, APartThreeUnitsAwayTakesHalfAndOneAtTheEdgeNothing) {
    // Damage goes by the distance to the target's centre. Its nearest surface is 2.7 away and
    // would give 41.25 instead of 37.5.
    Dummy near = MakeTarget("Near", {0, 3, 3.0f}, 10, 0.3f);
    Dummy edge = MakeTarget("Edge", {0, 3, -6.2f}, 11, 0.3f);  // touches the sphere, centre beyond it
    Dummy credit = MakeTarget("Credit", {0, 20, 0}, 12);
    Steps(1);
    Explosion* e = Blast({0, 3, 0}, 75, 6, 0);
    // The damager has to be set before Explode, because the hit is logged with its attacker during
    // that call.
    e->SetDamager(credit.info, 75);
    e->Explode();
    ASSERT_EQ(near.hits->size(), 1u);
    EXPECT_FLOAT_EQ((*near.hits)[0].amount, 37.5f);
    EXPECT_EQ((*near.hits)[0].attacker, credit.info);
    EXPECT_TRUE(edge.hits->empty());
    // Detached and gone within 5 s.
    const Ref<Explosion> ref = MakeRef(e);
    // The two waits bracket the lifetime: still there after 4.9 s, gone by 5.1 s.
    Step(4.9);
    EXPECT_TRUE(ref);
    Step(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(BlastTest, BodiesFromFiveToFiveHundredKgGetTheSameChangeOfSpeed) {
    // The bodies sit 2 units from the blast on different sides, so mass is the only thing that can
    // make their speeds differ. Damage is 0 to leave the push alone.
    Rigidbody* light = Body("Light", {0, 3, 2}, 0.3f, 0, 5);
    Rigidbody* heavy = Body("Heavy", {0, 3, -2}, 0.3f, 0, 500);
    Rigidbody* feather = Body("Feather", {0, 5, 0}, 0.3f, 0, 1);  // 2 above: same distance
    Blast({0, 3, 0}, 0, 6, 4000)->Explode();
    scene.StepFixed();
    const float vl = glm::length(light->velocity());
    const float vh = glm::length(heavy->velocity());
    // Applied at the nearest surface point, 1.7 from the centre: 4000 / 500 x (1 - 1.7 / 6).
    EXPECT_NEAR(vl, 8.0f * (1.0f - 1.7f / 6.0f), 0.2f);
    EXPECT_NEAR(vl, vh, 0.01f * vl);
    EXPECT_GT(light->velocity().z, 0.0f);
    EXPECT_LT(heavy->velocity().z, 0.0f);
    // Below 5 kg the factor stays at 0.01: a 1 kg body moves 5 times faster than a 5 kg one.
    EXPECT_NEAR(glm::length(feather->velocity()), 5.0f * vl, 0.1f * vl);
}

TEST_F(BlastTest, CratesChainAllCreditedToTheFirstDamagerAndACountdownCreditsNobody) {
    Dummy shooter = MakeTarget("Shooter", {0, 20, 0}, 9);
    Dummy victim = MakeTarget("Victim", {0, 0.4f, 11.0f}, 10);
    std::vector<Ref<GameObject>> crates;
    // Neighbouring crates are 4 apart, inside the blast radius of 6, but the outer two are 8
    // apart. The third can therefore go off only through the second, which makes this a real
    // chain.
    for (float z : {0.0f, 4.0f, 8.0f})
        crates.push_back(MakeRef(content::BuildBombCrate(scene, nullptr, {0, 0.4f, z})));
    std::vector<CharacterInformation*> credited;
    // The handler writes to a local vector by reference, so it must be removed before that vector
    // goes out of scope.
    const auto sub = BombCrate::OnAnyBlown().Add([&](BombCrate*, CharacterInformation* by) { credited.push_back(by); });
    Steps(2);
    crates[0]->GetComponent<BombCrate>()->Blow(shooter.info);
    // Removed straight after Blow, so the three entries below also prove that the whole chain runs
    // inside that one call.
    BombCrate::OnAnyBlown().Remove(sub);
    EXPECT_EQ(credited, (std::vector<CharacterInformation*>{shooter.info, shooter.info, shooter.info}));
    Steps(1);
    for (const Ref<GameObject>& c : crates) EXPECT_FALSE(c);
    // Only the last crate reaches the victim, 3 units away.
    ASSERT_EQ(victim.hits->size(), 1u);
    EXPECT_FLOAT_EQ((*victim.hits)[0].amount, 37.5f);
    EXPECT_EQ((*victim.hits)[0].attacker, shooter.info);
    EXPECT_EQ((*victim.hits)[0].kind, -1);

    victim.health->sinceDamage = 100.0f;
    // Also 3 units from the victim, but set off by its own 0.3 s countdown: it must survive the
    // first 0.2 s and be gone by 0.4 s.
    GameObject* timed = content::BuildBombCrate(scene, nullptr, {0, 0.4f, 14.0f}, true, 0.3f);
    const Ref<GameObject> timedRef = MakeRef(timed);
    Step(0.2);
    EXPECT_TRUE(timedRef);
    Step(0.2);
    EXPECT_FALSE(timedRef);
    ASSERT_EQ(victim.hits->size(), 2u);
    EXPECT_EQ((*victim.hits)[1].attacker, nullptr);
}

TEST_F(BlastTest, ABulletSetsACrateOffForItsShooterWithoutAnImpactEffect) {
    Dummy shooter = MakeTarget("Shooter", {0, 20, 0}, 9);
    Dummy victim = MakeTarget("Victim", {0, 0.4f, 8.0f}, 10);
    const Ref<GameObject> crate = MakeRef(content::BuildBombCrate(scene, nullptr, {0, 0.4f, 5.0f}));
    Steps(2);
    Bullet* b = content::StraightBulletTemplate().Instantiate(scene);
    b->transform().SetPositionAndRotation({0, 0.4f, 0}, LookRotation({0, 0, 1}));
    b->SetBullet(10.0f, shooter.info);
    // Taken before the bullet flies, since the bullet itself is not to be relied on after the hit.
    const Ref<ParticleSystem> impact = b->hitpar;
    Step(0.2);
    EXPECT_FALSE(crate);
    EXPECT_FALSE(impact);
    ASSERT_EQ(victim.hits->size(), 1u);
    EXPECT_EQ((*victim.hits)[0].attacker, shooter.info);
    // Damage changes by 12.5 per unit of distance, so the tolerance of 0.5 allows the crate to
    // have moved about 0.04 units.
    EXPECT_NEAR((*victim.hits)[0].amount, 75.0f * 3.0f / 6.0f, 0.5f);  // the bullet nudged the crate
}

TEST_F(BlastTest, TurretBurnsAtMostThirtyPerSecondWithoutPushingAndALaserHarmsNothing) {
    Dummy victim = MakeDummy("Victim", {0, 0, 0}, 10, false);
    content::BuildLaserTurret(scene, nullptr, {0, 1.75f, -6.0f}, {0, 0, 1});
    Steps(1);
    victim.health->sinceDamage = 100.0f;
    // Drops whatever the first step logged, so that the count covers exactly the next second.
    victim.hits->clear();
    Step(1.0);
    EXPECT_GT(victim.hits->size(), 5u);
    // At 3 damage a hit this allows ten hits in the second.
    EXPECT_LE(victim.Total(), 30.0f);
    for (const Hit& h : *victim.hits) {
        EXPECT_FLOAT_EQ(h.amount, 3.0f);
        EXPECT_EQ(h.cause, DamageCause::Laser);
        EXPECT_EQ(h.attacker, nullptr);
    }
    EXPECT_LT(glm::length(victim.torso->velocity()), 0.01f);

    victim.hits->clear();
    GameObject* laser = content::BuildLaser(scene, nullptr, {0, 1.75f, 6.0f}, {0, 0, -1}, 20.0f);
    // Fired well above everything, to show a beam that meets nothing.
    GameObject* sky = content::BuildLaser(scene, nullptr, {0, 30.0f, 0}, {0, 0, 1}, 20.0f);
    Step(0.5);
    // Half a second of the turret is at most 15 damage, or five hits of 3. Harm from the laser
    // would push the count past that.
    EXPECT_TRUE(victim.hits->empty() || victim.hits->size() <= 5u);  // the turret only
    const Laser* beam = laser->GetComponent<Laser>();
    ASSERT_TRUE(beam->hasHit);
    EXPECT_NEAR(beam->endLaser->transform().position().z, 0.11f, 0.05f);  // the torso's front
    const LineRenderer* line = beam->laserbeam.Get();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_NEAR(glm::length(line->GetPosition(1) - beam->endLaser->transform().position()), 0.0f, 1e-4f);
    const Laser* open = sky->GetComponent<Laser>();
    EXPECT_FALSE(open->hasHit);
    // With no hit, the end marker sits at the full range of 20.
    EXPECT_NEAR(open->endLaser->transform().position().z, 20.0f, 1e-3f);
}

TEST_F(BlastTest, ShakeKicksTheCameraAgainstTheDirectionAndTheSpringBringsItBack) {
    GameObject* rig = content::BuildCameraRig(scene, {-12, 3, 0});
    CameraShakeController* shake = rig->GetComponent<CameraShakeController>();
    ASSERT_EQ(CameraShakeController::Instance(), shake);
    Rigidbody* body = rig->GetComponent<Rigidbody>();
    Steps(1);
    shake->AddShake({0, 0, 10});
    Steps(1);
    // A shake of length 10 becomes a speed of 50.
    EXPECT_NEAR(body->velocity().z, 50.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-4f);
    float furthest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        furthest = std::max(furthest, glm::length(body->position() - glm::vec3(-12, 3, 0)));
        scene.StepFixed();
    }
    // The kick's first step (50 / 60) is the furthest it gets; the spring turns it at once.
    EXPECT_LT(furthest, 50.0f / 60.0f + 0.01f);
    // Half a second after the kick the camera must be practically back at its starting point.
    EXPECT_LT(glm::length(body->position() - glm::vec3(-12, 3, 0)), 0.02f);
    EXPECT_NEAR(AngleDeg(rig->transform().forward(), kWorldRight), 0.0f, 0.5f);

    // A camera already moving is kicked less: at 1 unit/s, a tenth.
    body->SetVelocity({0, 1, 0});
    shake->AddShake({0, 0, 10});
    Steps(1);
    EXPECT_NEAR(body->velocity().z, 5.0f, 0.2f);

    // Depth is dropped: only the play-plane direction counts, with the full length.
    Step(1.0);
    shake->AddShake({10, 0, 0.001f});
    Steps(1);
    EXPECT_NEAR(glm::length(body->velocity()), 50.0f, 1.0f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);

    // A second controller removes itself.
    GameObject* second = content::BuildCameraRig(scene, {-12, 3, 0});
    const Ref<GameObject> secondRef = MakeRef(second);
    Steps(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(CameraShakeController::Instance(), shake);
}

TEST_F(BlastTest, NoShakeWhileTheMenusDemoIsShown) {
    GameObject* rig = content::BuildCameraRig(scene, {-12, 3, 0});
    CameraShakeController* shake = rig->GetComponent<CameraShakeController>();
    GameObject* menu = Object("Menu", {0, 0, 0});
    auto* visual = menu->AddComponent<MenuVisualEffectController>();
    GameObject* demo = Object("Demo", {0, 0, 0});
    visual->visualObject = MakeRef(demo);
    shake->menuVisualEffect = MakeRef(visual);
    Steps(1);
    shake->AddShake({0, 0, 10});
    Steps(1);
    EXPECT_LT(glm::length(rig->GetComponent<Rigidbody>()->velocity()), 1e-4f);
    // The same shake now works. Reading 50 also shows that nothing of the refused one was saved
    // up.
    demo->SetActive(false);
    shake->AddShake({0, 0, 10});
    Steps(1);
    EXPECT_NEAR(rig->GetComponent<Rigidbody>()->velocity().z, 50.0f, 1e-3f);
}

}  // namespace
}  // namespace lf::test
