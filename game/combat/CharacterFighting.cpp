// CharacterFighting: weapon holding, punches and the attack entry.
#include "game/combat/CharacterFighting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterParticles.h"
#include "game/character/CharacterRotation.h"
#include "game/character/CharacterStayInDimension.h"
#include "game/character/DirectorLink.h"
#include "game/combat/AimHelper.h"
#include "game/combat/CameraShakeController.h"
#include "game/combat/CharacterPunch.h"
#include "game/combat/Weapon.h"

namespace lf {

namespace {
constexpr float kPunchLock = 0.5f;         // s between two punches
constexpr float kKickAirborne = 0.3f;      // s off the ground after which an attack is a kick
constexpr float kKickAfterJump = 0.4f;     // s after a jump within which an attack is a kick
constexpr float kKickMultiplier = 3.0f;
constexpr float kHandMultiplier = 1.5f;
constexpr float kBodyFollow = 0.03f;       // share of a blow's acceleration the hip follows with
constexpr float kPunchVelocityKeep = 0.9f; // the striking limb's velocity kept per step
constexpr float kHeldAngularDrag = 20.0f;
constexpr float kHoldOffset = 0.5f;        // hold point ahead of the aim pivot toward the aim side
constexpr float kFreeLayerDelay = 3.0f;    // s a dropped weapon keeps its holder's layer
constexpr float kDroppedScale = Weapon::kDroppedScale;
constexpr float kMinTurnAxis = 0.05f;      // sine of about 3 degrees

// Aim pivot and target of the stickman, or none.
const Transform* AimTargetOf(const AimHelper* aim) {
    const GameObject* t = aim ? aim->aimTarget.Get() : nullptr;
    return t ? &t->transform() : nullptr;
}
}  // namespace

bool CharacterFighting::hasWeapon() const { return static_cast<bool>(weapon); }

void CharacterFighting::Awake() {
    if (!info) info = MakeRef(GetComponent<CharacterInformation>());
    if (!rotation) rotation = MakeRef(GetComponent<CharacterRotation>());
    auto punchOf = [](const Ref<Rigidbody>& limb) {
        Rigidbody* b = limb.Get();
        return MakeRef(b ? b->GetComponent<CharacterPunch>() : nullptr);
    };
    if (!leftHandPunch) leftHandPunch = punchOf(leftHand);
    if (!rightHandPunch) rightHandPunch = punchOf(rightHand);
    if (!leftKneePunch) leftKneePunch = punchOf(leftKnee);
}

// The hand's joint is made with the stickman, so the first pickup in a fight makes nothing.
void CharacterFighting::Start() {
    if (Rigidbody* hand = rightHand.Get(); hand && !handJoint_) MakeHandJoint(hand);
}

void CharacterFighting::Update() {
    const float dt = time().deltaTime;
    Weapon* w = weapon.Get();
    AimHelper* aim = aimHelper.Get();
    if (w && aim) {
        if (Rigidbody* rig = w->body()) {
            const Transform* target = AimTargetOf(aim);
            const float s = target ? Sign(target->localPosition().z) : 1.0f;
            const GameObject* pivot = aim->aimPosition.Get();
            const glm::vec3 base = pivot ? pivot->transform().position() : aim->transform().position();
            HoldWeaponPosition(rig, base + transform().forward() * s * kHoldOffset, positionHoldForce);
            HoldWeaponRotation(rig, aim->Value(), rotationHoldForce);
        }
    }
    counter += dt;
    sincePunch += dt;
    punchCD += dt;
}

void CharacterFighting::HoldWeaponPosition(Rigidbody* rig, const glm::vec3& position, float force) {
    rig->AddForce((position - rig->position()) * force * time().deltaTime, ForceMode::Acceleration);
}

void CharacterFighting::HoldWeaponRotation(Rigidbody* rig, const glm::vec3& aimDir, float force) {
    const Transform& t = rig->transform();
    const glm::vec3 barrel = t.right();
    const float a = AngleDeg(barrel, aimDir);
    glm::vec3 axis = glm::cross(barrel, aimDir);
    // Aimed straight behind (the aim flipped sides exactly), the cross product vanishes and the
    // gun would stay pointing backwards: turn it within its own plane, about its depth axis.
    if (a > 90.0f && glm::length(axis) < kMinTurnAxis) axis = t.forward() * kMinTurnAxis;
    rig->AddTorque(axis * a * force * time().deltaTime, ForceMode::Acceleration);
}

void CharacterFighting::Attack() {
    const bool r = hasWeapon() ? DoShoot() : DoPunch();
    if (!r) return;
    const AimHelper* aim = aimHelper.Get();
    const Transform* target = AimTargetOf(aim);
    const GameObject* pivot = aim ? aim->aimPosition.Get() : nullptr;
    if (target && pivot) AddCameraShake(-SafeNormalize(target->position() - pivot->transform().position()));
}

bool CharacterFighting::DoShoot() {
    Weapon* w = weapon.Get();
    if (!w) return false;
    const Transform* target = AimTargetOf(aimHelper.Get());
    return w->Shoot(target ? target->position() : w->transform().position());
}

bool CharacterFighting::DoPunch() {
    if (sincePunch < kPunchLock) return false;
    const CharacterInformation* me = info.Get();
    const bool kick = me && (me->sinceGrounded > kKickAirborne || me->sinceJumped < kKickAfterJump);
    if (kick) {
        StartCoroutine(DoPunch(leftKnee, kKickMultiplier, punchTime, &punchCurve, leftKneePunch));
    } else {
        const Ref<Rigidbody>& hand = hitLeft ? leftHand : rightHand;
        const Ref<CharacterPunch>& part = hitLeft ? leftHandPunch : rightHandPunch;
        StartCoroutine(DoPunch(hand, kHandMultiplier, punchTime, &punchCurve, part));
        hitLeft = !hitLeft;
    }
    return true;
}

Routine CharacterFighting::DoPunch(Ref<Rigidbody> rig, float multiplier, float timeToPunch, const Curve* curve,
                                   Ref<CharacterPunch> punchPart) {
    sincePunch = 0.0f;
    float t = 0.0f;
    if (CharacterPunch* p = punchPart.Get()) p->isSetPunch = true;
    CharacterInformation* me = info.Get();
    const Transform* target = AimTargetOf(aimHelper.Get());
    if (me) {
        if (CharacterParticles* fx = me->particles(); fx && rig && target)
            fx->PlayPunchEffect(rig->position(), target->position());
        me->PlaySwing();
    }
    bool swung = false;
    while (t < 1.0f && !stopHit) {
        me = info.Get();
        Rigidbody* limb = rig.Get();
        const AimHelper* aim = aimHelper.Get();
        if (!me || !me->isAlive || !limb || !aim) break;
        if (!swung && curve->Evaluate(t) > 0.0f) {
            isSwinging = true;
            swung = true;
        }
        const float step = time().fixedDeltaTime;
        t += timeToPunch > 0.0f ? step / timeToPunch : 1.0f;
        const glm::vec3 d = SafeNormalize(aim->Value());
        const glm::vec3 blow = d * step * multiplier * punchForce * curve->Evaluate(t);
        limb->AddForce(blow, ForceMode::Acceleration);
        if (Rigidbody* hip = me->mainRig.Get()) hip->AddForce(blow * kBodyFollow, ForceMode::Acceleration);
        limb->SetVelocity(limb->velocity() * kPunchVelocityKeep);
        co_await WaitFixedStep{};
    }
    stopHit = false;
    isSwinging = false;
    if (CharacterPunch* p = punchPart.Get()) p->isSetPunch = false;
}

void CharacterFighting::PickupWeapon(Weapon* newWeapon, bool forcePick) {
    // A spent weapon lies in the arena for its last second only to be seen going: taken up, it
    // would leave its taker unable to shoot or punch and then vanish from the hand.
    if (!newWeapon || newWeapon->spent()) return;
    if (CharacterInformation* holder = newWeapon->owner.Get(); holder && holder != info.Get()) {
        // A living holder keeps its gun; a dead one's is released from its hand first.
        if (holder->isAlive) return;
        if (CharacterFighting* other = holder->GetComponent<CharacterFighting>(); other && other->weapon == newWeapon)
            other->DropWeapon();
        newWeapon->owner.Reset();
    }
    if (newWeapon->owner) return;  // already ours
    if (hasWeapon()) {
        if (!forcePick) return;
        DropWeapon();
    }
    CharacterInformation* me = info.Get();
    if (DirectorLink* d = me ? me->director : nullptr) d->AddMissionProgress(*me, MissionType::PickUpWeapon, 1.0f);
    Rigidbody* rig = newWeapon->body();
    newWeapon->transform().SetLocalScale(glm::vec3(1.0f));
    if (rig) rig->SetAngularDrag(kHeldAngularDrag);
    if (me) me->PlayPickup();
    weapon = MakeRef(newWeapon);
    newWeapon->owner = info;
    if (const GameObject* hold = holdPosition.Get()) {
        if (rig) rig->SetPosition(hold->transform().position());
        else newWeapon->transform().SetPosition(hold->transform().position());
    }
    if (const Rigidbody* t = torso.Get()) SetWeaponLayer(t->gameObject()->layer(), newWeapon);
    if (Rigidbody* hand = rightHand.Get(); hand && rig) holdWeaponJoint = MakeRef(AttachHand(hand, rig));
    if (auto* stay = newWeapon->GetComponent<CharacterStayInDimension>()) stay->SetEnabled(false);
    OnWeaponChange.Invoke(true);
}

PointJoint* CharacterFighting::MakeHandJoint(Rigidbody* hand) {
    PointJoint* joint = hand->gameObject()->AddComponent<PointJoint>();
    joint->SetProjection(true);
    joint->SetEnabled(false);
    handJoint_ = MakeRef(joint);
    return joint;
}

PointJoint* CharacterFighting::AttachHand(Rigidbody* startRig, Rigidbody* endRig) {
    PointJoint* joint = handJoint_.Get();
    if (!joint || joint->gameObject() != startRig->gameObject()) joint = MakeHandJoint(startRig);
    joint->SetAnchor(startRig->transform().InverseTransformPoint(endRig->position()));
    joint->SetConnectedBody(endRig);
    joint->SetEnabled(true);
    return joint;
}

void CharacterFighting::SetWeaponLayer(int layer, Weapon* target) {
    if (!target) return;
    for (const Ref<Collider>& c : target->cols)
        if (Collider* col = c.Get()) col->gameObject()->SetLayer(layer);
}

void CharacterFighting::DropWeapon() {
    Weapon* w = weapon.Get();
    if (!w) return;
    w->owner.Reset();
    Rigidbody* rig = w->body();
    if (rig) {
        rig->AddForce(kWorldUp * 10.0f, ForceMode::Force);
        rig->AddTorque(kWorldUp * 1000.0f, ForceMode::Force);
    }
    if (auto* stay = w->GetComponent<CharacterStayInDimension>()) stay->SetEnabled(true);
    // Run on the weapon so the layer comes back even when this stickman is gone by then.
    w->StartCoroutine(FalseIgnorer(kFreeLayerDelay, MakeRef(w)));
    // The hand lets go; its joint waits, off and unconnected, for the next weapon.
    if (PointJoint* joint = holdWeaponJoint.Get()) {
        joint->SetEnabled(false);
        joint->SetConnectedBody(nullptr);
    }
    holdWeaponJoint.Reset();
    if (rig) {
        rig->AddForce(kWorldUp * 50.0f, ForceMode::Impulse);
        rig->AddTorque(kWorldRight * 1000000.0f, ForceMode::Acceleration);
        rig->SetAngularDrag(0.0f);
    }
    w->transform().SetLocalScale(glm::vec3(kDroppedScale));
    weapon.Reset();
    OnWeaponChange.Invoke(false);
}

Routine CharacterFighting::FalseIgnorer(float delay, Ref<Weapon> target) {
    co_await WaitSeconds{delay};
    // A weapon picked up again in the meantime stays on its new holder's layer.
    if (Weapon* w = target.Get(); w && !w->owner) SetWeaponLayer(0, w);
}

int CharacterFighting::GetWeaponCurrentAmmo() const {
    const Weapon* w = weapon.Get();
    return w ? w->currentAmmo : 0;
}

}  // namespace lf
