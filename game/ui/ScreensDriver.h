#pragma once
// Per-frame upkeep of the screens that belongs to no single screen: texts of the desktop's own
// cards follow the chosen language, the settings switches show on/off in colour, and the coin
// counter shows the balance (refreshed from the coin-change notification).

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/WidgetRef.h"
#include "game/ui/ScreenText.h"

namespace lf {

class ScreensDriver : public Component {
public:
    struct Switch {
        WidgetRef<Widget> knob;   // at +x when on
        WidgetRef<Sprite> track;
        WidgetRef<Label> state;   // "ON" / "OFF" (translated by the label rule)
    };
    std::vector<std::pair<WidgetRef<Label>, ScreenWord>> texts;
    std::vector<Switch> switches;
    WidgetRef<Label> lbCoin;
    Color onColor{0.36f, 0.78f, 0.47f, 1.0f};
    Color offColor{0.35f, 0.38f, 0.45f, 1.0f};

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Sets every bound text for the language in use now.
    void ApplyTexts();

private:
    int shownLanguage_ = -1;  // 1 Chinese, 0 English, -1 not yet
    int coins_ = 0;
    bool coinsDirty_ = true;
    uint64_t coinSubscription_ = 0;
    bool subscribed_ = false;
};

}  // namespace lf
