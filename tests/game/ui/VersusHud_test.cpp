// The versus display over a fight of the real director: each human seat's health and ammunition
// follow its stickman, the computer seats and the empty one show no row, and the round wins and
// the round's caption follow what the match reports.
#include "game/ui/VersusHud.h"

#include <gtest/gtest.h>

#include "content/ScreensParts.h"
#include "engine/gui/UICanvas.h"
#include "game/progress/LangMgr.h"
#include "tests/game/flow/DirectorFixture.h"

namespace lf {
namespace {

class VersusHudTest : public test::DirectorFixture {
protected:
    void AddScreens() override {
        LangMgr::Instance().init();
        wasCn_ = LangMgr::Instance().isCn;
        LangMgr::Instance().isCn = false;
        game->SetWeaponPool(StandInWeaponPool(2));
        GameObject* ui = scene.CreateObject("UI");
        canvas = ui->AddComponent<UICanvas>();
        hud = ui->AddComponent<VersusHud>();
        hud->game = MakeRef(game);
        screens::BuildVersusHud(canvas->root(), *hud);
    }
    void RemoveScreens() override { LangMgr::Instance().isCn = wasCn_; }
    bool RowShown(int seat) const {
        const Widget* row = hud->rows[static_cast<size_t>(seat)].group.Get();
        return row && row->activeInHierarchy();
    }

    UICanvas* canvas = nullptr;
    VersusHud* hud = nullptr;
    bool wasCn_ = true;
};

TEST_F(VersusHudTest, HumanSeatsShowTheirStickmansHealthAndAmmunitionAndTheScoreFollowsTheRounds) {
    StartFight();
    VersusSetup setup;
    setup.seats[0] = {VersusSeat::Kind::Human, InputSource::Keyboard(BindingSet::KeyboardLeft), 0};
    setup.seats[2] = {VersusSeat::Kind::Human, InputSource::Pad(0), 0};
    setup.seats[3].kind = VersusSeat::Kind::None;
    setup.roundsToWin = 2;
    hud->Begin(setup, {Color(1.0f), Color(0.5f), Color(0.25f), Color(0.75f)});
    Run(0.1);
    ASSERT_TRUE(hud->shown());
    EXPECT_TRUE(RowShown(0));
    EXPECT_FALSE(RowShown(1)) << "a computer seat";
    EXPECT_TRUE(RowShown(2));
    EXPECT_FALSE(RowShown(3)) << "an empty seat";
    EXPECT_EQ(hud->ammoText(0), "\u221E");
    EXPECT_FLOAT_EQ(hud->healthShown(2), 1.0f);
    EXPECT_EQ(hud->ScoreText(), "P1 0  P2 0  P3 0");

    // Seat 3 picks up a weapon; seat 1 takes a quarter of its health in damage, then all of it.
    Weapon* gun = game->SpawnWeapon(1, Slot(2), glm::vec3(0.0f, 2.0f, 2.0f), true, 0);
    ASSERT_NE(gun, nullptr);
    LetHitsLand();
    gun->currentAmmo = 17;
    HealthOf(0)->TakeDamage(HealthOf(0)->maxHealth * 0.25f, Slot(1), false);
    Run(0.1);
    EXPECT_EQ(hud->ammoText(2), "17");
    EXPECT_EQ(hud->ammoText(0), "\u221E");
    const float share = HealthOf(0)->currentHealth / HealthOf(0)->maxHealth;
    EXPECT_LT(share, 0.9f);
    EXPECT_FLOAT_EQ(hud->healthShown(0), share);
    EXPECT_FLOAT_EQ(hud->rows[0].bar->fillAmount(), share);
    gun->currentAmmo = 16;
    Kill(0, 2);
    Run(0.1);
    EXPECT_EQ(hud->ammoText(2), "16");
    EXPECT_FLOAT_EQ(hud->healthShown(0), 0.0f);
    EXPECT_FLOAT_EQ(hud->rows[0].group->alpha(), 0.45f) << "a seat that is down fades";

    hud->RoundWon(2, {0, 0, 1, 0});
    EXPECT_EQ(hud->caption(), "P3 takes the round");
    EXPECT_EQ(hud->ScoreText(), "P1 0  P2 0  P3 1");
    const auto* firstTo = dynamic_cast<Label*>(canvas->root().Find("FirstTo"));
    ASSERT_NE(firstTo, nullptr);
    EXPECT_EQ(firstTo->text(), "First to 2");
    RunReal(VersusHud::kCaptionSeconds + 0.1);
    EXPECT_EQ(hud->caption(), "");
    hud->RoundWon(-1, {0, 0, 1, 0});
    EXPECT_EQ(hud->caption(), "Nobody takes the round");

    hud->End();
    EXPECT_FALSE(hud->shown());
}

}  // namespace
}  // namespace lf
