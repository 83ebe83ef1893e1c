// Settings: sound, music and language switches, the opponents' difficulty, the palette.
#include "game/ui/OptionsUI.h"

#include "engine/gui/Tween.h"
#include "game/flow/Game.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/BindingsUI.h"
#include "game/ui/IngameUI.h"
#include "game/ui/ScreenText.h"

namespace lf {
namespace {
// Only x tells the state: 45 when on, -45 when off, with y set to 0 in both cases.
void PlaceKnob(const WidgetRef<Widget>& knob, bool on) {
    if (Widget* w = knob.Get()) w->SetLocalPosition({on ? OptionsUI::kKnobX : -OptionsUI::kKnobX, 0.0f});
}
}  // namespace

// Static because LanguageInit also calls it, at start-up and whenever the saved index changes,
// without a settings screen at hand.
void OptionsUI::ApplyLanguage(int index) { LangMgr::Instance().isCn = index == 0; }

// Brings every knob and caption in line with the saved values; after this, each button refreshes
// what it changes.
void OptionsUI::Start() {
    GameUI::Start();
    checkShowSound();
    checkShowMusic();
    checkShowPalette();
    checkShowLanguage();
    checkShowDifficulty();
}

// Answers true only when the settings were open and have now been closed, so a press with the
// screen hidden is reported as unused.
bool OptionsUI::Back() {
    if (!shown()) return false;
    ClickHide();
    return true;
}

// The tween is rewound first so that the panel scales in at every opening, not just the first.
void OptionsUI::ClickShow() {
    GameUI::Show();
    if (Widget* host = tweener.Get())
        if (TweenScale* t = host->GetTween<TweenScale>()) {
            t->ResetToBeginning();
            t->PlayForward();
        }
}

void OptionsUI::ClickHide() {
    if (Game* g = game.Get()) g->LoadMenu(false);
    GameUI::Hide();
}

void OptionsUI::SoundButton() {
    PersistenData::Of(*this).SetSound(!PersistenData::Of(*this).Sound());
    checkShowSound();
}

// Only the stored value changes here. MusicBox watches that key and starts or stops the track
// itself.
void OptionsUI::MusicButton() {
    PersistenData::Of(*this).SetMusic(!PersistenData::Of(*this).Music());
    checkShowMusic();
}

void OptionsUI::PaletteButton() {
    PersistenData::Of(*this).SetColorBlindPalette(!PersistenData::Of(*this).ColorBlindPalette());
    checkShowPalette();
}

// With two names the index goes 0, 1, 0. The >= test also brings an index beyond the list back to
// 0.
void OptionsUI::NextLanguageButton() {
    int next = PersistenData::Of(*this).Language() + 1;
    if (next >= static_cast<int>(allLanguages.size())) next = 0;
    PersistenData::Of(*this).SetLanguage(next);
    ApplyLanguage(next);
    checkShowLanguage();
    // The difficulty caption is text set earlier in the old language, so it is set again, and only
    // after ApplyLanguage has switched the language.
    checkShowDifficulty();
}

void OptionsUI::NextDifficultyButton() {
    // The remainder wraps the last level to the first: Hard, 2, becomes 3 % 3 = 0, Easy.
    PersistenData::Of(*this).SetDifficulty((PersistenData::Of(*this).Difficulty() + 1) % PersistenData::kDifficultyCount);
    checkShowDifficulty();
}

void OptionsUI::RateButton() { IngameUI::RateTheGame(scene()); }

void OptionsUI::ControlsButton() {
    if (BindingsUI* b = controls.Get()) b->Open();
}

void OptionsUI::checkShowSound() { PlaceKnob(soundTransform, PersistenData::Of(*this).Sound()); }
void OptionsUI::checkShowMusic() { PlaceKnob(musicTransform, PersistenData::Of(*this).Music()); }
void OptionsUI::checkShowPalette() { PlaceKnob(paletteTransform, PersistenData::Of(*this).ColorBlindPalette()); }

void OptionsUI::checkShowDifficulty() {
    // Indexed by the saved difficulty, so the order here must match the stored numbers, and a new
    // level needs its name added at the same position.
    static constexpr ScreenWord kNames[PersistenData::kDifficultyCount] = {ScreenWord::Easy, ScreenWord::Normal,
                                                                          ScreenWord::Hard};
    if (Label* label = lbDifficulty.Get()) label->SetText(ScreenText(kNames[PersistenData::Of(*this).Difficulty()]));
}

void OptionsUI::checkShowLanguage() {
    Label* label = lbLanguage.Get();
    if (!label) return;
    const int index = PersistenData::Of(*this).Language();
    // A stored index outside the list (written by another build) shows the first name.
    const bool inRange = index >= 0 && index < static_cast<int>(allLanguages.size());
    // The empty test has to come first, because even the fallback index 0 does not exist in an
    // empty list.
    label->SetText(allLanguages.empty() ? std::string() : allLanguages[inRange ? index : 0]);
}

}  // namespace lf
