#pragma once
// The stickman's particle effects: one emitter per kind, moved and restarted on each use.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace lf {

class ParticleSystem;

class CharacterParticles : public Component {
public:
    Ref<ParticleSystem> fallOutEffect;
    Ref<ParticleSystem> jumpEffect;
    Ref<ParticleSystem> punchEffect;
    Ref<ParticleSystem> takeDamageEffect;
    Ref<ParticleSystem> healEffect;
    Ref<ParticleSystem> immoEffect;
    Ref<ParticleSystem> freezeEffect;

    void SetParticleColors(const Color& c);
    void PlayFalloutEffect(const glm::vec3& position, const glm::vec3& eulerDegrees);
    void PlayJumpEffect(const glm::vec3& position);
    void PlayPunchEffect(const glm::vec3& position, const glm::vec3& target);
    void PlayTakeDamageEffect(const glm::vec3& position, const glm::vec3& direction);
    void PlayHealthEffect(const glm::vec3& position);
    void PlayImmoEffect();
    void StopImmoEffect();
    // A burst of flakes, then a steady fall of them until StopFreezeEffect.
    void PlayFreezeEffect(const glm::vec3& position);
    void StopFreezeEffect();
};

}  // namespace lf
