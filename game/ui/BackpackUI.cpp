// The in-level weapon backpack.
#include "game/ui/BackpackUI.h"

#include <algorithm>

#include <glm/vec3.hpp>

#include "engine/gui/Tween.h"
#include "game/control/InputBindings.h"
#include "game/character/CharacterInformation.h"
#include "game/flow/Game.h"
#include "game/progress/PersistenData.h"

namespace lf {

// Offers weapon slots that slide in and out, where backPackWeapons holds the ids still to be taken
// and listItems the slots themselves. Filling the list or taking a weapon goes through
// SetBackPackButtons, which shows just the slots whose ids remain. ShowBackPack and HideBackPack
// set the show flag and drive the tweens, and a listener bound in Start reads that flag to
// deactivate the host after a closing slide.
void BackPackItemCell::ClickThisItem() {
    if (backpack) backpack->EquipWeapon(id);
}

void BackpackUI::Awake() {
    backPackWeapons.clear();
    ResetSlide();
}

void BackpackUI::Start() {
    GameUI::Start();
    ResetSlide();
    Widget* host = backpackTweener.Get();
    // The flag keeps a second Start from adding another set of finish listeners to the same
    // tweens.
    if (!host || slideBound_) return;
    slideBound_ = true;
    // The open slots take the focus even inside the fight's display; back closes them.
    host->SetNavigable(true);
    const Ref<BackpackUI> owner = MakeRef(this);
    host->onBack = [owner] {
        BackpackUI* b = owner.Get();
        if (!b || !b->show) return false;
        b->HideBackPack();
        return true;
    };
    // Once the slide has gone back, the closed slots leave the screen for good.
    const Ref<BackpackUI> self = MakeRef(this);
    WidgetRef<Widget> hostRef = host;
    for (size_t i = 0; i < host->tweenCount(); ++i)
        host->GetTween(i)->onFinished.Add([self, hostRef] {
            BackpackUI* b = self.Get();
            Widget* h = hostRef.Get();
            // Tweens finish in both directions, so the flag is checked: after an opening slide, or
            // a reopening during the closing one, the host must stay active.
            if (b && h && !b->show) h->SetActive(false);
        });
}

void BackpackUI::ResetSlide() {
    Widget* host = backpackTweener.Get();
    if (!host) return;
    for (size_t i = 0; i < host->tweenCount(); ++i) {
        Tween* t = host->GetTween(i);
        t->PlayForward();
        t->ResetToBeginning();
        t->enabled = false;
    }
    if (!show) host->SetActive(false);
}

void BackpackUI::Update() {
    if (!ActionDown(bindings.Get(), Action::Backpack)) return;
    // The key is ignored while the group is hidden, which is also the case once no listed weapon
    // has a slot left.
    const Widget* group = backPackGroup.Get();
    if (group && group->activeInHierarchy()) ClickBackPack();
}

BackPackItemCell* BackpackUI::AddItem(int id, Widget* widget) {
    auto cell = std::make_unique<BackPackItemCell>();
    cell->id = id;
    cell->backpack = this;
    cell->widget = widget;
    // The cell is heap-allocated, so this pointer stays valid when listItems grows and moves its
    // owners.
    BackPackItemCell* raw = cell.get();
    if (widget) {
        widget->SetInteractive(true);
        const Ref<BackpackUI> self = MakeRef(this);
        widget->onClick.Add([self, id] {
            if (BackpackUI* b = self.Get()) b->EquipWeapon(id);
        });
    }
    listItems.push_back(std::move(cell));
    return raw;
}

Game* BackpackUI::director() const { return game.Get(); }

void BackpackUI::SetBackPackButtons() {
    bool any = false;
    for (const auto& cell : listItems) {
        // With cells 1, 2 and 3 and the list {2}, only the slot of weapon 2 stays active; with an
        // empty list the whole group is hidden, button included.
        const bool available =
            std::find(backPackWeapons.begin(), backPackWeapons.end(), cell->id) != backPackWeapons.end();
        if (Widget* w = cell->widget.Get()) w->SetActive(available);
        any = any || available;
    }
    if (Grid* g = backpackGrid.Get()) g->Reposition();
    if (Widget* group = backPackGroup.Get()) group->SetActive(any);
}

void BackpackUI::InitBackPack(const std::vector<int>& ids) {
    backPackWeapons = ids;
    SetBackPackButtons();
}

void BackpackUI::ClickBackPack() {
    if (show) HideBackPack();
    else ShowBackPack();
}

void BackpackUI::ShowBackPack() {
    show = true;
    if (Widget* host = backpackTweener.Get()) {
        host->SetActive(true);
        for (size_t i = 0; i < host->tweenCount(); ++i) host->GetTween(i)->PlayForward();
    }
    if (Widget* l = lbGuide.Get()) l->SetActive(true);
}

void BackpackUI::HideBackPack() {
    show = false;
    if (Widget* host = backpackTweener.Get()) {
        for (size_t i = 0; i < host->tweenCount(); ++i) host->GetTween(i)->PlayReverse();
        // Without tweens no finish event would ever come, so the host is deactivated at once.
        if (host->tweenCount() == 0) host->SetActive(false);
    }
    if (Widget* l = lbGuide.Get()) l->SetActive(false);
}

void BackpackUI::EquipWeapon(int id) {
    Game* g = director();
    CharacterInformation* player = g ? g->player() : nullptr;
    // No stickman to arm, or a frozen one (countdown, round change): nothing, the backpack stays.
    if (!player || player->freeze) return;
    const auto it = std::find(backPackWeapons.begin(), backPackWeapons.end(), id);
    if (it == backPackWeapons.end()) return;  // already taken this level
    // The id leaves the list before the weapon is spawned, so another click on the slot finds
    // nothing. One entry is erased per pick: a list {4, 4} would still offer weapon 4 once more.
    backPackWeapons.erase(it);
    SetBackPackButtons();
    g->SpawnWeapon(id, player, glm::vec3(0.0f), true, PersistenData::Of(*this).GetWeaponLevel(id));
    if (show) HideBackPack();
}

}  // namespace lf
