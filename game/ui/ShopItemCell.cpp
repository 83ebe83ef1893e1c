// Shop list entries.
#include "game/ui/ShopItemCell.h"

#include "engine/core/Math.h"
#include "game/combat/Weapon.h"
#include "game/progress/LangMgr.h"
#include "game/progress/PersistenData.h"
#include "game/ui/ShopItemUI.h"

namespace lf {

// One cell class serves several kinds of shop goods: a SetItem overload stores the data pointer,
// SetCommon records the kind and redraws, and later calls switch on that kind to choose the
// pointer to read. Pointers of other kinds may remain from earlier use and are ignored. Ownership
// and the worn outfit are read from the saved data at each redraw, so UpdateShowItem has to run
// again after a purchase or a change of outfit. Clicks go back to the shop screen, which receives
// the item first and the selected cell second.
Color ShopItemCell::SilhouetteColor() { return Color(0.0f, 0.0f, 0.0f, 120.0f / 255.0f); }

std::shared_ptr<ShopItemCell> ShopItemCell::Attach(Widget* widget) {
    auto cell = std::make_shared<ShopItemCell>();
    // Without a widget the caller still gets a cell, one whose references are unset, so the
    // drawing code skips its widgets.
    if (!widget) return cell;
    cell->root = widget;
    cell->sprIcon = widget->FindChild<Sprite>(kIconName);
    cell->sprNen = widget->FindChild<Sprite>(kFrameName);
    cell->lbName = widget->FindChild<Label>(kLabelName);
    widget->SetInteractive(true);
    // The widget's handler holds the cell weakly: it does not keep the cell alive, and a click
    // after the cell is gone does nothing.
    std::weak_ptr<ShopItemCell> weak = cell;
    widget->onClick.Add([weak] {
        if (auto c = weak.lock()) c->ClickItem();
    });
    return cell;
}

void ShopItemCell::SetCommon(ShopItemUI* owner, ShopItemType type, const std::string& sprite, float iconScale) {
    shopItemUI = owner;
    showType = type;
    // Needs showType, and the data pointer stored by SetItem before this call, to find the name.
    ShowName();
    if (Sprite* icon = sprIcon.Get()) {
        icon->SetSpriteName(sprite);
        icon->MakePixelPerfect();
        icon->SetLocalScale(iconScale);
    }
    // Reads saved data through shopItemUI for weapons and outfits, so those kinds need an owner
    // that is not null.
    UpdateShowItem();
    if (Widget* w = root.Get()) w->SetLocalScale(1.0f);
}

void ShopItemCell::SetItem(ShopItemUI* owner, Weapon* weapon) {
    weaponData = weapon;
    SetCommon(owner, ShopItemType::Weapon, weapon ? weapon->sprName : std::string(), kWeaponIconScale);
}

void ShopItemCell::SetItem(ShopItemUI* owner, const PowerUp* powerUp) {
    powerUpData = powerUp;
    SetCommon(owner, ShopItemType::PowerUp, powerUp ? powerUp->sprName : std::string(), kPowerUpIconScale);
}

void ShopItemCell::SetItem(ShopItemUI* owner, const OutfitData* outfit) {
    outfitData = outfit;
    SetCommon(owner, ShopItemType::Outfit, outfit ? outfit->spriteName : std::string(), kOutfitIconScale);
}

void ShopItemCell::ShowName() {
    Label* l = lbName.Get();
    if (!l) return;
    std::string name;
    switch (showType) {
        case ShopItemType::Weapon: name = weaponData ? weaponData->itemName : std::string(); break;
        case ShopItemType::PowerUp: name = powerUpData ? powerUpData->itemName : std::string(); break;
        case ShopItemType::Outfit: name = outfitData ? outfitData->name : std::string(); break;
        case ShopItemType::SpecialBundle: break;
    }
    // An empty name, from missing data or a bundle, is shown blank and not looked up in the word
    // table.
    l->SetText(name.empty() ? name : LangMgr::Instance().getWordOrKey(name));
}

void ShopItemCell::UpdateShowItem() {
    Label* name = lbName.Get();
    Sprite* icon = sprIcon.Get();
    const Color white(1.0f);
    switch (showType) {
        case ShopItemType::PowerUp:
            // Power-ups have no ownership test; white also clears a tint left by another kind
            // shown in this cell before.
            if (name) name->SetColor(white);
            if (icon) icon->SetColor(white);
            break;
        case ShopItemType::Weapon: {
            // Level 0 already counts as owned and a negative level does not. Missing data also
            // counts as not owned and gives the silhouette.
            const bool owned = weaponData && PersistenData::Of(*shopItemUI).GetWeaponLevel(weaponData->id) >= 0;
            if (name) name->SetColor(white);
            if (icon) icon->SetColor(owned ? white : SilhouetteColor());
            break;
        }
        case ShopItemType::Outfit: {
            // Worn and owned are tested separately: the first colours the name yellow, the second
            // decides between the full icon and the silhouette.
            const bool worn = outfitData && outfitData->id == PersistenData::Of(*shopItemUI).UsingOutfit();
            const bool owned = outfitData && PersistenData::Of(*shopItemUI).GetOutfitLevel(outfitData->id) >= 0;
            if (name) name->SetColor(worn ? Rgba8(255, 234, 0) : white);
            if (icon) icon->SetColor(owned ? white : SilhouetteColor());
            break;
        }
        case ShopItemType::SpecialBundle: break;
    }
}

void ShopItemCell::ClickItem() {
    if (!shopItemUI) return;
    switch (showType) {
        // The pointer's type selects the ShowItemData overload, and it is passed on even when
        // null.
        case ShopItemType::Weapon: shopItemUI->ShowItemData(weaponData); break;
        case ShopItemType::PowerUp: shopItemUI->ShowItemData(powerUpData); break;
        case ShopItemType::Outfit: shopItemUI->ShowItemData(outfitData); break;
        case ShopItemType::SpecialBundle: break;
    }
    // shared_from_this requires the cell to be held by a shared_ptr, as the one made in Attach is;
    // a cell on the stack could not be clicked.
    shopItemUI->Select(shared_from_this());
}

void ShopItemCell::Show(bool selected) {
    if (Sprite* frame = sprNen.Get()) frame->SetSpriteName(selected ? "khung_nho_chon" : "khung_nho");
}

}  // namespace lf
