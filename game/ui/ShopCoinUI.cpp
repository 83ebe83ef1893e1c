// The animated coin counter.
#include "game/ui/ShopCoinUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/progress/PersistenData.h"

namespace lf {

void ShopCoinUI::Awake() {
    subscription_ = PersistenData::OnCoinChange.Add([this](int coin) { OnChangeCoin(coin); });
    subscribed_ = true;
}

void ShopCoinUI::OnDestroy() {
    if (subscribed_) PersistenData::OnCoinChange.Remove(subscription_);
    subscribed_ = false;
}

void ShopCoinUI::Start() {
    GameUI::Start();
    currentCoinShow = PersistenData::Coin();
    ShowCoin();
}

void ShopCoinUI::ShowCoinTopRight(bool show) {
    if (Widget* w = coinTopRight.Get()) w->SetActive(show);
}

void ShopCoinUI::OnChangeCoin(int coin) {
    currentAdd = (coin - currentCoinShow) / kCountFrames;  // truncated toward zero
}

void ShopCoinUI::Update() { Step(); }

void ShopCoinUI::Step() {
    const int coin = PersistenData::Coin();
    if (currentCoinShow == coin) return;
    // A change smaller than kCountFrames would give a step of 0 and leave a stale balance on
    // screen; a step pointing away from the balance (the balance moved back meanwhile) would never
    // arrive. Both move one coin per frame instead.
    const int gap = coin - currentCoinShow;
    if (currentAdd == 0 || (currentAdd > 0) != (gap > 0)) currentAdd = gap > 0 ? 1 : -1;
    if (currentAdd > 0) currentCoinShow = std::min(currentCoinShow + currentAdd, coin);
    else currentCoinShow = std::max(currentCoinShow + currentAdd, coin);
    ShowCoin();
}

void ShopCoinUI::ShowCoin() {
    if (Label* l = lbCoin.Get()) l->SetText(fmt::format("{}", currentCoinShow));
}

}  // namespace lf
