// Particle styles and the CPU simulation of an emitter.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace lf {

namespace {

// clang-format off
// capacity burst rate duration looping | life | speed | shape cone radius | gravity drag |
// size | useStartColor colour endTint alphaEnd | look additive follow
const ParticleStyleDef kStyles[] = {
    // JumpDust: a ring of dust puffs kicked out along the ground.
    {24, 12, 0, 0.1f, false, 0.35f, 0.6f, 1.5f, 3.5f, EmitShape::Ground, 0, 0.15f, -0.6f, 5.0f,
     0.28f, 0.75f, false, {0.86f, 0.84f, 0.8f, 0.75f}, {1, 1, 1}, 0.0f, ParticleLook::Puff, false, false},
    // Punch: a short spray of white-hot streaks toward the target.
    {24, 10, 0, 0.1f, false, 0.1f, 0.22f, 5.0f, 10.0f, EmitShape::Cone, 35, 0.05f, 0, 4.0f,
     0.12f, 0.04f, false, {1.0f, 0.95f, 0.7f, 1}, {1.0f, 0.6f, 0.2f}, 0.0f, ParticleLook::Spark, true, false},
    // HitSparks: the stickman's colour sprayed along the blow, falling.
    {32, 16, 0, 0.1f, false, 0.25f, 0.55f, 4.0f, 11.0f, EmitShape::Cone, 45, 0.05f, 14.0f, 1.5f,
     0.16f, 0.05f, true, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f}, 0.0f, ParticleLook::Spark, false, false},
    // FallOutBurst: a big fountain of the stickman's colour from a kill wall into the arena.
    {64, 44, 0, 0.1f, false, 0.6f, 1.3f, 7.0f, 20.0f, EmitShape::Cone, 28, 0.2f, 6.0f, 1.2f,
     0.42f, 0.08f, true, {1, 1, 1, 1}, {0.7f, 0.7f, 0.7f}, 0.0f, ParticleLook::SoftDot, false, false},
    // Heal: green glints rising around the body.
    {32, 6, 18, 0.8f, false, 0.6f, 1.0f, 1.5f, 3.0f, EmitShape::Rise, 0, 0.7f, -0.5f, 1.0f,
     0.32f, 0.12f, false, {0.35f, 1.0f, 0.45f, 1}, {0.8f, 1, 0.8f}, 0.0f, ParticleLook::Plus, true, false},
    // ImmortalityAura: golden motes around the body for as long as it plays.
    {48, 8, 32, 1.0f, true, 0.5f, 0.9f, 0.3f, 0.9f, EmitShape::Rise, 0, 0.9f, -0.3f, 0.5f,
     0.3f, 0.02f, false, {1.0f, 0.82f, 0.3f, 0.9f}, {1, 0.9f, 0.6f}, 0.0f, ParticleLook::SoftDot, true, true},
    // Freeze: pale blue flakes bursting, then drifting about the body for as long as it plays.
    {48, 22, 14, 1.0f, true, 0.7f, 1.2f, 1.0f, 3.5f, EmitShape::Sphere, 0, 0.6f, 1.5f, 2.0f,
     0.34f, 0.14f, false, {0.65f, 0.92f, 1.0f, 1}, {1, 1, 1}, 0.0f, ParticleLook::Flake, true, false},
    // MuzzleFlash: a brief hot flash out of the barrel.
    {12, 5, 0, 0.05f, false, 0.05f, 0.1f, 1.5f, 4.0f, EmitShape::Cone, 18, 0.02f, 0, 0,
     0.45f, 0.15f, false, {1.0f, 0.85f, 0.4f, 1}, {1, 0.5f, 0.2f}, 0.0f, ParticleLook::Flash, true, false},
    // Explosion: a ball of fire cooling to smoke.
    {72, 56, 0, 0.1f, false, 0.45f, 1.1f, 3.0f, 13.0f, EmitShape::Sphere, 0, 0.5f, -1.5f, 3.0f,
     0.7f, 1.6f, false, {1.0f, 0.62f, 0.2f, 1}, {0.28f, 0.25f, 0.24f}, 0.0f, ParticleLook::Puff, false, false},
    // Impact: grey chips where a bullet met something hard.
    {16, 8, 0, 0.1f, false, 0.15f, 0.32f, 3.0f, 7.0f, EmitShape::Sphere, 0, 0.05f, 10.0f, 2.0f,
     0.12f, 0.04f, false, {0.9f, 0.88f, 0.8f, 1}, {0.6f, 0.6f, 0.6f}, 0.0f, ParticleLook::Spark, false, false},
};
// clang-format on

uint64_t NextEmitterSeed() {
    static uint64_t counter = 0;
    return 0x9E3779B97F4A7C15ull ^ ++counter;
}

// Any unit vector perpendicular to n.
glm::vec3 Perpendicular(const glm::vec3& n) {
    const glm::vec3 a = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(n, a));
}

}  // namespace

const ParticleStyleDef& StyleDef(ParticleStyle style) { return kStyles[static_cast<int>(style)]; }

ParticleSystem::ParticleSystem(ParticleStyle style) : rng_(NextEmitterSeed()) { SetStyle(style); }

void ParticleSystem::SetStyle(ParticleStyle style) {
    style_ = style;
    def_ = &StyleDef(style);
    pool_.assign(static_cast<size_t>(def_->capacity), Particle{});
    count_ = 0;
}

glm::vec3 ParticleSystem::Origin() const { return transform().position(); }

void ParticleSystem::Play() {
    if (def_->looping && emitting_) return;
    emitting_ = true;
    playedOnce_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(def_->burst);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Emit(int n) {
    for (int k = 0; k < n; ++k) {
        if (pool_.empty()) return;
        if (count_ < static_cast<int>(pool_.size())) {
            Spawn(pool_[static_cast<size_t>(count_++)]);
            continue;
        }
        // Full: the oldest particle (by life fraction) makes room.
        int oldest = 0;
        for (int i = 1; i < count_; ++i)
            if (ParticleLife(i) > ParticleLife(oldest)) oldest = i;
        Spawn(pool_[static_cast<size_t>(oldest)]);
    }
}

void ParticleSystem::Spawn(Particle& p) {
    const ParticleStyleDef& d = *def_;
    const Transform& t = transform();
    glm::vec3 dir(0.0f);
    glm::vec3 offset(0.0f);
    // A uniformly random unit vector, and a random point inside the shape's sphere.
    const float uz = rng_.Range(-1.0f, 1.0f);
    const float az = rng_.Range(0.0f, glm::two_pi<float>());
    const float rxy = std::sqrt(std::max(0.0f, 1.0f - uz * uz));
    const glm::vec3 randomDir(rxy * std::cos(az), uz, rxy * std::sin(az));
    offset = randomDir * d.shapeRadius * std::cbrt(rng_.Value());
    switch (d.shape) {
        case EmitShape::Cone: {
            const glm::vec3 f = SafeNormalize(t.forward());
            const glm::vec3 fwd = f == glm::vec3(0.0f) ? kWorldForward : f;
            const glm::vec3 u = Perpendicular(fwd);
            const glm::vec3 v = glm::cross(fwd, u);
            // Uniform over the spherical cap of the cone's half-angle.
            const float cosMax = std::cos(glm::radians(d.coneAngle));
            const float c = rng_.Range(cosMax, 1.0f);
            const float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
            const float phi = rng_.Range(0.0f, glm::two_pi<float>());
            dir = fwd * c + (u * std::cos(phi) + v * std::sin(phi)) * s;
            break;
        }
        case EmitShape::Sphere:
            dir = randomDir;
            break;
        case EmitShape::Ground: {
            const float phi = rng_.Range(0.0f, glm::two_pi<float>());
            dir = glm::normalize(glm::vec3(std::cos(phi) * 0.35f, rng_.Range(0.1f, 0.35f), std::sin(phi)));
            offset.y = 0.0f;
            break;
        }
        case EmitShape::Rise:
            dir = glm::normalize(glm::vec3(randomDir.x * 0.25f, 1.0f, randomDir.z * 0.25f));
            break;
    }
    p.position = d.followEmitter ? offset : Origin() + offset;
    p.velocity = dir * rng_.Range(d.speedMin, d.speedMax);
    p.age = 0.0f;
    p.lifetime = rng_.Range(d.lifeMin, d.lifeMax);
    p.rotation = rng_.Range(0.0f, glm::two_pi<float>());
    p.spin = rng_.Range(-3.0f, 3.0f);
    p.sizeJitter = rng_.Range(0.75f, 1.25f);
}

void ParticleSystem::Simulate(float dt) {
    // Idle (not emitting, nothing alive): most systems, most frames.
    if (dt <= 0.0f || (!emitting_ && count_ == 0)) return;
    const ParticleStyleDef& d = *def_;
    if (emitting_) {
        const float before = elapsed_;
        elapsed_ += dt;
        // Emission time inside this step: all of it when looping, else what is left of the duration.
        const float active = d.looping ? dt : std::clamp(d.duration - before, 0.0f, dt);
        emitDebt_ += d.rate * active;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
        if (elapsed_ >= d.duration) {
            if (d.looping) {
                elapsed_ = std::fmod(elapsed_, d.duration);
            } else {
                emitting_ = false;
            }
        }
    }
    const float damp = std::exp(-d.drag * dt);
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[static_cast<size_t>(--count_)];  // swap-remove keeps the pool packed
            continue;
        }
        p.velocity.y -= d.gravity * dt;
        p.velocity *= damp;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
}

glm::vec3 ParticleSystem::ParticleWorldPosition(int i) const {
    const Particle& p = particle(i);
    return def_->followEmitter ? Origin() + p.position : p.position;
}

float ParticleSystem::ParticleLife(int i) const {
    const Particle& p = particle(i);
    return p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}

float ParticleSystem::ParticleSize(int i) const {
    const float t = ParticleLife(i);
    return (def_->sizeStart + (def_->sizeEnd - def_->sizeStart) * t) * particle(i).sizeJitter * sizeMultiplier;
}

Color ParticleSystem::ParticleColor(int i) const {
    const float t = ParticleLife(i);
    const Color base = def_->useStartColor ? startColor : def_->color;
    const glm::vec3 tint = glm::mix(glm::vec3(1.0f), def_->endTint, t);
    // Alpha eases out so particles stay solid for most of their life.
    const float fade = 1.0f + (def_->alphaEnd - 1.0f) * t * t;
    return Color(glm::vec3(base) * tint, base.a * fade);
}

}  // namespace lf
