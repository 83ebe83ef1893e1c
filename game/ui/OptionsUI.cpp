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
void PlaceKnob(const WidgetRef<Widget>& knob, bool on) {
    if (Widget* w = knob.Get()) w->SetLocalPosition({on ? OptionsUI::kKnobX : -OptionsUI::kKnobX, 0.0f});
}
}  // namespace

void OptionsUI::ApplyLanguage(int index) { LangMgr::Instance().isCn = index == 0; }

void OptionsUI::Start() {
    GameUI::Start();
    checkShowSound();
    checkShowMusic();
    checkShowPalette();
    checkShowLanguage();
    checkShowDifficulty();
}

bool OptionsUI::Back() {
    if (!shown()) return false;
    ClickHide();
    return true;
}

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
    PersistenData::SetSound(!PersistenData::Sound());
    checkShowSound();
}

void OptionsUI::MusicButton() {
    PersistenData::SetMusic(!PersistenData::Music());
    checkShowMusic();
}

void OptionsUI::PaletteButton() {
    PersistenData::SetColorBlindPalette(!PersistenData::ColorBlindPalette());
    checkShowPalette();
}

void OptionsUI::NextLanguageButton() {
    int next = PersistenData::Language() + 1;
    if (next >= static_cast<int>(allLanguages.size())) next = 0;
    PersistenData::SetLanguage(next);
    ApplyLanguage(next);
    checkShowLanguage();
    checkShowDifficulty();
}

void OptionsUI::NextDifficultyButton() {
    PersistenData::SetDifficulty((PersistenData::Difficulty() + 1) % PersistenData::kDifficultyCount);
    checkShowDifficulty();
}

void OptionsUI::RateButton() { IngameUI::RateTheGame(scene()); }

void OptionsUI::ControlsButton() {
    if (BindingsUI* b = controls.Get()) b->Open();
}

void OptionsUI::checkShowSound() { PlaceKnob(soundTransform, PersistenData::Sound()); }
void OptionsUI::checkShowMusic() { PlaceKnob(musicTransform, PersistenData::Music()); }
void OptionsUI::checkShowPalette() { PlaceKnob(paletteTransform, PersistenData::ColorBlindPalette()); }

void OptionsUI::checkShowDifficulty() {
    static constexpr ScreenWord kNames[PersistenData::kDifficultyCount] = {ScreenWord::Easy, ScreenWord::Normal,
                                                                          ScreenWord::Hard};
    if (Label* label = lbDifficulty.Get()) label->SetText(ScreenText(kNames[PersistenData::Difficulty()]));
}

void OptionsUI::checkShowLanguage() {
    Label* label = lbLanguage.Get();
    if (!label) return;
    const int index = PersistenData::Language();
    // A stored index outside the list (written by another build) shows the first name.
    const bool inRange = index >= 0 && index < static_cast<int>(allLanguages.size());
    label->SetText(allLanguages.empty() ? std::string() : allLanguages[inRange ? index : 0]);
}

}  // namespace lf
