// Pooled projectiles: a spent one is deactivated and kept, busy while its impact or blast plays,
// then fired again in its built state; weapons share one pool per weapon, filled as a copy is built.

#include <algorithm>
#include <memory>
#include <set>

#include "CombatFixture.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MotionTrail.h"
#include "game/combat/AimHelper.h"
#include "game/combat/Bullet.h"
#include "game/combat/Explosion.h"
#include "game/combat/Grenade.h"

namespace lf::test {
namespace {

class ProjectilePoolTest : public CombatTest {
protected:
    template <class T>
    static Template<T> Pooled(Template<T> t) {
        t.pool = std::make_shared<InstancePool>();
        return t;
    }
    // A pooled projectile from `tpl` at `pos` flying along `dir`, armed with `damage`.
    template <class T>
    T* Fire(const Template<T>& tpl, const glm::vec3& pos, const glm::vec3& dir, float damage,
            CharacterInformation* from = nullptr) {
        return Launch(tpl.Take(scene), pos, dir, damage, from);
    }
    size_t Flying() { return scene.FindObjectsOfType<Bullet>().size(); }
};

TEST_F(ProjectilePoolTest, SpentBulletLooksGoneStaysBusyWhileItsImpactPlaysThenFliesAgainAsBuilt) {
    StaticBox("Wall", {0, 1.5f, 6.0f}, {1, 3, 0.2f});
    Dummy shooter = MakeDummy("Shooter", {0, 0, 3.0f}, 9);  // the first shot passes through it
    const Template<Bullet> tpl = Pooled(content::StraightBulletTemplate());
    Bullet* first = Fire(tpl, {0, 1.5f, 0}, {0, 0, 1}, 20.0f, shooter.info);
    first->kind = Weapon_Attack_Type::Burst;
    const Ref<ParticleSystem> impact = first->hitpar;
    EXPECT_EQ(first->gameObject()->layer(), 9);
    Step(0.2);
    // Spent at the wall: out of every scene search and the physics, its impact playing there.
    EXPECT_EQ(Flying(), 0u);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    ASSERT_TRUE(impact);
    EXPECT_TRUE(impact->isPlaying());
    EXPECT_EQ(impact->transform().parent(), nullptr);
    EXPECT_NEAR(impact->transform().position().z, 5.9f, 0.1f);

    // Busy while the impact plays: the next shot is a new member.
    Bullet* second = Fire(tpl, {0, 1.5f, 0}, {0, 1, 0}, 5.0f);
    EXPECT_NE(second, first);
    Step(1.2);  // the second flies up into the open and stays in flight

    // Idle again: taken before anything new is built, and back in its built state.
    Bullet* again = Fire(tpl, {0, 2.5f, 0}, {0, 0, -1}, 7.0f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(tpl.pool->CountIn(scene), 2);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->gameObject()->layer(), 0);  // fired without a shooter: the default layer
    EXPECT_EQ(impact->gameObject()->layer(), 0);
    EXPECT_FALSE(again->shooter);
    EXPECT_EQ(again->kind, Weapon_Attack_Type::Single);
    EXPECT_FLOAT_EQ(again->damage, 7.0f);
    EXPECT_EQ(impact->transform().parent(), &again->transform());
    EXPECT_FALSE(impact->isPlaying());
    Steps(2);
    EXPECT_NEAR(again->transform().position().y, 2.5f, 1e-3f);
    EXPECT_NEAR(again->body()->velocity().z, -100.0f, 1e-2f);

    // Spent by old age, it is idle at once, and its next flight has a full lifetime again.
    Step(5.0);
    EXPECT_EQ(Flying(), 0u);
    Bullet* aged = Fire(tpl, {0, 2.5f, 0}, {0, 0, -1}, 7.0f);
    EXPECT_EQ(tpl.pool->CountIn(scene), 2);
    Step(4.8);
    EXPECT_TRUE(aged->gameObject()->activeSelf());
    Step(0.3);
    EXPECT_FALSE(aged->gameObject()->activeSelf());
}

// The tracer lies along the flight behind the bullet, its full length once the bullet has flown
// that far; a bullet fired again trails only its new flight, never a streak back to its last hit.
TEST_F(ProjectilePoolTest, TracerTrailsTheFlightAndARefiredBulletTrailsOnlyItsNewOne) {
    StaticBox("Wall", {0, 1.5f, 6.0f}, {1, 3, 0.2f});
    const Template<Bullet> tpl = Pooled(content::StraightBulletTemplate());
    Bullet* first = Fire(tpl, {0, 1.5f, 0}, {0, 0, 1}, 20.0f);
    MotionTrail* trail = first->GetComponent<MotionTrail>();
    ASSERT_NE(trail, nullptr);
    const LineRenderer* line = trail->line.Get();
    ASSERT_NE(line, nullptr);
    Steps(3);  // 5 units out
    EXPECT_NEAR(trail->shownLength(), trail->length, 1e-3f);
    EXPECT_TRUE(line->enabled());
    EXPECT_EQ(line->GetPosition(0), first->transform().position());
    const glm::vec3 tail = line->GetPosition(line->positionCount() - 1);
    EXPECT_NEAR(tail.z, first->transform().position().z - trail->length, 1e-3f);
    EXPECT_NEAR(tail.y, 1.5f, 1e-3f);

    Step(1.5);  // spent at the wall; its impact over, it is idle again
    Bullet* again = Fire(tpl, {0, 4.0f, -2.0f}, {0, 1, 0}, 5.0f);
    ASSERT_EQ(again, first);
    Steps(1);
    for (int i = 0; i < line->positionCount(); ++i) {
        const glm::vec3 p = line->GetPosition(i);
        EXPECT_NEAR(p.z, -2.0f, 1e-3f) << i;
        EXPECT_GE(p.y, 4.0f - 1e-3f) << i;
    }
    EXPECT_LE(trail->shownLength(), again->transform().position().y - 4.0f + 1e-3f);
}

TEST_F(ProjectilePoolTest, PooledGrenadeIsBusyUntilItsBlastIsOverThenBlastsAgain) {
    Dummy target = MakeTarget("Target", {0, 1.5f, 6.0f}, 10);
    const Template<Grenade> tpl = Pooled(content::GrenadeTemplate(5, 20.0f, 3.0f, 1000.0f));
    Grenade* g = Fire(tpl, {0, 1.5f, 3.0f}, {0, 0, 1}, 40.0f);
    const Ref<Explosion> blast = g->explode;
    Step(0.3);
    ASSERT_EQ(target.hits->size(), 1u);
    EXPECT_EQ(Flying(), 0u);
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->transform().parent(), nullptr);
    EXPECT_TRUE(blast->gameObject()->activeInHierarchy());

    // While the blast is out, a shot takes another grenade; one never set off is idle at once.
    Grenade* other = tpl.Take(scene);
    EXPECT_NE(other, g);
    other->Retire();
    Step(4.0);
    // The blast is over: inactive (no longer a blast in the arena), and the grenade idle.
    EXPECT_FALSE(blast->gameObject()->activeInHierarchy());
    EXPECT_TRUE(scene.FindObjectsOfType<Explosion>().empty());
    std::set<Grenade*> taken;
    std::vector<Grenade*> order;
    for (int i = 0; i < 2; ++i) {
        Grenade* t = tpl.Take(scene);
        taken.insert(t);
        order.push_back(t);
    }
    EXPECT_EQ(taken, (std::set<Grenade*>{g, other}));
    EXPECT_EQ(tpl.pool->CountIn(scene), 2);
    for (Grenade* t : order)
        if (t != g) t->Retire();

    // Fired again: the blast rides under it and goes off as before.
    g->transform().SetPositionAndRotation({0, 1.5f, 3.0f}, LookRotation({0, 0, 1}));
    g->SetBullet(40.0f, nullptr);
    EXPECT_EQ(blast->transform().parent(), &g->transform());
    EXPECT_EQ(g->bounceCount, 5);
    Step(0.3);
    EXPECT_EQ(target.hits->size(), 2u);
    EXPECT_EQ((*target.hits)[1].cause, DamageCause::Explosion);
}

TEST_F(ProjectilePoolTest, PoolForgetsDestroyedMembersAndHandsOutOnlyTheAskingScenesOwn) {
    const Template<Bullet> tpl = Pooled(content::StraightBulletTemplate());
    tpl.Fill(scene, 3);
    EXPECT_EQ(tpl.pool->CountIn(scene), 3);
    EXPECT_EQ(Flying(), 0u);
    EXPECT_EQ(scene.FindObjectsOfType<Bullet>(true).size(), 3u);
    tpl.Fill(scene, 2);  // already enough
    EXPECT_EQ(scene.FindObjectsOfType<Bullet>(true).size(), 3u);

    {
        Scene elsewhere;
        PhysicsWorld elsewhereWorld{elsewhere};
        Bullet* b = tpl.Take(elsewhere);
        EXPECT_EQ(&b->gameObject()->scene(), &elsewhere);
        EXPECT_EQ(tpl.pool->CountIn(elsewhere), 1);
        EXPECT_EQ(tpl.pool->CountIn(scene), 3);
        elsewhere.Clear();
        EXPECT_EQ(tpl.pool->CountIn(elsewhere), 0);
    }

    // A level's clean-up destroys idle members too, one of them with its impact out in the
    // arena; none is handed out while it waits for the sweep, and the pool builds anew.
    Bullet* hit = tpl.Take(scene);
    hit->hitpar->transform().SetParent(nullptr, true);
    hit->Retire();
    std::vector<Bullet*> doomed = scene.FindObjectsOfType<Bullet>(true);
    for (Bullet* m : doomed) scene.Destroy(m->gameObject());
    EXPECT_EQ(tpl.pool->CountIn(scene), 0);
    Bullet* fresh = tpl.Take(scene);
    EXPECT_EQ(std::find(doomed.begin(), doomed.end(), fresh), doomed.end());
    scene.StepFixed();
    EXPECT_EQ(tpl.pool->CountIn(scene), 1);
    EXPECT_EQ(scene.FindObjectsOfType<ParticleSystem>(true).size(), 1u);  // the fresh one's only
}

TEST_F(ProjectilePoolTest, CopiesOfAWeaponShareOnePoolFilledWhenBuiltThatGrowsWhenDry) {
    Dummy shooter = MakeDummy("Shooter", {0, 0, 0}, 9);
    Weapon* w = MakeWeapon(1, {0, 1.6f, 0.3f});  // the shotgun: five pellets a pull
    shooter.fighting->PickupWeapon(w, false);
    shooter.info->aimHelper->TargetAim({0, 12.0f, 20.0f});  // up and away: no pellet meets the floor
    MakeWeapon(1, {0, 0.5f, -4.0f});
    Step(1.0);
    const size_t pooled = scene.FindObjectsOfType<Bullet>(true).size();
    EXPECT_GE(pooled, 10u);  // room for a few pulls, once for both copies
    EXPECT_EQ(Flying(), 0u);
    w->currentAmmo = 100;
    int pulls = 0;
    for (int i = 0; i < 60 * 3; ++i) {
        pulls += w->Shoot({0, 0, 0}) ? 1 : 0;
        scene.StepFixed();
    }
    EXPECT_GE(pulls, 3);
    // Pellets fly off the open floor for their whole lifetime: the pool grew to hold them.
    EXPECT_EQ(Flying(), static_cast<size_t>(5 * pulls));
    EXPECT_EQ(scene.FindObjectsOfType<Bullet>(true).size(), std::max(pooled, Flying()));
    for (Bullet* b : scene.FindObjectsOfType<Bullet>()) EXPECT_EQ(b->shooter.Get(), shooter.info);
}

}  // namespace
}  // namespace lf::test
