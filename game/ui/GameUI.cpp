// Screen base: panel visibility and the insert-screen ad of three named screens.
#include "game/ui/GameUI.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/KivAD.h"

namespace lf {

bool GameUI::AsksInsertScreenAd(const std::string& panelName) {
    return panelName == "PanelShopItem" || panelName == "PanelDailyMission" || panelName == "Panel Setting";
}

void GameUI::Show() {
    Widget* panel = Panel.Get();
    if (!panel) return;
    if (AsksInsertScreenAd(panel->name)) {
        Logf("Show insert screen ad for {}", panel->name);
        // One shared completion action; the channel decides what is shown. Interstitials keep
        // the stored interval apart, whichever screen asks.
        static const std::function<void()> kNothing = [] {};
        if (AdsManagerInfo* ads = AdsManagerInfo::Instance) ads->AddInsertScreenAdsPaced(KivAD::TimeShowAd(scene().prefs()), kNothing);
    }
    BindBack();
    panel->SetActive(true);
}

void GameUI::BindBack() {
    Widget* panel = Panel.Get();
    if (!panel || panel->onBack) return;
    const Ref<GameUI> self = MakeRef(this);
    panel->onBack = [self] {
        GameUI* s = self.Get();
        return s && s->Back();
    };
}

void GameUI::Hide() {
    if (Widget* panel = Panel.Get()) panel->SetActive(false);
}

bool GameUI::shown() const {
    const Widget* panel = Panel.Get();
    return panel && panel->activeSelf();
}

}  // namespace lf
