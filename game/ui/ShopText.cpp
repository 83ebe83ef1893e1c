// Shop captions in both languages.
#include "game/ui/ShopText.h"

#include "game/progress/LangMgr.h"

namespace lf {

// Picks a caption by the word table's current language on each call, so a label has to ask again
// after the language changes.
std::string ShopText(ShopWord word) {
    const bool cn = LangMgr::Instance().isCn;
    switch (word) {
        case ShopWord::Shop: return cn ? "商店" : "SHOP";
        case ShopWord::Buy: return cn ? "购买" : "Buy";
        // The 250 is typed into both captions and has to follow ShopItemUI::kVideoCoins.
        case ShopWord::FreeCoins: return cn ? "看视频 +250" : "Video +250";
        case ShopWord::Backpack: return cn ? "背包" : "Backpack";
        case ShopWord::PickWeapon: return cn ? "选一把武器" : "Pick a weapon";
        case ShopWord::DailyReward: return cn ? "每日奖励" : "Daily Reward";
        case ShopWord::Collect: return cn ? "领取" : "Collect";
        case ShopWord::CollectX2: return cn ? "看视频 x2" : "Video x2";
        case ShopWord::Close: return "X";
        case ShopWord::Equip: return cn ? "穿上" : "Equip";
    }
    // Reached only for a value outside the enum.
    return {};
}

}  // namespace lf
