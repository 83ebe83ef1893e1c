// The player's controls.
#include "game/control/Controller.h"

namespace lf {

void Controller::SetControl(CharacterInformation*, Game*) {}
void Controller::ShowController() {}
void Controller::HideController(bool) {}
void Controller::Revive() {}
void Controller::Jump() {}
void Controller::Attack() {}
void Controller::SimpleCallAttack() {}
void Controller::UseHealthPowerUp() {}
void Controller::UseImmoPowerUp() {}
void Controller::UseFreezePowerUp() {}
void Controller::UsePowerUp(int) {}
void Controller::ShowAttackIcon(bool hasWeapon) {
    punchIconShown = !hasWeapon;
    shootIconShown = hasWeapon;
}
void Controller::ShowAmmo() {}
void Controller::AimAtNearestTarget() {}
void Controller::FixedUpdate() {}
void Controller::OnDestroy() {}

}  // namespace lf
