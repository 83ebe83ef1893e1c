// The damage, death, respawn and health-bar rules of one stickman, with and without a director.
#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterRenderer.h"
#include "game/character/PartCheckCollision.h"
#include "game/character/ShowDamage.h"
#include "game/combat/Weapon_Attack_Type.h"
#include "game/flow/Game.h"
#include "game/progress/DailyMissionController.h"
#include "game/progress/PersistenData.h"

namespace lf::test {
namespace {

// A hub with its health (and a bar) on one object; no bodies, no physics.
struct Figure {
    // All four pointers are borrowed from the scene that made the objects, so a Figure must not be
    // used after scene.Clear().
    CharacterInformation* info;
    CharacterHealth* health;
    GameObject* bar;
    SpriteRenderer* fill;
};

// GoogleTest builds a new fixture for each test, so store, scene and director start afresh. A
// typical test calls Make for its figures, Direct if a director matters, Ready to get past the
// guards, then hits and reads the fields back.
class HealthTest : public ::testing::Test {
protected:
    void SetUp() override { scene.SetPrefs(*store); }
    // Clears while the store and the other members are still alive. The display and missions
    // pointers are stale from here on.
    void TearDown() override { scene.Clear(); }

    // Builds the hub with the bar as its child and the fill as the bar's child, then respawns it.
    // The figure therefore starts at full health with its spawn protection running: a test that
    // wants a hit to land at once must call Ready first.
    Figure Make(const char* name, float health = 100.0f) {
        GameObject* o = scene.CreateObject(name);
        Figure f;
        f.info = o->AddComponent<CharacterInformation>();
        f.health = o->AddComponent<CharacterHealth>();
        f.info->gethit = audio::SoundBank::Instance().Effect(audio::SoundEffect::GetHit);
        f.bar = scene.CreateObject("bar", &o->transform());
        f.fill = scene.CreateObject("fill", &f.bar->transform())->AddComponent<SpriteRenderer>();
        f.health->hpGroup = MakeRef(f.bar);
        f.health->hpBar = MakeRef(f.fill);
        f.health->Respawn(health);
        return f;
    }
    // Steps frames of 1/60 s until `seconds` of game time passed.
    void Wait(double seconds) { scene.RunFor(seconds); }
    // Spawn protection over and no recent hit.
    static void Ready(Figure& f) {
        // Writing the timers directly moves no game time, so other timers, such as a running
        // immortality, are not advanced. Ten seconds is well past both the half second of spawn
        // protection and the tenth of a second of hit cooldown.
        f.health->sinceSpawn = 10.0f;
        f.health->sinceDamage = 10.0f;
    }
    // The source is tested before it is asked, so a figure without one counts as silent.
    static bool Sounded(const Figure& f) { return f.info->source && f.info->source->isPlaying(); }

    // A director with `player` in the player's slot and `other` in the next, seated and linked as
    // at spawn, with a damage display and the missions DealDamage (slot 0) and Headshot (slot 1).
    void Direct(const Figure& player, const Figure& other) {
        GameObject* holder = scene.CreateObject("director");
        holder->SetActive(false);  // no Awake or Start: only the fields matter here
        Game* game = holder->AddComponent<Game>();
        // The fixture keeps these two so that tests can read labels and mission progress. Each
        // call of Direct replaces them, so they belong to the latest director.
        display = holder->AddComponent<ShowDamage>();
        missions = holder->AddComponent<DailyMissionController>();
        missions->todayMissions = {Mission(*store, 0, MissionType::DealDamage), Mission(*store, 1, MissionType::Headshot)};
        game->SetDamageDisplay(display);
        game->SetDailyMission(missions);
        game->LinkStickman(0, *player.info);
        game->LinkStickman(1, *other.info);
    }
    // The landed hits' (attacker, damage) as the health reports them.
    static void OnLanded(const Figure& f, std::function<void(CharacterInformation*, float)> fn) {
        // Passes on r.damage, which includes the headshot factor but not the victim's own
        // reduction. The attacker is null for a hit that is nobody's. The listener is not removed
        // again, so whatever fn captures by reference must live as long as the figure can still be
        // hit.
        f.health->OnStickmanHit.Add([fn = std::move(fn)](const HitReport& r) {
            if (r.landed) fn(r.hit.attacker.Get(), r.damage);
        });
    }
    // The deaths' (victim, killer) as the health reports them.
    static void OnDeath(const Figure& f, std::function<void(CharacterInformation*, CharacterInformation*)> fn) {
        // The killer is null when nobody is credited. As with OnLanded, the listener stays for the
        // figure's lifetime.
        f.health->OnStickmanHit.Add([fn = std::move(fn)](const HitReport& r) {
            if (r.died) fn(r.victim, r.killer);
        });
    }

    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();  // before the scene: it outlives the scene's objects
    // Built from the store, so it has to be declared after it.
    PersistenData saved{*store};
    Scene scene;
    ShowDamage* display = nullptr;
    DailyMissionController* missions = nullptr;

private:
};

TEST_F(HealthTest, SpawnProtectionLastsHalfASecondEvenForBigHits) {
    Figure f = Make("a");
    Wait(0.4);
    f.health->TakeDamage(1000.0f, nullptr, false);
    EXPECT_FLOAT_EQ(f.health->currentHealth, 100.0f);
    EXPECT_FALSE(Sounded(f)) << "ignored entirely";
    // 0.4 s and 0.1 s together reach the half second, and the same hit that was ignored before now
    // kills.
    Wait(0.1);
    f.health->TakeDamage(1000.0f, nullptr, false);
    EXPECT_FALSE(f.info->isAlive);
}

TEST_F(HealthTest, OrdinaryHitsCoolDownForATenthBigOnesAlwaysPass) {
    struct Case {
        float amount;
        float expected;  // health after two hits 0.05 s apart from 2000
    };
    // From 2000, the second hit of 10 falls inside the cooldown, leaving 1990, while both hits of
    // 600 count, leaving 800. The large starting health keeps the figure alive through both big
    // ones.
    for (const Case c : {Case{10.0f, 1990.0f}, Case{600.0f, 800.0f}}) {
        Figure f = Make("a", 2000.0f);
        Ready(f);
        f.health->TakeDamage(c.amount, nullptr, false);
        Wait(0.05);
        f.health->TakeDamage(c.amount, nullptr, false);
        EXPECT_FLOAT_EQ(f.health->currentHealth, c.expected) << c.amount;
    }
}

TEST_F(HealthTest, DropsTinyHitsAndEverythingWhileDeadOrEnding) {
    Figure f = Make("a");
    Ready(f);
    f.health->TakeDamage(0.99f, nullptr, false);
    EXPECT_FLOAT_EQ(f.health->currentHealth, 100.0f);
    f.health->EndingGame = true;
    f.health->TakeDamage(50.0f, nullptr, false);
    EXPECT_FLOAT_EQ(f.health->currentHealth, 100.0f);
    f.health->EndingGame = false;
    f.health->TakeDamage(100.0f, nullptr, false);  // exactly 0 is death
    EXPECT_FLOAT_EQ(f.health->currentHealth, 0.0f);
    EXPECT_FALSE(f.info->isAlive);
    EXPECT_FALSE(f.bar->activeSelf());
    // Resets the timers so that being dead is the only thing left that can refuse the next hit.
    Ready(f);
    f.health->TakeDamage(50.0f, nullptr, false);
    EXPECT_FLOAT_EQ(f.health->currentHealth, 0.0f);
}

TEST_F(HealthTest, ImmortalStickmanOnlyHearsTheHit) {
    Figure f = Make("a");
    Figure enemy = Make("enemy");
    Ready(f);
    f.info->Immortal(5.0f);
    // The hit is far above the figure's health and names an attacker, so the checks below show
    // that neither the victim's health nor the attacker's damage score moves.
    f.health->TakeDamage(1000.0f, enemy.info, false);
    EXPECT_TRUE(Sounded(f));
    EXPECT_FLOAT_EQ(f.health->currentHealth, 100.0f);
    EXPECT_FLOAT_EQ(enemy.info->damage, 0.0f);
    Wait(4.9);
    EXPECT_FALSE(f.health->CanTakeDamage);
    // Called with about 0.1 s of the first immortality left. After the next wait 9.8 s have passed
    // since the first call but only 4.9 s since this one, so an old timer still running would
    // already have ended it. The last 0.2 s brings the second one to 5.1 s.
    f.info->Immortal(5.0f);  // restarts from its own duration
    Wait(4.9);
    EXPECT_FALSE(f.health->CanTakeDamage);
    Wait(0.2);
    EXPECT_TRUE(f.health->CanTakeDamage);
}

TEST_F(HealthTest, PlayersHeadshotFeedsMissionsStatisticsAndTheDisplay) {
    Figure player = Make("player");
    Figure enemy = Make("enemy");
    Direct(player, enemy);
    Ready(enemy);
    float reported = 0.0f;
    CharacterInformation* reportedBy = nullptr;
    OnLanded(enemy, [&](CharacterInformation* a, float d) {
        reportedBy = a;
        reported = d;
    });
    // A headshot counts 1.8 times: 20 becomes 36, and the health goes from 100 to 64. The label
    // and the report carry the 36, while the damage mission and the attacker's damage score count
    // the plain 20. The headshot mission counts hits, hence 1.
    enemy.health->TakeDamage(20.0f, player.info, true);
    EXPECT_FLOAT_EQ(missions->todayMissions[0].CurrentProgress(), 20.0f);
    EXPECT_FLOAT_EQ(missions->todayMissions[1].CurrentProgress(), 1.0f);
    EXPECT_FLOAT_EQ(player.info->damage, 20.0f);
    EXPECT_EQ(player.info->headShots, 1);
    EXPECT_FLOAT_EQ(enemy.health->currentHealth, 64.0f);
    // An assertion, not an expectation, because the next lines index the first label.
    ASSERT_EQ(display->labels().size(), 1u);
    EXPECT_EQ(display->labels()[0].text, "36");
    EXPECT_EQ(display->labels()[0].fontSize, ShowDamage::kCriticalFontSize);
    EXPECT_FLOAT_EQ(reported, 36.0f);
    EXPECT_EQ(reportedBy, player.info);
    EXPECT_EQ(enemy.health->lastEnemyAttack.Get(), player.info);
}

TEST_F(HealthTest, EnemysHeadshotOnThePlayerIsReducedAndFeedsNoMission) {
    Figure player = Make("player");
    Figure enemy = Make("enemy");
    Direct(player, enemy);
    Ready(player);
    player.health->damageReduceMultiplier = 0.75f;
    float reported = 0.0f;
    OnLanded(player, [&](CharacterInformation*, float d) { reported = d; });
    // The headshot makes 36 of 20, and the multiplier of 0.75 makes 27 of that: the health falls
    // to 73 and the label shows 27. The report still carries 36, the value before the reduction.
    // No mission moves, because the attacker is not in the player's slot.
    player.health->TakeDamage(20.0f, enemy.info, true);
    EXPECT_FLOAT_EQ(player.health->currentHealth, 73.0f);
    ASSERT_EQ(display->labels().size(), 1u);
    EXPECT_EQ(display->labels()[0].text, "27");
    EXPECT_FLOAT_EQ(reported, 36.0f);
    EXPECT_FLOAT_EQ(missions->todayMissions[0].CurrentProgress(), 0.0f);
    EXPECT_FLOAT_EQ(missions->todayMissions[1].CurrentProgress(), 0.0f);
}

TEST_F(HealthTest, DemoFigureKeepsItsHealthButItsAttackerScores) {
    Figure player = Make("player");
    Figure demo = Make("demo");
    Direct(player, demo);
    Ready(demo);
    demo.info->isDemo = true;
    // The attacker's damage score rises by the full 30 even though the victim loses nothing and no
    // label appears.
    demo.health->TakeDamage(30.0f, player.info, false);
    EXPECT_FLOAT_EQ(demo.health->currentHealth, 100.0f);
    EXPECT_TRUE(display->labels().empty());
    EXPECT_FLOAT_EQ(player.info->damage, 30.0f);
}

TEST_F(HealthTest, KillIsCreditedToARecentAttackerOnly) {
    struct Case {
        double after;  // s between the enemy's hit and the kill-wall hit
        int kills;
    };
    // The two waits lie on either side of the five seconds for which an attacker is remembered.
    // Both are far longer than the hit cooldown, so the second hit always lands.
    for (const Case c : {Case{4.0, 1}, Case{6.0, 0}}) {
        Figure f = Make("a");
        Figure enemy = Make("enemy");
        Ready(f);
        // Starts as the enemy, so that the null expected after 6 s can only have come from the
        // death report.
        CharacterInformation* killer = &*enemy.info;
        OnDeath(f, [&](CharacterInformation* victim, CharacterInformation* k) {
            EXPECT_EQ(victim, f.info);
            killer = k;
        });
        f.health->TakeDamage(10.0f, enemy.info, false);
        Wait(c.after);
        f.health->TakeDamage(1000.0f, nullptr, false);
        EXPECT_FALSE(f.info->isAlive);
        EXPECT_EQ(enemy.info->kills, c.kills) << c.after;
        EXPECT_EQ(killer, c.kills ? enemy.info : nullptr);
    }
}

// One's own grenade or crate blast hurts like a hazard: it is nobody's hit, so it credits no kill,
// no damage or headshot and feeds no mission; a kill still goes to an enemy who hit within 5 s.
TEST_F(HealthTest, OwnBlastIsNobodysHit) {
    for (const bool hitByEnemyBefore : {false, true}) {
        SCOPED_TRACE(hitByEnemyBefore);
        Figure player = Make("player");
        Figure enemy = Make("enemy");
        Direct(player, enemy);
        Ready(player);
        if (hitByEnemyBefore) {
            player.health->TakeDamage(10.0f, enemy.info, false);
            // Long enough for the cooldown to end, and short enough for the enemy to still count
            // as recent when the player dies.
            Wait(2.0);
        }
        // Starts non-null so that the null expected below proves a report arrived. The listener is
        // added after the enemy's hit and so does not see that one.
        CharacterInformation* reportedBy = player.info;
        OnLanded(player, [&](CharacterInformation* a, float) { reportedBy = a; });
        CharacterInformation* killer = player.info;
        OnDeath(player, [&](CharacterInformation*, CharacterInformation* k) { killer = k; });
        // Flagged as a headshot on purpose: the headshot count and the headshot mission must stay
        // at zero even so.
        player.health->TakeDamage(20.0f, player.info, true);
        EXPECT_LT(player.health->currentHealth, 100.0f) << "it still hurts";
        EXPECT_EQ(reportedBy, nullptr);
        // Lets the 0.1 s cooldown from the first blast run out before the fatal one.
        Wait(0.2);
        player.health->TakeDamage(1000.0f, player.info, false);
        EXPECT_FALSE(player.info->isAlive);
        EXPECT_EQ(player.info->kills, 0);
        EXPECT_FLOAT_EQ(player.info->damage, 0.0f);
        EXPECT_EQ(player.info->headShots, 0);
        EXPECT_FLOAT_EQ(missions->todayMissions[0].CurrentProgress(), 0.0f);
        EXPECT_FLOAT_EQ(missions->todayMissions[1].CurrentProgress(), 0.0f);
        EXPECT_EQ(killer, hitByEnemyBefore ? enemy.info : nullptr);
        EXPECT_EQ(enemy.info->kills, hitByEnemyBefore ? 1 : 0);
        // Removes this pass's figures and director, so that the next pass links a fresh pair.
        scene.Clear();
    }
}

// Every hit that passes the guards and every death is reported once, with the hit as it was dealt.
TEST_F(HealthTest, EachHitOrDeathIsOneReport) {
    struct Case {
        const char* what;
        bool immortal, direct;  // an immortal victim; a bare Die instead of a hit
        bool felt, landed, died, killerIsEnemy;
        float damage;
    };
    // An immortal victim feels the hit, but nothing lands and the damage is 0. The headshot of 100
    // counts as 180, more than the 100 health, so a single report is both landed and died. A bare
    // Die has no hit: only died is set, and the killer is the one passed in.
    for (const Case c : {Case{"immortal", true, false, true, false, false, false, 0.0f},
                         Case{"fatal headshot", false, false, true, true, true, true, 180.0f},
                         Case{"bare death", false, true, false, false, true, true, 0.0f}}) {
        SCOPED_TRACE(c.what);
        Figure f = Make("a");
        Figure enemy = Make("enemy");
        Ready(f);
        if (c.immortal) f.info->Immortal(5.0f);
        // Keeps a copy of each report, so that a fatal hit sending a second one for the death
        // would show up in the count.
        std::vector<HitReport> reports;
        f.health->OnStickmanHit.Add([&](const HitReport& r) { reports.push_back(r); });
        if (c.direct) {
            f.health->Die(enemy.info);
        } else {
            DamageInfomation hit =
                DamageInfomation::Hit(100.0f, MakeRef(enemy.info), DamageCause::Bullet,
                                      static_cast<int>(Weapon_Attack_Type::Burst));
            hit.isHeadShot = true;
            f.health->TakeDamage(hit);
        }
        ASSERT_EQ(reports.size(), 1u);
        const HitReport& r = reports[0];
        EXPECT_EQ(r.victim, f.info);
        EXPECT_EQ(r.felt, c.felt);
        EXPECT_EQ(r.landed, c.landed);
        EXPECT_EQ(r.died, c.died);
        EXPECT_EQ(r.killer, c.killerIsEnemy ? enemy.info : nullptr);
        EXPECT_FLOAT_EQ(r.damage, c.damage);
        EXPECT_EQ(Sounded(f), c.felt);
        // A bare death carries no hit to compare. For the others, totalDamage stays at the 100
        // that was dealt, even where r.damage is 180.
        if (!c.direct) {
            EXPECT_EQ(r.hit.attacker.Get(), enemy.info);
            EXPECT_EQ(r.hit.cause, DamageCause::Bullet);
            EXPECT_EQ(r.hit.weaponKind, static_cast<int>(Weapon_Attack_Type::Burst));
            EXPECT_FLOAT_EQ(r.hit.totalDamage, 100.0f);
        }
        scene.Clear();
    }
}

TEST_F(HealthTest, RespawnMaximumAndTheBar) {
    Figure f = Make("a");
    // A negative argument keeps the current maximum; a positive one, as in the next call, becomes
    // the new maximum and fills the health up to it.
    f.health->Respawn(-1.0f);
    EXPECT_FLOAT_EQ(f.health->maxHealth, 100.0f);
    f.health->Respawn(150.0f);
    EXPECT_FLOAT_EQ(f.health->maxHealth, 150.0f);
    EXPECT_FLOAT_EQ(f.health->currentHealth, 150.0f);
    EXPECT_FLOAT_EQ(f.info->isFallen, 0.0f);

    struct Bar {
        float health;
        float width;
        bool shown;
    };
    f.health->maxHealth = 100.0f;
    // The full width is 1.9, scaled by health over maximum: 50 of 100 gives 0.95. Health above the
    // maximum is capped at 1.9, and zero or less gives width 0 and hides the bar.
    for (const Bar b : {Bar{50.0f, 0.95f, true}, Bar{120.0f, 1.9f, true}, Bar{0.0f, 0.0f, false}, Bar{-5.0f, 0.0f, false}}) {
        f.health->currentHealth = b.health;
        f.health->ShowHealthBar();
        EXPECT_NEAR(f.fill->transform().localScale().x, b.width, 1e-5f) << b.health;
        EXPECT_EQ(f.bar->activeSelf(), b.shown) << b.health;
    }
    OutfitData od;
    od.hpModifier = 20;
    // The outfit must be worn before SetMaxHealth is called: its modifier of 20 turns the
    // requested 100 into 120.
    f.info->activeOutfit = od;
    f.health->SetMaxHealth(100.0f);
    EXPECT_FLOAT_EQ(f.health->maxHealth, 120.0f);
    // This scales the whole bar object and colours the fill, whereas ShowHealthBar changes the
    // width of the fill alone.
    f.health->SetHealthBar(0.75f, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(f.bar->transform().localScale().x, 0.75f);
    EXPECT_EQ(f.fill->color, Color(1, 0, 0, 1));
}

TEST_F(HealthTest, HubTimersAndTheGroundLockoutAfterAJump) {
    Figure f = Make("a");
    GameObject* foot = scene.CreateObject("foot", &f.info->gameObject()->transform());
    auto* checker = foot->AddComponent<PartCheckCollision>();
    GameObject* head = scene.CreateObject("head", &f.info->gameObject()->transform());
    head->transform().SetLocalPosition(glm::vec3(0, 2.3f, 0));
    f.info->headTransform = MakeRef(head);
    Wait(1.0 / 60);  // starts: collects the checker
    checker->isGrounded = true;
    checker->collisionPosition = glm::vec3(0, 0, 0.1f);
    // 0.1 s after a jump, a touching foot does not yet count as ground, while at 0.21 s it does.
    // The distance is measured even during the lockout: from the head at height 2.3 to the contact
    // at z = 0.1, about 2.302.
    f.info->sinceJumped = 0.1f;
    f.info->CheckIfGrounded();
    EXPECT_FALSE(f.info->isGrounded);
    EXPECT_NEAR(f.info->shortestDistanceFromHeadToGround, glm::length(glm::vec3(0, 2.3f, -0.1f)), 1e-5f);
    f.info->sinceJumped = 0.21f;
    f.info->CheckIfGrounded();
    EXPECT_TRUE(f.info->isGrounded);

    f.health->Die(nullptr);
    Wait(0.5);
    EXPECT_LT(f.info->isFallen, 0.0f) << "held negative while dead";
    f.health->Respawn(-1.0f);
    Wait(0.5);
    // The timer starts from 0 at the respawn and counts up with game time. The tolerance of 0.02
    // is a little more than one frame of 1/60 s.
    EXPECT_NEAR(f.info->isFallen, 0.5f, 0.02f);
}

}  // namespace
}  // namespace lf::test
