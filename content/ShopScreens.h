#pragma once
// The shop, the coin counter, the in-level backpack, the daily missions and the daily reward in the
// 1280 x 720 reference layout. BuildShopScreens adds their components to the screens' object,
// makes their widget trees in the screens' canvas and binds them: the menu gets its shop and daily
// mission buttons, the director's menu-side hooks drive the coin counter and the backpack, and
// the daily reward is offered each time the menu is shown on a new calendar day.
//
// Call it right after BuildScreens (same scene, same director), before the scene's first frame.

#include <vector>

namespace lf {

class BackpackUI;
class DailyMissionUI;
class DailyRewardUI;
class Game;
class Scene;
class ShopCoinUI;
class ShopItemUI;
class ShopTextLabels;
struct Screens;

struct ShopScreensOptions {
    // Coins of each day of the daily reward cycle (one day cell each).
    std::vector<int> dailyRewards{100, 150, 200, 300, 400, 600, 1000};
    // Offer the daily reward whenever the menu is shown on a new calendar day (off: only through
    // DailyRewardUI::CheckToShowDailyReward; for runs that click through the menu unattended).
    bool offerDailyReward = true;
};

struct ShopScreens {
    ShopItemUI* shop = nullptr;
    ShopCoinUI* coin = nullptr;
    BackpackUI* backpack = nullptr;
    DailyMissionUI* missions = nullptr;
    DailyRewardUI* reward = nullptr;
    ShopTextLabels* texts = nullptr;
};

ShopScreens BuildShopScreens(Scene& scene, Game& game, const Screens& screens, const ShopScreensOptions& options = {});

}  // namespace lf
