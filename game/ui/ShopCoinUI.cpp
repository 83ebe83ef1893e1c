// The animated coin counter.
#include "game/ui/ShopCoinUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/progress/PersistenData.h"

namespace lf {

void ShopCoinUI::Awake() {
    const PersistenData saved = PersistenData::Of(*this);
    coinWatch_.Watch(saved.store(), PersistenData::kCoinKey, [this, saved] { OnChangeCoin(saved.Coin()); });
}

void ShopCoinUI::OnDestroy() { coinWatch_.Stop(); }

void ShopCoinUI::Start() {
    GameUI::Start();
    currentCoinShow = PersistenData::Of(*this).Coin();
    ShowCoin();
}

void ShopCoinUI::ShowCoinTopRight(bool show) {
    if (Widget* w = coinTopRight.Get()) w->SetActive(show);
}

void ShopCoinUI::OnChangeCoin(int coin) {
    // Wide: the gap between two balances can pass the int range; a step never does.
    currentAdd = static_cast<int>((static_cast<long long>(coin) - currentCoinShow) / kCountFrames);  // toward zero
}

void ShopCoinUI::Update() { Step(); }

void ShopCoinUI::Step() {
    const int coin = PersistenData::Of(*this).Coin();
    if (currentCoinShow == coin) return;
    // A change smaller than kCountFrames would give a step of 0 and leave a stale balance on
    // screen; a step pointing away from the balance (the balance moved back meanwhile) would never
    // arrive. Both move one coin per frame instead.
    // The step is taken in wide arithmetic and never passes the balance, so it cannot overflow.
    const long long gap = static_cast<long long>(coin) - currentCoinShow;
    if (currentAdd == 0 || (currentAdd > 0) != (gap > 0)) currentAdd = gap > 0 ? 1 : -1;
    const long long step = currentAdd > 0 ? std::min<long long>(currentAdd, gap) : std::max<long long>(currentAdd, gap);
    currentCoinShow = static_cast<int>(currentCoinShow + step);
    ShowCoin();
}

void ShopCoinUI::ShowCoin() {
    if (Label* l = lbCoin.Get()) l->SetText(fmt::format("{}", currentCoinShow));
}

}  // namespace lf
