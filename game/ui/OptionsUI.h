#pragma once
// The settings screen ("Panel Setting"): sound and music on/off switches and the language
// button. Language index 0 is Chinese (the default), 1 English; the chosen index is saved and
// picks the word table at once, so every label shows the new language from the next frame.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Label.h"
#include "game/ui/GameUI.h"

namespace lf {

class BindingsUI;

class OptionsUI : public GameUI {
public:
    WidgetRef<Widget> soundTransform;  // knob of the sound switch
    WidgetRef<Widget> musicTransform;  // knob of the music switch
    WidgetRef<Label> lbLanguage;
    std::vector<std::string> allLanguages{"中文", "English"};  // display names by saved index
    WidgetRef<Widget> tweener;  // host of the panel's scale tween
    Ref<BindingsUI> controls;   // the controls screen, opened over the settings

    static constexpr float kKnobX = 45.0f;  // knob x when on (+) or off (-), layout units

    void Start() override;
    // Back closes the settings (as their close button does).
    bool Back() override;

    void ClickShow();
    void ClickHide();
    void SoundButton();
    void MusicButton();
    void NextLanguageButton();
    // Opens the game's store page to rate it (as the rating prompt's button does).
    void RateButton();
    // Opens the controls screen over the settings (back there closes it again).
    void ControlsButton();
    void checkShowSound();
    void checkShowMusic();
    void checkShowLanguage();

    // Chooses the word table for a saved language index (0 Chinese, anything else English).
    static void ApplyLanguage(int index);
};

}  // namespace lf
