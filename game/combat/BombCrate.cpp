// BombCrate: blown once, by a hit, a blast or its own countdown.
#include "game/combat/BombCrate.h"

namespace lf {

Event<BombCrate*, CharacterInformation*>& BombCrate::OnAnyBlown() {
    static Event<BombCrate*, CharacterInformation*> event;
    return event;
}
void BombCrate::Blow(CharacterInformation*) {}
void BombCrate::Start() {}
void BombCrate::Update() {}

}  // namespace lf
