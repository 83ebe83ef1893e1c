// The computer opponent's brain.
#include "game/control/AIController.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterStep.h"
#include "game/character/Footing.h"
#include "game/combat/Weapon.h"
#include "game/control/Fighter.h"

namespace lf {
namespace {
constexpr float kWallJumpWindow = 0.4f;   // s: a wall touched this recently makes it jump
constexpr float kJumpLockout = 0.2f;      // s between two jump starts
constexpr float kGroundGrace = 0.2f;      // s off the ground that still count as a ground jump
constexpr float kPunchBackOff = 0.5f;     // s after a punch in which the band doubles
constexpr float kFarAway = 1000.0f;
// Footing and walls. The brain never walks over an edge into a kill wall or a hazard, never
// backs into a wall or over an edge, and jumps at a wall only when two jumps clear its top.
constexpr float kEdgeMargin = 0.8f;         // standing closer than this to an edge, it steps back
constexpr float kArmedEdgeMargin = 2.0f;    // armed (recoil pushes it back)
constexpr float kEdgeLookEvery = 0.1f;      // s between two looks for an edge close by
constexpr double kWeaponFootingKeep = 0.25; // s a look at what lies under a weapon holds
constexpr float kWeaponProbeAbove = 0.5f;   // a weapon's footing is looked for from this far above it
constexpr float kLungeReach = 1.5f;         // units a punch or kick may carry it toward its target
constexpr float kAirTime = 0.8f;            // s a jump keeps it in the air, carried on by its speed
constexpr float kBackRoom = 1.0f;           // a block closer than this behind stops a retreat
constexpr float kWeaponGiveUp = 6.0f;       // s walking to one weapon before it counts as out of reach
constexpr size_t kOutOfReachKept = 8;       // weapons given up on that it remembers

bool Alive(const Ref<CharacterInformation>& r) {
    const CharacterInformation* c = r.Get();
    return c && c->isAlive;
}
}  // namespace

float AIController::playingRange() const {
    return (fighter::HasWeapon(fighter::Get(fighting)) ? gunRange : punchRange) * factors_.range;
}

void AIController::SetDifficulty(Difficulty d) {
    difficulty_ = DifficultyFromIndex(static_cast<int>(d));
    factors_ = FactorsOf(difficulty_);
    aimStray_ = 0.0f;
    aimStrayFor_ = kAimErrorHold;  // the first aim draws its stray
}

glm::vec3 AIController::AimPoint(const glm::vec3& targetHip) {
    // No stray draws nothing: the random sequence stays the one the brain always used.
    if (factors_.aimError <= 0.0f) return targetHip;
    aimStrayFor_ += time().deltaTime;
    if (aimStrayFor_ >= kAimErrorHold) {
        aimStrayFor_ = 0.0f;
        const float reach = kAimErrorReach * factors_.aimError;
        aimStray_ = Rng().Range(-reach, reach);
    }
    return targetHip + glm::vec3(0.0f, aimStray_, 0.0f);
}

void AIController::RegisterEnemies(const std::vector<CharacterInformation*>& inputList) {
    listEnemy.clear();
    damageInfos.clear();
    for (CharacterInformation* c : inputList) {
        listEnemy.push_back(MakeRef(c));
        damageInfos.emplace_back(MakeRef(c));
    }
    rangeDelta = Rng().Range(0.2f, 0.5f);
}

void AIController::ResetTarget() {
    targetEnemy.Reset();
    outOfReach_.clear();
    for (DamageInfomation& d : damageInfos) d.Reset();
}

void AIController::OnStickmanTakeDamage(CharacterInformation* attacker, float damage) {
    if (!attacker) return;
    for (DamageInfomation& d : damageInfos)
        if (d.attacker.Get() == attacker) {
            d.totalDamage += damage;
            return;
        }
}

CharacterInformation* AIController::GetNearestTargetEnemy() {
    // One of the living others at random: count them, draw, then walk to the one drawn.
    const auto candidate = [this](const Ref<CharacterInformation>& r) -> CharacterInformation* {
        CharacterInformation* c = r.Get();
        return c && c != info.Get() && c->isAlive ? c : nullptr;
    };
    int living = 0;
    for (const auto& r : listEnemy)
        if (candidate(r)) ++living;
    if (living == 0) return nullptr;
    int pick = Rng().Range(0, living);
    for (const auto& r : listEnemy)
        if (CharacterInformation* c = candidate(r); c && pick-- == 0) return c;
    return nullptr;
}

CharacterInformation* AIController::GetMostDamageEnemy() {
    CharacterInformation* best = nullptr;
    float bestDamage = 0.0f;
    for (DamageInfomation& d : damageInfos) {
        CharacterInformation* who = d.attacker.Get();
        if (who && who == info.Get()) continue;
        if (who && d.totalDamage > bestDamage) {
            best = who;
            bestDamage = d.totalDamage;
        }
        d.Reset();
    }
    return best;
}

Weapon* AIController::GetTargetWeapon() {
    if (const CharacterInformation* me = info.Get())
        fighter::LooseWeapons(*me, loose_);
    else
        loose_.clear();
    std::erase_if(outOfReach_, [](const Ref<Weapon>& r) {
        const Weapon* w = r.Get();
        return !w || w->owner;
    });
    const glm::vec3 hip = info->HipPosition();
    Weapon* nearest = nullptr;
    float best = kFarAway;
    for (Weapon* w : loose_) {
        const glm::vec3 p = fighter::WeaponPosition(w);
        if (p.y <= kFallenWeaponY) continue;
        const float d = glm::distance(p, hip);
        if (d < best && !OutOfReach(w)) {
            best = d;
            nearest = w;
        }
    }
    return nearest;
}

void AIController::ToTargetWeapon() {
    Weapon* w = targetWeapon.Get();
    if (!w) return;
    const float d = fighter::WeaponPosition(w).z - info->HipPosition().z;
    const float dir = d >= 0.0f ? 1.0f : -1.0f;
    if (!Walk(dir)) {
        // Over an edge: that weapon is out of reach; the next frame looks for another.
        GiveUp(targetWeapon);
        return;
    }
    CheckWallToJump();
}

bool AIController::Walk(float dir) {
    if (!walkMemo_.SafeToWalk(*info.Get(), dir, time().time) || fighter::LaserBeamAhead(scene(), *info.Get(), dir)) {
        if (CharacterStep* s = step.Get()) s->StopRunAnimation();
        return false;
    }
    if (CharacterStep* s = step.Get()) s->PlayRunAnimation();
    if (CharacterMovement* m = movement.Get()) m->Move(dir);
    lastMove = dir;
    return true;
}

void AIController::StepBackFromEdge() {
    if (fighter::InLaserBeam(scene(), info->HipPosition())) {
        // Burning: out of the beam the nearer way.
        if (const float out = fighter::WayOutOfLaserBeam(scene(), info->HipPosition()); out != 0.0f) Walk(out);
        return;
    }
    if (lastMove == 0.0f && info->isGrounded && awayFromEdge_ != 0.0f) Walk(awayFromEdge_);
}

void AIController::LookForEdge() {
    // An armed one keeps a wider margin: its weapon's recoil pushes it back as it shoots. The
    // edge is looked for a few times a second; what it saw holds until the next look.
    sinceEdgeLook_ += time().deltaTime;
    if (sinceEdgeLook_ < kEdgeLookEvery) return;
    sinceEdgeLook_ = 0.0f;
    const float margin = fighter::HasWeapon(fighter::Get(fighting)) ? kArmedEdgeMargin : kEdgeMargin;
    awayFromEdge_ = footing::AwayFromEdge(*info.Get(), margin);
}

void AIController::GiveUp(const Ref<Weapon>& weapon) {
    const Weapon* w = weapon.Get();
    if (!w || OutOfReach(w)) return;
    if (outOfReach_.size() >= kOutOfReachKept) outOfReach_.erase(outOfReach_.begin());
    outOfReach_.push_back(weapon);
}

bool AIController::OutOfReach(const Weapon* w) {
    for (const Ref<Weapon>& r : outOfReach_)
        if (r.Get() == w) return true;
    // In a laser turret's beam, over a drop, a kill wall or a hazard (looked at again a few
    // times a second: a weapon lies still or falls).
    if (fighter::InLaserBeam(scene(), fighter::WeaponPosition(w))) return true;
    const double now = time().time;
    WeaponLook* look = &weaponLooks_[0];
    for (WeaponLook& l : weaponLooks_) {
        if (l.weapon.Get() == w) {
            look = &l;
            break;
        }
        if (l.at < look->at) look = &l;  // else the oldest look makes room
    }
    if (look->weapon.Get() != w || now - look->at >= kWeaponFootingKeep || now < look->at) {
        look->weapon = Ref<Weapon>(const_cast<Weapon*>(w));
        look->at = now;
        look->overFooting =
            footing::SurfaceBelow(fighter::WeaponPosition(w) + glm::vec3(0.0f, kWeaponProbeAbove, 0.0f), footing::kDeepestDrop)
                .has_value();
    }
    return !look->overFooting;
}

void AIController::KeepRangeWithStickman() {
    CharacterInformation* target = targetEnemy.Get();
    if (!target) return;
    const float ownZ = info->HipPosition().z;
    const float targetZ = target->HipPosition().z;
    const float dist = std::fabs(targetZ - ownZ);
    CharacterFighting* f = fighter::Get(fighting);
    const float m = !fighter::HasWeapon(f) && fighter::SincePunch(f) < kPunchBackOff ? 2.0f : 1.0f;
    const float range = playingRange();
    float go = 0.0f;
    if (dist < range * (1.0f - rangeDelta) * m)
        go = -1.0f;
    else if (dist > range * (1.0f + rangeDelta) * m)
        go = 1.0f;
    float move = go * (targetZ - ownZ >= 0.0f ? 1.0f : -1.0f);
    // No backing into a wall: it stands its ground there.
    if (go < 0.0f && footing::BlockAlong(info->HipPosition(), move, kBackRoom)) move = 0.0f;
    lastMove = 0.0f;
    if (move != 0.0f && Walk(move)) {
        CheckWallToJump();
        canAttack = false;
    } else {
        // In its band, or held at an edge or a wall: it fights from where it stands.
        if (CharacterStep* s = step.Get()) s->StopRunAnimation();
        canAttack = true;
    }
}

void AIController::CheckWallToJump() {
    if (info->sinceWall < kWallJumpWindow && footing::CanGetOver(*info.Get(), lastMove)) AIJump();
}

void AIController::AttackTargetStickman() {
    if (Rng().Range(0, 1000) <= 2) AIJump();
    ++attackCalls;
    fighter::Attack(fighter::Get(fighting));
}

void AIController::AIJump() {
    CharacterInformation& me = *info.Get();
    ++jumpRequests;
    if (me.sinceJumped < kJumpLockout) return;
    if (me.sinceWall > me.sinceGrounded) me.wallNormal = glm::vec3(0.0f);
    const bool fromGround = me.isGrounded || me.sinceGrounded < kGroundGrace || me.wallNormal != glm::vec3(0.0f);
    if (!fromGround && me.jumpTick < 1) return;
    // No jump into a kill wall overhead, nor near an edge (its speed or, armed, its recoil would
    // carry it over).
    if (awayFromEdge_ != 0.0f || footing::DeadlyAbove(me)) return;
    if (const Rigidbody* hip = me.mainRig.Get();
        hip && !footing::FootingBeside(me, hip->velocity().z * kAirTime) && footing::FootingBeside(me, 0.0f))
        return;
    me.sinceGrounded = 1.0f;
    me.sinceWall = 1.0f;
    me.sinceJumped = 0.0f;
    if (fromGround) {
        me.wallNormal = glm::vec3(0.0f);  // always straight up, never off the wall
        me.jumpTick = 1;
    } else {
        me.jumpTick -= 1;
    }
    ++jumpsStarted;
    if (CharacterMovement* m = movement.Get()) m->Jump(false, false);
}

void AIController::Awake() {
    // Everything it keeps is made now: the director holds the brain off until the fight starts,
    // and its first frames are then in the fight.
    outOfReach_.reserve(kOutOfReachKept);
    loose_.reserve(fighter::kLooseWeaponsRoom);
    Resolve();
}

void AIController::Start() { Resolve(); }

void AIController::Resolve() {
    GameObject& root = *gameObject();
    if (!info) info = MakeRef(root.GetComponent<CharacterInformation>());
    if (!health) health = MakeRef(root.GetComponent<CharacterHealth>());
    if (!movement) movement = MakeRef(root.GetComponentInChildren<CharacterMovement>(true));
    if (!step) step = MakeRef(root.GetComponentInChildren<CharacterStep>(true));
    if (!fighter::Get(fighting)) fighting = fighter::FightingOf(root);
    if (!fighter::Get(aimHelper)) aimHelper = fighter::AimOf(root);
    Subscribe();
}

void AIController::Subscribe() {
    CharacterHealth* h = health.Get();
    if (!h || subscribedHealth_.Get() == h) return;
    damageSubscription_ =
        h->OnStickmanHit.Add([this](const HitReport& r) {
            if (r.landed) OnStickmanTakeDamage(r.hit.attacker.Get(), r.damage);
        });
    subscribedHealth_ = health;
}

void AIController::OnDestroy() {
    if (CharacterHealth* h = subscribedHealth_.Get()) h->OnStickmanHit.Remove(damageSubscription_);
    subscribedHealth_.Reset();
}

void AIController::Update() {
    CharacterInformation* me = info.Get();
    if (!me || me->freeze) return;
    const float dt = time().deltaTime;
    if (startDelay > 0.0f) {
        startDelay -= dt;
        return;
    }
    if (!me->isAlive) return;
    CharacterFighting* f = fighter::Get(fighting);
    const bool armed = fighter::HasWeapon(f);
    if (!armed) targetWeapon = Ref<Weapon>(GetTargetWeapon());
    if (!Alive(targetEnemy)) targetEnemy = MakeRef(GetNearestTargetEnemy());
    delayCheck -= dt;
    if (delayCheck <= 0.0f) {
        delayCheck = kRevengeInterval * factors_.reaction;
        if (!me->isDemo)
            if (CharacterInformation* avenger = GetMostDamageEnemy()) targetEnemy = MakeRef(avenger);
    }
    lastMove = 0.0f;
    if (!Alive(targetEnemy)) {
        if (CharacterStep* s = step.Get()) s->StopRunAnimation();
        return;
    }
    LookForEdge();
    if (Rng().Range(0, 1000) < 3)
        AIJump();
    else if (me->wallNormal != glm::vec3(0.0f) && footing::CanGetOver(*me, me->wallNormal.z > 0.0f ? -1.0f : 1.0f))
        AIJump();  // the wall stands against its normal
    if (me->isDemo && Rng().Range(0, 1000) <= 5) AIJump();

    if (!specialTarget) {
        Weapon* weapon = targetWeapon.Get();
        if (!armed && weapon) {
            // A weapon it walks to for long without getting it is out of its reach.
            if (weapon != chasedWeapon_.Get()) {
                chasedWeapon_ = targetWeapon;
                chasedFor_ = 0.0f;
            }
            chasedFor_ += dt;
            if (chasedFor_ > kWeaponGiveUp) GiveUp(targetWeapon);
            ToTargetWeapon();
            const glm::vec3 wp = fighter::WeaponPosition(weapon);
            const glm::vec3 hip = me->HipPosition();
            if (wp.y > hip.y && std::fabs(wp.x - hip.x) < punchRange) AIJump();
        } else {
            KeepRangeWithStickman();
        }
    }
    if (!specialTarget) StepBackFromEdge();
    CharacterInformation* target = targetEnemy.Get();
    const glm::vec3 targetHip = target->HipPosition();
    fighter::TargetAim(fighter::Get(aimHelper), AimPoint(targetHip));
    const glm::vec3 ownHip = me->HipPosition();
    // A punch lunges at the target: none that would carry it over an edge.
    const auto lungeSafe = [&] {
        const float toTarget = targetHip.z >= ownHip.z ? 1.0f : -1.0f;
        return footing::FootingBeside(*me, toTarget * kLungeReach) || !footing::FootingBeside(*me, 0.0f);
    };
    const bool armedNow = fighter::HasWeapon(f);
    if ((armedNow && canAttack) || (glm::distance(targetHip, ownHip) < meleeRange() && (armedNow || lungeSafe())))
        AttackTargetStickman();
}

}  // namespace lf
