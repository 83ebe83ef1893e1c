// The screens' side of the director.
#include "game/ui/DirectorView.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/flow/QuickplayMode.h"
#include "game/progress/LangMgr.h"
#include "game/ui/IngameUI.h"
#include "game/ui/WatchVideoContinue.h"

namespace lf {

namespace {
// Connects the director's events to the menu hooks, the in-game screen and the revive panel. For
// attaches a single view to the director's object and calls Watch, which subscribes a handler per
// event and keeps a matching function to remove it. Handlers look up their screen when the event
// fires and skip it if it is absent, so screens can be assigned after watching begins. Unwatch
// runs the stored removals, both before a new Watch and on destruction, because the handlers
// capture this view.
std::string Word(const std::string& key) { return LangMgr::Instance().getWord(key); }

// Returns a function that undoes the subscription. It keeps a reference to the event, not a copy,
// so it may be called only while the event's owner is alive.
template <class... Args, class Fn>
std::function<void()> Listen(Event<Args...>& event, Fn&& fn) {
    const auto id = event.Add(std::forward<Fn>(fn));
    return [&event, id] { event.Remove(id); };
}
}  // namespace

// Gives null when the director has no view yet; For is the variant that creates one.
DirectorView* DirectorView::Of(Game& director) { return director.GetComponent<DirectorView>(); }

DirectorView& DirectorView::For(Game& director) {
    if (DirectorView* view = Of(director)) return *view;
    auto* view = director.gameObject()->AddComponent<DirectorView>();
    // Watch runs only for a newly added view; an existing one is returned above with its
    // subscriptions untouched.
    view->Watch(director);
    return *view;
}

IngameUI* DirectorView::Ingame() const { return ingame.Get(); }

void DirectorView::Watch(Game& director) {
    // Drops earlier subscriptions first, so watching again does not run each handler twice per
    // event.
    Unwatch();
    game_ = MakeRef(&director);
    Game& g = director;
    unsubscribe_.push_back(Listen(g.OnMenuShown, [this](bool start) { OnMenuShown(start); }));
    unsubscribe_.push_back(Listen(g.OnMenuButtons, [this](bool start) {
        // Menu hooks are optional: each is tested before it is called, and an unset one is
        // skipped.
        if (menuSide.showMenuButtons) menuSide.showMenuButtons(start);
    }));
    unsubscribe_.push_back(Listen(g.OnBlur, [this](bool show) {
        if (menuSide.showBlur) menuSide.showBlur(show);
    }));
    // The mode is ignored: whichever was loaded, the menu gives way to the in-game screen.
    unsubscribe_.push_back(Listen(g.OnGameplayLoaded, [this](Game::GameplayMode) {
        if (menuSide.showBlur) menuSide.showBlur(true);
        if (menuSide.hideMenu) menuSide.hideMenu();
        if (IngameUI* ui = Ingame()) ui->Show();
    }));
    unsubscribe_.push_back(Listen(g.OnBackpack, [this](const std::vector<int>& ids) {
        if (menuSide.setBackPack) menuSide.setBackPack(ids);
    }));
    unsubscribe_.push_back(Listen(g.OnPreGame, [this] {
        if (menuSide.showCoinTopRight) menuSide.showCoinTopRight(false);
        if (IngameUI* ui = Ingame()) ui->ShowPreGame();
    }));
    unsubscribe_.push_back(
        Listen(g.OnSeatFilled, [this](int seat, Color color) { OnSeatFilled(seat, color); }));
    unsubscribe_.push_back(Listen(g.OnPowerUpsChanged, [this] {
        if (IngameUI* ui = Ingame()) ui->ShowPowerUpCount();
    }));
    // Who used the power-up and which one do not matter here; the count is redrawn just as for
    // OnPowerUpsChanged.
    unsubscribe_.push_back(Listen(g.OnPowerUpUsed, [this](const CharacterInformation*, int) {
        if (IngameUI* ui = Ingame()) ui->ShowPowerUpCount();
    }));
    unsubscribe_.push_back(Listen(g.OnLevelProgress, [this](float current, float target) {
        if (IngameUI* ui = Ingame()) ui->ShowProgress(current, target);
    }));
    unsubscribe_.push_back(Listen(g.OnPlayingLevel, [this](int level) {
        if (IngameUI* ui = Ingame()) ui->ShowPlayingInfo(level);
    }));
    unsubscribe_.push_back(Listen(g.OnStartTouched, [this] {
        if (IngameUI* ui = Ingame()) ui->ShowInplay();
    }));
    unsubscribe_.push_back(Listen(g.OnCaption, [this](std::string_view key, float duration, bool translate) {
        OnCaption(key, duration, translate);
    }));
    unsubscribe_.push_back(Listen(g.OnReviveOffer, [this](std::shared_ptr<CallbackList> onDone,
                                                           std::shared_ptr<CallbackList> onFail) {
        OnReviveOffer(std::move(onDone), std::move(onFail));
    }));
    unsubscribe_.push_back(Listen(g.OnReviveClosed, [this] { HideRevive(); }));
    unsubscribe_.push_back(Listen(g.OnResultsDue, [this](int level, bool won) {
        if (IngameUI* ui = Ingame()) ui->ShowPostGame(level, won);
    }));
    // The coin display hidden at OnPreGame comes back here, or in OnMenuShown if the menu is
    // reached first.
    unsubscribe_.push_back(Listen(g.OnResultsShown, [this](int, bool) {
        if (menuSide.showCoinTopRight) menuSide.showCoinTopRight(true);
    }));
}

void DirectorView::Unwatch() {
    // Only while the director lives: its events go with it.
    if (game_.Get())
        for (auto& off : unsubscribe_) off();
    // Cleared even when the director is gone, as the stored functions then refer to events that no
    // longer exist.
    unsubscribe_.clear();
    game_.Reset();
}

void DirectorView::OnDestroy() { Unwatch(); }

void DirectorView::OnMenuShown(bool start) {
    // The level index counts from 0 and the caption from 1, so index 0 is shown as level 1.
    if (menuSide.setMenuLevelCaption)
        menuSide.setMenuLevelCaption(fmt::format("{}{}", Word("Level "), QuickplayMode::Level(scene().prefs()) + 1));
    if (menuSide.showBlur) menuSide.showBlur(false);
    if (menuSide.showCoinTopRight) menuSide.showCoinTopRight(true);
    if (menuSide.showMenu) menuSide.showMenu(start);
    if (IngameUI* ui = Ingame()) ui->Hide();
}

void DirectorView::OnSeatFilled(int seat, const Color& color) {
    IngameUI* ui = Ingame();
    // Seats without a slot in names are ignored, as are negative ones; the test comes before the
    // cast, which would turn -1 into a huge index.
    if (!ui || seat < 0 || seat >= static_cast<int>(ui->names.size())) return;
    const auto i = static_cast<size_t>(seat);
    // The bar takes the seat's colour at an alpha of 160 / 255, about 0.63, while the name keeps
    // the colour's own alpha.
    ui->healthBarColor[i] = Color(glm::vec3(color), 160.0f / 255.0f);
    ui->nameColor[i] = color;
    ui->names[i] = IngameUI::SlotName(seat);
}

void DirectorView::OnCaption(std::string_view key, float duration, bool translate) {
    IngameUI* ui = Ingame();
    if (!ui) return;
    // An owned string is made from the view because the dictionary lookup takes a std::string.
    std::string text(key);
    // With translate off, the key itself is the text shown.
    ui->ShowTime(translate ? Word(text) : text, duration);
}

// The panel receives both callback lists and the answer is left to it. Without a panel the failure
// list runs at once, so whoever made the offer still gets an answer.
void DirectorView::OnReviveOffer(std::shared_ptr<CallbackList> onDone, std::shared_ptr<CallbackList> onFail) {
    if (WatchVideoContinue* w = revive.Get())
        w->ShowPanel(std::move(onDone), std::move(onFail));
    else if (onFail)
        onFail->Invoke();  // no panel to ask with: declined
}

void DirectorView::HideRevive() {
    if (WatchVideoContinue* w = revive.Get()) w->HidePanel();
}

}  // namespace lf
