// The director link. TODO(character): answer through Game::instance once the director lands;
// until then no director exists and every answer is "none".
#include "game/character/DirectorLink.h"

namespace lf::director_link {

bool IsPlayer(const CharacterInformation*) { return false; }
ShowDamage* DamageDisplay() { return nullptr; }
void AddMissionProgress(MissionType, float) {}

}  // namespace lf::director_link
