// The in-game display and the results.
#include "game/ui/IngameUI.h"

namespace lf {

void IngameUI::Show() { shown_ = true; }
void IngameUI::Hide() { shown_ = false; }
void IngameUI::ShowPlayingInfo(int) {}
void IngameUI::ShowProgress(float, float) {}
void IngameUI::ShowPreGame() { panel_ = Panel::PreGame; }
void IngameUI::ShowInplay() { panel_ = Panel::InPlay; }
void IngameUI::ShowPostGame(int, bool) { panel_ = Panel::PostGame; }
void IngameUI::ShowTime(const std::string& text, float duration) {
    lbTime = text;
    lbTimeDuration = duration;
    ++lbTimeRestarts;
}
void IngameUI::ShowPowerUpCount() {}
void IngameUI::StartPlayGame() {}
void IngameUI::GetMoreCoinEndgame() {}
void IngameUI::Replay() {}
void IngameUI::ToMenu() {}
void IngameUI::RateNow() {}
void IngameUI::ShareGame() {}
void IngameUI::ShowSelectWeapon() {}
bool IngameUI::LoadOwnedWeaponList() { return false; }
void IngameUI::ClearList() {}
void IngameUI::UseWeapon(int) {}
void IngameUI::ShowGameStats(CharacterInformation*, int, bool) {}

}  // namespace lf
