#pragma once
// The player's controls: turns the steering joystick, the jump, attack and power-up buttons into
// actions of the player's stickman, and aims automatically at the nearest living opponent. The
// controller's object is the on-screen control layer: the director switches it on at the start
// of a level and off during the end sequence; while it is off nothing here runs.
//
// Each physics step: the ammunition display, then (alive and canControl) aim, steering with a
// 10 % dead zone (the screen's right is the arena's -z), and the held attack.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace lf {

class AimHelper;
class CharacterFighting;
class CharacterInformation;
class CharacterMovement;
class CharacterRotation;
class CharacterStep;
class UIGamePad;

class Controller : public Component {
public:
    Ref<CharacterMovement> movement;
    Ref<CharacterInformation> info;
    Ref<CharacterStep> step;
    Ref<CharacterRotation> rotation;
    Ref<AimHelper> aimHelper;
    Ref<CharacterFighting> fighting;
    bool holdAttack = false;
    Ref<UIGamePad> moveJoystick;
    RoutineHandle worldFreezeCoro;
    bool canControl = false;
    // The power-up keys and buttons draw on the saved stock (the single player's); off, they do
    // nothing (a seat in a fight of several players).
    bool usesPowerUps = true;
    // The attack button's two faces and the ammunition label, as shown state (the screens draw
    // them): which face is up and the label's text; ammoLabelVisible mirrors the label's own
    // visibility, which the screens set.
    bool punchIconShown = true;
    bool shootIconShown = false;
    bool ammoLabelVisible = true;
    std::string lbAmountAmmo;

    // The walking direction given to Move this physics step (0: none), for statistics and tests.
    float lastSteer = 0.0f;

    static constexpr float kDeadZone = 0.1f;        // |joystick x| at or below this does not steer
    static constexpr float kImmortalSeconds = 5.0f;  // immortality power-up and revive
    static constexpr float kFreezeSeconds = 3.0f;    // the freeze power-up

    // Called by the director. The stickman's own director (CharacterInformation::director) says
    // who else is in the fight and takes the mission progress of its play.
    void SetControl(CharacterInformation* target);
    void ShowController();
    void HideController(bool selfHide);
    void Revive();

    // Bound to on-screen buttons.
    void Jump();
    void Attack();
    void SimpleCallAttack();
    void OnHoldButtonAttack() { holdAttack = true; }
    void OnReleaseButtonAttack() { holdAttack = false; }
    void UseHealthPowerUp();
    void UseImmoPowerUp();
    void UseFreezePowerUp();
    void UsePowerUp(int id);

    void ShowAttackIcon(bool hasWeapon);
    void ShowAmmo();
    void AimAtNearestTarget();

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool CanAct() const;
    // A trigger pull of the armed stickman: the mission Shoot counts it when its play earns progress.
    void CountShot();
    // Tells the director (and through it the display of the counts) of a used power-up.
    void ReportPowerUp(int kind);
    void StartWorldFreeze();
    Routine coroWorldFreeze(float duration, Ref<CharacterInformation> caster);
    uint64_t weaponChangeSubscription_ = 0;
    Ref<CharacterFighting> subscribedFighting_;
};

}  // namespace lf
