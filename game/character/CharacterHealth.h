#pragma once
// Hit points of one stickman (on its root, beside CharacterInformation): accepts damage from the
// body parts and hazards, keeps the floating health bar, decides death, credits the killer and
// reports the death to whoever subscribed (the director).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;
class CharacterFighting;
class SpriteRenderer;

class CharacterHealth : public Component {
public:
    // Raised after every accepted hit with (attacker or null, damage after the headshot factor).
    using TakeDamageEvent = Event<CharacterInformation*, float>;
    // Raised on death with (victim, killer or null).
    using DieEvent = Event<CharacterInformation*, CharacterInformation*>;

    static constexpr float kSpawnProtection = 0.5f;     // s after Respawn in which hits are ignored
    static constexpr float kHitCooldown = 0.1f;         // s between two ordinary hits
    static constexpr float kBigHit = 500.0f;            // hits this large pass the cooldown
    static constexpr float kKillCreditWindow = 5.0f;    // s an earlier attacker keeps the kill
    static constexpr float kBarWidth = 1.9f;            // local x scale of a full bar

    float currentHealth = 0.0f;
    float maxHealth = 100.0f;
    float sinceSpawn = 0.0f;          // s since the last Respawn
    float sinceDamage = 0.0f;         // s since the last accepted hit
    Ref<CharacterInformation> info;
    Ref<CharacterFighting> fighting;
    bool CanTakeDamage = true;        // false while immortal
    bool EndingGame = false;          // while set, every hit is ignored
    float headshotMultiplier = 1.8f;
    float damageReduceMultiplier = 1.0f;  // factor on the health loss (0.75 on the player)
    float sinceLastEnemyAttack = 0.0f;    // s since the last hit that named an attacker
    Ref<CharacterInformation> lastEnemyAttack;
    Ref<GameObject> hpGroup;          // the floating bar group
    Ref<SpriteRenderer> hpBar;        // the bar's fill; its object's x scale is the width
    TakeDamageEvent OnStickmanTakeDamage;
    DieEvent OnStickmanDie;

    void SetHealthBar(float scale, const Color& c);
    void SetMaxHealth(float value);
    // attacker: who dealt the hit, or null (hazards, kill walls); a stickman is never its own
    // attacker (its own blast counts as a hit by nobody).
    void TakeDamage(float damage, CharacterInformation* attacker, bool isHeadShot);
    void ShowHealthBar();
    void Die(CharacterInformation* attacker);
    // newHealth > 0 becomes the new maximum; otherwise the maximum stays.
    void Respawn(float newHealth);
    void HealStickman();

    void Awake() override;
    void Update() override;
};

}  // namespace lf
