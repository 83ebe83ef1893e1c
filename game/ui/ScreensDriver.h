#pragma once
// Per-frame upkeep of the screens that belongs to no single screen: texts of the desktop's own
// cards follow the chosen language, the settings switches show on/off in colour, and the coin
// counter shows the balance (refreshed from the coin-change notification).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/WidgetRef.h"
#include "engine/prefs/KeyWatch.h"
#include "game/ui/LanguageLabels.h"
#include "game/ui/ScreenText.h"

namespace lf {

class ScreensDriver : public Component {
public:
    struct Switch {
        WidgetRef<Widget> knob;   // at +x when on
        WidgetRef<Sprite> track;
        WidgetRef<Label> state;   // "ON" / "OFF" (translated by the label rule)
    };
    LanguageLabels<ScreenWord, &ScreenText> texts;
    LanguageLabels<std::string, &TableWord> words;  // labels showing a word of the word table
    std::vector<Switch> switches;
    WidgetRef<Label> lbCoin;
    Color onColor{0.36f, 0.78f, 0.47f, 1.0f};
    Color offColor{0.35f, 0.38f, 0.45f, 1.0f};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int coins_ = 0;
    bool coinsDirty_ = true;
    KeyWatch coinWatch_;
};

}  // namespace lf
