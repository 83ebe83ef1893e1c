#pragma once
// Base of every screen: one panel (the root widget of the screen) that it shows and hides.
// Showing the shop ("PanelShopItem"), the daily missions ("PanelDailyMission") or the settings
// ("Panel Setting") also asks the native channel for an insert-screen advertisement.
//
// Keys and controllers: every button of the panel takes the focus as the widget toolkit gives it
// (UIRoot); the back key asks the panel (its onBack, bound to Back() here) while it is up.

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
    // What the back key does while the screen is up; true when it took the press. Default: nothing,
    // so the press goes to what lies below (and from the menu itself the device's back key quits).
    virtual bool Back() { return false; }
    // Binds the panel's back to Back() (Show and Start do; a panel already bound keeps its own).
    void BindBack();

    void Start() override { BindBack(); }
    // The panel exists and is active itself.
    bool shown() const;

    // Whether showing a panel of this name asks for an insert-screen advertisement.
    static bool AsksInsertScreenAd(const std::string& panelName);
};

}  // namespace lf
