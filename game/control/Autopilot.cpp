// The headless player.
#include "game/control/Autopilot.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/DirectorLink.h"
#include "game/character/Footing.h"
#include "game/control/Controller.h"
#include "game/control/Fighter.h"
#include "game/control/UIGamePad.h"
#include "game/progress/PersistenData.h"

namespace lf {
namespace {
constexpr float kDeadBand = 0.4f;  // units of slack around the preferred distance
constexpr float kEdgeMargin = 0.8f;       // closer than this to an edge it steps back
constexpr float kArmedEdgeMargin = 2.0f;  // armed
constexpr float kEdgeLookEvery = 0.1f;    // s between two looks for an edge close by
}  // namespace

void Autopilot::Start() {
    loose_.reserve(fighter::kLooseWeaponsRoom);  // its first frames are in the fight
    if (UIGamePad* p = pad.Get()) p->input = &finger;
}

void Autopilot::Steer(float x) {
    steer = x;
    UIGamePad* p = pad.Get();
    if (!p) return;
    const glm::vec2 screen = finger.screenSize();
    const glm::vec2 base = screen * 0.5f + p->center * screen / glm::vec2(1280.0f, 720.0f);
    // The finger stays down on the pad; only its offset changes.
    finger.Down(kFingerId, base + glm::vec2(x * p->joystickRadius, 0.0f));
}

void Autopilot::Update() {
    finger.EndFrame();
    Controller* c = controller.Get();
    CharacterInformation* me = c ? c->info.Get() : nullptr;
    const DirectorLink* director = me ? me->director : nullptr;
    if (!c || !director || !me || !me->isAlive || !c->canControl || !c->gameObject()->activeInHierarchy()) {
        if (c) c->OnReleaseButtonAttack();
        Steer(0.0f);
        return;
    }
    const glm::vec3 hip = me->HipPosition();
    CharacterFighting* fighting = fighter::Get(c->fighting);
    const bool armed = fighter::HasWeapon(fighting);

    // The nearest living opponent and how crowded it is.
    CharacterInformation* target = nullptr;
    float nearest = 1e9f;
    int close = 0;
    for (const Ref<CharacterInformation>& p : director->Fighters()) {
        CharacterInformation* other = p.Get();
        if (!other || other == me || !other->isAlive) continue;
        const float d = glm::distance(other->HipPosition(), hip);
        if (d < freezeCrowd) ++close;
        if (d < nearest) {
            nearest = d;
            target = other;
        }
    }

    // Where to go: a loose weapon while unarmed (when one lies on the arena), else the band.
    float goZ = hip.z;
    bool wantJump = false;
    if (!armed) {
        fighter::LooseWeapons(*me, loose_);
        float best = 30.0f;
        for (Weapon* w : loose_) {
            const glm::vec3 wp = fighter::WeaponPosition(w);
            if (wp.y < -5.0f || fighter::InLaserBeam(scene(), wp)) continue;
            const float d = glm::distance(wp, hip);
            if (d < best) {
                best = d;
                goZ = wp.z;
                wantJump = wp.y > hip.y + 1.0f && std::fabs(wp.z - hip.z) < 3.0f;
            }
        }
    }
    if (goZ == hip.z && target) {
        const glm::vec3 tp = target->HipPosition();
        const float want = armed ? gunDistance : punchDistance;
        const float side = hip.z >= tp.z ? 1.0f : -1.0f;
        goZ = tp.z + side * want;
        if (tp.y > hip.y + 1.5f && std::fabs(tp.z - hip.z) < 4.0f) wantJump = true;
    }
    const float dz = goZ - hip.z;
    // The screen's right walks toward -z: steer right to lower z. Never over an edge.
    float walk = std::fabs(dz) < kDeadBand ? 0.0f : (dz < 0.0f ? -1.0f : 1.0f);
    if (walk != 0.0f && !walkMemo_.SafeToWalk(*me, walk, time().time)) walk = 0.0f;
    // Nor into a laser turret's beam; out of one the nearer way.
    Scene& sc = scene();
    if (fighter::InLaserBeam(sc, hip))
        walk = fighter::WayOutOfLaserBeam(sc, hip);
    else if (walk != 0.0f && fighter::LaserBeamAhead(sc, *me, walk))
        walk = 0.0f;
    // Standing near an edge it steps back (farther when armed: the recoil pushes it); it looks for
    // one a few times a second.
    sinceEdgeLook_ += time().deltaTime;
    if (sinceEdgeLook_ >= kEdgeLookEvery) {
        sinceEdgeLook_ = 0.0f;
        awayFromEdge_ = footing::AwayFromEdge(*me, armed ? kArmedEdgeMargin : kEdgeMargin);
    }
    if (walk == 0.0f && me->isGrounded) walk = awayFromEdge_;
    Steer(-walk);

    // Jumps for a reason at most every kJumpEvery (a stickman that hops without pause never
    // stands up between hops); random hops now and then; walls and pits at once.
    sinceJump_ += time().deltaTime;
    // Only an upright stickman (head well above its ground) jumps for a weapon or at random: hops
    // from the floor keep a fallen one from getting up.
    const bool upright = me->isGrounded && me->shortestDistanceFromHeadToGround > kUprightHead;
    const bool climbableWall = me->sinceWall < 0.3f && footing::CanGetOver(*me, me->wallNormal.z > 0.0f ? -1.0f : 1.0f);
    // No hop into a kill wall overhead.
    if ((climbableWall || hip.y < -0.5f ||
         ((wantJump || Rng().Range(0, 1000) < 4) && upright && sinceJump_ >= kJumpEvery)) &&
        !footing::DeadlyAbove(*me)) {
        c->Jump();
        sinceJump_ = 0.0f;
    }

    const bool inReach = target && (armed ? nearest < attackReachArmed : nearest < punchDistance + 1.0f);
    if (inReach)
        c->OnHoldButtonAttack();
    else
        c->OnReleaseButtonAttack();

    if (CharacterHealth* h = me->health(); h && h->maxHealth > 0.0f) {
        const float share = h->currentHealth / h->maxHealth;
        if (share < healBelow && PersistenData::Of(*this).HealPowerUps() > 0) c->UseHealthPowerUp();
        else if (share < immortalBelow && h->CanTakeDamage && PersistenData::Of(*this).ImmoPowerUps() > 0 && Rng().Range(0, 100) < 2)
            c->UseImmoPowerUp();
    }
    if (close >= 2 && PersistenData::Of(*this).FreezePowerUps() > 0 && Rng().Range(0, 100) < 2) c->UseFreezePowerUp();
}

}  // namespace lf
