// The player's controls.
#include "game/control/Controller.h"

#include <array>
#include <cmath>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterParticles.h"
#include "game/character/CharacterRenderer.h"
#include "game/character/CharacterRotation.h"
#include "game/character/CharacterStep.h"
#include "game/character/DirectorLink.h"
#include "game/combat/CharacterFighting.h"
#include "game/control/Fighter.h"
#include "game/control/UIGamePad.h"
#include "game/progress/PersistenData.h"


namespace lf {
namespace {
// Drives one fighter from the player's input. SetControl looks up the fighter's parts and
// subscribes to its weapon changes; it has to come first, since CanAct refuses while info is
// empty. Button calls such as Jump and Attack then act at once, while the joystick and holdAttack
// wait for the next FixedUpdate. Power-ups lower the saved stock, apply their effect and report to
// the fighter's director, and the freeze lives on as a coroutine that thaws its targets later.
constexpr float kAirJumpAfter = 0.2f;    // s off the ground before a jump counts as an air jump
constexpr float kAheadDistance = 10.0f;  // aim this far ahead when nobody is left
// Start value of the search in AimAtNearestTarget, so a fighter 1000 units away or farther is not
// picked.
constexpr float kNoTarget = 1000.0f;
}  // namespace

bool Controller::CanAct() const {
    const CharacterInformation* me = info.Get();
    return me && me->isAlive && canControl;
}

void Controller::SetControl(CharacterInformation* target) {
    // The id belongs to the fighter it was taken from. subscribedFighting_ remembers that one,
    // because the public field fighting can be reassigned. Without the removal the previous
    // fighter's weapon changes would still flip the icons.
    if (CharacterFighting* old = subscribedFighting_.Get()) old->OnWeaponChange.Remove(weaponChangeSubscription_);
    subscribedFighting_.Reset();
    info = MakeRef(target);
    // Null clears only info and the subscription. The other Refs keep the previous fighter, and
    // the empty info makes CanAct refuse.
    if (!target) return;
    GameObject& root = *target->gameObject();
    aimHelper = fighter::AimOf(root);
    fighting = fighter::FightingOf(root);
    if (CharacterFighting* f = fighting.Get()) {
        weaponChangeSubscription_ = f->OnWeaponChange.Add([this](bool hasWeapon) { ShowAttackIcon(hasWeapon); });
        subscribedFighting_ = fighting;
    }
    step = MakeRef(root.GetComponentInChildren<CharacterStep>(true));
    movement = MakeRef(root.GetComponentInChildren<CharacterMovement>(true));
    rotation = MakeRef(root.GetComponentInChildren<CharacterRotation>(true));
    ShowAttackIcon(false);
}

void Controller::OnDestroy() {
    // The handler captures this, so it must not stay on a fighter that outlives the controller.
    if (CharacterFighting* f = subscribedFighting_.Get()) f->OnWeaponChange.Remove(weaponChangeSubscription_);
    subscribedFighting_.Reset();
}

void Controller::ShowAttackIcon(bool hasWeapon) {
    punchIconShown = !hasWeapon;
    shootIconShown = hasWeapon;
}

void Controller::ShowController() {
    // A stick position left from before would otherwise steer as soon as control returns.
    if (UIGamePad* pad = moveJoystick.Get()) pad->ResetJoyStick();
    canControl = true;
    gameObject()->SetActive(true);
}

void Controller::HideController(bool selfHide) {
    if (selfHide) gameObject()->SetActive(false);
    canControl = false;
    // Left set, it would start attacking again in the first FixedUpdate after control returns,
    // with no new press.
    holdAttack = false;
}

// Does what ShowController does, after bringing the fighter back with 5 s of immortality. Without
// a fighter only the controls return.
void Controller::Revive() {
    if (CharacterInformation* me = info.Get()) {
        if (CharacterHealth* h = me->health()) h->Respawn(-1.0f);
        me->Immortal(kImmortalSeconds);
    }
    if (UIGamePad* pad = moveJoystick.Get()) pad->ResetJoyStick();
    canControl = true;
    gameObject()->SetActive(true);
}

void Controller::ShowAmmo() {
    if (!ammoLabelVisible || !info) return;
    CharacterFighting* f = fighter::Get(fighting);
    // An unarmed fighter gets the infinity sign, which also hides the -1 that CurrentAmmo returns
    // without a weapon.
    lbAmountAmmo = fighter::HasWeapon(f) ? fmt::format("{}", fighter::CurrentAmmo(f)) : std::string("\u221E");
}

// Moves the aim target to the hip of the closest other living fighter, measured hip to hip.
// Without a director nothing moves.
void Controller::AimAtNearestTarget() {
    CharacterInformation* me = info.Get();
    const DirectorLink* director = me ? me->director : nullptr;
    if (!director) return;
    AimHelper* aim = fighter::Get(aimHelper);
    const glm::vec3 own = me->HipPosition();
    CharacterInformation* nearest = nullptr;
    float best = kNoTarget;
    for (const Ref<CharacterInformation>& p : director->Fighters()) {
        CharacterInformation* other = p.Get();
        if (!other || other == me || !other->isAlive) continue;
        const float d = glm::distance(other->HipPosition(), own);
        if (d < best) {
            best = d;
            nearest = other;
        }
    }
    if (nearest) {
        fighter::MoveAimTarget(aim, nearest->HipPosition());
        return;
    }
    // Right is -z: with the aim point at z = 3 the target goes to z = -7 when looking right and to
    // z = 13 when looking left. A missing rotation counts as left.
    const bool right = rotation && rotation->lookingRight;
    // TargetAim, which places the aim point there.
    fighter::MoveAimTarget(aim, fighter::AimPosition(aim) + glm::vec3(0.0f, 0.0f, right ? -kAheadDistance : kAheadDistance));
}

void Controller::FixedUpdate() {
    ShowAmmo();
    // Cleared before the check below, so a fighter that cannot act reads as standing still.
    lastSteer = 0.0f;
    if (!CanAct()) return;
    // Aiming precedes the held attack at the end of the step, so that attack goes at the target's
    // current position.
    AimAtNearestTarget();
    const float x = moveJoystick ? moveJoystick->Value().x : 0.0f;
    // The dead zone includes its edge: x = 0.1 stands still, while x = 0.5 calls Move(-0.5). The
    // value is not rescaled past the edge.
    if (std::fabs(x) <= kDeadZone) {
        if (CharacterStep* s = step.Get()) s->StopRunAnimation();
    } else {
        if (CharacterStep* s = step.Get()) s->PlayRunAnimation();
        if (CharacterMovement* m = movement.Get()) m->Move(-x);
        lastSteer = -x;
    }
    if (holdAttack) SimpleCallAttack();
}

void Controller::SimpleCallAttack() {
    if (!CanAct()) return;
    CharacterFighting* f = fighter::Get(fighting);
    // Read once, before the attack can change the weapon, so that the count and the kind of attack
    // agree.
    const bool armed = fighter::HasWeapon(f);
    if (armed) CountShot();
    const bool happened = armed ? fighter::DoShoot(f) : fighter::DoPunch(f);
    if (!happened) return;
    AimHelper* aim = fighter::Get(aimHelper);
    // Points from the target back to the aim point, against the direction of the attack.
    fighter::Shake(SafeNormalize(fighter::AimPosition(aim) - fighter::AimTargetPosition(aim)));
}

void Controller::CountShot() {
    CharacterInformation* me = info.Get();
    if (DirectorLink* d = me ? me->director : nullptr) d->AddMissionProgress(*me, MissionType::Shoot, 1.0f);
}

void Controller::Attack() {
    if (!CanAct()) return;
    CharacterFighting* f = fighter::Get(fighting);
    if (fighter::HasWeapon(f)) CountShot();
    fighter::Attack(f);
}

void Controller::Jump() {
    if (!CanAct()) return;
    CharacterInformation& me = *info.Get();
    // Ground touched more recently than the wall cancels the wall: 0.1 s since ground and 0.5 s
    // since wall leaves no wall to jump from.
    if (me.sinceGrounded < me.sinceWall) me.wallNormal = glm::vec3(0.0f);
    // Stepping off a ledge leaves 0.2 s in which a press is still a ground jump. A remaining
    // wallNormal also keeps the jump from counting as an air jump.
    const bool airborne = !me.isGrounded && me.sinceGrounded >= kAirJumpAfter && me.wallNormal == glm::vec3(0.0f);
    if (airborne) {
        // jumpTick holds the air jumps left. A ground or wall jump sets it to 1, so one air jump
        // may follow and the next is refused.
        if (me.jumpTick < 1) return;
        me.jumpTick -= 1;
    } else {
        me.jumpTick = 1;
    }
    // 1 s is past kAirJumpAfter, so a second press just after takeoff cannot pass for another jump
    // from the ground.
    me.sinceGrounded = 1.0f;
    me.sinceWall = 1.0f;
    me.sinceJumped = 0.0f;
    if (CharacterMovement* m = movement.Get()) m->Jump(false, false);
}

// kind is 0 for healing, 1 for immortality and 2 for the freeze, the same numbers UsePowerUp takes
// as id.
void Controller::ReportPowerUp(int kind) {
    if (CharacterInformation* me = info.Get())
        if (DirectorLink* director = me->director) director->PowerUpUsed(*me, kind);
}

void Controller::UseHealthPowerUp() {
    // All conditions are tested before the stock is touched, so a refused press costs nothing. The
    // other two power-up buttons follow the same pattern.
    if (!CanAct() || !usesPowerUps || PersistenData::Of(*this).HealPowerUps() <= 0) return;
    PersistenData::Of(*this).SetHealPowerUps(std::max(PersistenData::Of(*this).HealPowerUps() - 1, 0));
    info->Heal();
    ReportPowerUp(0);
}

void Controller::UseImmoPowerUp() {
    if (!CanAct() || !usesPowerUps || PersistenData::Of(*this).ImmoPowerUps() <= 0) return;
    PersistenData::Of(*this).SetImmoPowerUps(std::max(PersistenData::Of(*this).ImmoPowerUps() - 1, 0));
    info->Immortal(kImmortalSeconds);
    ReportPowerUp(1);
}

void Controller::UseFreezePowerUp() {
    if (!CanAct() || !usesPowerUps || PersistenData::Of(*this).FreezePowerUps() <= 0) return;
    PersistenData::Of(*this).SetFreezePowerUps(std::max(PersistenData::Of(*this).FreezePowerUps() - 1, 0));
    StartWorldFreeze();
    ReportPowerUp(2);
}

void Controller::UsePowerUp(int id) {
    CharacterInformation* me = info.Get();
    switch (id) {
        case 0:
            if (me) me->Heal();
            // The floor of 0 matters here, as this path does not test the stock first: 1 becomes 0
            // and 0 stays 0.
            PersistenData::Of(*this).SetHealPowerUps(std::max(PersistenData::Of(*this).HealPowerUps() - 1, 0));
            break;
        case 1:
            if (me) me->Immortal(kImmortalSeconds);
            PersistenData::Of(*this).SetImmoPowerUps(std::max(PersistenData::Of(*this).ImmoPowerUps() - 1, 0));
            break;
        case 2:
            StartWorldFreeze();
            PersistenData::Of(*this).SetFreezePowerUps(std::max(PersistenData::Of(*this).FreezePowerUps() - 1, 0));
            break;
        default: break;
    }
    ReportPowerUp(id);
}

void Controller::StartWorldFreeze() {
    // Stopping the earlier routine also drops its pending thaw. A second cast 2 s into the first
    // therefore thaws at 5 s, not at 3 s.
    worldFreezeCoro.Stop();
    worldFreezeCoro = StartCoroutine(coroWorldFreeze(kFreezeSeconds, info));
}

// Freezes the director's other fighters, waits, then thaws just those. caster is passed by value
// so that the coroutine keeps its own copy across the wait.
Routine Controller::coroWorldFreeze(float duration, Ref<CharacterInformation> caster) {
    const CharacterInformation* me = caster.Get();
    const DirectorLink* director = me ? me->director : nullptr;
    if (!director) co_return;
    // Holds Refs, not pointers, because a fighter may be gone by the time the wait ends.
    std::array<Ref<CharacterInformation>, DirectorLink::kMaxFighters> frozen{};  // the ones this cast froze
    size_t count = 0;
    for (const Ref<CharacterInformation>& r : director->Fighters()) {
        CharacterInformation* other = r.Get();
        if (!other || other == me || count == frozen.size()) continue;
        if (CharacterParticles* fx = other->particles()) fx->PlayFreezeEffect(other->HipPosition());
        other->Freeze(true);
        // Iced until it thaws (DeFreeze ends the look, whoever releases it).
        if (CharacterRenderer* look = other->characterRenderer.Get()) look->SetFrozenLook(true);
        frozen[count++] = r;
    }
    co_await WaitSeconds(duration);
    // Unused entries are empty Refs and fall out at the same null test as vanished fighters.
    for (const auto& r : frozen)
        if (CharacterInformation* other = r.Get()) other->DeFreeze();
}

}  // namespace lf
