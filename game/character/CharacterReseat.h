#pragma once
// The last resort for a live stickman that cannot get up or get away where it is: a limb wedged
// into the seam between two blocks or driven through a floor by a blast, or a corpse pinning it
// in a corner, holds it against every standing force, and the round would never end. The figure
// is stood up again in its rest pose, at rest, at a clear place (nothing of the arena and no
// other stickman where its body goes, a floor under its feet):
// - lying still, off its feet, for `reseatAfter` seconds: near the last place it stood on its
//   feet (or the spawn point the director slid it to), else near where it lies;
// - asked to walk for `heldAfter` seconds while its hip stayed within `heldRadius`, neither
//   pressing a wall nor in a melee nor being hit: a little way on in the asked direction, past
//   what holds it;
// A joint pulled apart by more than `caughtGap` for `caughtAfter` seconds is a limb caught in
// the arena (through a floor, mostly): the limb is put back on its joint as it hangs at rest.
// The director also stands every figure up whole with StandAt before it slides them to their
// spawn points between rounds.

#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;
class CharacterMovement;
class Joint;
class Rigidbody;

class CharacterReseat : public Component {
public:
    static constexpr float kStoodHeadHeight = 1.9f;  // head height over the ground contact on its feet
    static constexpr float kStillSpeed = 2.0f;       // hip speed (units/s) below which it lies still
    static constexpr float kMinTimeScale = 0.1f;     // below this the world counts as paused

    float reseatAfter = 5.0f;  // s lying still before the figure is stood up again
    float heldAfter = 2.0f;    // s asked to walk without getting anywhere before it is freed
    float heldRadius = 1.2f;   // hip travel (units, in the play plane) that counts as getting nowhere
    float caughtGap = 0.5f;    // units a joint's two pivots may drift apart before the limb is caught
    float caughtAfter = 0.5f;  // s a joint stays that far apart before the figure is freed
    Ref<CharacterInformation> info;
    Ref<Rigidbody> hip;        // the body whose place is remembered

    float stuck = 0.0f;        // s lying still since it last stood
    bool hasStood = false;     // a place to return to is known
    glm::vec3 stoodAt{0.0f};   // hip position when it last stood (or was slid in)
    float stoodFacing = 1.0f;  // +1 facing +z, -1 facing -z, then
    float held = 0.0f;         // s asked to walk while getting nowhere
    float caught = 0.0f;       // s a joint has been pulled apart
    int frees = 0;             // times the figure was stood up clear by this component
    int mends = 0;             // joints put back together

    // Stands the figure in its rest pose (the arms in their guard) with its hip at `hipPosition`,
    // facing +z (facing >= 0) or -z, every body at rest. Works on a frozen (kinematic) figure too.
    void StandAt(const glm::vec3& hipPosition, float facing);
    // The widest gap (world units) between the two pivots of any joint of the figure.
    float LargestJointGap() const;
    static float JointGap(const Joint& joint);
    // A clear place for the hip to stand near `near` (world position): straight there first
    // unless `aheadFirst`, which tries a little way on along `dir` (+1 +z, -1 -z) before it, then
    // farther either way. nullopt when no place within a few units is clear.
    std::optional<glm::vec3> ClearStandNear(const glm::vec3& near, float dir, bool aheadFirst) const;

    void Start() override;
    void FixedUpdate() override;

private:
    void Remember(const Rigidbody& h);
    bool StandClear(const glm::vec3& near, float dir, bool aheadFirst);
    // Every joint pulled apart is put back together, its body hung at rest from its connected one.
    void MendJoints();
    // Asked to walk (the figure's movement was asked within the last moments) without getting
    // anywhere, and for no good reason.
    void WatchHeld(const Rigidbody& h, float dt);
    bool HeldForAReason(const glm::vec3& hipAt, float dir) const;
    bool Clear(const glm::vec3& hipAt) const;
    float Facing(const Rigidbody& h) const;

    struct RestBody {
        Ref<Rigidbody> body;
        glm::vec3 offset;  // from the hip, in the hip's rest frame
        glm::quat rotation;
    };
    std::vector<RestBody> rest_;
    struct RestJoint {
        Ref<Joint> joint;
        glm::quat relative;  // the joint's body turned against its connected body, at rest
    };
    std::vector<RestJoint> restJoints_;  // trunk outward
    Ref<CharacterMovement> movement_;
    float restHipHeight_ = 1.35f;  // hip over the soles in the rest pose
    glm::vec3 heldFrom_{0.0f};  // where the held spell began
    float heldDir_ = 0.0f;      // the way it was asked then
    int heldSteps_ = 0;         // physics steps of the spell, and those asking that way
    int heldAsked_ = 0;
    float lastFallen_ = 0.0f;
    int sinceGapLook_ = 0;      // physics steps since the joints were last looked at
    bool placeOnThaw_ = false;  // take the place when the director's freeze ends
};

}  // namespace lf
