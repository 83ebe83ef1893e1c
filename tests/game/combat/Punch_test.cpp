// Punches and kicks: the half-second lock, kick or hand and the alternation, the blow's force
// profile, a punch stopped by a wall, slow contacts, and the shake of a successful attack.

#include "CombatFixture.h"
#include "game/combat/AimHelper.h"
#include "game/combat/CameraShakeController.h"
#include "game/combat/CharacterPunch.h"

namespace lf::test {
namespace {

// Drives a dummy fighter through single punches and kicks and reads the outcome from limb
// velocities, the per-limb punch flags, the stop flag and a target's recorded hits. The
// constructor leaves the fighter aimed along +z with its punch lock long expired, so each test can
// strike at once. The ages since it was grounded and since it jumped decide between hand and knee,
// so tests set them just before an attack.
class PunchTest : public CombatTest {
protected:
    PunchTest() {
        fighter = MakeDummy("Fighter", {0, 0, 0}, 9);
        // A kinematic body ignores forces, so these limbs must be released before a punch can
        // drive them.
        for (Rigidbody* limb : {fighter.leftHand, fighter.rightHand, fighter.leftKnee}) limb->SetIsKinematic(false);
        fighter.info->aimHelper->TargetAim({0, 1.95f, 10.0f});  // level with the aim pivot, along +z
        // Ten seconds is far past the half-second lock, so the first punch of a test is not
        // refused.
        fighter.fighting->sincePunch = 10.0f;
    }
    // Which limb's punch is under way ("L", "R", "K" or "").
    std::string Punching() const {
        const CharacterFighting* f = fighter.fighting;
        if (f->leftHandPunch->isSetPunch) return "L";
        if (f->rightHandPunch->isSetPunch) return "R";
        if (f->leftKneePunch->isSetPunch) return "K";
        return "";
    }
    void Grounded() {
        fighter.info->sinceGrounded = 0.0f;
        fighter.info->sinceJumped = 1.0f;
    }

    Dummy fighter;
};

TEST_F(PunchTest, OnePunchPerHalfSecondAndAFailedAttackDoesNotShake) {
    GameObject* rig = content::BuildCameraRig(scene, {-12, 3, 0});
    Rigidbody* camera = rig->GetComponent<Rigidbody>();
    Steps(1);
    Grounded();
    fighter.fighting->Attack();
    EXPECT_EQ(Punching(), "R");
    Steps(1);
    EXPECT_GT(glm::length(camera->velocity()), 1.0f);  // a successful attack shakes
    Step(0.3);
    // Stopping the camera and putting it back removes what the first shake left, so movement after
    // the second attack could only come from that attack.
    camera->SetVelocity(glm::vec3(0.0f));
    camera->SetPosition({-12, 3, 0});
    Grounded();
    EXPECT_FALSE(fighter.fighting->DoPunch());
    fighter.fighting->Attack();
    Steps(1);
    EXPECT_LT(glm::length(camera->velocity()), 1e-3f);
    // About 0.58 s have now passed since the first punch. The two refused tries in between must
    // not have restarted the lock, or this punch would fail too.
    Step(0.25);
    Grounded();
    EXPECT_TRUE(fighter.fighting->DoPunch());
}

TEST_F(PunchTest, KickWhenAirborneOrJustJumpedElseHandsAlternate) {
    struct Case {
        float sinceGrounded, sinceJumped;
        // The hand order carries over between rows: the first row ends on R, the kicks leave the
        // alternation alone, and so the last row starts with L.
        const char* limbs;  // three attacks half a second apart
    } cases[] = {{0.0f, 1.0f, "RLR"}, {0.4f, 1.0f, "KKK"}, {0.0f, 0.2f, "KKK"}, {0.3f, 0.4f, "LRL"}};
    for (const Case& c : cases) {
        std::string seen;
        for (int i = 0; i < 3; ++i) {
            fighter.info->sinceGrounded = c.sinceGrounded;
            fighter.info->sinceJumped = c.sinceJumped;
            EXPECT_TRUE(fighter.fighting->DoPunch());
            seen += Punching();
            Step(0.51);
        }
        EXPECT_EQ(seen, c.limbs) << c.sinceGrounded << " " << c.sinceJumped;
    }
}

TEST_F(PunchTest, AKickDrivesItsLimbTwiceAsHardAsAHandAlongTheAim) {
    Grounded();
    fighter.fighting->DoPunch();  // right hand
    // Hand and knee are both read six steps after their start, so the ratio compares equal
    // stretches of the force profile.
    Steps(6);
    const glm::vec3 hand = fighter.rightHand->velocity();
    Step(0.6);
    fighter.leftKnee->SetVelocity(glm::vec3(0.0f));
    fighter.info->sinceGrounded = 1.0f;
    fighter.fighting->DoPunch();
    Steps(6);
    const glm::vec3 knee = fighter.leftKnee->velocity();
    EXPECT_GT(hand.z, 5.0f);  // fast enough to hurt
    EXPECT_NEAR(glm::length(knee) / glm::length(hand), 2.0f, 0.05f);
    EXPECT_GT(knee.z / glm::length(knee), 0.95f);
    // The punch ends after punchTime.
    Step(fighter.fighting->punchTime);
    EXPECT_EQ(Punching(), "");
    EXPECT_FALSE(fighter.fighting->isSwinging);
}

TEST_F(PunchTest, APunchThatMeetsAWallEndsAtTheNextStepAndResetsTheLock) {
    StaticBox("Wall", {0, 1.6f, 0.75f}, {1, 3, 0.2f});
    Grounded();
    fighter.fighting->DoPunch();
    float stoppedAt = -1.0f;
    for (int i = 0; i < 30; ++i) {
        scene.StepFixed();
        if (fighter.fighting->stopHit && stoppedAt < 0) stoppedAt = static_cast<float>(i);
        // The stop is handled one step after it is seen: by then the punch flag and stopHit are
        // cleared and sincePunch has restarted.
        if (stoppedAt >= 0 && i == stoppedAt + 1) {
            EXPECT_EQ(Punching(), "");
            EXPECT_FALSE(fighter.fighting->stopHit);
            EXPECT_LT(fighter.fighting->sincePunch, 0.04f);
        }
    }
    // Without a contact the checks inside the loop would never run, so this makes a missed wall
    // fail the test.
    EXPECT_GE(stoppedAt, 0.0f);
    EXPECT_LT(stoppedAt, 12.0f);  // well before the punch's 0.3 s
}

TEST_F(PunchTest, OnlyAFastContactEarlyInThePunchHurtsForFifteen) {
    struct Case {
        float punchForce;
        size_t hits;
    } cases[] = {{5000.0f, 1}, {400.0f, 0}};
    for (const Case& c : cases) {
        Dummy target = MakeTarget("Target", {0, 1.6f, 1.2f}, 10, 0.3f);
        fighter.fighting->punchForce = c.punchForce;
        fighter.fighting->sincePunch = 10.0f;
        // The hands alternate, so the second case punches with the left one; both are stilled to
        // start each case from rest.
        fighter.rightHand->SetVelocity(glm::vec3(0.0f));
        fighter.leftHand->SetVelocity(glm::vec3(0.0f));
        Grounded();
        fighter.fighting->DoPunch();
        Step(0.4);
        ASSERT_EQ(target.hits->size(), c.hits) << c.punchForce;
        if (c.hits) {
            EXPECT_FLOAT_EQ((*target.hits)[0].amount, CharacterFighting::kPunchDamage);
            EXPECT_EQ((*target.hits)[0].attacker, fighter.info);
            EXPECT_EQ((*target.hits)[0].cause, DamageCause::Punch);
        }
        scene.Destroy(target.root);
        Step(0.6);
    }
}

}  // namespace
}  // namespace lf::test
