// The opponent's rules: waiting, range bands, target draw and revenge, jumps.
#include <map>

#include <gtest/gtest.h>

#include "game/character/TouchMeAndTakeDamage.h"
#include "tests/game/control/ControlFixture.h"

namespace lf::test {
namespace {

// Puts one computer-controlled fighter, index 1, among three other stickmen and checks its
// decisions. Tests write timers, ranges, targets and contact ages straight into its fields, then
// either call a single decision method or run Update or the whole scene. The outcome is read from
// the chosen target, the last move, the attack permission and the counters of attacks and jumps.
TEST_F(ControlFixture, OpponentWaitsTwoSecondsEvenWhenAttackedAndFrozenDoesNotCountDown) {
    AIController& ai = *brains[1];
    stickmen[1]->health()->sinceSpawn = 1.0f;
    stickmen[1]->health()->TakeDamage(5.0f, stickmen[0], false);
    scene.RunFor(1.9);
    EXPECT_EQ(ai.targetEnemy.Get(), nullptr);
    stickmen[1]->freeze = true;
    // The remaining delay is noted while frozen; it must still be the same after a full second.
    const float left = ai.startDelay;
    scene.RunFor(1.0);
    EXPECT_FLOAT_EQ(ai.startDelay, left);
    stickmen[1]->freeze = false;
    // Only unfrozen time counts: 1.9 + 0.2 = 2.1 s, just past the two-second wait.
    scene.RunFor(0.2);
    EXPECT_NE(ai.targetEnemy.Get(), nullptr);
}

TEST_F(ControlFixture, UnarmedOpponentHoldsItsBandAroundPunchRange) {
    AIController& ai = *brains[1];
    ai.startDelay = 0.0f;
    ai.punchRange = 2.0f;
    ai.rangeDelta = 0.3f;
    ai.targetEnemy = MakeRef(stickmen[0]);
    // A second since its last punch keeps the normal band in force; the next test covers the wider
    // one that follows a punch.
    fightings[1]->sincePunch = 1.0f;
    struct Case {
        float distance;
        float move;  // toward +z is +1; the target stands at lower z
        bool canAttack;
    };
    // The distances sit on either side of 1.4 and 2.6, which is the punch range 2.0 less and plus
    // twice the delta of 0.3. Closer than that it backs off, farther away it closes in, and
    // between the two it stands and may attack.
    const Case cases[] = {{1.3f, 1.0f, false}, {1.5f, 0.0f, true}, {2.5f, 0.0f, true}, {2.7f, -1.0f, false}};
    for (const Case& c : cases) {
        PlaceAt(0, 0.0f);
        PlaceAt(1, c.distance);
        // Starting from the opposite value proves that the call itself writes canAttack in each
        // case.
        ai.canAttack = !c.canAttack;
        ai.KeepRangeWithStickman();
        EXPECT_FLOAT_EQ(ai.lastMove, c.move) << "distance " << c.distance;
        EXPECT_EQ(ai.canAttack, c.canAttack) << "distance " << c.distance;
    }
}

TEST_F(ControlFixture, RightAfterItsOwnPunchTheBandDoubles) {
    AIController& ai = *brains[1];
    ai.punchRange = 2.0f;
    ai.rangeDelta = 0.3f;
    ai.targetEnemy = MakeRef(stickmen[0]);
    fightings[1]->sincePunch = 0.2f;
    struct Case {
        float distance, move;
    };
    // The edges are now 2.8 and 5.2, twice the usual 1.4 and 2.6. At 2.7, where it would normally
    // close in, it now backs away.
    for (const Case& c : {Case{2.7f, 1.0f}, Case{2.9f, 0.0f}, Case{5.1f, 0.0f}, Case{5.3f, -1.0f}}) {
        PlaceAt(0, 0.0f);
        PlaceAt(1, c.distance);
        ai.KeepRangeWithStickman();
        EXPECT_FLOAT_EQ(ai.lastMove, c.move) << "distance " << c.distance;
    }
}

TEST_F(ControlFixture, ArmedOpponentAttacksEveryFrameInsideItsBandAndOutsideOnlyInPunchRange) {
    AIController& ai = *brains[1];
    ai.startDelay = 0.0f;
    ai.gunRange = 8.0f;
    ai.rangeDelta = 0.3f;
    ai.punchRange = 2.0f;
    // The weapon is put straight into the field without a pick-up; being armed is what makes
    // gunRange the centre of the band.
    fightings[1]->weapon = MakeRef(WeaponAt(glm::vec3(0, 1.5f, 4)));
    ai.targetEnemy = MakeRef(stickmen[0]);
    PlaceAt(0, 0.0f);
    PlaceAt(1, 8.0f);
    PlaceAt(2, 30.0f);
    PlaceAt(3, 40.0f);
    const long before = ai.attackCalls;
    // Update is called without stepping the scene, so nobody moves and the distance stays at 8 for
    // all 30 frames.
    for (int i = 0; i < 30; ++i) ai.Update();
    EXPECT_EQ(ai.attackCalls - before, 30);
    // At 12 it is outside both the gun band around 8 and the punch range of 2, so the attack count
    // must stand still.
    PlaceAt(1, 12.0f);
    const long outside = ai.attackCalls;
    for (int i = 0; i < 30; ++i) ai.Update();
    EXPECT_EQ(ai.attackCalls, outside);
}

TEST_F(ControlFixture, WeaponSearchSkipsHeldAndFallenWeaponsAndTakesTheNearest) {
    AIController& ai = *brains[1];
    PlaceAt(1, 0.0f);
    // It is the closest along z but lies far below the floor, so distance along the arena alone
    // must not win.
    Weapon* fallen = WeaponAt(glm::vec3(0.0f, -7.0f, 0.5f));
    Weapon* held = WeaponAt(glm::vec3(0.0f, 1.5f, 1.0f));
    held->owner = MakeRef(stickmen[2]);
    Weapon* far = WeaponAt(glm::vec3(0.0f, 1.5f, -6.0f));
    Weapon* near = WeaponAt(glm::vec3(0.0f, 3.0f, 3.0f));
    EXPECT_EQ(ai.GetTargetWeapon(), near);
    near->owner = MakeRef(stickmen[3]);
    EXPECT_EQ(ai.GetTargetWeapon(), far);
    (void)fallen;
}

// An arena block: `tag` "Ground" (or "KillOnTouch"), optionally a touch hazard.
GameObject* Block(Scene& scene, const glm::vec3& center, const glm::vec3& size, const char* tag, bool hazard = false) {
    GameObject* o = scene.CreateObject("Block");
    o->tag = tag;
    o->transform().SetPosition(center);
    o->AddComponent<BoxCollider>()->SetSize(size);
    if (hazard) o->AddComponent<TouchMeAndTakeDamage>();
    return o;
}

TEST_F(ControlFixture, OpponentNeverWalksOrBacksOffOverAnEdgeOrIntoAWallAndFightsFromThere) {
    // The floor ends at z = 2; beyond it lies what each case puts there.
    floor->transform().SetPosition(glm::vec3(0.0f, -0.5f, -19.0f));
    // A length of 42 centred on -19 runs from -40 to 2, with the top of the floor at height 0.
    floor->GetComponent<BoxCollider>()->SetSize(glm::vec3(4.0f, 1.0f, 42.0f));
    Block(scene, glm::vec3(0.0f, -9.0f, 0.0f), glm::vec3(6.0f, 2.0f, 80.0f), "KillOnTouch");
    // This block continues from z = 2 to 10 with its top at -1, a step down of one unit that can
    // be walked.
    GameObject* beyond = Block(scene, glm::vec3(0.0f, -1.5f, 6.0f), glm::vec3(4.0f, 1.0f, 8.0f), "Ground");
    struct Case {
        const char* what;
        // With ground false the lower block is switched off and only the kill block remains below;
        // hazard decides whether the lower block hurts on touch.
        bool ground, hazard;
        bool walks;
    };
    const Case cases[] = {
        {"a drop into the kill wall", false, false, false},
        {"a hazard", true, true, false},
        {"a lower floor", true, false, true},
    };
    AIController& ai = *brains[1];
    ai.punchRange = 2.0f;
    ai.rangeDelta = 0.3f;
    ai.targetEnemy = MakeRef(stickmen[0]);
    fightings[1]->sincePunch = 1.0f;
    for (const Case& c : cases) {
        beyond->SetActive(c.ground);
        // The same block serves all cases, so the component is added or removed only when its
        // presence differs from what the case wants.
        if (c.hazard != static_cast<bool>(beyond->GetComponent<TouchMeAndTakeDamage>())) {
            if (c.hazard) beyond->AddComponent<TouchMeAndTakeDamage>();
            else scene.Destroy(beyond->GetComponent<TouchMeAndTakeDamage>());
        }
        scene.RunFor(0.2);  // what it saw of the last layout is forgotten
        // It stands half a unit short of the edge, and both target positions below make it want to
        // move toward +z. The target at 8 is 6.5 away, so it closes in.
        PlaceAt(1, 1.5f);
        PlaceAt(0, 8.0f);  // across the edge: closing in walks over it
        ai.canAttack = false;
        ai.KeepRangeWithStickman();
        EXPECT_FLOAT_EQ(ai.lastMove, c.walks ? 1.0f : 0.0f) << c.what;
        EXPECT_EQ(ai.canAttack, !c.walks) << c.what << ": it fights from the edge";
        // The target is now 0.7 away on the other side, under the 1.4 limit, so backing off leads
        // over the same edge.
        PlaceAt(0, 0.8f);  // too close: backing off walks over it
        ai.KeepRangeWithStickman();
        EXPECT_FLOAT_EQ(ai.lastMove, c.walks ? 1.0f : 0.0f) << c.what;
    }
    // A wall at its back: it stands its ground.
    Block(scene, glm::vec3(0.0f, 6.0f, -3.0f), glm::vec3(4.0f, 12.0f, 1.0f), "Ground");
    scene.RunFor(0.2);
    // The wall's near face is at z = -2.5, half a unit behind it. The target is only 0.8 away, so
    // it would back off if there were room.
    PlaceAt(1, -2.0f);
    PlaceAt(0, -1.2f);
    ai.KeepRangeWithStickman();
    EXPECT_FLOAT_EQ(ai.lastMove, 0.0f);
    EXPECT_TRUE(ai.canAttack);
}

TEST_F(ControlFixture, OpponentJumpsOnlyAtWallsTwoJumpsClear) {
    struct Case {
        float height;
        bool jumps;
    };
    AIController& ai = *brains[1];
    ai.startDelay = 0.0f;
    ai.targetEnemy = MakeRef(stickmen[3]);
    PlaceAt(3, 20.0f);
    for (const Case& c : {Case{12.0f, false}, Case{1.0f, true}}) {
        // Centring the wall at half its height stands it on the floor, between the opponent and
        // its target at z = 20.
        GameObject* wall = Block(scene, glm::vec3(0.0f, c.height * 0.5f, 0.8f), glm::vec3(4.0f, c.height, 0.6f), "Ground");
        scene.StepFixed();
        PlaceAt(1, 0.0f);
        long requests = 0;
        for (int i = 0; i < 60; ++i) {
            // The wall contact is written anew on each pass because a jump clears wallNormal, and
            // the ages would no longer describe a fresh touch.
            stickmen[1]->wallNormal = glm::vec3(0.0f, 0.0f, -1.0f);  // the wall ahead, at +z
            stickmen[1]->sinceWall = 0.0f;
            const long before = ai.jumpRequests;
            ai.Update();
            // Frames with a request are counted, not the requests themselves, so the total cannot
            // exceed 60.
            requests += ai.jumpRequests - before > 0 ? 1 : 0;
        }
        if (c.jumps)
            EXPECT_GT(requests, 55) << "a wall " << c.height << " high";
        else
            EXPECT_LT(requests, 5) << "a wall " << c.height << " high: only its random hops";
        scene.Destroy(wall);
    }
}

TEST_F(ControlFixture, OpponentLeavesWeaponsItCannotReach) {
    AIController& ai = *brains[1];
    PlaceAt(1, 0.0f);
    // The hazard's top is at 0.5 and the first weapon rests on it, 3 away. The one on the open
    // floor is 5 away, so the nearer weapon has to lose.
    Block(scene, glm::vec3(0.0f, 0.25f, 3.0f), glm::vec3(4.0f, 0.5f, 2.0f), "Ground", true);
    WeaponAt(glm::vec3(0.0f, 0.6f, 3.0f));  // on a hazard
    Weapon* onFloor = WeaponAt(glm::vec3(0.0f, 0.2f, -5.0f));
    EXPECT_EQ(ai.GetTargetWeapon(), onFloor);
    // One it walks to for six seconds without getting it is given up until someone holds it.
    ai.startDelay = 0.0f;
    ai.targetEnemy = MakeRef(stickmen[3]);
    scene.RunFor(3.0);
    EXPECT_EQ(ai.targetWeapon.Get(), onFloor);
    // Together with the run above this makes 6.5 s of trying, past the six-second limit.
    scene.RunFor(3.5);
    EXPECT_EQ(ai.targetWeapon.Get(), nullptr);
    onFloor->owner = MakeRef(stickmen[2]);
    // The result is not needed: the search has to see the weapon in someone's hands once, which
    // lifts the giving-up. After its release it can be chosen again.
    ai.GetTargetWeapon();
    onFloor->owner.Reset();
    EXPECT_EQ(ai.GetTargetWeapon(), onFloor);
}

TEST_F(ControlFixture, FirstTargetIsAnyOtherLivingStickmanWithEqualChance) {
    AIController& ai = *brains[1];
    std::map<CharacterInformation*, int> picks;
    // The draw ignores distance in spite of the method's name. Of 3000 draws each of the three
    // others should get about 1000, with a standard deviation near 26, so a margin of 100 leaves
    // room for chance.
    for (int i = 0; i < 3000; ++i) ++picks[ai.GetNearestTargetEnemy()];
    // Using count avoids adding an entry, as the index operator would do for a missing key.
    EXPECT_EQ(picks.count(stickmen[1]), 0u);
    for (int i : {0, 2, 3}) EXPECT_NEAR(picks[stickmen[static_cast<size_t>(i)]], 1000, 100);
    stickmen[0]->isAlive = stickmen[2]->isAlive = stickmen[3]->isAlive = false;
    EXPECT_EQ(ai.GetNearestTargetEnemy(), nullptr);
}

TEST_F(ControlFixture, RevengeNamesTheStrongestAttackerOfTheWindowAndClearsTheTotals) {
    AIController& ai = *brains[1];
    ai.OnStickmanTakeDamage(stickmen[0], 30.0f);
    ai.OnStickmanTakeDamage(stickmen[2], 10.0f);
    // Damage without an attacker is credited to nobody, so these 50 points do not outweigh the 30
    // from the first stickman.
    ai.OnStickmanTakeDamage(nullptr, 50.0f);
    // Asking for the strongest attacker also zeroes the totals, so a second call in a row finds
    // nobody.
    EXPECT_EQ(ai.GetMostDamageEnemy(), stickmen[0]);
    for (const DamageInfomation& d : ai.damageInfos) EXPECT_FLOAT_EQ(d.totalDamage, 0.0f);
    EXPECT_EQ(ai.GetMostDamageEnemy(), nullptr) << "nobody dealt damage since";
}

TEST_F(ControlFixture, RevengeEvaluationEveryTwoSecondsRetargetsUnlessDemo) {
    for (bool demo : {false, true}) {
        AIController& ai = *brains[1];
        stickmen[1]->isDemo = demo;
        ai.startDelay = 0.0f;
        // The short delay makes the evaluation fall within the 0.1 s run; afterwards the timer has
        // restarted near 2 s.
        ai.delayCheck = 0.05f;
        ai.targetEnemy = MakeRef(stickmen[2]);
        ai.OnStickmanTakeDamage(stickmen[3], 20.0f);
        scene.RunFor(0.1);
        EXPECT_EQ(ai.targetEnemy.Get(), demo ? stickmen[2] : stickmen[3]) << "demo " << demo;
        EXPECT_NEAR(ai.delayCheck, 2.0f, 0.1f);
        ai.ResetTarget();
    }
}

TEST_F(ControlFixture, DemoOpponentAsksForJumpsAboutThreeTimesAsOften) {
    auto rate = [&](bool demo) {
        AIController& ai = *brains[1];
        stickmen[1]->isDemo = demo;
        ai.startDelay = 0.0f;
        ai.jumpRequests = 0;
        ai.targetEnemy = MakeRef(stickmen[0]);
        for (int i = 0; i < 20000; ++i) {
            // Clearing the wall on each pass leaves only the random jump requests to be counted.
            stickmen[1]->wallNormal = glm::vec3(0.0f);
            stickmen[1]->sinceWall = 1.0f;
            ai.Update();
        }
        return static_cast<double>(ai.jumpRequests) / 20000.0;
    };
    // A rate of 0.003 means about 60 requests in 20000 frames, give or take 8; the margin of 24 is
    // about three standard deviations.
    EXPECT_NEAR(rate(false), 0.003, 0.0012);
    EXPECT_NEAR(rate(true), 0.009, 0.002);
}

// The jump rule shared in spirit by the controls and the opponent.
TEST_F(ControlFixture, OpponentJumpRulesFromGroundWallAndAir) {
    struct Case {
        const char* what;
        bool grounded;
        float sinceGrounded, sinceWall, sinceJumped;
        glm::vec3 wall;
        // This holds the air jump: 1 allows a jump away from ground and wall, 0 refuses it.
        // Jumping from the ground or a wall sets it to 1, and an air jump spends it.
        int jumpTick;
        bool jumps;
        int jumpTickAfter;
    };
    const Case cases[] = {
        {"grounded", true, 0.0f, 1.0f, 1.0f, glm::vec3(0), 0, true, 1},
        {"just left the ground", false, 0.1f, 1.0f, 1.0f, glm::vec3(0), 0, true, 1},
        {"air jump left", false, 0.5f, 1.0f, 1.0f, glm::vec3(0), 1, true, 0},
        {"air jump used", false, 0.5f, 1.0f, 1.0f, glm::vec3(0), 0, false, 0},
        {"newer wall", false, 0.5f, 0.1f, 1.0f, glm::vec3(0, 0, 1), 0, true, 1},
        {"older wall is forgotten", false, 0.5f, 0.9f, 1.0f, glm::vec3(0, 0, 1), 0, false, 0},
        {"within 0.2 s of a jump", true, 0.0f, 1.0f, 0.1f, glm::vec3(0), 0, false, 0},
    };
    for (const Case& c : cases) {
        CharacterInformation& me = *stickmen[1];
        // All the inputs are written for each case, since a successful jump changes several of
        // them.
        me.isGrounded = c.grounded;
        me.sinceGrounded = c.sinceGrounded;
        me.sinceWall = c.sinceWall;
        me.sinceJumped = c.sinceJumped;
        me.wallNormal = c.wall;
        me.jumpTick = c.jumpTick;
        // The counter runs on across the cases, so only its change is compared.
        const long before = brains[1]->jumpsStarted;
        brains[1]->AIJump();
        EXPECT_EQ(brains[1]->jumpsStarted - before, c.jumps ? 1 : 0) << c.what;
        EXPECT_EQ(me.jumpTick, c.jumpTickAfter) << c.what;
        if (c.jumps) {
            EXPECT_FLOAT_EQ(me.sinceJumped, 0.0f) << c.what;
            EXPECT_EQ(me.wallNormal, glm::vec3(0.0f)) << c.what << ": always straight up";
        }
    }
}

}  // namespace
}  // namespace lf::test
