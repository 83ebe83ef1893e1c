// Hit points, the damage rules, death and respawn.
#include "game/character/CharacterHealth.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterInformation.h"
#include "game/character/DirectorLink.h"
#include "game/character/ShowDamage.h"
#include "game/combat/CharacterFighting.h"

namespace lf {

void CharacterHealth::Awake() {
    if (!info) info = MakeRef(GetComponent<CharacterInformation>());
    // The brains, statistics and screens that listen subscribe once the fight is on: their
    // places are made with the stickman.
    OnStickmanTakeDamage.Reserve(4);
    OnStickmanDie.Reserve(4);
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

void CharacterHealth::TakeDamage(float amount, CharacterInformation* attacker, bool isHeadShot) {
    CharacterInformation* me = info.Get();
    if (sinceSpawn < kSpawnProtection) return;
    if (amount < 1.0f) return;
    if (!me || !me->isAlive) return;
    if (amount < kBigHit && sinceDamage <= kHitCooldown) return;
    if (EndingGame) return;

    me->PlayGetHit();
    if (!CanTakeDamage) return;
    // One's own grenade or crate blast is nobody's hit: it credits no kill, damage or headshot and
    // feeds no mission; like a hazard's, a death from it goes to an enemy who hit within 5 s.
    if (attacker == me) attacker = nullptr;

    if (attacker && director_link::IsPlayer(attacker)) {
        director_link::AddMissionProgress(MissionType::DealDamage, amount);
        if (isHeadShot) director_link::AddMissionProgress(MissionType::Headshot, 1.0f);
    }
    if (attacker) attacker->damage += amount;
    me->ShowHit();
    sinceDamage = 0.0f;
    if (attacker) {
        sinceLastEnemyAttack = 0.0f;
        lastEnemyAttack = MakeRef(attacker);
    }
    if (isHeadShot) {
        amount *= headshotMultiplier;
        if (attacker) attacker->headShots += 1;
    }
    if (!me->isDemo) {
        const float loss = amount * damageReduceMultiplier;
        currentHealth -= loss;
        if (ShowDamage* display = director_link::DamageDisplay()) {
            const Transform* head = me->head();
            display->OnTakeDamage(loss, isHeadShot, head ? head->position() : transform().position());
        }
    }
    ShowHealthBar();
    // Hold a reference: a death handler may destroy the attacker's stickman.
    const Ref<CharacterInformation> attackerRef = MakeRef(attacker);
    if (currentHealth <= 0.0f) Die(attacker);
    OnStickmanTakeDamage.Invoke(attackerRef.Get(), amount);
}

void CharacterHealth::Die(CharacterInformation* attacker) {
    CharacterInformation* me = info.Get();
    if (!me) return;
    me->PlayDie();
    me->isAlive = false;
    if (!fighting) fighting = MakeRef(GetComponent<CharacterFighting>());
    if (CharacterFighting* f = fighting.Get()) f->DropWeapon();

    CharacterInformation* killer = attacker;
    if (!killer && sinceLastEnemyAttack < kKillCreditWindow) killer = lastEnemyAttack.Get();
    if (killer) killer->kills += 1;
    OnStickmanDie.Invoke(me, killer);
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
