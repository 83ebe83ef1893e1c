#pragma once
// A particle emitter with a CPU simulation in a fixed pool. Each emitter has one style (jump
// dust, punch, hit sparks, ...) that sets its burst, rate, lifetimes, motion and look. It
// emits at its transform's position, cone styles along its forward, and simulates in game time
// (so time scale 0 freezes it). Its random draws come from its own generator, never lf::Rng(),
// so effects cannot change the game's random sequence.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace lf {

enum class ParticleStyle {
    JumpDust,
    Punch,
    HitSparks,
    FallOutBurst,
    Heal,
    ImmortalityAura,
    Freeze,
    MuzzleFlash,
    Explosion,
    Impact,
};

// How one particle is drawn.
enum class ParticleLook {
    SoftDot,  // round, soft-edged
    Spark,    // streak stretched along its velocity
    Puff,     // soft cloud with a darker rim
    Plus,     // plus-shaped glint (heal)
    Flake,    // six-armed flake (freeze)
    Flash,    // bright disc with a hot centre
};

// Where new particles start and which way they fly.
enum class EmitShape {
    Cone,    // from the emitter along forward, within coneAngle
    Sphere,  // from inside a sphere of shapeRadius, outward in every direction
    Ground,  // outward along the ground (horizontal), slightly upward
    Rise,    // from inside a sphere of shapeRadius, upward
};

struct ParticleStyleDef {
    int capacity;       // pool size; a full pool replaces its oldest particle
    int burst;          // particles emitted at Play
    float rate;         // particles per second while emitting after the burst
    float duration;     // seconds the emitter emits (looping emitters restart it)
    bool looping;
    float lifeMin, lifeMax;    // seconds
    float speedMin, speedMax;  // world units per second
    EmitShape shape;
    float coneAngle;     // degrees, half-angle of Cone
    float shapeRadius;   // world units
    float gravity;       // world units / s^2 downward (negative floats up)
    float drag;          // 1/s, exponential slowing
    float sizeStart, sizeEnd;  // world units (diameter)
    bool useStartColor;        // colour from the emitter's startColor, else `color`
    Color color;
    glm::vec3 endTint;         // colour multiplier reached at the end of life
    float alphaEnd;            // alpha multiplier reached at the end of life
    ParticleLook look;
    bool additive;             // adds light instead of covering
    bool followEmitter;        // particles move with the emitter (aura)
};

const ParticleStyleDef& StyleDef(ParticleStyle style);

struct Particle {
    glm::vec3 position;  // world, or offset from the emitter when the style follows it
    glm::vec3 velocity;
    float age;
    float lifetime;
    float spin;      // radians per second
    float rotation;  // radians
    float sizeJitter;
};

class ParticleSystem : public Component {
public:
    explicit ParticleSystem(ParticleStyle style = ParticleStyle::Impact);

    Color startColor{1.0f};
    float sizeMultiplier = 1.0f;  // scales every particle

    ParticleStyle style() const { return style_; }
    const ParticleStyleDef& def() const { return *def_; }
    // Changes the style and resizes the pool (clears live particles). Not for use mid-fight.
    void SetStyle(ParticleStyle style);

    // Starts emitting: a fresh burst and the style's emission time. A looping emitter that is
    // already playing goes on unchanged.
    void Play();
    // Stops emitting; live particles fade out as usual.
    void Stop();
    // Removes every live particle at once.
    void Clear() { count_ = 0; }
    // Emitting, or a non-looping emitter whose particles are still alive since the last Play.
    bool isPlaying() const { return emitting_ || (playedOnce_ && count_ > 0); }
    bool isEmitting() const { return emitting_; }
    // Adds n particles now (pool rules apply).
    void Emit(int n);

    // Advances the simulation by dt seconds; Update calls it with the scene's frame time.
    void Simulate(float dt);

    int particleCount() const { return count_; }
    const Particle& particle(int i) const { return pool_[static_cast<size_t>(i)]; }
    // World position of particle i.
    glm::vec3 ParticleWorldPosition(int i) const;
    // Life fraction 0..1 of particle i.
    float ParticleLife(int i) const;
    // Diameter and colour of particle i now.
    float ParticleSize(int i) const;
    Color ParticleColor(int i) const;

    void Update() override { Simulate(time().deltaTime); }

private:
    void Spawn(Particle& p);
    glm::vec3 Origin() const;

    ParticleStyle style_;
    const ParticleStyleDef* def_;
    std::vector<Particle> pool_;  // sized once by the style; never grows while playing
    int count_ = 0;
    bool emitting_ = false;
    bool playedOnce_ = false;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;
    Random rng_;
};

}  // namespace lf
