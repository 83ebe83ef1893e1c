// Weapon choice cell.
#include "game/ui/SelectWeaponCell.h"

#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/IngameUI.h"

namespace lf {

// Fills the cell from a catalogue weapon, or from null for the empty-handed entry, and records its
// id, which ShowUsing compares with the saved choice and ClickItem hands to the owner. The cell
// can be filled again, so both branches set the name, icon and level row. With a weapon and a
// level label, the owner must not be null, because the saved level is read through it.
void SelectWeaponCell::SetItem(const WeaponCellItem* weapon, IngameUI* owner) {
    ingameUI = MakeRef(owner);
    Sprite* icon = sprIcon.Get();
    Label* name = lbName.Get();
    Label* level = lbLevel.Get();
    Widget* levelRow = level ? level->parent() : nullptr;
    if (weapon) {
        connectWeaponID = weapon->id;
        if (name) name->SetText(LangMgr::Instance().getWordOrKey(weapon->itemName));
        if (icon) {
            icon->SetSpriteName(weapon->sprName);
            icon->MakePixelPerfect();
            icon->SetLocalScale(kIconScale);
        }
        if (levelRow) levelRow->SetActive(true);
        // Saved levels count from 0, so a stored 0 is shown as level 1.
        if (level) level->SetText(LangMgr::Instance().getWord("Level ") + std::to_string(PersistenData::Of(*owner).GetWeaponLevel(weapon->id) + 1));
    } else {
        connectWeaponID = -1;
        if (name) name->SetText(LangMgr::Instance().getWord("No Weapon"));
        if (icon) icon->SetSpriteName("no_weapon_sprite");
        if (levelRow) levelRow->SetActive(false);
    }
    if (Widget* cell = root.Get()) cell->SetLocalScale(1.0f);
    // Comes after the id is set, since the frame depends on it.
    ShowUsing();
}

void SelectWeaponCell::ShowUsing() {
    const IngameUI* owner = ingameUI.Get();
    // Without an owner this is -1, so just the "no weapon" entry gets the chosen frame.
    const int inUse = owner ? PersistenData::Of(*owner).UsingWeapon() : -1;
    if (Sprite* frame = sprNen.Get()) frame->SetSpriteName(connectWeaponID == inUse ? "khung_nho_chon" : "khung_nho");
}

void SelectWeaponCell::ClickItem() {
    if (IngameUI* owner = ingameUI.Get()) owner->UseWeapon(connectWeaponID);
}

}  // namespace lf
