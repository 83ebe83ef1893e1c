// Hit points, the damage rules, death and respawn.
#include "game/character/CharacterHealth.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/CharacterFighting.h"

namespace lf {

void CharacterHealth::Awake() {
    if (!info) info = MakeRef(GetComponent<CharacterInformation>());
    // The brains, statistics and screens that listen subscribe once the fight is on: their
    // places are made with the stickman.
    OnStickmanHit.Reserve(6);
    // The stickman's own feedback listens first: the get-hit sound of every felt hit, the flash
    // and the bar of every landed one, the die sound.
    OnStickmanHit.Add([this](const HitReport& r) {
        if (CharacterInformation* me = info.Get()) me->FeelHit(r);
    });
}

void CharacterHealth::Update() {
    const float dt = time().deltaTime;
    sinceSpawn += dt;
    sinceDamage += dt;
    sinceLastEnemyAttack += dt;
}

void CharacterHealth::SetHealthBar(float scale, const Color& c) {
    if (GameObject* g = hpGroup.Get()) g->transform().SetLocalScale(glm::vec3(scale));
    if (SpriteRenderer* bar = hpBar.Get()) {
        bar->color = c;
        bar->transform().SetLocalScale(glm::vec3(kBarWidth, 0.3f, 1.0f));
    }
}

void CharacterHealth::SetMaxHealth(float value) {
    const CharacterInformation* i = info.Get();
    const float modifier = i ? static_cast<float>(i->activeOutfit.hpModifier) : 0.0f;
    maxHealth = value * (1.0f + modifier / 100.0f);
}

void CharacterHealth::ShowHealthBar() {
    if (GameObject* g = hpGroup.Get()) g->SetActive(currentHealth > 0.0f);
    if (SpriteRenderer* bar = hpBar.Get()) {
        const float width = maxHealth > 0.0f ? currentHealth * kBarWidth / maxHealth : 0.0f;
        bar->transform().SetLocalScale(glm::vec3(std::clamp(width, 0.0f, kBarWidth), 0.3f, 1.0f));
    }
}

void CharacterHealth::TakeDamage(float damage, CharacterInformation* attacker, bool isHeadShot) {
    DamageInfomation hit = DamageInfomation::Hit(damage, MakeRef(attacker), DamageCause::Other);
    hit.isHeadShot = isHeadShot;
    TakeDamage(hit);
}

void CharacterHealth::TakeDamage(const DamageInfomation& dealt) {
    CharacterInformation* me = info.Get();
    const float amount = dealt.totalDamage;
    if (sinceSpawn < kSpawnProtection) return;
    if (amount < 1.0f) return;
    if (!me || !me->isAlive) return;
    if (amount < kBigHit && sinceDamage <= kHitCooldown) return;
    if (EndingGame) return;

    HitReport report;
    report.victim = me;
    report.hit = dealt;
    report.felt = true;
    if (CanTakeDamage) {
        CharacterInformation* attacker = dealt.attacker.Get();
        // One's own grenade or crate blast is nobody's hit: it credits no kill, damage or headshot
        // and feeds no mission; like a hazard's, a death from it goes to an enemy who hit within 5 s.
        if (attacker == me) {
            attacker = nullptr;
            report.hit.attacker.Reset();
        }
        float damage = amount;
        if (attacker) {
            attacker->damage += amount;
            sinceLastEnemyAttack = 0.0f;
            lastEnemyAttack = MakeRef(attacker);
        }
        sinceDamage = 0.0f;
        if (dealt.isHeadShot) {
            damage *= headshotMultiplier;
            if (attacker) attacker->headShots += 1;
        }
        if (!me->isDemo) {
            report.loss = damage * damageReduceMultiplier;
            currentHealth -= report.loss;
        }
        report.landed = true;
        report.damage = damage;
        if (currentHealth <= 0.0f) {
            report.died = true;
            report.killer = Kill(attacker);
        }
    }
    // Scene objects are destroyed at the end of the frame, so the stickmen named in the report
    // outlive every listener, even one that ends the level.
    OnStickmanHit.Invoke(report);
}

CharacterInformation* CharacterHealth::Kill(CharacterInformation* attacker) {
    CharacterInformation* me = info.Get();
    me->isAlive = false;
    if (!fighting) fighting = MakeRef(GetComponent<CharacterFighting>());
    if (CharacterFighting* f = fighting.Get()) f->DropWeapon();
    CharacterInformation* killer = attacker;
    if (!killer && sinceLastEnemyAttack < kKillCreditWindow) killer = lastEnemyAttack.Get();
    if (killer) killer->kills += 1;
    return killer;
}

void CharacterHealth::Die(CharacterInformation* attacker) {
    CharacterInformation* me = info.Get();
    if (!me) return;
    HitReport report;
    report.victim = me;
    report.died = true;
    report.killer = Kill(attacker);
    OnStickmanHit.Invoke(report);
}

void CharacterHealth::Respawn(float newHealth) {
    sinceLastEnemyAttack = 0.0f;
    lastEnemyAttack.Reset();
    CharacterInformation* me = info.Get();
    if (me) me->isAlive = true;
    if (newHealth > 0.0f) maxHealth = newHealth;
    currentHealth = maxHealth;
    sinceSpawn = 0.0f;
    sinceDamage = 0.0f;
    if (me) me->isFallen = 0.0f;
    ShowHealthBar();
}

void CharacterHealth::HealStickman() {
    currentHealth = maxHealth;
    ShowHealthBar();
}

}  // namespace lf
