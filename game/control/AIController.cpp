// The computer opponent's brain.
#include "game/control/AIController.h"

namespace lf {

float AIController::playingRange() const { return punchRange; }
void AIController::RegisterEnemies(const std::vector<CharacterInformation*>&) {}
void AIController::ResetTarget() {}
void AIController::OnStickmanTakeDamage(CharacterInformation*, float) {}
CharacterInformation* AIController::GetNearestTargetEnemy() { return nullptr; }
CharacterInformation* AIController::GetMostDamageEnemy() { return nullptr; }
Weapon* AIController::GetTargetWeapon() { return nullptr; }
void AIController::ToTargetWeapon() {}
void AIController::KeepRangeWithStickman() {}
void AIController::CheckWallToJump() {}
void AIController::AttackTargetStickman() {}
void AIController::AIJump() {}
void AIController::Awake() {}
void AIController::Start() {}
void AIController::Update() {}
void AIController::OnDestroy() {}

}  // namespace lf
