// Running gait. TODO(character): bodies once physics lands.
#include "game/character/CharacterStep.h"

namespace lf {
void CharacterStep::PlayRunAnimation() { running = true; }
void CharacterStep::StopRunAnimation() { running = false; }
void CharacterStep::Update() {}
void CharacterStep::SetKneeSprings(float, float) {}
}  // namespace lf
