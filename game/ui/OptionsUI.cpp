// Settings: sound, music and language switches.
#include "game/ui/OptionsUI.h"

#include "engine/gui/Tween.h"
#include "game/flow/Game.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/BindingsUI.h"
#include "game/ui/IngameUI.h"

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
    checkShowLanguage();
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
    if (Game::instance) Game::instance->LoadMenu(false);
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

void OptionsUI::NextLanguageButton() {
    int next = PersistenData::Language() + 1;
    if (next >= static_cast<int>(allLanguages.size())) next = 0;
    PersistenData::SetLanguage(next);
    ApplyLanguage(next);
    checkShowLanguage();
}

void OptionsUI::RateButton() { IngameUI::RateTheGame(scene()); }

void OptionsUI::ControlsButton() {
    if (BindingsUI* b = controls.Get()) b->Open();
}

void OptionsUI::checkShowSound() { PlaceKnob(soundTransform, PersistenData::Sound()); }
void OptionsUI::checkShowMusic() { PlaceKnob(musicTransform, PersistenData::Music()); }

void OptionsUI::checkShowLanguage() {
    Label* label = lbLanguage.Get();
    if (!label) return;
    const int index = PersistenData::Language();
    // A stored index outside the list (written by another build) shows the first name.
    const bool inRange = index >= 0 && index < static_cast<int>(allLanguages.size());
    label->SetText(allLanguages.empty() ? std::string() : allLanguages[inRange ? index : 0]);
}

}  // namespace lf
