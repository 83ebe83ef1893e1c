#pragma once
// The daily missions screen: one row per mission of the day with its description, coin reward and
// progress, and a collect button that pays a finished mission's prize once.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "game/ui/GameUI.h"

namespace lf {

class Game;

class DailyMissionController;
class Mission;

class DailyMissionRow {
public:
    WidgetRef<Widget> row;  // the whole row (hidden when there is no mission for its slot)
    WidgetRef<Label> missionDesc, missionReward, missionProgress;
    WidgetRef<Sprite> sprMission;
    WidgetRef<Widget> sprButton;  // collect button; its click area is switched on and off
    int misionOrder = 0;
    Ref<DailyMissionController> controller;

    void SetItem(const Mission& mission, DailyMissionController* controller);
    void CollectPrize();

    // "[FF0000FF]2[-][ffffff]/5[-]": progress in red, slash and target in white, both rounded to
    // the nearest whole number with halves to even.
    static std::string ProgressText(float current, float amount);
    bool clickable() const;

private:
    void SetClickable(bool on);
    void ShowCollected();
};

class DailyMissionUI : public GameUI {
public:
    Ref<Game> game;  // the director: closing the missions brings its menu back
    Ref<DailyMissionController> controller;
    std::vector<DailyMissionRow> items;  // one per mission slot
    WidgetRef<Widget> tweener;           // host of the panel's scale animation

    void ShowPanel();
    void HidePanel();
    // Back closes the daily missions (as their close button does).
    bool Back() override;
};

}  // namespace lf
