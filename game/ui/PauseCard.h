#pragma once
// The pause card of a level: the pause button (or P, the pad's Start, or the window losing focus)
// stops game time through the director and shows the card; "Continue" (or P, the pad's Start,
// or the back key; Enter and the pad's A press it, the card's first focus) resumes; the menu
// button leaves the level through the in-game display (which restores time first).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class Game;
class IngameUI;
class InputBindings;

class PauseCard : public Component {
public:
    Ref<Game> game;
    Ref<IngameUI> ingameUI;
    Ref<InputBindings> bindings;  // whose pause key toggles the card; unset: the default keys
    WidgetRef<Widget> panel;        // the card
    WidgetRef<Widget> pauseButton;  // shown while a pause is possible

    // A level's fight can be paused (in play, not ending, not already paused).
    bool CanPause() const;
    bool paused() const { return paused_; }
    void Pause();
    void Resume();
    void ToMenu();
    // The window lost focus or came back: pauses a running fight; never resumes by itself.
    void OnFocusLost(bool lost);

    void Update() override;

private:
    bool paused_ = false;
};

}  // namespace lf
