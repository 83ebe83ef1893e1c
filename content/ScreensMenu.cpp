// Layouts of the main menu, its coin counter and the settings card.
#include <fmt/format.h>

#include "content/ScreenWidgets.h"
#include "content/ScreensParts.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Version.h"
#include "game/ui/MenuUI.h"
#include "game/ui/OptionsUI.h"
#include "game/ui/PlaySoundScript.h"
#include "game/ui/ScreensDriver.h"

namespace lf::screens {

Widget* BuildBlur(UIRoot& root) {
    auto* blur = root.AddChild<FullScreen>("Blur");
    blur->SetColor(Color32(10, 14, 24, 170));
    blur->SetActive(false);
    return blur;
}

void BuildMenu(UIRoot& root, MenuUI& menu, ScreensDriver& driver) {
    Widget* panel = AddLayer(&root, "PanelMenu");
    menu.Panel = panel;
    Widget* group = AddLayer(panel, "MenuGroup");
    menu.outmenu = group;

    // Title block at the top, clear of the demo fight in the middle.
    Widget* title = AddGroup(group, "TitleBlock", {0.0f, -120.0f});
    title->SetAnchor(Pivot::Top);
    AddShadowLabel(title, "Title", "LIMBFALL", {0.0f, 0.0f}, 104.0f, kPaper);
    Sprite* rule = AddSprite(title, "TitleRule", "white", {0.0f, -64.0f}, {260.0f, 4.0f}, kGold);
    (void)rule;
    Label* level = AddShadowLabel(title, "LevelCaption", "", {0.0f, -100.0f}, 34.0f, kGold);
    menu.lbLevelOutMenu = level;

    // Play button at the bottom centre; pops in last.
    Widget* playHost = AddGroup(group, "PlayHost", {0.0f, 84.0f});
    playHost->SetAnchor(Pivot::Bottom);
    Button* play = AddButton(playHost, "BtnPlay", "bt", {0.0f, 0.0f}, {340.0f, 112.0f}, "PLAY", 48.0f);
    play->onClick.Add([&menu] { menu.PlayGame(); });
    play->preferredFocus = true;
    TweenScale* pop = play->AddTween<TweenScale>();
    pop->Set(glm::vec2(0.4f), glm::vec2(1.0f), 0.45f);
    pop->method = Tween::Method::BounceOut;
    pop->ignoreTimeScale = true;
    pop->enabled = false;
    menu.playButton = play;
    PlaySoundScript* popSound = menu.gameObject()->AddComponent<PlaySoundScript>();
    popSound->soundClip = audio::SoundBank::Instance().Effect(audio::SoundEffect::Pop);
    menu.playButtonSound = MakeRef(popSound);

    // Settings in the bottom-right corner; rises with the entrance.
    Widget* corner = AddGroup(group, "CornerButtons", {-170.0f, 90.0f});
    corner->SetAnchor(Pivot::BottomRight);
    Button* settings = AddButton(corner, "BtnSettings", "bt_select", {0.0f, 0.0f}, {250.0f, 88.0f}, "Settings", 32.0f,
                                 kPaper);
    settings->onClick.Add([&menu] { menu.ShowOptions(); });
    settings->AddTween<TweenPosition>()->enabled = false;
    menu.menuButtons.push_back(settings);
    // Versus (several players on this machine) over the settings, as the daily missions stand over
    // the shop on the left.
    Button* versus = AddButton(corner, "BtnVersus", "bt_select", {0.0f, 100.0f}, {250.0f, 88.0f}, "", 0.0f);
    driver.words.Add(AddLabel(versus, "Caption", "", {0.0f, 2.0f}, 32.0f, kPaper), "Versus");
    versus->onClick.Add([&menu] { menu.OpenVersus(); });
    versus->AddTween<TweenPosition>()->enabled = false;
    menu.menuButtons.push_back(versus);

    // Coin counter in the top-right corner; slides in from the right.
    Widget* coinAnchor = AddGroup(panel, "CoinAnchor", {-150.0f, -56.0f});
    coinAnchor->SetAnchor(Pivot::TopRight);
    Widget* coin = AddGroup(coinAnchor, "CoinCounter");
    AddSprite(coin, "CoinBack", "bar_bg", {10.0f, 0.0f}, {220.0f, 58.0f});
    AddSprite(coin, "CoinIcon", "icon_coin", {-88.0f, 0.0f}, {64.0f, 64.0f});
    Label* coins = AddLabel(coin, "CoinLabel", "0", {-44.0f, 0.0f}, 32.0f, kGold, TextAlign::Left);
    driver.lbCoin = coins;
    TweenPosition* slide = coin->AddTween<TweenPosition>();
    slide->Set({360.0f, 0.0f}, {0.0f, 0.0f}, 0.5f);
    slide->method = Tween::Method::EaseOut;
    slide->ignoreTimeScale = true;
    slide->enabled = false;
    menu.coinCounter = coin;
}

namespace {
// One settings row: caption on the left, an on/off switch on the right; returns the switch.
Button* AddSwitchRow(Widget* card, const std::string& name, const std::string& caption, float y,
                     ScreensDriver& driver, WidgetRef<Widget>& knobRef) {
    AddLabel(card, name + "Caption", caption, {-230.0f, y}, 36.0f, kPaper, TextAlign::Left);
    Button* track = AddButton(card, name + "Switch", "bar_fill", {150.0f, y}, {168.0f, 60.0f}, "", 0.0f);
    track->hoverScale = glm::vec2(1.04f);
    Label* state = AddLabel(track, "State", "ON", {0.0f, 0.0f}, 22.0f, kPaper);
    Sprite* knob = AddSprite(track, "Knob", "button_round", {OptionsUI::kKnobX, 0.0f}, {62.0f, 62.0f});
    knobRef = knob;
    driver.switches.push_back({knob, track, state});
    return track;
}
}  // namespace

void BuildSettings(UIRoot& root, OptionsUI& options, ScreensDriver& driver) {
    Widget* panel = AddGroup(&root, "Panel Setting");
    panel->SetActive(false);
    options.Panel = panel;
    // Rows 84 apart from the switches down to the palette, the rate button below them.
    Sprite* card = AddSprite(panel, "Card", "panel", {0.0f, 0.0f}, {620.0f, 680.0f});
    AddPopTween(card);
    options.tweener = card;
    AddShadowLabel(card, "Title", "Settings", {0.0f, 286.0f}, 48.0f, kGold);
    AddSprite(card, "TitleRule", "white", {0.0f, 246.0f}, {520.0f, 2.0f}, Color32(255, 255, 255, 40));

    Button* close = AddButton(card, "BtnClose", "khung-1", {262.0f, 302.0f}, {72.0f, 72.0f}, "X", 34.0f, kPaper);
    close->onClick.Add([&options] { options.ClickHide(); });

    Button* sound = AddSwitchRow(card, "Sound", "Sound", 184.0f, driver, options.soundTransform);
    sound->onClick.Add([&options] { options.SoundButton(); });
    sound->preferredFocus = true;
    AddSwitchRow(card, "Music", "Music", 100.0f, driver, options.musicTransform)->onClick.Add([&options] {
        options.MusicButton();
    });

    AddLabel(card, "LanguageCaption", "Language", {-230.0f, 16.0f}, 36.0f, kPaper, TextAlign::Left);
    Button* lang = AddButton(card, "BtnLanguage", "bt", {150.0f, 16.0f}, {200.0f, 76.0f}, "", 0.0f);
    options.lbLanguage = AddLabel(lang, "Caption", "", {0.0f, 2.0f}, 32.0f, kInk);
    lang->onClick.Add([&options] { options.NextLanguageButton(); });

    // How hard the computer opponents fight: Easy, Normal, Hard in turn.
    driver.texts.Add(AddLabel(card, "DifficultyCaption", "", {-230.0f, -68.0f}, 36.0f, kPaper, TextAlign::Left),
                     ScreenWord::Difficulty);
    Button* difficulty = AddButton(card, "BtnDifficulty", "bt", {150.0f, -68.0f}, {200.0f, 76.0f}, "", 0.0f);
    options.lbDifficulty = AddLabel(difficulty, "Caption", "", {0.0f, 2.0f}, 32.0f, kInk);
    difficulty->onClick.Add([&options] { options.NextDifficultyButton(); });

    // The fighters in colours that stay apart for colour-blind eyes, each marked with its seat.
    AddSwitchRow(card, "Palette", "", -152.0f, driver, options.paletteTransform)->onClick.Add([&options] {
        options.PaletteButton();
    });
    driver.texts.Add(card->FindChild<Label>("PaletteCaption"), ScreenWord::ColorBlind);

    // Rate the game in the store, whenever the player likes.
    Button* rate = AddButton(card, "BtnRateGame", "bt_select", {-140.0f, -252.0f}, {250.0f, 76.0f}, "", 0.0f);
    AddSprite(rate, "Star", "icon_star", {-84.0f, 2.0f}, {48.0f, 48.0f});
    driver.texts.Add(AddLabel(rate, "Caption", "", {24.0f, 2.0f}, 32.0f, kPaper), ScreenWord::Rate);
    rate->onClick.Add([&options] { options.RateButton(); });

    // The keys and buttons, on a screen of their own.
    Button* controls = AddButton(card, "BtnControls", "bt_select", {140.0f, -252.0f}, {250.0f, 76.0f}, "", 0.0f);
    driver.texts.Add(AddLabel(controls, "Caption", "", {0.0f, 2.0f}, 30.0f, kPaper), ScreenWord::Controls);
    controls->onClick.Add([&options] { options.ControlsButton(); });

    // Which build this is, small in the corner (the same in every language).
    AddLabel(card, "Version", fmt::format("v{}", ProgramVersion()), {282.0f, -316.0f}, 20.0f,
             Color32(244, 246, 250, 120), TextAlign::Right);
}

}  // namespace lf::screens
