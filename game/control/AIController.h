#pragma once
// The brain of a computer stickman. Free-for-all: every stickman but itself is a candidate
// target. Each frame it keeps or draws a target, walks to the nearest loose weapon while
// unarmed, holds a distance band around its playing range, jumps at random, at walls and toward
// weapons above it, aims at the target's hip and attacks. It drives the same components the
// player's controls drive. Distances are along z (the walking axis) unless said otherwise.
// Its difficulty (Normal unless the spawner sets another) scales its reaction delays and ranges
// and lets its aim stray; see Difficulty.h.

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/character/Footing.h"
#include "game/character/DamageInfomation.h"
#include "game/control/Difficulty.h"

namespace lf {

class AimHelper;
class CharacterFighting;
class CharacterHealth;
class CharacterInformation;
class CharacterMovement;
class CharacterStep;
class Weapon;

class AIController : public Component {
public:
    Ref<CharacterInformation> info;
    Ref<AimHelper> aimHelper;
    Ref<CharacterFighting> fighting;
    Ref<CharacterHealth> health;
    Ref<CharacterMovement> movement;
    Ref<CharacterStep> step;
    std::vector<Ref<CharacterInformation>> listEnemy;
    float punchRange = 2.0f;  // preferred distance unarmed, and the melee distance (units), at Normal
    float gunRange = 8.0f;    // preferred distance armed (units), at Normal
    float rangeDelta = 0.3f;  // tolerance of the band, drawn in [0.2, 0.5] by RegisterEnemies
    float startDelay = 2.0f;  // seconds idle before acting
    float delayCheck = 3.0f;  // seconds to the next revenge evaluation
    bool canAttack = false;
    std::vector<DamageInfomation> damageInfos;
    Ref<CharacterInformation> targetEnemy;
    Ref<Weapon> targetWeapon;
    Ref<GameObject> specialTarget;  // optional; while set the opponent does no walking of its own

    // Observed behaviour (statistics and tests): the last walking direction asked this frame
    // (0 standing), attack calls, jumps started and jumps asked for (started or not).
    float lastMove = 0.0f;
    long attackCalls = 0;
    long jumpsStarted = 0;
    long jumpRequests = 0;

    static constexpr float kStartDelay = 2.0f;      // s idle from each level or wave start, at Normal
    static constexpr float kRevengeInterval = 2.0f; // s between two revenge evaluations, at Normal
    static constexpr float kFallenWeaponY = -6.5f;  // loose weapons at or below are ignored
    static constexpr float kAimErrorReach = 1.5f;   // units the aim strays at most, at an aim error factor of 1
    static constexpr float kAimErrorHold = 0.4f;    // s one stray of the aim holds before the next is drawn

    // The preferred distance now: gunRange armed, punchRange unarmed, scaled by the difficulty.
    float playingRange() const;
    // punchRange scaled by the difficulty: the distance it punches from.
    float meleeRange() const { return punchRange * factors_.range; }

    // Sets how hard it fights from now on (the start delay it is already waiting out stays).
    void SetDifficulty(Difficulty d);
    Difficulty difficulty() const { return difficulty_; }

    void RegisterEnemies(const std::vector<CharacterInformation*>& inputList);
    void ResetDelay() { startDelay = kStartDelay * factors_.reaction; }
    void ResetTarget();
    void OnStickmanTakeDamage(CharacterInformation* attacker, float damage);

    // Pieces of the frame, public for tests.
    CharacterInformation* GetNearestTargetEnemy();
    CharacterInformation* GetMostDamageEnemy();
    Weapon* GetTargetWeapon();
    void ToTargetWeapon();
    void KeepRangeWithStickman();
    void CheckWallToJump();
    void AttackTargetStickman();
    void AIJump();
    // Walks one frame toward +z (dir > 0) or -z when the footing ahead holds; false (standing)
    // when it ends in a drop, a kill wall or a hazard.
    bool Walk(float dir);
    // Standing still within a step of an edge, or in a laser turret's beam: out of it.
    void StepBackFromEdge();
    // Looks a few times a second whether an edge is within its margin, and which way is away.
    void LookForEdge();
    // Given up on, or lying over a drop, a kill wall or a hazard.
    bool OutOfReach(const Weapon* weapon);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The own components (unless set) and the damage subscription.
    void Resolve();
    void Subscribe();
    void GiveUp(const Ref<Weapon>& weapon);
    // The target's hip, strayed by the difficulty's aim error.
    glm::vec3 AimPoint(const glm::vec3& targetHip);
    Difficulty difficulty_ = Difficulty::Normal;
    DifficultyFactors factors_ = FactorsOf(Difficulty::Normal);
    float aimStray_ = 0.0f;
    float aimStrayFor_ = 0.0f;  // s the current stray has held
    std::vector<Weapon*> loose_;  // the weapon search's buffer, reused every frame
    std::vector<Ref<Weapon>> outOfReach_;  // weapons it gave up on (until someone holds them)
    Ref<Weapon> chasedWeapon_;
    float chasedFor_ = 0.0f;
    footing::WalkMemo walkMemo_;
    struct WeaponLook {  // what lay under a weapon when it last looked
        Ref<Weapon> weapon;
        double at = -1.0;
        bool overFooting = false;
    };
    std::array<WeaponLook, 4> weaponLooks_{};
    float sinceEdgeLook_ = 1.0f;  // s since it last looked for an edge close by
    float awayFromEdge_ = 0.0f;   // the way away from that edge, 0 for none
    uint64_t damageSubscription_ = 0;
    Ref<CharacterHealth> subscribedHealth_;
};

}  // namespace lf
