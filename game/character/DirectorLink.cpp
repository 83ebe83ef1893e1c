// The director link, through Game::instance (absent in tests, scenarios and the bare menu).
#include "game/character/DirectorLink.h"

#include "game/character/CharacterInformation.h"
#include "game/character/ShowDamage.h"
#include "game/control/Controller.h"
#include "game/flow/Game.h"
#include "game/progress/DailyMissionController.h"

namespace lf::director_link {

// Each function looks up Game::instance anew and stores nothing, so a missing game or component
// yields false, null or no effect instead of a failure.
bool IsPlayer(const CharacterInformation* info) {
    const Game* game = Game::instance;
    if (!game || !info) return false;
    const Controller* controls = game->playerController.Get();
    // Compares identity: only the very stickman the player's controller currently refers to
    // counts, and a controller without one matches nobody.
    return controls && controls->info.Get() == info;
}

ShowDamage* DamageDisplay() {
    const Game* game = Game::instance;
    return game ? game->damageDisplay.Get() : nullptr;
}

void AddMissionProgress(MissionType type, float amount) {
    const Game* game = Game::instance;
    if (DailyMissionController* missions = game ? game->dailyMission.Get() : nullptr)
        missions->AddMissionProgress(type, amount);
}

}  // namespace lf::director_link
