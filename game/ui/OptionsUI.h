#pragma once
// The settings screen ("Panel Setting"): sound and music on/off switches, the language button and
// the opponents' difficulty button and the colour-blind palette switch. Language index 0 is Chinese (the default), 1 English; the
// chosen index is saved and picks the word table at once, so every label shows the new language
// from the next frame. The difficulty (Easy, Normal, Hard) and the palette are saved and hold from
// the next level (the seat marks the palette brings come and go at once).

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Label.h"
#include "game/ui/GameUI.h"

namespace lf {

class BindingsUI;
class Game;

class OptionsUI : public GameUI {
public:
    Ref<Game> game;  // the director: closing the settings brings its menu back
    WidgetRef<Widget> soundTransform;  // knob of the sound switch
    WidgetRef<Widget> musicTransform;  // knob of the music switch
    WidgetRef<Widget> paletteTransform;  // knob of the colour-blind palette switch
    WidgetRef<Label> lbLanguage;
    WidgetRef<Label> lbDifficulty;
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
    void PaletteButton();
    void NextLanguageButton();
    // Easy -> Normal -> Hard -> Easy.
    void NextDifficultyButton();
    // Opens the game's store page to rate it (as the rating prompt's button does).
    void RateButton();
    // Opens the controls screen over the settings (back there closes it again).
    void ControlsButton();
    void checkShowSound();
    void checkShowMusic();
    void checkShowPalette();
    void checkShowLanguage();
    void checkShowDifficulty();

    // Chooses the word table for a saved language index (0 Chinese, anything else English).
    static void ApplyLanguage(int index);
};

}  // namespace lf
