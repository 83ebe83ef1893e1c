// Bullet: straight flight and the first decisive contact.
#include "game/combat/Bullet.h"

#include "engine/physics/Rigidbody.h"

namespace lf {

Rigidbody* Bullet::body() const { return GetComponent<Rigidbody>(); }
void Bullet::SetBullet(float, CharacterInformation*) {}
void Bullet::FixedUpdate() {}
void Bullet::OnCollisionEnter(const Collision&) {}
void Bullet::PlayImpact(const glm::vec3&) {}

}  // namespace lf
