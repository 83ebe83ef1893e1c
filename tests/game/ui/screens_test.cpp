// The screens in a scene with the director: navigation, settings, language, the in-game
// display's presentation and the revive offer. GL-free.
#include <gtest/gtest.h>

#include "engine/gui/Sprite.h"
#include "engine/gui/Tween.h"
#include "engine/platform/DesktopPublisher.h"
#include "engine/platform/NativeTransport.h"
#include "engine/platform/OpenLink.h"
#include "engine/prefs/Prefs.h"
#include "game/combat/Weapon.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/KivAD.h"
#include "game/services/KivSO.h"
#include "game/ui/GameUI.h"
#include "game/ui/IngameView.h"
#include "game/ui/MenuUI.h"
#include "game/ui/MenuVisualEffectController.h"
#include "game/ui/OptionsUI.h"
#include "game/ui/PauseCard.h"
#include "tests/game/ui/ScreensFixture.h"

namespace lf {
namespace {

using test::ScreensFixture;

TEST_F(ScreensFixture, StartsInTheMenuAndTheEntranceRunsInRealTime) {
    EXPECT_TRUE(Visible("PanelMenu"));
    EXPECT_FALSE(Visible("PanelIngame"));
    EXPECT_EQ(Shown("LevelCaption"), "关卡1");
    EXPECT_TRUE(screens.menu->entranceRunning());
    // Stopped game time does not hold the entrance back.
    scene.time().timeScale = 0.0f;
    // At most 120 frames, or two seconds of real time, so an entrance that never ends fails the
    // check below instead of hanging the test. The time scale stays at 0 throughout.
    for (int i = 0; i < 120 && screens.menu->entranceRunning(); ++i) scene.Frame(1.0f / 60.0f);
    EXPECT_FALSE(screens.menu->entranceRunning());
    for (int i = 0; i < 60; ++i) scene.Frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Find("BtnSettings")->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Find("BtnPlay")->localScale().x, 1.0f);
}

TEST_F(ScreensFixture, SettingsOpenOverTheMenuAndCloseBackToIt) {
    Click("BtnSettings");
    EXPECT_TRUE(Visible("Panel Setting"));
    // Only the menu's inner group is looked at here; it gives way to the settings panel and comes
    // back when that closes.
    EXPECT_FALSE(Visible("MenuGroup"));
    EXPECT_TRUE(Visible("Blur"));
    EXPECT_FALSE(screens.visualEffect->CanPlaySound());  // the cover panel silences the demo
    Click("BtnClose");
    EXPECT_FALSE(Visible("Panel Setting"));
    EXPECT_TRUE(Visible("MenuGroup"));
    EXPECT_FALSE(Visible("Blur"));
    EXPECT_TRUE(screens.visualEffect->CanPlaySound());
}

TEST_F(ScreensFixture, SwitchesToggleTheSavedSettingsAndMoveTheKnobs) {
    Click("BtnSettings");
    Widget* knob = screens.options->soundTransform.Get();
    ASSERT_NE(knob, nullptr);
    // A knob stands at +45 when its setting is on and at -45 when it is off. Sound and music start
    // on in a fresh store.
    EXPECT_FLOAT_EQ(knob->localPosition().x, 45.0f);
    Click("SoundSwitch");
    EXPECT_FALSE(saved.Sound());
    EXPECT_FLOAT_EQ(knob->localPosition().x, -45.0f);
    Click("MusicSwitch");
    EXPECT_FALSE(saved.Music());
    EXPECT_FLOAT_EQ(screens.options->musicTransform->localPosition().x, -45.0f);
    Click("SoundSwitch");
    EXPECT_TRUE(saved.Sound());
    EXPECT_FLOAT_EQ(knob->localPosition().x, 45.0f);
    // The colour-blind palette starts off.
    EXPECT_FLOAT_EQ(screens.options->paletteTransform->localPosition().x, -45.0f);
    Click("PaletteSwitch");
    EXPECT_TRUE(saved.ColorBlindPalette());
    EXPECT_FLOAT_EQ(screens.options->paletteTransform->localPosition().x, 45.0f);
}

TEST_F(ScreensFixture, LanguageButtonWrapsAndSwitchesEveryTextAtOnce) {
    Click("BtnSettings");
    // Searched under the settings panel, because the name "Title" is not unique: the pause card
    // has one as well.
    auto title = [this] { return dynamic_cast<Label*>(screens.options->Panel->Find("Title"))->displayText(); };
    EXPECT_EQ(title(), "设置");
    const char* expected[] = {"English", "中文", "English"};
    // Index 0 is Chinese and 1 is English. From the Chinese start, three clicks give 1, 0, 1,
    // which covers the wrap and leaves English in use for the checks after the loop.
    const int indices[] = {1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        Click("BtnLanguage");
        EXPECT_EQ(saved.Language(), indices[i]);
        EXPECT_EQ(LangMgr::Instance().isCn, indices[i] == 0);
        EXPECT_EQ(screens.options->lbLanguage->displayText(), expected[i]);
    }
    // English now: scene labels, the desktop's own texts and the director's caption follow.
    EXPECT_EQ(title(), "Settings");
    EXPECT_EQ(Shown("SoundCaption"), "Sound");
    Click("BtnClose");
    EXPECT_EQ(Shown("Caption"), "PLAY");  // first "Caption" in the tree: the play button's
    EXPECT_EQ(Shown("LevelCaption"), "Level 1");
    // The pause card has not been opened in this test, yet its title must have changed too.
    EXPECT_EQ(dynamic_cast<Label*>(screens.pause->panel->Find("Title"))->text(), "Paused");
}

// The difficulty button steps Easy -> Normal -> Hard round from the saved Normal, saves each
// step, and names it in the language in use (the language button renames it at once).
TEST_F(ScreensFixture, DifficultyButtonStepsRoundTheThreeAndSavesEach) {
    Click("BtnSettings");
    EXPECT_EQ(screens.options->lbDifficulty->displayText(), "普通");
    // Easy is stored as 0, Normal as 1 and Hard as 2. Starting from 1, four clicks give 2, 0, 1,
    // 2: a full round plus one step, so the test ends on Hard for the English check below.
    const int stored[] = {2, 0, 1, 2};
    const char* shown[] = {"困难", "简单", "普通", "困难"};
    for (int i = 0; i < 4; ++i) {
        Click("BtnDifficulty");
        EXPECT_EQ(saved.Difficulty(), stored[i]);
        EXPECT_EQ(screens.options->lbDifficulty->displayText(), shown[i]);
    }
    Click("BtnLanguage");
    EXPECT_EQ(screens.options->lbDifficulty->displayText(), "Hard");
    EXPECT_EQ(Shown("DifficultyCaption"), "Difficulty");
}

TEST_F(ScreensFixture, SavedLanguageChoosesTheTableAtStart) {
    // Has to be stored before the second set of screens is built, since that is when the saved
    // language is taken up.
    saved.SetLanguage(1);
    Scene other;  // a second scene on the same store
    other.SetPrefs(*store);
    GameObject* d = other.CreateObject("Director");
    Game* g = d->AddComponent<Game>();
    ScreensOptions o;
    o.music = false;
    o.demoFight = false;
    BuildScreens(other, *g, o);
    // Checked before the new scene has run a single frame: the table is already chosen by the end
    // of the set-up.
    EXPECT_FALSE(LangMgr::Instance().isCn);
    other.StepFixed();
    EXPECT_EQ(dynamic_cast<Label*>(other.FindObjectOfType<MenuUI>()->lbLevelOutMenu.Get())->displayText(), "Level 1");
    other.Clear();
}

// A native layer that only writes down what it is sent. It ignores the listener, so the game never
// gets an answer from it.
struct CountingTransport : platform::NativeTransport {
    std::vector<std::string> commands;
    void setListener(platform::NativeListener*) override {}
    void receiveUnityMessage(const std::string& m) override { commands.push_back(m); }
    // Counts the commands that contain the piece. A command that contains it twice still counts
    // once, because each adds only the true or false of the search.
    int Count(const std::string& piece) const {
        int n = 0;
        for (const auto& c : commands) n += c.find(piece) != std::string::npos;
        return n;
    }
};

TEST_F(ScreensFixture, OnlyTheThreeNamedPanelsAskForAnInsertScreenAd) {
    CountingTransport native;
    GameObject* bridge = scene.CreateObject("Bridge");
    bridge->AddComponent<AdsManagerInfo>(&native);
    KivAD::SetTimeShowAd(*store, 0.0f);  // no interval: every opening asks
    scene.StepFixed();
    // The closing quote belongs to the search text; without it a command whose number merely
    // starts with 7 would match too.
    const std::string interstitial = "\"cmd\":\"7\"";
    ASSERT_EQ(native.Count(interstitial), 0);
    // The name has to match exactly: "Panel Setting" asks for an ad, while "Panel Settings", one
    // letter longer, does not.
    struct Case {
        const char* name;
        int ads;
    } cases[] = {{"PanelShopItem", 1}, {"PanelDailyMission", 1}, {"Panel Setting", 1}, {"PanelMenu", 0},
                 {"Panel Settings", 0}, {"PanelIngame", 0}};
    for (const Case& c : cases) {
        Widget panel(c.name);
        // A plain `GameUI` that has nothing but a panel. Only the panel's name differs between the
        // cases, so the name alone must decide.
        GameUI* screen = bridge->AddComponent<GameUI>();
        screen->Panel = &panel;
        // Commands pile up over the whole test, so each case compares the count before and after
        // its own opening.
        const int before = native.Count(interstitial);
        screen->Show();
        EXPECT_EQ(native.Count(interstitial) - before, c.ads) << c.name;
        EXPECT_TRUE(panel.activeSelf());
        screen->Hide();
        EXPECT_FALSE(panel.activeSelf());
    }
    // The real settings screen asks once per opening.
    const int before = native.Count(interstitial);
    Click("BtnSettings");
    Click("BtnClose");
    Click("BtnSettings");
    EXPECT_EQ(native.Count(interstitial) - before, 2);
    scene.Destroy(bridge);  // before the native layer goes
    scene.StepFixed();
}

TEST_F(ScreensFixture, OpeningTheSettingsTwiceWithinTheStoredIntervalShowsOneInterstitial) {
    platform::DesktopPublisher native;  // the desktop's cards, drawn by no window here
    GameObject* bridge = scene.CreateObject("Bridge");
    bridge->AddComponent<AdsManagerInfo>(&native);
    scene.StepFixed();
    const auto cardUp = [&] { return native.View().card == platform::PublisherCard::Interstitial; };
    // ASSERT_FALSE returns from the lambda only. If it fails, the test is marked as failed but the
    // loop goes on.
    const auto closeCard = [&] {
        Run(2.0);  // its close button comes after a moment
        native.Close();
        scene.StepFixed();
        ASSERT_FALSE(cardUp());
    };
    struct Case {
        // The waits lie on both sides of the interval. Closing the card has already used 2 s, so
        // the 15 s wait reopens the settings about 17 s after the first opening, still within 20,
        // and the 21 s wait about 23 s after it.
        float interval;   // "TimeShowAd"; unset: the default
        double wait;      // seconds between closing the settings and opening them again
        bool secondCard;  // whether the second opening shows one
    } cases[] = {{-1.0f, 5.0, false}, {-1.0f, 61.0, true}, {20.0f, 15.0, false}, {20.0f, 21.0, true}, {0.0f, 0.0, true}};
    for (const Case& c : cases) {
        // A negative interval writes nothing, and nothing removes a stored value. The two cases
        // that rely on the default therefore have to come before those that store one.
        if (c.interval >= 0.0f) KivAD::SetTimeShowAd(*store, c.interval);
        Run(61.0);  // well apart from the case before
        Click("BtnSettings");
        EXPECT_TRUE(cardUp()) << c.interval << ": the first opening shows one";
        closeCard();
        Click("BtnClose");
        Run(c.wait);
        Click("BtnSettings");
        EXPECT_EQ(cardUp(), c.secondCard) << c.interval << " after " << c.wait << " s";
        // A card left open would still be up in the next case and would make its first check pass
        // for the wrong reason.
        if (cardUp()) closeCard();
        Click("BtnClose");
    }
    // The bridge holds a pointer to `native`, a local of this test, so it is taken down and the
    // scene stepped before the test returns.
    scene.Destroy(bridge);
    scene.StepFixed();
}

TEST_F(ScreensFixture, PlayLeadsToTheLevelAndTheMenuComesBack) {
    Click("BtnPlay");
    EXPECT_FALSE(Visible("PanelMenu"));
    EXPECT_TRUE(Visible("PanelIngame"));
    // Owning no weapon, the choice is skipped and the countdown starts at once.
    EXPECT_EQ(view->ingame->panel(), IngameUI::Panel::InPlay);
    EXPECT_EQ(Shown("LevelCaption"), "关卡1");
    // The results are brought up directly on the display, without playing the level through; the
    // way back to the menu is what is tested.
    view->ingame->ShowPostGame(0, false);
    scene.StepFixed();
    EXPECT_TRUE(Visible("PanelPostGame"));
    Click("BtnMenu");
    EXPECT_TRUE(Visible("PanelMenu"));
    EXPECT_FALSE(Visible("PanelIngame"));
}

TEST_F(ScreensFixture, WeaponChoiceListsNoWeaponFirstAndMarksTheOneInUse) {
    saved.SetWeaponLevel(3, 1);
    IngameUI& ui = *view->ingame;
    ui.Show();
    ui.ShowPreGame();
    // In the listing -1 stands for having no weapon; the other entries are weapon ids, here the 3
    // whose level was saved above.
    ui.listing = {-1, 3};
    ui.selectWeaponShown = true;
    scene.StepFixed();
    const auto& cells = screens.ingame->cells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].connectWeaponID, -1);
    EXPECT_EQ(cells[0].lbName->displayText(), "没有武器");
    EXPECT_FALSE(cells[0].lbLevel->activeInHierarchy());
    EXPECT_EQ(cells[0].sprNen->spriteName(), "khung_nho_chon");  // nothing in use yet
    // Levels are stored from 0 and shown from 1, so the stored level 1 reads as 2.
    EXPECT_EQ(cells[1].lbLevel->displayText(), "关卡2");
    EXPECT_EQ(cells[1].sprNen->spriteName(), "khung_nho");
    // Clicking the weapon makes it the one in use; the frames follow. (With no weapon pool the
    // display has already moved on to the countdown: hold the choice up for the click.)
    screens.ingame->panelPregame->SetActive(true);
    // The cell's centre is turned from layout units into screen pixels, which is what the pointer
    // calls take. Down and up use the same pointer id and place, and so make one click.
    const glm::vec2 px = screens.root->LayoutToScreen(cells[1].root->worldRect().center());
    screens.root->PointerDown(-1, px);
    screens.root->PointerUp(-1, px);
    scene.StepFixed();
    EXPECT_EQ(saved.UsingWeapon(), 3);
    EXPECT_EQ(cells[1].sprNen->spriteName(), "khung_nho_chon");
    EXPECT_EQ(cells[0].sprNen->spriteName(), "khung_nho");
    // The list empties when the level starts.
    ui.listing.clear();
    scene.StepFixed();
    EXPECT_TRUE(screens.ingame->cells().empty());
}

TEST_F(ScreensFixture, CentreCaptionRestartsItsAnimationsWithTheGivenFade) {
    IngameUI& ui = *view->ingame;
    ui.Show();
    ui.ShowInplay();
    ui.ShowTime("3", 0.5f);
    scene.StepFixed();
    Widget* caption = Find("CenterCaption");
    EXPECT_EQ(Shown("CenterCaption"), "3");
    EXPECT_GT(caption->localScale().x, 1.0f);  // pops from large
    EXPECT_GT(caption->alpha(), 0.9f);
    // Slightly longer than the 0.5 s fade, so both the pop and the fade have run out: the scale is
    // back at 1 and the caption is nearly invisible.
    Run(0.6);
    EXPECT_FLOAT_EQ(caption->localScale().x, 1.0f);
    EXPECT_LT(caption->alpha(), 0.05f);
    ui.ShowTime("Fight!", 2.0f);
    scene.StepFixed();
    // The second caption brings its own fade length. Its alpha is high again although the first
    // fade had ended near 0, which shows that the animation started over.
    EXPECT_FLOAT_EQ(caption->GetTween<TweenAlpha>()->duration, 2.0f);
    EXPECT_GT(caption->alpha(), 0.9f);
}

TEST_F(ScreensFixture, PowerUpButtonsHideAtZeroAndTheRestCloseUp) {
    IngameUI& ui = *view->ingame;
    ui.Show();
    ui.ShowInplay();
    ui.lbPowerUpCount = {"x2", "", "x1"};
    ui.powerUpButtonShown = {true, false, true};
    scene.StepFixed();
    EXPECT_TRUE(Visible("PowerUp0"));
    EXPECT_FALSE(Visible("PowerUp1"));
    // The third button stands just one step of 104 below the first, in the place the hidden one
    // leaves free.
    EXPECT_EQ(Find("PowerUp2")->localPosition(), Find("PowerUp0")->localPosition() - glm::vec2(0.0f, 104.0f));
    EXPECT_EQ(dynamic_cast<Label*>(Find("PowerUp2")->Find("Count"))->text(), "x1");
}

TEST_F(ScreensFixture, ReviveCountdownShowsNoThanksFromFiveSecondsAndDeclinesAtZero) {
    IngameUI& ui = *view->ingame;
    ui.Show();
    ui.ShowInplay();
    WatchVideoContinue& w = *view->revive;
    int failed = 0;
    auto done = std::make_shared<CallbackList>();
    auto fail = std::make_shared<CallbackList>();
    fail->Add([&failed] { ++failed; });
    w.ShowPanel(done, fail);
    scene.StepFixed();
    EXPECT_TRUE(Visible("PanelRevive"));
    // The offer lasts 10 s and the counter drops the fraction, so after the first frame about 9.98
    // s are shown as 9. The bar is 36 units wide per second left, hence about 360 here.
    EXPECT_EQ(Shown("TimeCount"), "9");
    EXPECT_FALSE(Visible("BtnNoThanks"));
    EXPECT_NEAR(screens.ingame->reviveBar->size().x, 360.0f, 1.0f);
    // About 4.9 s are left afterwards: under the five-second mark that brings up "No Thanks",
    // shown as 4, with a bar of roughly 175 units.
    Run(5.1);
    EXPECT_TRUE(Visible("BtnNoThanks"));
    EXPECT_EQ(Shown("TimeCount"), "4");
    EXPECT_NEAR(screens.ingame->reviveBar->size().x, 4.85f * 36.0f, 2.0f);
    // Together with the run before, this passes the full 10 s, so the offer ends by itself. The
    // failure callback must run exactly once.
    Run(5.0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(Visible("PanelRevive"));
}

TEST_F(ScreensFixture, ReviveVideoButtonStopsTheCountdownAndKeepsThePanel) {
    view->ingame->Show();
    WatchVideoContinue& w = *view->revive;
    int revived = 0;
    auto done = std::make_shared<CallbackList>();
    done->Add([&revived] { ++revived; });
    w.ShowPanel(done, std::make_shared<CallbackList>());
    Run(1.0);
    Click("BtnWatch");
    EXPECT_FALSE(w.counting);
    const std::string count = Shown("TimeCount");
    // The counter would have changed within this second if it were still running. It is also
    // shorter than the 2 s the answer takes, so the panel must still be up.
    Run(1.0);
    EXPECT_TRUE(Visible("PanelRevive"));
    EXPECT_EQ(Shown("TimeCount"), count);
    // Now 2.5 s have passed since the click, so the video's answer has arrived and the revive
    // callback has run once.
    Run(1.5);
    EXPECT_EQ(revived, 1);  // the stand-in answers 2 s after the request
}

TEST_F(ScreensFixture, ResultsShowTheDisplaysRowsAndHideTheVideoButtonWhenNoVideo) {
    IngameUI& ui = *view->ingame;
    ui.Show();
    ui.ShowPostGame(4, true);
    ui.lbWinOrLose = "胜 利";
    ui.winOrLoseColor = Color32(255, 234, 0);
    ui.lbTotalCoin = "+588";
    ui.x2CoinButtonShown = false;
    ++ui.tweenItemsRestarts;
    scene.StepFixed();
    EXPECT_EQ(Shown("WinOrLose"), "胜 利");
    EXPECT_EQ(Shown("Total"), "+588");
    EXPECT_FALSE(Visible("BtnCoinVideo"));
    // Two buttons left, centred as a pair.
    EXPECT_FLOAT_EQ(Find("BtnReplay")->localPosition().x, -Find("BtnMenu")->localPosition().x);
    ui.x2CoinButtonShown = true;
    scene.StepFixed();
    EXPECT_TRUE(Visible("BtnCoinVideo"));
    EXPECT_FLOAT_EQ(Find("BtnReplay")->localPosition().x, 0.0f);

    // A lost level: no level row, and the other three rows close up around the middle.
    const float killRowWon = Find("RowKill")->localPosition().y;
    ui.ShowPostGame(4, false);
    scene.StepFixed();
    EXPECT_FALSE(Visible("RowLevel"));
    EXPECT_TRUE(Visible("RowKill"));
    // Taking one row out of a centred column moves the others by half the row spacing: 30 for rows
    // 60 apart. The kill and headshot rows then lie at equal distances above and below the middle.
    EXPECT_FLOAT_EQ(Find("RowKill")->localPosition().y, killRowWon + 30.0f);
    EXPECT_FLOAT_EQ(Find("RowKill")->localPosition().y, -Find("RowHeadshot")->localPosition().y);
    ui.ShowPostGame(4, true);
    scene.StepFixed();
    EXPECT_TRUE(Visible("RowLevel"));
    EXPECT_FLOAT_EQ(Find("RowKill")->localPosition().y, killRowWon);
}

TEST_F(ScreensFixture, TheRatePromptCoversTheResultsAndTheSettingsHaveARateButton) {
    std::vector<std::string> opened;
    // Takes the place of the call that opens a link, so no browser is started. It keeps the last
    // argument of each command and reports success.
    platform::SetLinkSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    scene.CreateObject("Share")->AddComponent<KivSO>();
    IngameUI& ui = *view->ingame;
    ui.Show();
    ui.ShowPostGame(2, true);
    // The prompt comes only after a delay on the results, so the run goes just past it.
    Run(IngameUI::kRatePromptDelay + 0.1);
    ASSERT_TRUE(Visible("RateDialog"));
    EXPECT_EQ(screens.root->EnsureFocus(), Find("BtnRateLater")) << "Enter pressed on through the results rates nothing";
    EXPECT_EQ(Shown("RateTitle"), "喜欢这个游戏吗?");
    EXPECT_EQ(dynamic_cast<Label*>(Find("BtnRateLater")->FindChild<Label>("Caption"))->displayText(), "以后再说");
    EXPECT_TRUE(Visible("Star4"));
    Click("BtnRateLater");
    EXPECT_FALSE(Visible("RateDialog"));
    EXPECT_TRUE(opened.empty());

    Click("BtnMenu");
    Click("BtnSettings");
    Click("BtnRateGame");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(store->GetInt("PlayerRate", 0), 1);
    // The spawner is global and the lambda refers to the local `opened`, so it has to be removed
    // before the test ends.
    platform::SetLinkSpawner(nullptr);
}

TEST_F(ScreensFixture, TheFreeWeaponOfferStandsBesideTheWeaponChoiceOrAloneWithItsWayOn) {
    GameObject* holder = scene.CreateObject("weapon templates");
    // The weapons here serve only as definitions for the pool, so the object that holds them is
    // kept inactive.
    holder->SetActive(false);
    for (int id = 0; id < 2; ++id) {
        Weapon* w = holder->AddComponent<Weapon>();
        w->id = id;
        w->itemName = id == 0 ? "Pistol" : "Shotgun";
        w->sprName = id == 0 ? "weapon_pistol" : "weapon_shotgun";
        Template<Weapon> t;
        t.definition = w;
        // The pool is set as a whole, so each weapon is added to a copy of the current list and
        // the copy is handed back.
        std::vector<Template<Weapon>> pool = game->weaponPool();
        pool.push_back(t);
        game->SetWeaponPool(pool);
    }
    // The trial is at level 10, as the label below shows; the pistol is stored at 12 and would
    // gain nothing from it.
    saved.SetWeaponLevel(0, 12);  // only the shotgun is worth a trial
    Click("BtnPlay");
    ASSERT_TRUE(Visible("PanelSelectWeapon"));
    ASSERT_TRUE(Visible("PanelFreeWeapon"));
    EXPECT_FALSE(Visible("BtnFreeWeaponNoThanks")) << "the weapon choice's GO starts without it";
    EXPECT_EQ(Shown("FreeTitle"), "免费武器!");
    EXPECT_EQ(Shown("FreeWeaponName"), "霰弹枪");
    EXPECT_EQ(Shown("FreeWeaponLevel"), "关卡10");
    EXPECT_EQ(dynamic_cast<Sprite*>(Find("FreeWeaponIcon"))->spriteName(), "weapon_shotgun");
    const Rect choice = Find("PanelSelectWeapon")->worldRect();
    const Rect offer = Find("PanelFreeWeapon")->worldRect();
    const Rect screen = Rect::FromCenter(glm::vec2(0.0f), screens.root->size());
    EXPECT_LT(choice.max.x, offer.min.x) << "side by side";
    // The rectangles are parallel to the screen's edges, so having two opposite corners inside
    // puts the whole panel inside.
    for (const Rect& r : {choice, offer}) EXPECT_TRUE(screen.Contains(r.min) && screen.Contains(r.max));
    Click("BtnTryFreeWeapon");
    EXPECT_EQ(ads->shown, 1);

    // Owning nothing: the offer alone, centred, with "No, Thanks" under it.
    Click("BtnGo");
    view->ingame->ToMenu();
    // Level -1 takes the pistol away again, so the player owns nothing and there is no weapon
    // choice to show next to the offer.
    saved.SetWeaponLevel(0, -1);
    scene.StepFixed();
    Click("BtnPlay");
    EXPECT_FALSE(Visible("PanelSelectWeapon"));
    ASSERT_TRUE(Visible("PanelFreeWeapon"));
    EXPECT_NEAR(Find("PanelFreeWeapon")->worldRect().center().x, 0.0f, 0.01f);
    EXPECT_EQ(screens.root->EnsureFocus(), Find("BtnFreeWeaponNoThanks")) << "Enter starts as is, like GO";
    Click("BtnFreeWeaponNoThanks");
    EXPECT_EQ(game->flowState(), Game::FlowState::Countdown);
    EXPECT_FALSE(Visible("PanelFreeWeapon"));
}

TEST_F(ScreensFixture, PauseStopsGameTimeAndContinueRestoresIt) {
    // The display calls below only bring up the panels; this call is what puts the director into a
    // level that can be paused.
    game->StartNewGame();  // a level under way
    view->ingame->Show();
    view->ingame->ShowInplay();
    scene.StepFixed();
    EXPECT_TRUE(Visible("BtnPause"));
    Click("BtnPause");
    EXPECT_TRUE(Visible("PanelPause"));
    EXPECT_EQ(scene.time().timeScale, 0.0f);
    Click("BtnContinue");
    EXPECT_FALSE(Visible("PanelPause"));
    EXPECT_EQ(scene.time().timeScale, 1.0f);
}

TEST_F(ScreensFixture, JoystickZoneSteersThePadWithinItsRadius) {
    controller->gameObject()->SetActive(true);
    view->ingame->Show();
    view->ingame->ShowInplay();
    scene.StepFixed();
    ASSERT_TRUE(Visible("JoystickZone"));
    const glm::vec2 base = Find("JoystickBase")->worldPosition();
    UIRoot& root = *screens.root;
    // The stick's radius is 80 layout units, so 40 to the right of the centre reads as 0.5. The
    // same pointer id has to be used for the down, move and up calls that make up one drag.
    root.PointerDown(3, root.LayoutToScreen(base + glm::vec2(40.0f, 0.0f)));
    EXPECT_NEAR(pad->Value().x, 0.5f, 0.02f);
    // 300 units is far outside the radius: the value stops at 1 and the knob at 80, but the drag
    // goes on.
    root.PointerMove(3, root.LayoutToScreen(base + glm::vec2(300.0f, 0.0f)));
    EXPECT_NEAR(pad->Value().x, 1.0f, 1e-4f);
    scene.StepFixed();
    EXPECT_NEAR(Find("JoystickKnob")->localPosition().x, 80.0f, 1e-3f);
    root.PointerUp(3, root.LayoutToScreen(base + glm::vec2(300.0f, 0.0f)));
    // Letting go brings the stick back to zero at once, even with the pointer far from the base.
    EXPECT_EQ(pad->Value(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace lf
