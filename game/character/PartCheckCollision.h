#pragma once
// A ground checker on a part that can stand (the lower legs) or lie (the trunk): classifies its
// contacts with "Ground"-tagged surfaces and with the bodies of dead stickmen as floor (up to 75
// degrees from world up), wall (up to 95) or ceiling. A floor contact keeps the checker grounded
// for one more physics step. A lying figure is grounded through its trunk, so the standing lift
// raises it even where its legs hang over an edge or rest on a corpse.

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
    bool detectsWalls = true;         // false: steep contacts leave the hub's wall state alone
    Ref<CharacterInformation> info;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override { OnContact(collision); }
    void OnCollisionStay(const Collision& collision) override { OnContact(collision); }

private:
    void OnContact(const Collision& collision);
    static bool IsGround(const GameObject& other);
};

}  // namespace lf
