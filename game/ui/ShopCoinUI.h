#pragma once
// The coin counter in a corner of the menu and the results screen. A change of the balance counts
// on screen towards the new value over about kCountFrames frames and stops exactly on it.

#include <cstdint>

#include "engine/gui/Label.h"
#include "engine/prefs/KeyWatch.h"
#include "game/ui/GameUI.h"

namespace lf {

class ShopCoinUI : public GameUI {
public:
    static constexpr int kCountFrames = 15;

    WidgetRef<Label> lbCoin;
    WidgetRef<Widget> coinTopRight;  // the counter's widget
    WidgetRef<Widget> tweener;       // host of the counter's slide-in
    int currentCoinShow = 0;         // the value on screen
    int currentAdd = 0;              // step per frame

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowCoinTopRight(bool show);
    void OnChangeCoin(int coin);
    void ShowCoin();
    // One frame of the count (what Update does).
    void Step();

private:
    KeyWatch coinWatch_;
};

}  // namespace lf
