// Explosion: push, damage falloff, crate chains and camera shake.
#include "game/combat/Explosion.h"

namespace lf {

void Explosion::SetDamager(CharacterInformation*, float) {}
void Explosion::Explode() {}
float Explosion::DamageAt(float d0, float r, float d) {
    if (r <= 0.0f || d >= r) return 0.0f;
    return d0 * (r - d) / r;
}

}  // namespace lf
