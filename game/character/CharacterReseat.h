#pragma once
// The last resort for a live stickman that cannot get up where it lies: a limb wedged into the
// seam between two blocks or driven through a floor by a blast holds it against every standing
// force, and the round would never end. Once the figure has lain still, off its feet, for
// `reseatAfter` seconds, it is stood up again in its rest pose at the last place it stood, at
// rest. The place is where it last stood on its feet, or, until it stands, the spawn point the
// director slid it to. A figure revived where it lies has no place until it stands.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;
class Rigidbody;

class CharacterReseat : public Component {
public:
    static constexpr float kStoodHeadHeight = 1.9f;  // head height over the ground contact on its feet
    static constexpr float kStillSpeed = 2.0f;       // hip speed (units/s) below which it lies still
    static constexpr float kMinTimeScale = 0.1f;     // below this the world counts as paused

    float reseatAfter = 5.0f;  // s lying still before the figure is stood up again
    Ref<CharacterInformation> info;
    Ref<Rigidbody> hip;        // the body whose place is remembered

    float stuck = 0.0f;        // s lying still since it last stood
    bool hasStood = false;     // a place to return to is known
    glm::vec3 stoodAt{0.0f};   // hip position when it last stood (or was slid in)
    float stoodFacing = 1.0f;  // +1 facing +z, -1 facing -z, then

    void Start() override;
    void FixedUpdate() override;

private:
    void Remember(const Rigidbody& h);
    void Reseat();

    struct RestBody {
        Ref<Rigidbody> body;
        glm::vec3 offset;  // from the hip, in the hip's rest frame
        glm::quat rotation;
    };
    std::vector<RestBody> rest_;
    float lastFallen_ = 0.0f;
    bool placeOnThaw_ = false;  // take the place when the director's freeze ends
};

}  // namespace lf
