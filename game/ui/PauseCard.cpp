// Pausing a level.
#include "game/ui/PauseCard.h"

#include "game/control/InputBindings.h"
#include "game/flow/Game.h"
#include "game/ui/IngameUI.h"

namespace lf {

// Besides guarding Pause, this decides in Update whether the pause button shows. It is false while
// already paused.
bool PauseCard::CanPause() const {
    const Game* g = game.Get();
    const IngameUI* u = ingameUI.Get();
    return g && u && !paused_ && g->inGameplay() && !g->callingEndGame() && u->shown() &&
           u->panel() == IngameUI::Panel::InPlay;
}

// A refused request does nothing, so callers such as OnFocusLost need not check the state first.
void PauseCard::Pause() {
    if (!CanPause()) return;
    paused_ = true;
    game->PauseGame();
    if (Widget* p = panel.Get()) p->SetActive(true);
}

void PauseCard::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (Widget* p = panel.Get()) p->SetActive(false);
    if (Game* g = game.Get()) g->ResumeGame();
}

void PauseCard::ToMenu() {
    paused_ = false;
    if (Widget* p = panel.Get()) p->SetActive(false);
    if (IngameUI* u = ingameUI.Get()) u->ToMenu();
}

// Only losing focus acts; when focus returns the card stays up until the player resumes.
void PauseCard::OnFocusLost(bool lost) {
    if (lost) Pause();
}

void PauseCard::Update() {
    // Read once and used in an either-or, so a single press cannot resume and pause again in the
    // same frame.
    const bool toggle = ActionDown(bindings.Get(), Action::Pause);
    if (paused_ && toggle)
        Resume();
    else if (!paused_ && toggle)
        Pause();
    // Leaving the level some other way (the director loaded the menu) closes the card.
    const IngameUI* u = ingameUI.Get();
    // If paused_ stayed true here, CanPause would refuse every pause in the next level.
    if (paused_ && (!u || !u->shown())) {
        paused_ = false;
        if (Widget* p = panel.Get()) p->SetActive(false);
    }
    if (Widget* b = pauseButton.Get()) {
        // CanPause is false during a pause, so paused_ is added to keep the button visible beside
        // the open card.
        const bool show = CanPause() || paused_;
        if (b->activeSelf() != show) b->SetActive(show);
    }
}

}  // namespace lf
