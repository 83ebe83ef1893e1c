// Weapon: firing kinds, upgrade scaling, recoil and the upright torque of a held gun.
#include "game/combat/Weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/AimHelper.h"
#include "game/combat/Bullet.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Grenade.h"
#include "game/progress/PersistenData.h"

namespace lf {

namespace {
constexpr float kMaxAngularVelocity = 15.0f;  // rad/s of a weapon's body
constexpr float kUprightGain = 500.0f;        // upright torque per degree of tilt (acceleration)
constexpr float kWeaponKick = 20.0f;          // impulse on the weapon's body per recoil
constexpr float kBurstKick = 30.0f;           // impulse on the weapon's body per burst bullet
constexpr float kMultipleKick = 20.0f;        // extra kick of a fan on the holder's hip, x recoil
constexpr float kFanStep = 10.0f;             // degrees between the bullets of a fan
constexpr float kBurstInterval = 0.05f;       // s between the bullets of a burst
constexpr float kGrenadeLaunch = 15.0f;       // impulse along the grenade's forward
constexpr float kSpentLifetime = 1.0f;        // s a spent weapon stays after its drop
// Projectiles pooled per weapon: what two copies firing without pause keep busy at once. A
// projectile is busy while it flies and while its impact plays (about 2 s for a bullet, longer for
// a bouncing one, and a grenade's blast plays 4 s), and a copy fires at most its ammunition.
constexpr int kPooledCopies = 2;
constexpr float kBulletBusySeconds = 2.0f;
constexpr float kBounceBusySeconds = 3.5f;
constexpr float kGrenadeBusySeconds = 5.5f;
}  // namespace

Event<Weapon*>& Weapon::OnAnyShot() {
    static Event<Weapon*> event;
    return event;
}

float UpgradePower(float base, int level) { return std::pow(base, static_cast<float>(level)); }

int Weapon::PriceUpgrade() const {
    const float price = static_cast<float>(priceCoin) * UpgradePower(1.25f, Level);
    return RoundHalfEven(static_cast<double>(price));
}
float Weapon::WeaponDamage() const { return damage * UpgradePower(1.03f, Level); }
float Weapon::WeaponShootCooldown() const { return shootCooldown * UpgradePower(0.97f, Level); }
float Weapon::WeaponRecoilForce() const { return recoilForce * UpgradePower(0.98f, Level); }
Rigidbody* Weapon::body() const { return GetComponent<Rigidbody>(); }

void Weapon::SetLevel(int lv) {
    Level = lv;
    currentAmmo = MaxAmmo();
    spent_ = false;
}

void Weapon::Awake() {
    AudioSource* s = gameObject()->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->loop = false;
    source = MakeRef(s);
    cols.clear();
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true)) cols.push_back(MakeRef(c));
    if (SpriteRenderer* r = gameObject()->GetComponentInChildren<SpriteRenderer>(true)) {
        r->sortingLayerName = "Top";
        r->sortingOrder = 100;
    }
}

void Weapon::Start() {
    if (Rigidbody* b = body()) b->SetMaxAngularVelocity(kMaxAngularVelocity);
    currentAmmo = MaxAmmo();
}

void Weapon::FillProjectilePool() {
    int perPull = 1;
    float busy = kBulletBusySeconds;
    if (attackType == Weapon_Attack_Type::Multiple) perPull = multipleShotCount;
    if (attackType == Weapon_Attack_Type::Burst) perPull = burstShotCount;
    if (attackType == Weapon_Attack_Type::Bounce) busy = kBounceBusySeconds;
    if (attackType == Weapon_Attack_Type::Grenade) busy = kGrenadeBusySeconds;
    perPull = std::max(perPull, 1);
    const int ammoPulls = attackType == Weapon_Attack_Type::Burst ? (MaxAmmo() + perPull - 1) / perPull : MaxAmmo();
    const int timedPulls = static_cast<int>(std::ceil(busy / std::max(WeaponShootCooldown(), 0.05f)));
    const int count = kPooledCopies * perPull * std::max(1, std::min(ammoPulls, timedPulls));
    if (attackType == Weapon_Attack_Type::Grenade) grenadeTemplate.Fill(scene(), count);
    else bulletTemplate.Fill(scene(), count);
}

void Weapon::PrepareShapes() const {
    for (const Ref<Collider>& r : cols)
        if (const Collider* c = r.Get()) {
            c->PrepareShapeAt(c->transform().lossyScale());
            c->PrepareShapeAt(c->transform().lossyScale() * kDroppedScale);
        }
}

void Weapon::Update() {
    sinceShoot += time().deltaTime;
    canShoot = WeaponShootCooldown() < sinceShoot;
}

void Weapon::FixedUpdate() {
    CharacterInformation* holder = owner.Get();
    Rigidbody* b = body();
    if (!holder || !b) return;
    const AimHelper* aim = holder->aimHelper.Get();
    const GameObject* target = aim ? aim->aimTarget.Get() : nullptr;
    const float s = target ? Sign(target->transform().localPosition().z) : 1.0f;
    const Transform& t = transform();
    const glm::vec3 desiredUp = glm::cross(t.right() * -s, -kWorldRight);
    const glm::vec3 torque = AngleDeg(t.up(), desiredUp) * glm::cross(t.up(), desiredUp) * kUprightGain;
    b->AddTorque(torque, ForceMode::Acceleration);
}

Transform& Weapon::Muzzle() const {
    GameObject* m = muzzleTransform.Get();
    return m ? m->transform() : transform();
}

glm::vec3 Weapon::MuzzleForward() const { return Muzzle().forward(); }

bool Weapon::Shoot(const glm::vec3&) {
    if (!canShoot || currentAmmo < 1) return false;
    if (PersistenData::Of(*this).Sound())
        if (AudioSource* s = source.Get(); s && shootSound) s->PlayOneShot(shootSound);
    if (ParticleSystem* flash = muzzleFlash.Get()) flash->Play();
    // A burst spends all its shots at once, also more than are left.
    currentAmmo -= attackType == Weapon_Attack_Type::Burst ? burstShotCount : 1;
    switch (attackType) {
        case Weapon_Attack_Type::Single: SingleShoot(); break;
        case Weapon_Attack_Type::Multiple: MultipleShoot(multipleShotCount); break;
        case Weapon_Attack_Type::Burst: BurstShoot(burstShotCount); break;
        case Weapon_Attack_Type::Grenade: GrenadeShoot(); break;
        case Weapon_Attack_Type::Bounce: BounceShoot(); break;
    }
    sinceShoot = 0.0f;
    canShoot = false;
    OnAnyShot().Invoke(this);
    if (currentAmmo <= 0) DropAndDestroy();
    return true;
}

template <class T>
T* Weapon::MakeProjectile(const Template<T>& tpl, float tiltDeg) {
    T* p = tpl.Take(scene());
    if (!p) return nullptr;
    const Transform& m = Muzzle();
    // The tilt turns about the projectile's own x axis, which lies across the play plane.
    p->transform().SetPositionAndRotation(m.position(), m.rotation() * EulerToQuat(glm::vec3(tiltDeg, 0.0f, 0.0f)));
    p->kind = attackType;
    p->SetBullet(WeaponDamage(), owner.Get());
    return p;
}

void Weapon::SingleShoot() {
    MakeProjectile(bulletTemplate, spread != 0.0f ? Rng().Range(-spread, spread) : 0.0f);
    RecoilForce();
}

void Weapon::MultipleShoot(int count) {
    RecoilForce();
    float angle = -kFanStep * static_cast<float>(count / 2);
    for (int i = 0; i < count; ++i) {
        MakeProjectile(bulletTemplate, angle);
        angle += kFanStep;
    }
    if (CharacterInformation* holder = owner.Get())
        if (Rigidbody* hip = holder->mainRig.Get())
            hip->AddForce(-MuzzleForward() * WeaponRecoilForce() * kMultipleKick, ForceMode::Impulse);
}

void Weapon::BurstShoot(int count) { StartCoroutine(coroBurstShot(count)); }

Routine Weapon::coroBurstShot(int count) {
    RecoilForce();
    for (int i = 0; i < count; ++i) {
        if (Rigidbody* b = body()) b->AddForce(-MuzzleForward() * kBurstKick, ForceMode::Impulse);
        MakeProjectile(bulletTemplate, 0.0f);
        co_await WaitSeconds{kBurstInterval};
    }
}

void Weapon::GrenadeShoot() {
    if (Grenade* g = MakeProjectile(grenadeTemplate, 0.0f)) {
        if (Rigidbody* b = g->body()) {
            b->SetUseGravity(true);
            b->AddForce(g->transform().forward() * kGrenadeLaunch, ForceMode::Impulse);
        }
    }
    RecoilForce();
}

void Weapon::BounceShoot() {
    MakeProjectile(bulletTemplate, 0.0f);
    RecoilForce();
}

void Weapon::RecoilForce() {
    const glm::vec3 back = -MuzzleForward();
    if (Rigidbody* b = body()) b->AddForce(back * kWeaponKick, ForceMode::Impulse);
    if (Rigidbody* holderRig = HolderRig()) holderRig->AddForce(back * WeaponRecoilForce(), ForceMode::Impulse);
}

Rigidbody* Weapon::HolderRig() const {
    CharacterInformation* holder = owner.Get();
    if (!holder) return nullptr;
    if (const CharacterFighting* f = holder->GetComponent<CharacterFighting>())
        if (Rigidbody* torso = f->torso.Get()) return torso;
    return holder->mainRig.Get();
}

void Weapon::DropAndDestroy() {
    spent_ = true;
    if (CharacterInformation* holder = owner.Get())
        if (CharacterFighting* f = holder->GetComponent<CharacterFighting>()) f->DropWeapon();
    scene().Destroy(gameObject(), kSpentLifetime);
}

}  // namespace lf
