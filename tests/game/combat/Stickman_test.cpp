// With the real stickman: a held weapon hangs at the right hand, upright and on the aim on both
// sides, a punch reaches a stickman standing in front, a spent weapon is left where it lies, and
// the health bar stays level over the head of a tumbling figure.

#include "CombatFixture.h"
#include "content/StickmanTemplate.h"
#include "engine/core/Math.h"
#include "engine/physics/PointJoint.h"
#include "game/combat/AimHelper.h"

namespace lf::test {
namespace {

class StickmanCombatTest : public CombatTest {
protected:
    content::Stickman Spawn(const char* name, float z, int layer) {
        Physics::IgnoreLayerCollision(layer, layer, true);
        return content::BuildStickman(scene, content::StickmanDefinition::Default(), {0, 0, z}, layer, name);
    }
    // The template's own fighting rig.
    static CharacterFighting* FightingOf(const content::Stickman& s) {
        CharacterFighting* f = s.root->GetComponent<CharacterFighting>();
        EXPECT_NE(f, nullptr);
        return f;
    }
};

TEST_F(StickmanCombatTest, HeldWeaponStaysAtTheHandUprightAndOnTheAim) {
    content::Stickman s = Spawn("Holder", 0.0f, 9);
    Step(1.0);
    Weapon* w = MakeWeapon(3, {0, 2, 0});
    FightingOf(s)->PickupWeapon(w, false);
    ASSERT_EQ(w->owner.Get(), s.info);
    for (float side : {1.0f, -1.0f}) {
        float worst = 0.0f;
        for (int i = 0; i < 90; ++i) {
            s.info->aimHelper->TargetAim(s.info->mainRig->position() + glm::vec3(0, 0.8f, 8 * side));
            scene.StepFixed();
            if (i >= 45) worst = std::max(worst, AngleDeg(w->transform().right(), s.info->aimHelper->Value()));
        }
        EXPECT_LT(worst, 10.0f) << side;
        EXPECT_GT(w->transform().up().y, 0.8f) << side;
        EXPECT_LT(glm::length(w->transform().position() - s.body(content::StickmanBody::HandRight)->position()), 0.1f);
    }
}

TEST_F(StickmanCombatTest, APunchLandsOnAStickmanInFront) {
    content::Stickman a = Spawn("Puncher", 0.0f, 9);
    content::Stickman b = Spawn("Target", 1.3f, 10);
    b.health->Respawn(1000.0f);
    std::vector<float> hits;
    b.health->OnStickmanHit.Add([&](const HitReport& r) {
        if (r.landed) hits.push_back(r.damage);
    });
    Step(1.0);
    for (int k = 0; k < 3 && hits.empty(); ++k) {
        for (int i = 0; i < 36; ++i) {
            a.info->aimHelper->TargetAim(b.info->mainRig->position() + glm::vec3(0, 0.6f, 0));
            if (i == 0) {
                EXPECT_TRUE(FightingOf(a)->DoPunch());
            }
            scene.StepFixed();
        }
    }
    ASSERT_FALSE(hits.empty());
    // Thrown from the guard, by the face, a punch may meet the head: a headshot.
    const float head = CharacterFighting::kPunchDamage * b.health->headshotMultiplier;
    EXPECT_TRUE(hits[0] == CharacterFighting::kPunchDamage || hits[0] == head) << hits[0];
}

TEST_F(StickmanCombatTest, ALooseWeaponIsTakenByTouchAndDroppedAtDeath) {
    content::Stickman s = Spawn("Holder", 0.0f, 9);
    s.health->Respawn(100.0f);
    Step(1.0);
    Weapon* w = MakeWeapon(0, s.body(content::StickmanBody::Head)->position() + glm::vec3(0, 0.6f, 0));  // falls on it
    std::vector<bool> changes;
    FightingOf(s)->OnWeaponChange.Add([&](bool armed) { changes.push_back(armed); });
    Step(0.5);
    ASSERT_EQ(w->owner.Get(), s.info);
    s.health->Die(nullptr);
    EXPECT_FALSE(w->owner);
    EXPECT_FALSE(FightingOf(s)->hasWeapon());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(StickmanCombatTest, ADeadHoldersWeaponCanBeTakenAndLeavesItsHand) {
    content::Stickman a = Spawn("Dead", 0.0f, 9);
    content::Stickman b = Spawn("Taker", 3.0f, 10);
    Step(0.5);
    Weapon* w = MakeWeapon(0, {0, 2, 0});
    FightingOf(a)->PickupWeapon(w, false);
    a.info->isAlive = false;  // died without its drop having run yet
    FightingOf(b)->PickupWeapon(w, false);
    EXPECT_EQ(w->owner.Get(), b.info);
    EXPECT_FALSE(FightingOf(a)->hasWeapon());
    EXPECT_FALSE(FightingOf(a)->holdWeaponJoint);
    EXPECT_TRUE(FightingOf(b)->holdWeaponJoint);
}

// A weapon that ran dry lies in the arena for a second before it vanishes: nobody takes it up in
// that second (not by touch, not handed over), and the hand keeps the joint it holds weapons by.
TEST_F(StickmanCombatTest, ASpentWeaponIsNotTakenAndTheHandKeepsItsJoint) {
    content::Stickman s = Spawn("Holder", 0.0f, 9);
    s.health->Respawn(100.0f);
    Step(1.0);
    CharacterFighting* f = FightingOf(s);
    Weapon* first = MakeWeapon(0, {0, 2, 0});
    f->PickupWeapon(first, false);
    const Ref<PointJoint> hand = f->holdWeaponJoint;
    ASSERT_TRUE(hand);
    first->DropAndDestroy();
    EXPECT_FALSE(f->hasWeapon());
    f->PickupWeapon(first, false);
    EXPECT_FALSE(first->owner);

    Weapon* falling = MakeWeapon(1, s.body(content::StickmanBody::Head)->position() + glm::vec3(0, 0.6f, 0));
    falling->DropAndDestroy();
    const Ref<Weapon> gone = MakeRef(falling);
    Step(0.5);
    EXPECT_FALSE(falling->owner);
    EXPECT_FALSE(f->hasWeapon());
    Step(0.7);
    EXPECT_FALSE(gone);
    ASSERT_TRUE(hand);

    Weapon* next = MakeWeapon(2, {0, 2, 0});
    f->PickupWeapon(next, false);
    EXPECT_EQ(next->owner.Get(), s.info);
    EXPECT_EQ(f->holdWeaponJoint.Get(), hand.Get());
}

TEST_F(StickmanCombatTest, TheHealthBarStaysLevelAboveTheHeadWhileTheFigureTumbles) {
    content::Stickman s = Spawn("Tumbler", 0.0f, 9);
    s.health->Respawn(100.0f);
    Step(0.6);
    // A hard shove at the head knocks it over (no damage: only the push).
    s.part(content::StickmanBody::Head)->TakeDamage(DamageInfomation{}, {0.0f, 0.0f, 4000.0f});
    const GameObject* bar = s.health->hpGroup.Get();
    ASSERT_NE(bar, nullptr);
    const Transform& head = s.object(content::StickmanBody::Head)->transform();
    float worstTilt = 0.0f, headTilt = 0.0f;
    for (int i = 0; i < 90; ++i) {
        scene.StepFixed();
        headTilt = std::max(headTilt, AngleDeg(head.up(), glm::vec3(0, 1, 0)));
        worstTilt = std::max(worstTilt, AngleDeg(bar->transform().up(), glm::vec3(0, 1, 0)));
        const glm::vec3 offset = bar->transform().position() - head.position();
        EXPECT_NEAR(offset.z, 0.0f, 1e-3f) << i;
        EXPECT_GT(offset.y, 0.3f) << i;
    }
    EXPECT_GT(headTilt, 45.0f) << "the shove tips the head";
    EXPECT_LT(worstTilt, 1.0f);
}

}  // namespace
}  // namespace lf::test
