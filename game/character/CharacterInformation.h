#pragma once
// The hub of one stickman, on its root object: identity (outfit, colour, fight statistics),
// ground and wall contact state, sounds, and the freeze and immortality switches. Every body,
// combat, control and screen component reads the stickman's state through it.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/audio/AudioClip.h"
#include "game/progress/OutfitData.h"

namespace lf {

class Rigidbody;
class PartCheckCollision;
class CharacterRenderer;
class CharacterParticles;
class CharacterHealth;
class MenuVisualEffectController;
class AimHelper;
class AudioSource;
class PositionTween;
class DirectorLink;
struct HitReport;

class CharacterInformation : public Component {
public:
    bool isAlive = true;
    bool isGrounded = false;           // recomputed each frame by CheckIfGrounded
    float sinceGrounded = 0.0f;        // s; 0 while grounded
    float sinceWall = 1.0f;            // s since the last wall contact
    float isFallen = 0.0f;             // s alive; held at -10 before each increment while dead
    float shortestDistanceFromHeadToGround = 0.0f;  // world units; input of the stand-force curve
    float sinceJumped = 1.0f;          // s since the last jump start (a fresh stickman has not jumped)
    bool freeze = false;
    int jumpTick = 0;                  // air jumps left
    glm::vec3 landPosition{0.0f};      // ground contact point chosen by CheckIfGrounded
    glm::vec3 wallNormal{0.0f};        // last wall contact's normal; zero means no wall
    std::vector<Ref<PartCheckCollision>> groundCheckers;  // collected at Start
    Ref<GameObject> headTransform;     // the head object; damage numbers appear at its position
    Ref<Rigidbody> mainRig;            // the hip body
    std::vector<Ref<Rigidbody>> rigidbodies;  // every active body in the hierarchy, at Awake
    Ref<CharacterRenderer> characterRenderer;
    Ref<PositionTween> tweener;        // the director slides the stickman to its spawn point with it
    RoutineHandle cImmo;               // the running immortality routine
    bool isDemo = false;               // a menu showcase figure: loses no health, shows no numbers
    int kills = 0;
    int headShots = 0;
    float damage = 0.0f;               // dealt, before the headshot factor
    int waves = 0;
    Ref<AudioSource> source;           // added at Awake: no play on awake, no looping
    audio::AudioClipPtr gethit, jump, pickup, swing, die;
    Ref<MenuVisualEffectController> menuVisual;  // optional; may veto sounds
    Ref<AimHelper> aimHelper;
    std::vector<Ref<GameObject>> OutfitSet;      // one outfit model per outfit id
    OutfitData activeOutfit;
    // Whoever runs the fight this stickman is in; null outside one. Set by the director.
    DirectorLink* director = nullptr;

    void SetOutFit(const OutfitData& od);
    void SetColor(const Color& c);
    void PlayGetHit() { PlayClip(gethit); }
    void PlayJump() { PlayClip(jump); }
    void PlayPickup() { PlayClip(pickup); }
    void PlaySwing() { PlayClip(swing); }
    void PlayDie() { PlayClip(die); }
    void CheckIfGrounded();
    void Heal();
    void Immortal(float duration);
    void Freeze(bool enableCollider);
    void DeFreeze();
    void ShowHit();
    // The stickman's own feedback on its health's report: the get-hit sound for a felt hit, the
    // hit flash and the redrawn bar for a landed one, the die sound for a death.
    void FeelHit(const HitReport& report);

    // Stickman-wide lookups (null when the part is missing).
    CharacterHealth* health() const;
    CharacterParticles* particles() const;
    Transform* head() const;
    // The hip's world position, the stickman's reference position (the root's without a hip).
    glm::vec3 HipPosition() const;
    // Where a weapon handed to the stickman appears: its hip.
    glm::vec3 HoldPoint() const { return HipPosition(); }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlayClip(const audio::AudioClipPtr& clip);
    Routine coroImmortal(float duration);
};

}  // namespace lf
