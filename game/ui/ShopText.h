#pragma once
// Captions of the shop, backpack and daily screens that the word table lacks, in both languages,
// and a component that keeps labels showing them in the language the word table uses now.

#include <string>

#include "engine/core/Component.h"
#include "engine/gui/Label.h"
#include "game/ui/LanguageLabels.h"

namespace lf {

enum class ShopWord { Shop, Buy, FreeCoins, Backpack, PickWeapon, DailyReward, Collect, CollectX2, Close, Equip };

// The text in the language the word table uses now.
std::string ShopText(ShopWord word);

// Re-sets the registered labels whenever the word table's language changes.
class ShopTextLabels : public Component {
public:
    // Registers `label` (ignored if null) and shows its caption now.
    void Add(Label* label, ShopWord word) { labels_.Add(label, word); }
    void Refresh() { labels_.Apply(); }
    void Update() override { labels_.Follow(); }

private:
    LanguageLabels<ShopWord, &ShopText> labels_;
};

}  // namespace lf
