#pragma once
// Base of every screen: one panel (the root widget of the screen) that it shows and hides.
// Showing the shop ("PanelShopItem"), the daily missions ("PanelDailyMission") or the settings
// ("Panel Setting") also asks the native channel for an insert-screen advertisement.

#include <string>

#include "engine/core/Component.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetRef.h"

namespace lf {

class GameUI : public Component {
public:
    WidgetRef<Widget> Panel;  // the screen's root widget; its name decides the ad request

    virtual void Show();
    virtual void Hide();
    // The panel exists and is active itself.
    bool shown() const;

    // Whether showing a panel of this name asks for an insert-screen advertisement.
    static bool AsksInsertScreenAd(const std::string& panelName);
};

}  // namespace lf
