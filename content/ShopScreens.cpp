// Layouts of the shop, the coin counter, the backpack and the daily screens, and their wiring to
// the menu and the director.
#include "content/ShopScreens.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "content/ScreenWidgets.h"
#include "content/Screens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Grid.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/UIRoot.h"
#include "game/combat/Weapon.h"
#include "game/flow/Game.h"
#include "game/progress/DailyMissionController.h"
#include "game/progress/Storage.h"
#include "game/ui/BackpackUI.h"
#include "game/ui/DirectorView.h"
#include "game/ui/DailyMissionUI.h"
#include "game/ui/DailyMisssionText.h"
#include "game/ui/FuncTest.h"
#include "game/ui/DailyRewardUI.h"
#include "game/ui/IngameView.h"
#include "game/ui/MenuUI.h"
#include "game/ui/MenuVisualEffectController.h"
#include "game/ui/ScreensDriver.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopItemUI.h"
#include "game/ui/ShopText.h"

namespace lf {
namespace {

using namespace screens;

// Shared by the play sign on the upgrade button and the badge of the daily missions.
const Color kRed = Color32(235, 64, 52);

// A caption that follows the language through `texts`.
Label* AddWord(ShopTextLabels& texts, Widget* parent, const std::string& name, ShopWord word, glm::vec2 pos,
               float fontSize, Color color) {
    // Made empty on purpose: the text comes from the registration on the next line, so a label
    // added without it would have no words.
    Label* l = AddLabel(parent, name, "", pos, fontSize, color);
    texts.Add(l, word);
    return l;
}

// Returns the button with no action bound; each caller adds its own closing handler to the result.
Button* AddCloseButton(Widget* parent, const std::string& name, glm::vec2 pos) {
    return AddButton(parent, name, "button_round", pos, {76.0f, 76.0f}, "X", 34.0f, kInk);
}

// A statistic row: caption on the left, a bar back and the given filled bars on it.
Widget* AddBarRow(Widget* parent, const std::string& name, const std::string& caption, float y) {
    // Holds only the caption and the empty back. The filled bars come from AddBar, which uses the
    // same centre, x 60, so a shift of the back must be made there as well.
    Widget* row = AddGroup(parent, name, {0.0f, y});
    AddLabel(row, "Caption", caption, {-215.0f, 0.0f}, 22.0f, kMuted, TextAlign::Left);
    AddSprite(row, "BarBack", "bar_bg", {60.0f, 0.0f}, {260.0f, 24.0f});
    return row;
}

// Adds an empty bar over the back of a row, 248 wide in a back of 260, so 6 stays free at each
// end. Several bars in one row share the same place, and the one added later covers the earlier.
Sprite* AddBar(Widget* row, const std::string& name, Color color) {
    Sprite* bar = AddSprite(row, name, "bar_fill", {60.0f, 0.0f}, {248.0f, 14.0f}, color);
    bar->type = Sprite::Type::Filled;
    bar->SetFillAmount(0.0f);
    return bar;
}

// --- shop ---

void BuildShopCellTemplate(Widget* panel, ShopItemUI& shop) {
    // The pattern for the cells of the shop list. It stays hidden and is handed over as
    // `cellTemplate`; its parts carry the names held by ShopItemCell, so they can be looked up by
    // name in a cell.
    Button* cell = AddButton(panel, "ShopCellTemplate", "", {0.0f, 0.0f}, {196.0f, 164.0f}, "", 0.0f);
    // The button itself is only the touch area; the frame sprite below gives the cell its look.
    cell->SetColor(Color(0.0f));
    cell->hoverScale = glm::vec2(1.04f);
    AddSprite(cell, ShopItemCell::kFrameName, "khung_nho", {0.0f, 0.0f}, {196.0f, 164.0f});
    AddSprite(cell, ShopItemCell::kIconName, "", {0.0f, 14.0f}, {150.0f, 75.0f});
    Label* name = AddLabel(cell, ShopItemCell::kLabelName, "", {0.0f, -58.0f}, 22.0f, kPaper);
    name->SetMaxWidth(176.0f);  // long names ("Grenade Launcher") shrink to stay inside the frame
    name->overflow = Label::Overflow::Shrink;
    cell->SetActive(false);
    shop.cellTemplate = cell;
}

// Fills the right side of the shop. The weapon, power-up and outfit groups all sit on the same
// origin, as do the two action groups lower down, and nothing here chooses between them. The
// component must keep one of each set showing, or their contents overlap.
void BuildShopDetail(Widget* panel, ShopItemUI& shop) {
    const glm::vec2 origin{345.0f, -100.0f};
    AddSprite(panel, "DetailBack", "khung-1", origin, {470.0f, 400.0f});
    shop.lbName = AddShadowLabel(panel, "ItemName", "", origin + glm::vec2(0.0f, 170.0f), 32.0f, kGold);

    // Weapon: icon, damage, rate of fire and recoil bars, ammunition and level.
    Widget* weapon = AddGroup(panel, "GroupWeapon", origin);
    shop.groupWeapon = weapon;
    Sprite* wicon = AddSprite(weapon, "WeaponIcon", "", {0.0f, 102.0f}, {256.0f, 128.0f});
    // Scales the 256 by 128 icon to about 179 by 90, which keeps it between the item's name and
    // the first bar.
    wicon->SetLocalScale(0.7f);
    shop.weaponspricon = wicon;
    const Color upgradeColor = Color32(255, 146, 40);
    Widget* damage = AddBarRow(weapon, "DamageRow", "Damage", 40.0f);
    // The upgraded bar goes in first so that the base bar covers its start. With a base fill of
    // 0.4 and an upgraded fill of 0.6, the orange shows only from 0.4 to 0.6, which is the gain.
    // Swapping the two lines would hide the base under the orange.
    shop.sprDamageUpgr = AddBar(damage, "Upgraded", upgradeColor);
    shop.sprDamage = AddBar(damage, "Base", kPaper);
    Widget* rof = AddBarRow(weapon, "RofRow", "ROF", 5.0f);
    shop.sprROFUpg = AddBar(rof, "Upgraded", upgradeColor);
    shop.sprROF = AddBar(rof, "Base", kPaper);
    Widget* recoil = AddBarRow(weapon, "RecoilRow", "Recoil", -30.0f);
    shop.sprRecoil = AddBar(recoil, "Base", upgradeColor);
    shop.sprRecoilUpg = AddBar(recoil, "Upgraded", upgradeColor);
    AddLabel(weapon, "AmmoCaption", "Ammo", {-215.0f, -65.0f}, 22.0f, kMuted, TextAlign::Left);
    shop.lbAmmoCount = AddLabel(weapon, "AmmoCount", "", {-70.0f, -65.0f}, 24.0f, kPaper, TextAlign::Left);
    AddLabel(weapon, "LevelCaption", "Level", {-215.0f, -100.0f}, 22.0f, kMuted, TextAlign::Left);
    shop.lbLevel = AddLabel(weapon, "LevelValue", "", {-70.0f, -100.0f}, 24.0f, kGold, TextAlign::Left);

    // Power-up: icon, owned count, description.
    Widget* booster = AddGroup(panel, "GroupPowerUp", origin);
    shop.groupPowerUp = booster;
    shop.boosterspricon = AddSprite(booster, "PowerUpIcon", "", {0.0f, 90.0f}, {128.0f, 128.0f});
    shop.lbAmount = AddLabel(booster, "PowerUpAmount", "", {0.0f, 8.0f}, 40.0f, kGold);
    Label* desc = AddLabel(booster, "PowerUpDesc", "", {0.0f, -60.0f}, 24.0f, kPaper);
    desc->SetMaxWidth(420.0f);
    shop.lbDesc = desc;

    // Outfit: icon, health and speed bars.
    Widget* outfit = AddGroup(panel, "GroupOutfit", origin);
    shop.groupOutfit = outfit;
    shop.outfitspricon = AddSprite(outfit, "OutfitIcon", "", {0.0f, 70.0f}, {192.0f, 192.0f});
    shop.sprHealth = AddBar(AddBarRow(outfit, "HealthRow", "Health", -40.0f), "Fill", kGreen);
    shop.sprSpeed = AddBar(AddBarRow(outfit, "SpeedRow", "Speed", -80.0f), "Fill", Color32(90, 170, 255));

    // Actions at the bottom of the detail: buy (not owned) or upgrade / wear (owned).
    const glm::vec2 actions = origin + glm::vec2(0.0f, -158.0f);
    Widget* notUnlocked = AddGroup(panel, "GroupNotUnlocked", actions);
    shop.groupNotUnlocked = notUnlocked;
    // A centred grid, so the buy button sits in the middle of the action line without a position
    // of its own.
    auto* buyRow = notUnlocked->AddChild<Grid>("GridBuy");
    buyRow->cellWidth = 230.0f;
    buyRow->contentPivot = Pivot::Center;
    shop.gridBuy = buyRow;
    Button* buy = AddButton(buyRow, "BtnBuyCoin", "bt", {0.0f, 0.0f}, {210.0f, 72.0f}, "", 0.0f);
    AddSprite(buy, "CoinIcon", "icon_coin", {-62.0f, 2.0f}, {46.0f, 46.0f});
    shop.lbCoin = AddLabel(buy, "Price", "", {18.0f, 2.0f}, 30.0f, kInk);
    // The handlers of the shop keep a plain reference to the component, with no test at the click.
    // The component therefore has to live as long as these buttons can be pressed.
    buy->onClick.Add([&shop] { shop.BuyWithCoin(); });
    shop.buttonCoin = buy;

    Widget* unlocked = AddGroup(panel, "GroupUnlocked", actions);
    shop.groupUnlocked = unlocked;
    Button* upgrade = AddButton(unlocked, "BtnUpgrade", "bt", {0.0f, 0.0f}, {290.0f, 72.0f}, "", 0.0f);
    // The two looks lie on top of each other and are told apart by child index. A child added to
    // the button before them would shift both indexes, so further parts belong inside a group or
    // after the second one.
    Widget* coinLook = AddGroup(upgrade, "CoinLook");  // child 0
    AddLabel(coinLook, "Caption", "Upgrade", {-58.0f, 2.0f}, 26.0f, kInk);
    AddSprite(coinLook, "CoinIcon", "icon_coin", {36.0f, 2.0f}, {38.0f, 38.0f});
    shop.lbUpgradePrice = AddLabel(coinLook, "Price", "", {60.0f, 2.0f}, 26.0f, kInk, TextAlign::Left);
    Widget* videoLook = AddGroup(upgrade, "VideoLook");  // child 1
    AddLabel(videoLook, "Caption", "Upgrade", {-30.0f, 2.0f}, 26.0f, kInk);
    AddLabel(videoLook, "Play", "\u25B6", {72.0f, 2.0f}, 30.0f, kRed);
    upgrade->onClick.Add([&shop] { shop.UpgradeWeapon(); });
    shop.btnUpgrade = upgrade;
    // Takes the same place as the upgrade button, so only one of the two may be active for an
    // item.
    Button* use = AddButton(unlocked, "BtnUse", "bt_select", {0.0f, 0.0f}, {230.0f, 72.0f}, "", 0.0f);
    shop.lbEquip = AddLabel(use, "Caption", "Equip", {0.0f, 2.0f}, 28.0f, kPaper);
    use->onClick.Add([&shop] { shop.EquipOutfit(); });
    shop.btnUse = use;
}

// Builds the shop hidden and returns its panel, which the caller needs to set the drawing order
// and to list it among the screens that cover the menu.
Widget* BuildShop(UIRoot& root, ShopItemUI& shop, ShopTextLabels& texts) {
    Widget* panel = AddLayer(&root, "PanelShopItem");
    shop.Panel = panel;
    Sprite* card = AddSprite(panel, "ShopCard", "panel", {0.0f, -40.0f}, {1200.0f, 560.0f});
    card->SetInteractive(true);  // the card takes the clicks that miss its buttons
    // The tween is made but switched off, so nothing plays while building. The card goes into
    // `tweeners`, from where the component can start it.
    AddPopTween(card, 0.9f, 0.25f)->enabled = false;
    shop.tweeners.push_back(card);
    Align(AddShadowLabel(panel, "ShopTitle", "SHOP ", {-560.0f, 196.0f}, 44.0f, kGold), TextAlign::Left);
    AddCloseButton(panel, "BtnCloseShop", {555.0f, 200.0f})->onClick.Add([&shop] { shop.HideShop(); });

    // Tabs.
    struct Tab {
        // One entry per tab. `ref` points at the component's field that receives the button, so
        // the loop fills three different fields.
        const char* name;
        const char* caption;
        float x;
        WidgetRef<Sprite>* ref;
        ShopItemType type;
    };
    const Tab tabs[] = {{"TabOutfits", "Outfits", -455.0f, &shop.sprButtonOutfit, ShopItemType::Outfit},
                        {"TabWeapons", "Weapons", -220.0f, &shop.sprButtonWeapons, ShopItemType::Weapon},
                        {"TabPowerUps", "Boosters", 15.0f, &shop.sprButtonPowerUps, ShopItemType::PowerUp}};
    for (const Tab& t : tabs) {
        // The width is the component's own constant, so layout and component agree on it. The tabs
        // stand 235 apart.
        Button* b = AddButton(panel, t.name, "bt_select", {t.x, 135.0f}, {ShopItemUI::kTabWidth, 72.0f}, t.caption,
                              28.0f, kInk);
        // Copied out of the table entry, since the handler outlives the local table.
        const ShopItemType type = t.type;
        b->onClick.Add([&shop, type] { shop.Show(type); });
        *t.ref = b;
    }

    // The coins-for-a-video button.
    Button* video = AddButton(panel, "BtnVideoCoins", "bt", {300.0f, 135.0f}, {270.0f, 72.0f}, "", 0.0f);
    AddSprite(video, "CoinIcon", "icon_coin", {-100.0f, 2.0f}, {46.0f, 46.0f});
    AddWord(texts, video, "Caption", ShopWord::FreeCoins, {20.0f, 2.0f}, 26.0f, kInk);
    video->onClick.Add([&shop] { shop.WatchVideoGet250Coins(); });

    // The list.
    auto* scroll = panel->AddChild<ScrollView>("ShopScroll");
    // The view spans x from -550 to 100. The detail back begins at 345 - 235 = 110, so the list
    // ends 10 short of it.
    scroll->SetLocalPosition({-225.0f, -105.0f});
    scroll->SetSize({650.0f, 390.0f});
    shop.scrollView = scroll;
    auto* grid = scroll->AddChild<Grid>("ShopGrid");
    // Puts the centre of the first cell at (-217, 107) inside the view, whose upper left corner is
    // (-325, 195). A cell of 196 by 164 then keeps 10 from the left edge and 6 from the top.
    // Change these with the size of the view or of the cell.
    grid->SetLocalPosition({-325.0f + 108.0f, 195.0f - 88.0f});
    grid->cellWidth = 210.0f;
    grid->cellHeight = 176.0f;
    grid->maxPerLine = 3;
    shop.grid = grid;
    // The template hangs on the panel, not in the grid, so it takes no place among the listed
    // cells.
    BuildShopCellTemplate(panel, shop);
    BuildShopDetail(panel, shop);
    panel->SetActive(false);
    return panel;
}

// --- coin counter ---

Widget* AdoptCoinCounter(UIRoot& root, const Screens& screens, ShopCoinUI& coin) {
    // Gives the coin counter a layer of its own, either by moving the menu's counter there or by
    // building a new one. Both ways end with the same three references set, so the rest of the
    // setup need not know which was taken.
    Widget* layer = AddLayer(&root, "CoinLayer");
    Widget* counter = screens.menu ? screens.menu->coinCounter.Get() : nullptr;
    // The parent is what gets moved, so the placement it carries comes along with the counter. A
    // counter without a parent counts as missing and a new one is built.
    Widget* anchor = counter ? counter->parent() : nullptr;
    if (counter && anchor) {
        // The menu's counter moves to a layer of its own so it also shows over the results.
        anchor->SetParent(layer);
        if (screens.driver) screens.driver->lbCoin.Reset();  // the counter counts now
        coin.lbCoin = counter->FindChild<Label>("CoinLabel");
    } else {
        // Uses the same child name, CoinLabel, as the lookup above, and pins the counter to the
        // upper right corner itself.
        anchor = AddGroup(layer, "CoinAnchor", {-150.0f, -56.0f});
        anchor->SetAnchor(Pivot::TopRight);
        counter = AddGroup(anchor, "CoinCounter");
        AddSprite(counter, "CoinBack", "bar_bg", {10.0f, 0.0f}, {220.0f, 58.0f});
        AddSprite(counter, "CoinIcon", "icon_coin", {-88.0f, 0.0f}, {64.0f, 64.0f});
        coin.lbCoin = AddLabel(counter, "CoinLabel", "0", {-44.0f, 0.0f}, 32.0f, kGold, TextAlign::Left);
    }
    // All three references name the counter and not the layer, so hiding it leaves the layer and
    // the counter's siblings alone.
    coin.coinTopRight = counter;
    coin.tweener = counter;
    coin.Panel = counter;
    return layer;
}

// --- backpack ---

void BuildBackpack(Widget* inplay, BackpackUI& backpack, ShopTextLabels& texts) {
    // Adds the backpack to the in-game panel: a button, a sliding tray and one slot per weapon in
    // storage. Which weapons a fight offers is not decided here; the ids come later through the
    // director's hook.
    Widget* group = AddGroup(inplay, "BackPackGroup", {110.0f, -230.0f});
    group->SetAnchor(Pivot::TopLeft);
    backpack.backPackGroup = group;
    Button* button = AddButton(group, "BtnBackpack", "bt_select", {0.0f, 0.0f}, {180.0f, 70.0f}, "", 0.0f);
    AddWord(texts, button, "Caption", ShopWord::Backpack, {0.0f, 2.0f}, 26.0f, kPaper);
    button->onClick.Add([&backpack] { backpack.ClickBackPack(); });

    Widget* slots = AddGroup(group, "BackpackSlots", {120.0f, 0.0f});
    TweenPosition* slide = slots->AddTween<TweenPosition>();
    // Slides the tray from x 60 to 120, the place where it was created, in the same 0.2 seconds as
    // the fade, so both end together. Both ignore the time scale and keep their pace when the game
    // is slowed or stopped.
    slide->Set({60.0f, 0.0f}, {120.0f, 0.0f}, 0.2f);
    slide->method = Tween::Method::EaseOut;
    slide->ignoreTimeScale = true;
    TweenAlpha* fade = slots->AddTween<TweenAlpha>();
    fade->Set(0.0f, 1.0f, 0.2f);
    fade->ignoreTimeScale = true;
    backpack.backpackTweener = slots;
    auto* grid = slots->AddChild<Grid>("BackpackGrid");
    grid->SetLocalPosition({70.0f, 0.0f});
    grid->cellWidth = 124.0f;
    backpack.backpackGrid = grid;
    Label* guide = AddWord(texts, slots, "Guide", ShopWord::PickWeapon, {14.0f, -64.0f}, 22.0f, kPaper);
    Align(guide, TextAlign::Left);
    guide->SetActive(false);
    backpack.lbGuide = guide;

    const Storage* storage = Storage::instance();
    // Without storage the button, tray and guide still exist, but the tray has no slots.
    if (!storage) return;
    for (const Weapon* w : storage->weapons) {
        if (!w) continue;
        Button* slot = AddButton(grid, fmt::format("BackpackSlot{}", w->id), "khung_nho", {0.0f, 0.0f},
                                 {114.0f, 86.0f}, "", 0.0f);
        AddSprite(slot, "Icon", w->sprName, {0.0f, 0.0f}, {100.0f, 50.0f});
        // Ties the slot to the weapon's id, not to its place in the list, so skipped entries above
        // cause no shift.
        backpack.AddItem(w->id, slot);
    }
}

// --- daily missions ---

Widget* BuildDailyMissions(UIRoot& root, DailyMissionUI& ui, int rows, ShopTextLabels& texts) {
    // Builds the missions card with `rows` hidden rows and appends them to `ui.items`. The row
    // height follows from the count, and the icon and button sizes follow from the row height.
    Widget* panel = AddLayer(&root, "PanelDailyMission");
    ui.Panel = panel;
    Sprite* card = AddSprite(panel, "MissionCard", "panel", {0.0f, -30.0f}, {980.0f, 560.0f});
    card->SetInteractive(true);
    AddPopTween(card, 0.85f, 0.25f)->enabled = false;
    ui.tweener = card;
    AddShadowLabel(card, "Title", "Daily Missions", {0.0f, 220.0f}, 44.0f, kGold);
    AddCloseButton(card, "BtnCloseMissions", {445.0f, 220.0f})->onClick.Add([&ui] { ui.HidePanel(); });

    auto* grid = card->AddChild<Grid>("MissionRows");
    grid->arrangement = Grid::Arrangement::Vertical;
    grid->hideInactive = false;  // rows are placed once, while still hidden
    // Three rows keep the full 124, as 400 / 3 is about 133; five rows shrink to 80 each. The
    // inner maximum keeps a count of zero from dividing by zero.
    grid->cellHeight = std::min(124.0f, 400.0f / static_cast<float>(std::max(rows, 1)));
    // Starts high enough to centre the rows around -30. Three rows of 124 begin at -30 + 124 = 94
    // and go on to -30 and -154.
    grid->SetLocalPosition({0.0f, -30.0f + 0.5f * static_cast<float>(rows - 1) * grid->cellHeight});
    const float rowHeight = grid->cellHeight - 12.0f;
    for (int i = 0; i < rows; ++i) {
        DailyMissionRow row;
        Widget* r = AddGroup(grid, fmt::format("MissionRow{}", i));
        row.row = r;
        AddSprite(r, "Back", "khung-1", {0.0f, 0.0f}, {900.0f, rowHeight});
        row.sprMission = AddSprite(r, "Icon", "mission0", {-385.0f, 0.0f}, {84.0f, 84.0f});
        Sprite* icon = row.sprMission.Get();
        // Fits the icon to the row: a row 112 high gives 100 / 128, about 0.78, and one 68 high
        // gives 56 / 128, about 0.44. It is never enlarged.
        icon->SetLocalScale(std::min(1.0f, (rowHeight - 12.0f) / 128.0f));
        Label* desc = AddLabel(r, "Desc", "", {-325.0f, 18.0f}, 26.0f, kPaper, TextAlign::Left);
        desc->SetMaxWidth(400.0f);
        desc->overflow = Label::Overflow::Shrink;
        row.missionDesc = desc;
        AddSprite(r, "CoinIcon", "icon_coin", {-308.0f, -22.0f}, {32.0f, 32.0f});
        row.missionReward = AddLabel(r, "Reward", "", {-284.0f, -22.0f}, 24.0f, kGold, TextAlign::Left);
        row.missionProgress = AddLabel(r, "Progress", "", {120.0f, 0.0f}, 26.0f, kPaper);
        Button* collect = AddButton(r, "BtnCollect", "bt", {330.0f, 0.0f}, {200.0f, std::min(72.0f, rowHeight - 16.0f)},
                                    "", 0.0f);
        AddWord(texts, collect, "Caption", ShopWord::Collect, {0.0f, 2.0f}, 26.0f, kInk);
        row.sprButton = collect;
        // The number this row will have once it is pushed below, so it must be read before that.
        // The handler keeps the index and not a pointer to the row, because the vector may move
        // its elements while it grows.
        const size_t index = ui.items.size();
        collect->onClick.Add([&ui, index] {
            if (index < ui.items.size()) ui.items[index].CollectPrize();
        });
        r->SetActive(false);
        ui.items.push_back(std::move(row));
    }
    // Runs once all rows are in, since the positions depend on the finished set.
    grid->Reposition();
    panel->SetActive(false);
    return panel;
}

// --- daily reward ---

Widget* BuildDailyReward(UIRoot& root, DailyRewardUI& ui, const std::vector<int>& rewards, ShopTextLabels& texts) {
    // Builds the reward card with one cell for each entry of `rewards`, a marker and the two claim
    // buttons. Day names and amounts stay empty here for the component to fill.
    Widget* panel = AddLayer(&root, "PanelDailyReward");
    ui.Panel = panel;
    auto* dim = panel->AddChild<FullScreen>("Dim");
    dim->SetColor(kDim);
    dim->SetInteractive(true);  // the menu below takes no clicks while the reward is offered
    Sprite* card = AddSprite(panel, "RewardCard", "panel", {0.0f, -10.0f}, {1120.0f, 520.0f});
    card->SetInteractive(true);
    Label* title = AddShadowLabel(card, "Title", "", {0.0f, 200.0f}, 44.0f, kGold);
    texts.Add(title, ShopWord::DailyReward);
    AddCloseButton(card, "BtnCloseReward", {515.0f, 200.0f})->onClick.Add([&ui] { ui.Close(); });

    ui.rewards = rewards;
    const int days = static_cast<int>(rewards.size());
    // Seven days keep the full 148, since 1040 / 7 is a little over it; ten days close up to 104.
    // An empty list is counted as one here and makes no cells.
    const float spacing = std::min(148.0f, 1040.0f / static_cast<float>(std::max(days, 1)));
    for (int i = 0; i < days; ++i) {
        // Centres the row for odd and even counts: seven days at 148 run from -444 to 444, and two
        // days stand at -74 and 74.
        const float x = (static_cast<float>(i) - static_cast<float>(days - 1) * 0.5f) * spacing;
        Widget* host = AddGroup(card, fmt::format("Day{}", i), {x, 30.0f});
        // Created without end points and switched off; these have to be set before it is started.
        // The host is registered in `DayTweener` below.
        host->AddTween<TweenPosition>()->enabled = false;
        DailyRewardCell cell;
        cell.spriteBG = AddSprite(host, "Back", "khung-1", {0.0f, 0.0f}, {spacing - 12.0f, 180.0f});
        cell.lbDay = AddLabel(host, "Day", "", {0.0f, 60.0f}, 24.0f, kPaper);
        AddSprite(host, "CoinIcon", "icon_coin", {0.0f, 4.0f}, {64.0f, 64.0f});
        cell.lbAmount = AddLabel(host, "Amount", "", {0.0f, -56.0f}, 26.0f, kPaper);
        // The cell and its host are pushed in the same pass, so one index means the same day in
        // both lists and in `rewards`.
        ui.rewardItems.push_back(cell);
        ui.DayTweener.push_back(host);
    }
    // A marker over the offered day, drawn over every cell; it rides with that day's cell as the
    // cells rise (the marker's follower is set to the day's label when a day is offered).
    Widget* marker = AddGroup(card, "TodayMarker", {0.0f, 0.0f});
    AddShadowLabel(marker, "Arrow", "\u25BC", {0.0f, 44.0f}, 30.0f, kGold);

    // The collect buttons sit centred in a row; each rises inside its own slot, so the row can
    // close up around the single button when no video is ready for the double one.
    auto* claims = card->AddChild<Grid>("ClaimButtons");
    // The buttons are 290 wide, so neighbours keep 50 between them.
    claims->cellWidth = 340.0f;
    claims->contentPivot = Pivot::Center;
    claims->SetLocalPosition({0.0f, -170.0f});
    ui.gridClaim = claims;
    Widget* collectSlot = AddGroup(claims, "CollectSlot", {0.0f, 0.0f});
    Button* collect = AddButton(collectSlot, "BtnCollectReward", "bt", {0.0f, 0.0f}, {290.0f, 84.0f}, "", 0.0f);
    AddWord(texts, collect, "Caption", ShopWord::Collect, {0.0f, 2.0f}, 32.0f, kInk);
    collect->AddTween<TweenPosition>()->enabled = false;
    collect->onClick.Add([&ui] { ui.Collect(); });
    collect->preferredFocus = true;
    Widget* twiceSlot = AddGroup(claims, "CollectX2Slot", {0.0f, 0.0f});
    Button* twice = AddButton(twiceSlot, "BtnCollectX2", "bt", {0.0f, 0.0f}, {290.0f, 84.0f}, "", 0.0f);
    AddWord(texts, twice, "Caption", ShopWord::CollectX2, {0.0f, 2.0f}, 32.0f, kInk);
    twice->AddTween<TweenPosition>()->enabled = false;
    twice->onClick.Add([&ui] { ui.CollectX2(); });
    ui.ClaimButtonTweener = {collect, twice};
    // The slot is handed over, not the button: with the slot hidden, the grid can leave it out and
    // centre the other one.
    ui.btnCollectX2 = twiceSlot;
    claims->Reposition();
    panel->SetActive(false);
    return panel;
}

// --- menu buttons ---

void AddMenuButtons(MenuUI& menu, DailyMissionController* missions, ShopTextLabels& texts) {
    // Without this menu group nothing is added, and the badge handler is not registered either.
    Widget* group = menu.outmenu.Get();
    if (!group) return;
    Widget* corner = AddGroup(group, "ShopButtons", {170.0f, 90.0f});
    corner->SetAnchor(Pivot::BottomLeft);
    Button* shop = AddButton(corner, "BtnShop", "bt_select", {0.0f, 0.0f}, {250.0f, 88.0f}, "", 0.0f);
    Label* shopCaption = AddLabel(shop, "Caption", "", {0.0f, 2.0f}, 32.0f, kPaper);
    texts.Add(shopCaption, ShopWord::Shop);
    shop->onClick.Add([&menu] { menu.OpenShop(); });
    shop->AddTween<TweenPosition>()->enabled = false;
    Button* daily = AddButton(corner, "BtnDailyMission", "bt_select", {0.0f, 100.0f}, {250.0f, 88.0f},
                              "Daily Missions", 30.0f, kPaper);
    // The caption was made by AddButton from the text above, so it is fetched by name to limit it
    // to 226 of the button's 250.
    if (auto* caption = daily->FindChild<Label>("Caption")) {
        caption->SetMaxWidth(226.0f);
        caption->overflow = Label::Overflow::Shrink;
    }
    daily->onClick.Add([&menu] { menu.ShowDailyMission(); });
    daily->AddTween<TweenPosition>()->enabled = false;
    // The badge: a prize is waiting.
    // It pops each time the check finds a prize waiting.
    Sprite* badge = AddSprite(daily, "Badge", "button_round", {112.0f, 36.0f}, {30.0f, 30.0f}, kRed);
    TweenScale* pop = badge->AddTween<TweenScale>();
    pop->Set(glm::vec2(0.2f), glm::vec2(1.0f), 0.4f);
    pop->method = Tween::Method::BounceOut;
    pop->ignoreTimeScale = true;
    // Stays off until the handler below restarts it, so a badge already showing when the menu is
    // built appears without the pop.
    pop->enabled = false;
    // The event tells only of later changes, so the present state is read once here. Without a
    // controller the badge stays hidden.
    badge->SetActive(missions && missions->badgeShown());
    if (missions) {
        // The handler keeps a reference it can test, so a call that finds no badge is ignored.
        WidgetRef<Widget> badgeRef = badge;
        missions->badge.Add([badgeRef](bool on) {
            Widget* b = badgeRef.Get();
            if (!b) return;
            b->SetActive(on);
            if (on) RestartTweens(b);
        });
    }
    // Rise with the menu's entrance: the daily button first, then the shop.
    menu.menuButtons.insert(menu.menuButtons.begin(), {daily, shop});
}

// Keeps `panel` drawn just under the in-game screen (above the menu and settings, below the
// in-game screen, pause card and publisher cards).
void PlaceBefore(UIRoot& root, Widget* panel, const char* nextName) {
    // Does nothing when the named screen is missing or is not a direct child of the root, since
    // its index would then belong to another list. Panels placed before the same screen keep the
    // order of the calls: the first takes its index and pushes it up by one, and the next slips in
    // between.
    Widget* next = root.Find(nextName);
    if (!panel || !next || next->parent() != &root) return;
    panel->SetSiblingIndex(next->siblingIndex());
}

}  // namespace

// Creates the components, builds their panels, puts these in drawing order and then connects them
// to the menu and the director. The order matters: later steps use the returned panels and the
// adopted counter. Without a root it returns the empty result and touches nothing.
ShopScreens BuildShopScreens(Scene& scene, Game& game, const Screens& screens, const ShopScreensOptions& options) {
    ShopScreens s;
    if (!screens.root) return s;
    UIRoot& root = *screens.root;
    // The components go on the screens' own object if there is one, otherwise on a new object in
    // the scene.
    GameObject* obj = screens.object ? screens.object : scene.CreateObject("ShopScreens");
    s.texts = obj->AddComponent<ShopTextLabels>();
    s.shop = obj->AddComponent<ShopItemUI>();
    s.coin = obj->AddComponent<ShopCoinUI>();
    s.backpack = obj->AddComponent<BackpackUI>();
    s.missions = obj->AddComponent<DailyMissionUI>();
    s.reward = obj->AddComponent<DailyRewardUI>();
    // May be null. The row count and the badge below both allow for that.
    DailyMissionController* missions = game.dailyMission();
    s.missions->controller = MakeRef(game.dailyMission());
    s.missions->game = MakeRef(&game);
    s.shop->game = MakeRef(&game);
    s.backpack->game = MakeRef(&game);
    // The director's rewarded videos, or else the scene's ad service.
    s.shop->ads = game.rewardedVideo();
    s.reward->ads = game.rewardedVideo();

    Widget* shopPanel = BuildShop(root, *s.shop, *s.texts);
    // Keeps the count between 1 and the controller's slot limit, so a count of 0 still gives one
    // row. Without a controller three rows are built.
    const int rows = missions ? std::clamp(missions->missionCount, 1, DailyMissionController::kMaxSlots) : 3;
    Widget* missionPanel = BuildDailyMissions(root, *s.missions, rows, *s.texts);
    Widget* coinLayer = AdoptCoinCounter(root, screens, *s.coin);
    Widget* rewardPanel = BuildDailyReward(root, *s.reward, options.dailyRewards, *s.texts);
    // While the daily missions are open a glow lights the coin counter, where their rewards go.
    if (Widget* counter = s.coin->coinTopRight.Get(); counter && counter->parent()) {
        // A sibling of the counter, not its child, so it can be put beneath it and shown or hidden
        // separately. It starts hidden, and the component added below receives both the glow and
        // the missions panel.
        Sprite* glow = AddSprite(counter->parent(), "MissionCoinGlow", "bar_fill", {10.0f, 0.0f}, {260.0f, 88.0f},
                                 Color32(255, 214, 74, 120));
        glow->SetSiblingIndex(counter->siblingIndex());  // under the counter
        glow->SetActive(false);
        FuncTest* mirror = obj->AddComponent<FuncTest>();
        mirror->daliyMission = missionPanel;
        mirror->canvasObject = glow;
    }
    DailyMisssionText* marker = obj->AddComponent<DailyMisssionText>();
    // Found by name, so the string has to match the one given in BuildDailyReward.
    marker->self = rewardPanel->FindChild<Widget>("TodayMarker");
    s.reward->todayMarker = MakeRef(marker);
    // The shop is placed first and the missions second, which draws the missions over the shop.
    PlaceBefore(root, shopPanel, "PanelIngame");
    PlaceBefore(root, missionPanel, "PanelIngame");
    // The counter shows over the results and the shop; the reward card over the menu's counter.
    PlaceBefore(root, coinLayer, "PanelPause");
    PlaceBefore(root, rewardPanel, "PanelPause");
    // The menu's demo fight is silent under every screen that covers it.
    if (MenuVisualEffectController* demo = screens.visualEffect)
        for (Widget* cover : {shopPanel, missionPanel, rewardPanel}) demo->topPanel.push_back(cover);
    // Without an in-game view or its panel no backpack widgets are made, yet the component and its
    // hook below are still set up.
    if (screens.ingame)
        if (Widget* inplay = screens.ingame->panelInplay.Get()) BuildBackpack(inplay, *s.backpack, *s.texts);

    // The menu opens the shop and the daily missions.
    if (MenuUI* menu = screens.menu) {
        // The menu's callbacks hold these references by value and test them on use, as they remain
        // in the menu after this function returns.
        const Ref<ShopItemUI> shop = MakeRef(s.shop);
        const Ref<DailyMissionUI> daily = MakeRef(s.missions);
        menu->openShop = [shop] {
            if (ShopItemUI* u = shop.Get()) u->ShowShop();
        };
        menu->openDailyMission = [daily] {
            if (DailyMissionUI* u = daily.Get()) u->ShowPanel();
        };
        AddMenuButtons(*menu, missions, *s.texts);
    }

    // The director's menu-side hooks: counter, backpack, and the daily reward with the menu.
    DirectorView::MenuSide& side = DirectorView::For(game).menuSide;
    const Ref<ShopCoinUI> coin = MakeRef(s.coin);
    // This hook and the backpack's replace whatever was set before, unlike the menu hook further
    // down, which keeps the earlier one.
    side.showCoinTopRight = [coin](bool show) {
        if (ShopCoinUI* c = coin.Get()) c->ShowCoinTopRight(show);
    };
    const Ref<BackpackUI> backpack = MakeRef(s.backpack);
    side.setBackPack = [backpack](const std::vector<int>& ids) {
        if (BackpackUI* b = backpack.Get()) b->InitBackPack(ids);
    };
    if (options.offerDailyReward) {
        const Ref<DailyRewardUI> reward = MakeRef(s.reward);
        // The present hook is copied into the new one before the assignment, so the earlier work
        // runs first and the reward check follows. The check runs whatever the value of `start`;
        // that value only goes to the earlier hook.
        side.showMenu = [previous = side.showMenu, reward](bool start) {
            if (previous) previous(start);
            if (DailyRewardUI* r = reward.Get()) r->CheckToShowDailyReward();
        };
    }
    // Comes last, when the slots have been added to the backpack.
    s.backpack->SetBackPackButtons();
    return s;
}

}  // namespace lf
