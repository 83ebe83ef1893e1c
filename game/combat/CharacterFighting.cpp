// CharacterFighting: weapon holding, punches and the attack entry.
#include "game/combat/CharacterFighting.h"

#include "engine/physics/PointJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/CharacterPunch.h"
#include "game/combat/Weapon.h"

namespace lf {

bool CharacterFighting::hasWeapon() const { return static_cast<bool>(weapon); }
void CharacterFighting::Attack() {}
bool CharacterFighting::DoShoot() { return false; }
bool CharacterFighting::DoPunch() { return false; }
void CharacterFighting::PickupWeapon(Weapon*, bool) {}
void CharacterFighting::DropWeapon() {}
int CharacterFighting::GetWeaponCurrentAmmo() const { return weapon ? weapon->currentAmmo : 0; }
void CharacterFighting::HoldWeaponPosition(Rigidbody*, const glm::vec3&, float) {}
void CharacterFighting::HoldWeaponRotation(Rigidbody*, const glm::vec3&, float) {}
PointJoint* CharacterFighting::AttachHand(Rigidbody*, Rigidbody*) { return nullptr; }
void CharacterFighting::SetWeaponLayer(int, Weapon*) {}
Routine CharacterFighting::FalseIgnorer(float, Ref<Weapon>) { co_return; }
Routine CharacterFighting::DoPunch(Ref<Rigidbody>, float, float, const Curve*, Ref<CharacterPunch>) { co_return; }
void CharacterFighting::Awake() {}
void CharacterFighting::Update() {}

}  // namespace lf
