// Weapons: upgrade figures, cooldowns, the firing kinds' counts and directions, the spent weapon,
// holding and aiming, pick-up rules, and the catalogue's table.

#include <algorithm>
#include <set>

#include "CombatFixture.h"
#include "engine/core/Math.h"
#include "engine/physics/PointJoint.h"
#include "game/combat/AimHelper.h"
#include "game/combat/Bullet.h"
#include "game/combat/Weapon.h"

namespace lf::test {
namespace {

// Checks weapons from their level-scaled figures, through firing and running dry, to being held,
// swapped and listed in the catalogue. The constants are catalogue ids; the fixture arms a dummy
// with one of them through PickupWeapon. Tests then call Shoot or let the scene run, and read the
// result from ammo, owner, layers, weapon-change events and the bullets found in the scene.
constexpr int kPistol = 0;
constexpr int kShotgun = 1;
constexpr int kSmg = 2;

TEST(WeaponFigures, UpgradeScalingUsesSinglePrecisionPowersAndHalfToEvenPrices) {
    Scene scene;
    GameObject* o = scene.CreateObject("W");
    o->SetActive(false);
    Weapon* w = o->AddComponent<Weapon>();
    w->shootCooldown = 0.5f;
    w->damage = 10.0f;
    w->recoilForce = 100.0f;
    w->baseAmmo = 10;
    w->upgradeAmmo = 2;
    w->priceCoin = 1000;
    // At level 0 each factor is raised to the power 0, which is 1, so the plain cooldown comes
    // back.
    EXPECT_FLOAT_EQ(w->WeaponShootCooldown(), 0.5f);
    w->SetLevel(5);
    EXPECT_FLOAT_EQ(w->WeaponShootCooldown(), 0.5f * std::pow(0.97f, 5.0f));
    EXPECT_NEAR(w->WeaponShootCooldown(), 0.4294f, 1e-4f);
    // Damage grows 3 percent a level, compounded: 10 becomes about 11.59 at level 5, while recoil
    // falls from 100 to about 90.39.
    EXPECT_FLOAT_EQ(w->WeaponDamage(), 10.0f * std::pow(1.03f, 5.0f));
    EXPECT_FLOAT_EQ(w->WeaponRecoilForce(), 100.0f * std::pow(0.98f, 5.0f));
    EXPECT_FLOAT_EQ(w->WeaponBaseShootCooldown(), 0.5f);

    // Emptying the weapon first shows that SetLevel also refills it: at level 3 the maximum is 10
    // + 3 * 2 = 16.
    w->currentAmmo = 0;
    w->SetLevel(3);
    EXPECT_EQ(w->MaxAmmo(), 16);
    EXPECT_EQ(w->currentAmmo, 16);

    // Each level multiplies the price by 1.25. Level 2 gives exactly 1562.5, which rounds to the
    // even 1562 and not to 1563; level 3 gives 1953.125, so 1953.
    const int expected[] = {1000, 1250, 1562, 1953, 2441};
    for (int level = 0; level <= 4; ++level) {
        w->SetLevel(level);
        EXPECT_EQ(w->PriceUpgrade(), expected[level]) << "level " << level;
    }
    EXPECT_TRUE(w->CanBuyWithCoin());
    // A coin price of zero marks a weapon as not for sale for coins, not as free.
    w->priceCoin = 0;
    EXPECT_FALSE(w->CanBuyWithCoin());
}

class WeaponTest : public CombatTest {
protected:
    // A shooter on layer 9 holding weapon `id`, aiming along +z.
    Weapon* Armed(int id) {
        shooter = MakeDummy("Shooter", {0, 0, 0}, 9);
        Weapon* w = MakeWeapon(id, {0, 1.6f, 0.3f});
        shooter.fighting->PickupWeapon(w, false);
        shooter.info->aimHelper->TargetAim({0, 1.9f, 20.0f});
        return w;
    }
    // This is a snapshot of the scene at the moment of the call, so tests ask again after each
    // step.
    std::vector<Bullet*> Bullets() { return scene.FindObjectsOfType<Bullet>(); }

    Dummy shooter;
};

TEST_F(WeaponTest, CooldownAllowsOneShotPerCooldownScaledByLevel) {
    struct Case {
        int level;
        int shotsIn2s;  // cooldown 0.5: shots at 0.52, 1.03, 1.55; at level 5 (0.429): 0.43, 0.87, 1.3, 1.73
    } cases[] = {{0, 3}, {5, 4}};
    for (const Case& c : cases) {
        Weapon* w = Armed(kPistol);
        w->shootCooldown = 0.5f;
        w->SetLevel(c.level);
        w->baseAmmo = 100;
        // The level is set a second time because SetLevel fills the ammo from baseAmmo, which has
        // only just become 100. With that many shots the cooldown alone limits the count.
        w->SetLevel(c.level);
        int shots = 0;
        for (int i = 0; i < 120; ++i) {
            // Shoot is asked for on each of the 120 frames and refuses while cooling down, so the
            // sum counts the shots that really left.
            shots += w->Shoot({0, 0, 0}) ? 1 : 0;
            scene.StepFixed();
        }
        EXPECT_EQ(shots, c.shotsIn2s) << "level " << c.level;
        shooter.fighting->DropWeapon();
        scene.Clear();
        // Clear removes the fixture's floor as well, so it is built again for the next case.
        floor = StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    }
}

TEST_F(WeaponTest, MultipleShotUsesOneShotAndFansTenDegreesApart) {
    Weapon* w = Armed(kShotgun);
    w->multipleShotCount = 5;
    Step(1.0);
    const int before = w->currentAmmo;
    // The muzzle direction is read before the shot, so recoil cannot shift the reference the fan
    // is measured from.
    const glm::vec3 muzzle = w->muzzleTransform->transform().forward();
    ASSERT_TRUE(w->Shoot({0, 0, 0}));
    EXPECT_EQ(w->currentAmmo, before - 1);
    std::vector<Bullet*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), 5u);
    glm::vec3 flat = muzzle;
    // The fan lies in the plane x = 0, so the muzzle's sideways share is dropped; that shortens
    // the vector, hence the normalising.
    flat.x = 0.0f;
    flat = glm::normalize(flat);
    std::multiset<int> angles;
    for (Bullet* b : bullets) {
        const glm::vec3 f = b->transform().forward();
        EXPECT_NEAR(f.x, 0.0f, 1e-4f);  // within the play plane
        // AngleDeg gives no side. Both vectors lie in the y-z plane, so their cross product runs
        // along x and its sign tells which side of the muzzle line the bullet is on.
        const float side = Sign(glm::cross(flat, f).x);
        angles.insert(static_cast<int>(std::lround(side * AngleDeg(flat, f))));
    }
    // The signed angles are a symmetric fan: -20, -10, 0, 10, 20.
    int prev = -1000;
    // The multiset is already in ascending order and keeps duplicates, so two bullets on the same
    // angle would show up as a gap of 0 instead of vanishing.
    std::vector<int> sorted(angles.begin(), angles.end());
    for (int a : sorted) {
        if (prev != -1000) {
            EXPECT_EQ(a - prev, 10);
        }
        prev = a;
    }
    // Five angles with gaps of 10 span 40 degrees, so ends of size 20 can only be -20 and 20.
    EXPECT_EQ(std::abs(sorted.front()), 20);
    EXPECT_EQ(std::abs(sorted.back()), 20);
    for (Bullet* b : bullets) EXPECT_EQ(b->shooter.Get(), shooter.info);
}

TEST_F(WeaponTest, BurstWithTooFewShotsFiresAllDropsAndTheRestFliesWithoutShooter) {
    Weapon* w = Armed(kSmg);
    w->burstShotCount = 3;
    Step(1.0);
    w->currentAmmo = 2;
    std::vector<bool> changes;
    shooter.fighting->OnWeaponChange.Add([&](bool armed) { changes.push_back(armed); });
    ASSERT_TRUE(w->Shoot({0, 0, 0}));
    // The whole burst is charged when it starts, so 2 - 3 leaves -1. The weapon is dropped within
    // the same call, before the later bullets leave.
    EXPECT_EQ(w->currentAmmo, -1);
    EXPECT_FALSE(shooter.fighting->hasWeapon());
    EXPECT_FALSE(w->owner);
    EXPECT_EQ(changes, std::vector<bool>{false});
    // The first bullet left while it was still held; the other two after the drop. A shot is a
    // bullet in flight that was not in flight one frame earlier: projectiles are recycled, and a
    // spent one may fly again as a later shot, but never within the frame it was spent in.
    std::vector<Bullet*> before;
    // The list of earlier bullets starts empty, so the one fired inside Shoot is counted on the
    // first pass, before a step has run.
    int made = 0, withShooter = 0;
    for (int i = 0; i < 12; ++i) {
        const std::vector<Bullet*> now = Bullets();
        for (Bullet* b : now)
            if (std::find(before.begin(), before.end(), b) == before.end()) {
                ++made;
                withShooter += b->shooter ? 1 : 0;
            }
        before = now;
        scene.StepFixed();
    }
    EXPECT_EQ(made, 3);
    EXPECT_EQ(withShooter, 1);
}

TEST_F(WeaponTest, LastShotDropsAndTheWeaponVanishesOneSecondLater) {
    Weapon* w = Armed(kPistol);
    Step(1.0);
    w->currentAmmo = 1;
    int drops = 0;
    shooter.fighting->OnWeaponChange.Add([&](bool armed) { drops += armed ? 0 : 1; });
    // The Ref turns false once the weapon is destroyed, which a raw pointer could not show.
    const Ref<Weapon> ref = MakeRef(w);
    ASSERT_TRUE(w->Shoot({0, 0, 0}));
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(shooter.fighting->hasWeapon());
    EXPECT_FALSE(w->Shoot({0, 0, 0}));
    // Checks at 0.9 s and 1.1 s bracket the one-second wait.
    Step(0.9);
    EXPECT_TRUE(ref);
    Step(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(WeaponTest, HeldWeaponHangsAtTheHandAndTurnsToTheAim) {
    struct Case {
        // The targets lie ahead, behind, and ahead at about 45 degrees upward, so both facings and
        // a raised aim are covered.
        glm::vec3 target;
    } cases[] = {{{0, 1.9f, 20.0f}}, {{0, 1.9f, -20.0f}}, {{0, 8.0f, 6.0f}}};
    Weapon* w = Armed(kPistol);
    for (const Case& c : cases) {
        shooter.info->aimHelper->TargetAim(c.target);
        Step(1.0);
        const glm::vec3 aim = shooter.info->aimHelper->Value();
        // A weapon points along its local right axis, so that axis is the one compared with the
        // aim.
        EXPECT_LT(AngleDeg(w->transform().right(), aim), 12.0f) << c.target.z;
        // Upright on either side: the weapon's up has a positive world-up share.
        EXPECT_GT(w->transform().up().y, 0.0f) << c.target.z;
        EXPECT_LT(glm::length(w->transform().position() - shooter.rightHand->position()), 0.15f);
        EXPECT_NEAR(w->transform().position().x, 0.0f, 0.05f);
    }
}

TEST_F(WeaponTest, PickUpRulesNoSwapWhenArmedForcedPickDropsFirst) {
    Weapon* first = Armed(kPistol);
    Weapon* second = MakeWeapon(kShotgun, {0, 1.0f, 2.0f});
    shooter.fighting->PickupWeapon(second, false);
    EXPECT_EQ(shooter.fighting->weapon.Get(), first);
    EXPECT_FALSE(second->owner);

    // The forced pick-up drops the first weapon itself; the unforced one above left both weapons
    // as they were.
    shooter.fighting->PickupWeapon(second, true);
    EXPECT_EQ(shooter.fighting->weapon.Get(), second);
    EXPECT_EQ(second->owner.Get(), shooter.info);
    EXPECT_FALSE(first->owner);
    // Held: on the holder's layer, jointed to the right hand, no longer plane-pinned.
    for (const Ref<Collider>& c : second->cols) EXPECT_EQ(c->gameObject()->layer(), 9);
    ASSERT_TRUE(shooter.fighting->holdWeaponJoint);
    EXPECT_EQ(shooter.fighting->holdWeaponJoint->gameObject(), shooter.rightHand->gameObject());
    // The dropped one keeps the holder's layer for 3 s, then returns to the default layer.
    Step(2.8);
    EXPECT_EQ(first->gameObject()->layer(), 9);
    Step(0.4);
    EXPECT_EQ(first->gameObject()->layer(), 0);
}

TEST_F(WeaponTest, AWeaponTakenAgainWithinThreeSecondsKeepsItsNewHoldersLayer) {
    Weapon* w = Armed(kPistol);
    shooter.fighting->DropWeapon();
    Dummy other = MakeDummy("Other", {0, 0, 4}, 10);
    Step(1.0);
    other.fighting->PickupWeapon(w, false);
    // This is 3.5 s after the drop, past the moment the layer would return to 0. The new holder's
    // layer 10 must survive that pending reset.
    Step(2.5);
    EXPECT_EQ(w->gameObject()->layer(), 10);
}

TEST(WeaponCatalogue, TenWeaponsIdsEqualIndexAllKindsAllSold) {
    Scene scene;
    PhysicsWorld world{scene};
    EXPECT_TRUE(content::WeaponTableIsValid());
    content::WeaponCatalogue cat = content::MakeWeaponCatalogue(scene);
    ASSERT_GE(cat.pool.size(), 10u);
    ASSERT_EQ(cat.definitions.size(), cat.pool.size());
    std::set<int> kinds;
    std::set<std::string> sprites;
    for (size_t i = 0; i < cat.pool.size(); ++i) {
        const Weapon* d = cat.definitions[i];
        EXPECT_EQ(cat.pool[i].definition, d);
        // An id doubles as an index into the pool, so a reordered table would hand out the wrong
        // weapon.
        EXPECT_EQ(d->id, static_cast<int>(i));
        EXPECT_FALSE(d->gameObject()->activeInHierarchy());
        kinds.insert(static_cast<int>(d->attackType));
        sprites.insert(d->sprName);
        EXPECT_TRUE(d->CanBuyWithCoin()) << d->itemName << ": every weapon can be owned";
        EXPECT_EQ(d->currentAmmo, d->MaxAmmo());
        // The attack kind decides which template is needed: grenade weapons must be able to build
        // a grenade, all other kinds a bullet.
        const bool fires = d->attackType == Weapon_Attack_Type::Grenade ? static_cast<bool>(d->grenadeTemplate.build)
                                                                          : static_cast<bool>(d->bulletTemplate.build);
        EXPECT_TRUE(fires);
        // A spawned copy carries the definition's statistics and a full tree.
        Weapon* copy = cat.pool[i].Instantiate(scene);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->id, d->id);
        EXPECT_FLOAT_EQ(copy->damage, d->damage);
        EXPECT_NE(copy->body(), nullptr);
        EXPECT_GE(copy->cols.size(), 2u);
        EXPECT_TRUE(copy->muzzleTransform);
        EXPECT_TRUE(copy->muzzleFlash);
        EXPECT_TRUE(copy->source);
    }
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(sprites.size(), cat.pool.size());
    // Locals are destroyed in reverse order, so the physics world goes before the scene. Clearing
    // here removes the objects while the world still exists.
    scene.Clear();
}

}  // namespace
}  // namespace lf::test
