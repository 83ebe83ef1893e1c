#pragma once
// Hit points of one stickman (on its root, beside CharacterInformation): the damage rule (which
// hits count, how much health they take, death and who is credited with the kill), the floating
// health bar, and one report of every hit and death for whoever listens: the stickman's own
// feedback (sounds, flash, bar), the damage numbers, the missions, the director's judging of
// deaths, the computer opponent's revenge tally and the statistics.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/character/DamageInfomation.h"

namespace lf {

class CharacterInformation;
class CharacterFighting;
class SpriteRenderer;

// What one damage call or death did to a stickman, reported once after the rule has run. A hit
// that passed the guards is `felt` (it sounds even on an immortal stickman) and `landed` unless
// the stickman was immortal; a death is reported with the hit that caused it, or alone when Die
// was called directly.
struct HitReport {
    CharacterInformation* victim = nullptr;
    DamageInfomation hit;   // as dealt; no attacker for one's own blast; empty for a bare death
    float damage = 0.0f;    // landed: after the headshot factor, before the victim's reduction
    float loss = 0.0f;      // health taken (0 for a showcase figure)
    bool felt = false;
    bool landed = false;
    bool died = false;
    CharacterInformation* killer = nullptr;  // on a death: who is credited, or null
};

class CharacterHealth : public Component {
public:
    using HitEvent = Event<const HitReport&>;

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
    // Raised once for every felt hit and every death, listeners in subscription order (the
    // stickman's own feedback first, subscribed when the health wakes).
    HitEvent OnStickmanHit;

    void SetHealthBar(float scale, const Color& c);
    void SetMaxHealth(float value);
    // hit.attacker: who dealt it, or none (hazards, kill walls); a stickman is never its own
    // attacker (its own blast counts as a hit by nobody).
    void TakeDamage(const DamageInfomation& hit);
    // A hit with no cause to tell (the developer key, scripted damage).
    void TakeDamage(float damage, CharacterInformation* attacker, bool isHeadShot);
    void ShowHealthBar();
    // Kills the stickman and reports the death on its own.
    void Die(CharacterInformation* attacker);
    // newHealth > 0 becomes the new maximum; otherwise the maximum stays.
    void Respawn(float newHealth);
    void HealStickman();

    void Awake() override;
    void Update() override;

private:
    // The death rule: the stickman stops living, drops its weapon; returns the killer it credits.
    CharacterInformation* Kill(CharacterInformation* attacker);
};

}  // namespace lf
