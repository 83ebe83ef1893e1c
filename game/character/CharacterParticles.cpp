// Placing and starting the stickman's effect emitters.
#include "game/character/CharacterParticles.h"

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace lf {
namespace {
// Moves an effect's emitter to where the event happened, then starts it. Position and rotation are
// set before Play, so the effect begins at the new place. Each call tests its emitter first, so an
// unset one just means no effect. The immo effect is started where it already is, and it and the
// freeze effect have their own stop calls.
void PlayAt(ParticleSystem* e, const glm::vec3& position) {
    if (!e) return;
    e->transform().SetPosition(position);
    e->Play();
}
}  // namespace

void CharacterParticles::SetParticleColors(const Color& c) {
    if (ParticleSystem* e = fallOutEffect.Get()) e->startColor = c;
    if (ParticleSystem* e = takeDamageEffect.Get()) e->startColor = c;
}

void CharacterParticles::PlayFalloutEffect(const glm::vec3& position, const glm::vec3& eulerDegrees) {
    ParticleSystem* e = fallOutEffect.Get();
    if (!e) return;
    e->transform().SetPosition(position);
    // The angles arrive in degrees and replace the emitter's whole rotation, so nothing is left
    // from the previous fall.
    e->transform().SetRotation(EulerToQuat(eulerDegrees));
    e->Play();
}

void CharacterParticles::PlayJumpEffect(const glm::vec3& position) { PlayAt(jumpEffect.Get(), position); }

void CharacterParticles::PlayPunchEffect(const glm::vec3& position, const glm::vec3& target) {
    ParticleSystem* e = punchEffect.Get();
    if (!e) return;
    e->transform().SetPosition(position);
    e->transform().LookAt(target);
    e->Play();
}

void CharacterParticles::PlayTakeDamageEffect(const glm::vec3& position, const glm::vec3& direction) {
    ParticleSystem* e = takeDamageEffect.Get();
    if (!e) return;
    e->transform().SetPosition(position);
    // LookAt needs a point, not a direction, so one is made 5 units along it: from (0, 1, 0) with
    // direction (0, 0, 20) the emitter looks at (0, 1, 5).
    e->transform().LookAt(position + SafeNormalize(direction) * 5.0f);
    e->Play();
}

void CharacterParticles::PlayHealthEffect(const glm::vec3& position) { PlayAt(healEffect.Get(), position); }

void CharacterParticles::PlayImmoEffect() {
    if (ParticleSystem* e = immoEffect.Get()) e->Play();
}

void CharacterParticles::StopImmoEffect() {
    if (ParticleSystem* e = immoEffect.Get()) e->Stop();
}

void CharacterParticles::PlayFreezeEffect(const glm::vec3& position) { PlayAt(freezeEffect.Get(), position); }

void CharacterParticles::StopFreezeEffect() {
    if (ParticleSystem* e = freezeEffect.Get()) e->Stop();
}

}  // namespace lf
