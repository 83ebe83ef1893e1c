// Projectiles: straight bullets against limbs, walls, weapons and their shooter; bouncing
// bullets' and grenades' contact counts; kill walls.

#include "CombatFixture.h"
#include "game/combat/BounceBullet.h"
#include "game/combat/Bullet.h"
#include "game/combat/Explosion.h"
#include "game/combat/Grenade.h"

namespace lf::test {
namespace {

class ProjectileTest : public CombatTest {
protected:
    // A projectile from `tpl` at `pos` flying along `dir`, armed with `damage`.
    template <class T>
    T* Fire(const Template<T>& tpl, const glm::vec3& pos, const glm::vec3& dir, float damage,
            CharacterInformation* from = nullptr) {
        return Launch(tpl.Instantiate(scene), pos, dir, damage, from);
    }
};

TEST_F(ProjectileTest, AHundredUnitsPerSecondBulletHitsALimbAndStopsAtAThinWall) {
    // A hand-sized ball (radius 0.07) 8 units away: 1.67 units per step, yet it is hit.
    Dummy target = MakeTarget("Target", {0, 1.5f, 8.0f}, 10, 0.07f);
    Bullet* b = Fire(content::StraightBulletTemplate(), {0, 1.5f, 0}, {0, 0, 1}, 20.0f);
    const Ref<Bullet> ref = MakeRef(b);
    const Ref<ParticleSystem> impact = b->hitpar;
    Step(0.2);
    EXPECT_FALSE(ref);
    ASSERT_EQ(target.hits->size(), 1u);
    EXPECT_FLOAT_EQ((*target.hits)[0].amount, 20.0f);
    EXPECT_EQ((*target.hits)[0].cause, DamageCause::Bullet);
    EXPECT_EQ((*target.hits)[0].kind, static_cast<int>(Weapon_Attack_Type::Single));
    EXPECT_FALSE(impact);  // a hit on a body part plays no impact effect

    // A wall 0.1 thick: the bullet never gets past it and its impact effect plays there.
    StaticBox("Wall", {0, 1.5f, -8.0f}, {1, 3, 0.1f});
    Bullet* w = Fire(content::StraightBulletTemplate(), {0, 1.5f, 0}, {0, 0, -1}, 20.0f);
    const Ref<Bullet> wref = MakeRef(w);
    const Ref<ParticleSystem> wimpact = w->hitpar;
    float furthest = 0.0f;
    for (int i = 0; i < 12 && wref; ++i) {
        furthest = std::min(furthest, w->transform().position().z);
        scene.StepFixed();
    }
    EXPECT_FALSE(wref);
    EXPECT_GT(furthest, -8.0f);
    ASSERT_TRUE(wimpact);
    EXPECT_TRUE(wimpact->isPlaying());
    EXPECT_EQ(wimpact->transform().parent(), nullptr);
    EXPECT_NEAR(wimpact->transform().position().z, -7.95f, 0.1f);
    Step(1.2);
    EXPECT_FALSE(wimpact);
}

TEST_F(ProjectileTest, BulletPassesItsShooterAndWeaponsAndCreditsTheShooter) {
    Dummy shooter = MakeDummy("Shooter", {0, 0, 0}, 9);
    Dummy target = MakeTarget("Target", {0, 1.75f, 9.0f}, 10);
    Weapon* loose = MakeWeapon(0, {0, 1.75f, 4.0f});
    loose->body()->SetUseGravity(false);
    auto* touched = Recorder(loose->gameObject());
    // From behind the shooter, through its torso and a loose weapon.
    Bullet* b = Fire(content::StraightBulletTemplate(), {0, 1.75f, -2.0f}, {0, 0, 1}, 12.0f, shooter.info);
    EXPECT_EQ(b->gameObject()->layer(), 9);
    EXPECT_FLOAT_EQ(glm::length(b->body()->velocity()), 100.0f);
    Step(0.25);
    EXPECT_TRUE(shooter.hits->empty());
    EXPECT_EQ(touched->Count('E', "Bullet"), 1);  // it met the weapon and flew on
    ASSERT_EQ(target.hits->size(), 1u);
    EXPECT_EQ((*target.hits)[0].attacker, shooter.info);
}

TEST_F(ProjectileTest, SetBulletPutsTheProjectileOnThePlayPlaneFlyingWithinIt) {
    Bullet* b = content::StraightBulletTemplate().Instantiate(scene);
    b->transform().SetPositionAndRotation({0.4f, 2, 0}, LookRotation(glm::normalize(glm::vec3(0.5f, 0.2f, 1))));
    b->SetBullet(5.0f, nullptr);
    EXPECT_FLOAT_EQ(b->transform().position().x, 0.0f);
    EXPECT_NEAR(b->moveDirection.x, 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(b->moveDirection), 1.0f, 1e-5f);
    Steps(5);
    EXPECT_NEAR(b->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(b->body()->velocity()), 100.0f, 1e-3f);
}

TEST_F(ProjectileTest, BouncingBulletVanishesAtItsLastContactEvenOnAStickman) {
    struct Case {
        int bounceCount;
        bool hurts;  // the part hit at the first contact takes damage
    } cases[] = {{1, false}, {2, true}};
    float z = 4.0f;
    for (const Case& c : cases) {
        Dummy target = MakeTarget("Target", {0, 1.5f, z}, 10);
        BounceBullet* b = static_cast<BounceBullet*>(
            Fire(content::BounceBulletTemplate(c.bounceCount, 40.0f), {0, 1.5f, z - 3.0f}, {0, 0, 1}, 16.0f));
        const Ref<Bullet> ref = MakeRef<Bullet>(b);
        Step(0.2);
        EXPECT_FALSE(ref) << c.bounceCount;
        EXPECT_EQ(target.hits->size(), c.hurts ? 1u : 0u) << c.bounceCount;
        z += 6.0f;
    }
}

TEST_F(ProjectileTest, BouncingBulletBouncesTwiceKeepsItsSpeedAndVanishesAtTheThird) {
    StaticBox("Ceiling", {0, 3.5f, 0}, {1, 1, 40});  // bottom at y = 3
    BounceBullet* b = static_cast<BounceBullet*>(
        Fire(content::BounceBulletTemplate(3, 20.0f), {0, 1.5f, 0}, glm::normalize(glm::vec3(0, -1, 0.3f)), 5.0f));
    const Ref<Bullet> ref = MakeRef<Bullet>(b);
    int upward = 0;
    float lastVy = -1.0f;
    int flips = 0;
    for (int i = 0; i < 60 && ref; ++i) {
        scene.StepFixed();
        if (!ref) break;
        const glm::vec3 v = b->body()->velocity();
        EXPECT_NEAR(glm::length(v), 20.0f, 0.01f);
        upward += v.y > 0.0f ? 1 : 0;
        flips += (v.y > 0.0f) != (lastVy > 0.0f) ? 1 : 0;
        lastVy = v.y;
    }
    EXPECT_FALSE(ref);
    EXPECT_GT(upward, 0);
    EXPECT_EQ(flips, 2);  // up off the floor, down off the ceiling, gone at the floor
}

TEST_F(ProjectileTest, GrenadeExplodesAtItsSecondFloorContactOrAtOnceOnAStickman) {
    auto* floorContacts = Recorder(floor);
    Grenade* g = Fire(content::GrenadeTemplate(2, 0.0f, 3.0f, 1000.0f), {0, 2.0f, 0}, {0, 0, 1}, 40.0f);
    g->body()->SetUseGravity(true);
    const Ref<Bullet> ref = MakeRef<Bullet>(g);
    const Ref<Explosion> blast = g->explode;
    int contactsWhenGone = -1;
    for (int i = 0; i < 240; ++i) {
        scene.StepFixed();
        if (!ref) {
            contactsWhenGone = floorContacts->Count('E', "Grenade");
            break;
        }
        EXPECT_EQ(blast->transform().parent(), &g->transform());
    }
    EXPECT_EQ(contactsWhenGone, 2);
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(blast->damage, 40.0f);

    Dummy target = MakeTarget("Target", {0, 1.5f, 6.0f}, 10);
    Grenade* h = Fire(content::GrenadeTemplate(5, 20.0f, 3.0f, 1000.0f), {0, 1.5f, 3.0f}, {0, 0, 1}, 40.0f);
    h->kind = Weapon_Attack_Type::Grenade;
    const Ref<Bullet> href = MakeRef<Bullet>(h);
    Step(0.3);
    EXPECT_FALSE(href);
    ASSERT_EQ(target.hits->size(), 1u);
    EXPECT_GT((*target.hits)[0].amount, 30.0f);
    EXPECT_EQ((*target.hits)[0].cause, DamageCause::Explosion);
    EXPECT_EQ((*target.hits)[0].kind, static_cast<int>(Weapon_Attack_Type::Grenade));
}

TEST_F(ProjectileTest, KillWallRemovesBulletsAndGrenadesWithoutHarmOrBlast) {
    GameObject* wall = StaticBox("Right", {0, 1.5f, 5.0f}, {1, 3, 0.5f});
    wall->tag = "KillOnTouch";
    // Clear of the wall (which spans z 4.75..5.25): a part touching a kill wall would die of it.
    Dummy target = MakeTarget("Target", {0, 1.5f, 6.5f}, 10, 1.0f);
    Grenade* g = Fire(content::GrenadeTemplate(5, 20.0f, 3.0f, 1000.0f), {0, 1.5f, 2.0f}, {0, 0, 1}, 40.0f);
    const Ref<Explosion> blast = g->explode;
    Bullet* b = Fire(content::StraightBulletTemplate(), {0, 1.0f, 2.0f}, {0, 0, 1}, 40.0f);
    const Ref<ParticleSystem> impact = b->hitpar;
    Step(0.4);
    EXPECT_TRUE(scene.FindObjectsOfType<Bullet>().empty());
    EXPECT_FALSE(blast);   // destroyed with the grenade, never set off
    EXPECT_FALSE(impact);  // no impact effect at a kill wall
    EXPECT_TRUE(target.hits->empty());
}

}  // namespace
}  // namespace lf::test
