#pragma once
// One entry of the weapon choice list before a level: an icon, a name, the weapon's level and a
// frame that marks the weapon in use. The "no weapon" entry (id -1) has no level row.

#include <string>

#include "engine/core/Ref.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class IngameUI;

// What a cell shows of a catalogue weapon.
struct WeaponCellItem {
    int id = -1;
    std::string itemName;  // shown as it stands (not translated)
    std::string sprName;   // icon sprite
};

class SelectWeaponCell {
public:
    int connectWeaponID = -1;
    WidgetRef<Widget> root;  // the cell itself (its button)
    WidgetRef<Sprite> sprIcon;
    WidgetRef<Sprite> sprNen;  // frame: "khung_nho_chon" when in use, else "khung_nho"
    WidgetRef<Label> lbName;
    WidgetRef<Label> lbLevel;  // its parent is hidden for the "no weapon" entry
    Ref<IngameUI> ingameUI;

    static constexpr float kIconScale = 0.65f;

    // A weapon, or none for the "no weapon" entry.
    void SetItem(const WeaponCellItem* weapon, IngameUI* owner);
    void ShowUsing();
    // Makes this entry the weapon in use (the owner refreshes every cell's frame).
    void ClickItem();
};

}  // namespace lf
