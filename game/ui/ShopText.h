#pragma once
// Captions of the shop, backpack and daily screens that the word table lacks, in both languages,
// and a component that keeps labels showing them in the language the word table uses now.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/Label.h"

namespace lf {

enum class ShopWord { Shop, Buy, FreeCoins, Backpack, PickWeapon, DailyReward, Collect, CollectX2, Close };

// The text in the language the word table uses now.
std::string ShopText(ShopWord word);

// Re-sets the registered labels whenever the word table's language changes.
class ShopTextLabels : public Component {
public:
    void Add(Label* label, ShopWord word);
    void Refresh();
    void Update() override;

private:
    struct Entry {
        WidgetRef<Label> label;
        ShopWord word;
    };
    std::vector<Entry> entries_;
    int shownCn_ = -1;
};

}  // namespace lf
