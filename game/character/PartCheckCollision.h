#pragma once
// A ground checker on a part that can stand (the lower legs): classifies its contacts with
// "Ground"-tagged surfaces as floor (up to 75 degrees from world up), wall (up to 95) or ceiling.
// A floor contact keeps the checker grounded for one more physics step.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;

enum class SurfaceKind { Floor, Wall, Ceiling };

// Angle limits in degrees between world up and a contact normal.
inline constexpr float kFloorMaxAngle = 75.0f;
inline constexpr float kWallMaxAngle = 95.0f;
SurfaceKind ClassifySurface(const glm::vec3& normal);

class PartCheckCollision : public Component {
public:
    bool isGrounded = false;          // a floor contact in this or the previous physics step
    glm::vec3 collisionPosition{0.0f};  // point of the last floor contact
    bool JustSwitched = false;        // a floor contact arrived since the last physics step
    Ref<CharacterInformation> info;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override { OnContact(collision); }
    void OnCollisionStay(const Collision& collision) override { OnContact(collision); }

private:
    void OnContact(const Collision& collision);
};

}  // namespace lf
