#pragma once
// The in-level backpack: a button that slides out one slot per weapon the player owns; picking a
// slot puts that weapon (at its saved upgrade level) into the player's hands. Each weapon can be
// taken once per level; the director refills the list at each level start and between rounds.
// From the keyboard E (the pad's right shoulder) opens and closes it; while it is open its slots
// take the focus (the arrows pick, Enter takes, back closes it).

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Grid.h"
#include "engine/gui/Label.h"
#include "game/ui/GameUI.h"

namespace lf {

class BackpackUI;
class Game;
class InputBindings;

class BackPackItemCell {
public:
    int id = 0;                      // weapon id
    BackpackUI* backpack = nullptr;  // owner; outlives its cells
    WidgetRef<Widget> widget;        // the slot's button

    void ClickThisItem();
};

class BackpackUI : public GameUI {
public:
    WidgetRef<Widget> backpackTweener;  // host of the slots' slide animation
    WidgetRef<Grid> backpackGrid;
    WidgetRef<Widget> backPackGroup;    // the backpack button and its slots
    WidgetRef<Label> lbGuide;           // hint shown while open
    std::vector<std::unique_ptr<BackPackItemCell>> listItems;  // one per weapon id
    Ref<Game> game;
    Ref<InputBindings> bindings;  // whose backpack key opens the list; unset: the default keys
    bool show = false;
    std::vector<int> backPackWeapons;   // weapon ids still available in this level

    void Awake() override;
    void Start() override;
    void Update() override;

    // Adds a slot for weapon `id` on `widget` (its click takes the weapon).
    BackPackItemCell* AddItem(int id, Widget* widget);

    void SetBackPackButtons();
    void InitBackPack(const std::vector<int>& ids);
    void ClickBackPack();
    void ShowBackPack();
    void HideBackPack();
    void EquipWeapon(int id);

private:
    Game* director() const;
    // The slots are closed: slide at its start, slots hidden (they catch no touches).
    void ResetSlide();
    bool slideBound_ = false;
};

}  // namespace lf
