#pragma once
// One entry of the shop's list: a clone of the scene's cell template under the shop's grid,
// showing the entry's name and icon, dark while not owned, framed while selected. A click on the
// cell's root selects it and shows the entry's details.

#include <memory>

#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "game/progress/OutfitData.h"
#include "game/progress/PowerUp.h"
#include "game/progress/ShopItemType.h"

namespace lf {

class ShopItemUI;
class Weapon;

class ShopItemCell : public std::enable_shared_from_this<ShopItemCell> {
public:
    // Names of the parts the cell template carries under its root.
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kFrameName = "Frame";
    static constexpr const char* kLabelName = "Name";
    // Icon scales of the three kinds (of the picture's own size).
    static constexpr float kWeaponIconScale = 0.7f;
    static constexpr float kPowerUpIconScale = 0.5f;
    static constexpr float kOutfitIconScale = 0.65f;

    // Takes the parts of a cloned template; its root's click selects the cell.
    static std::shared_ptr<ShopItemCell> Attach(Widget* root);

    ShopItemUI* shopItemUI = nullptr;  // the owner; outlives its cells
    WidgetRef<Widget> root;
    WidgetRef<Sprite> sprIcon;
    WidgetRef<Sprite> sprNen;  // frame
    WidgetRef<Label> lbName;
    ShopItemType showType = ShopItemType::Weapon;
    Weapon* weaponData = nullptr;        // catalogue template (lives as long as the run)
    const PowerUp* powerUpData = nullptr;  // entry of the catalogue's list
    const OutfitData* outfitData = nullptr;

    void SetItem(ShopItemUI* owner, Weapon* weapon);
    void SetItem(ShopItemUI* owner, const PowerUp* powerUp);
    void SetItem(ShopItemUI* owner, const OutfitData* outfit);
    // Colours of the name and icon from ownership and the outfit in use.
    void UpdateShowItem();
    // The entry's name in the word table's language (the catalogue's name where it has no word).
    void ShowName();
    // Shows the entry's details and moves the selection frame here.
    void ClickItem();
    // Frame of a selected ("khung_nho_chon") or plain ("khung_nho") cell.
    void Show(bool selected);

    // Colour of the icon of an entry the player does not own: a dark silhouette.
    static Color SilhouetteColor();

private:
    void SetCommon(ShopItemUI* owner, ShopItemType type, const std::string& sprite, float iconScale);
};

}  // namespace lf
