// The daily missions screen.
#include "game/ui/DailyMissionUI.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Math.h"
#include "engine/gui/Button.h"
#include "engine/gui/Tween.h"
#include "game/flow/Game.h"
#include "game/progress/DailyMissionController.h"
#include "game/progress/LangMgr.h"
#include "game/progress/Mission.h"

namespace lf {

// Fills the daily mission rows from the controller's list for today and pays a mission when its
// row is collected. ShowPanel finds the controller, sets up a row per mission, hides the surplus
// rows and restarts the panel's scale animation. SetItem puts a row into one of three states: in
// progress, ready to collect or collected. CollectPrize later uses the controller and index stored
// in the row, so a row has to be set up before it can pay.
std::string DailyMissionRow::ProgressText(float current, float amount) {
    return fmt::format("[FF0000FF]{}[-][ffffff]/{}[-]", RoundHalfEven(current), RoundHalfEven(amount));
}

// A plain widget needs only its interactive flag; a Button must be enabled as well, matching the
// two switches that SetClickable sets together.
bool DailyMissionRow::clickable() const {
    const Widget* b = sprButton.Get();
    if (!b || !b->interactive()) return false;
    const auto* button = dynamic_cast<const Button*>(b);
    return !button || button->isEnabled();
}

void DailyMissionRow::SetClickable(bool on) {
    Widget* b = sprButton.Get();
    if (!b) return;
    b->SetInteractive(on);
    if (auto* button = dynamic_cast<Button*>(b)) button->SetEnabled(on);
}

void DailyMissionRow::ShowCollected() {
    SetClickable(false);
    if (Label* l = missionProgress.Get()) {
        l->SetText(LangMgr::Instance().getWord("Collected"));
        l->SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
    }
}

void DailyMissionRow::SetItem(const Mission& mission, DailyMissionController* owner) {
    // ShowPanel replaces this with the position in today's list right after the call, and that is
    // the number CollectPrize passes on.
    misionOrder = mission.missionOrder;
    controller = MakeRef(owner);
    if (Widget* r = row.Get()) r->SetActive(true);
    if (Label* l = missionDesc.Get()) l->SetText(mission.Description());
    if (Label* l = missionReward.Get()) l->SetText(fmt::format("{}", mission.Reward()));
    const float current = mission.CurrentProgress();
    const float amount = mission.Amount();
    // Progress is tested before the collected flag, so a mission short of its target shows its
    // numbers whatever the flag says. Reaching the target exactly counts as finished: 5 of 5 goes
    // on to the collected test.
    if (current < amount) {
        SetClickable(false);
        if (Label* l = missionProgress.Get()) l->SetText(ProgressText(current, amount));
    } else if (mission.Collected()) {
        ShowCollected();
    } else {
        SetClickable(true);
        if (Label* l = missionProgress.Get()) {
            l->SetText(LangMgr::Instance().getWord("Collect Reward"));
            l->SetColor(Rgba8(255, 234, 0, 255));
        }
    }
    if (Sprite* s = sprMission.Get()) {
        s->SetSpriteName(fmt::format("mission{}", mission.IntType()));
        s->MakePixelPerfect();
    }
}

void DailyMissionRow::CollectPrize() {
    DailyMissionController* c = controller.Get();
    // The row changes to collected only when the controller reports success; after a refusal it
    // stays as it was.
    if (c && c->CollectPrize(misionOrder)) ShowCollected();
}

void DailyMissionUI::ShowPanel() {
    GameUI::Show();
    DailyMissionController* c = controller.Get();
    // A controller set on the screen wins over the director's; with neither, the mission count is
    // 0 and the rows are hidden.
    if (Game* g = game.Get(); !c && g) c = g->dailyMission();
    const size_t missions = c ? c->todayMissions.size() : 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i < missions) {
            // The row's slot is the mission's index in today's list.
            items[i].SetItem(c->todayMissions[i], c);
            items[i].misionOrder = static_cast<int>(i);
        } else if (Widget* r = items[i].row.Get()) {
            r->SetActive(false);  // a slot without a mission today
        }
    }
    if (Widget* host = tweener.Get())
        if (TweenScale* t = host->GetTween<TweenScale>()) {
            // Rewound first so that reopening the panel plays the animation from its start.
            t->ResetToBeginning();
            t->PlayForward();
        }
}

bool DailyMissionUI::Back() {
    if (!shown()) return false;
    HidePanel();
    return true;
}

void DailyMissionUI::HidePanel() {
    GameUI::Hide();
    if (Game* g = game.Get()) g->LoadMenu(false);
}

}  // namespace lf
