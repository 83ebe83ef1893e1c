// Main menu buttons and the entrance animation.
#include "game/ui/MenuUI.h"

#include "engine/gui/Tween.h"
#include "game/flow/Game.h"
#include "game/ui/DirectorView.h"
#include "game/ui/OptionsUI.h"
#include "game/ui/PlaySoundScript.h"
#include "game/ui/VersusLobbyUI.h"

namespace lf {
namespace {
// Gives null both when the host widget is missing and when it carries no tween of type T, so each
// entrance step needs only one check and a missing piece is simply skipped.
template <class T>
T* TweenOf(const WidgetRef<Widget>& host) {
    Widget* w = host.Get();
    return w ? w->GetTween<T>() : nullptr;
}
}  // namespace

void MenuUI::Show() {
    GameUI::Show();
    if (Widget* group = outmenu.Get()) group->SetActive(true);
}

void MenuUI::PlayGame() {
    if (Game* g = game.Get()) g->LoadGameplay(Game::GameplayMode::QUICK_PLAY, -1);
}

// Shared first step of opening a sub-screen. The group hidden here comes back through Show, which
// does not touch the blur.
void MenuUI::CoverMenu() {
    if (Widget* group = outmenu.Get()) group->SetActive(false);
    if (Game* g = game.Get()) g->ShowBlur(true);
}

// The hook is tested before the menu is covered; the other way round, a missing shop would leave
// the menu hidden with nothing in front of it.
void MenuUI::OpenShop() {
    if (!openShop) return;
    CoverMenu();
    openShop();
}

void MenuUI::ShowOptions() {
    CoverMenu();
    if (OptionsUI* o = options.Get()) o->ClickShow();
}

void MenuUI::OpenVersus() {
    VersusLobbyUI* lobby = versus.Get();
    if (!lobby) return;
    CoverMenu();
    // A match pays no coins: the counter stays off while the lobby is up.
    if (Game* g = game.Get())
        if (DirectorView* view = DirectorView::Of(*g); view && view->menuSide.showCoinTopRight)
            view->menuSide.showCoinTopRight(false);
    lobby->Open();
}

void MenuUI::ShowDailyMission() {
    if (!openDailyMission) return;
    CoverMenu();
    openDailyMission();
}

// The old routine is stopped first so that two entrances never drive the same tweens. The handle
// is kept because entranceRunning reads it.
void MenuUI::ShowBtns(bool start) {
    StopCoroutine(btnsCoro_);
    btnsCoro_ = StartCoroutine(coroShowBtns(start));
}

// Rewinds and holds the tweens first, then releases them in turn. With three buttons and start
// true, the rises begin about 1.1, 1.2 and 1.3 seconds in and the pop at 1.4; with start false,
// each comes one second sooner.
Routine MenuUI::coroShowBtns(bool start) {
    if (TweenPosition* coin = TweenOf<TweenPosition>(coinCounter)) {
        coin->ResetToBeginning();
        coin->PlayForward();
    }
    // The resting places are taken once: a second entrance that interrupts the first must not
    // start from a half-risen button.
    if (homes_.size() != menuButtons.size()) {
        homes_.clear();
        // An unset button still gets an entry, a zero one, so that homes_[i] keeps matching
        // menuButtons[i].
        for (const WidgetRef<Widget>& b : menuButtons) homes_.push_back(b ? b->localPosition() : glm::vec2(0.0f));
    }
    for (size_t i = 0; i < menuButtons.size(); ++i)
        if (TweenPosition* t = TweenOf<TweenPosition>(menuButtons[i])) {
            // Rises from 200 units below the resting place: a button resting at y -100 starts at
            // -300.
            t->Set(homes_[i] - glm::vec2(0.0f, kButtonRise), homes_[i], kButtonRiseSeconds);
            t->ignoreTimeScale = true;
            t->ResetToBeginning();
            t->enabled = false;  // held at `from` until its turn
        }
    if (TweenScale* pop = TweenOf<TweenScale>(playButton)) {
        pop->ResetToBeginning();
        pop->enabled = false;
    }
    if (start) co_await WaitRealSeconds{kFirstShowWait};
    for (const WidgetRef<Widget>& b : menuButtons) {
        // The stagger is shorter than the 0.5 second rise, so neighbouring buttons are in motion
        // together.
        co_await WaitRealSeconds{kButtonStagger};
        if (TweenPosition* t = TweenOf<TweenPosition>(b)) t->PlayForward();
    }
    co_await WaitRealSeconds{kButtonStagger};
    if (TweenScale* pop = TweenOf<TweenScale>(playButton)) {
        pop->PlayForward();
        if (PlaySoundScript* sound = playButtonSound.Get()) sound->OnStateEnter();
    }
}

}  // namespace lf
