// Weapon: firing kinds, upgrade scaling, recoil and the upright torque of a held gun.
#include "game/combat/Weapon.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"

namespace lf {

Event<Weapon*>& Weapon::OnAnyShot() {
    static Event<Weapon*> event;
    return event;
}

float UpgradePower(float base, int level) { return std::pow(base, static_cast<float>(level)); }

int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

int Weapon::PriceUpgrade() const { return RoundHalfToEven(static_cast<float>(priceCoin) * UpgradePower(1.25f, Level)); }
float Weapon::WeaponDamage() const { return damage * UpgradePower(1.03f, Level); }
float Weapon::WeaponShootCooldown() const { return shootCooldown * UpgradePower(0.97f, Level); }
float Weapon::WeaponRecoilForce() const { return recoilForce * UpgradePower(0.98f, Level); }
Rigidbody* Weapon::body() const { return GetComponent<Rigidbody>(); }

void Weapon::SetLevel(int lv) {
    Level = lv;
    currentAmmo = MaxAmmo();
}

bool Weapon::Shoot(const glm::vec3&) { return false; }
void Weapon::SingleShoot() {}
void Weapon::MultipleShoot(int) {}
void Weapon::BurstShoot(int) {}
Routine Weapon::coroBurstShot(int) { co_return; }
void Weapon::GrenadeShoot() {}
void Weapon::BounceShoot() {}
void Weapon::RecoilForce() {}
void Weapon::DropAndDestroy() {}
void Weapon::Awake() {}
void Weapon::Start() {}
void Weapon::Update() {}
void Weapon::FixedUpdate() {}

}  // namespace lf
