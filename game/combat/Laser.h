#pragma once
// Laser beams: a line from a start point along a ray to what it meets. `Laser` is scenery (it
// harms nothing); `LaserTurret` aims away from its own position through its start point and
// burns the body parts in its beam a little every frame (3 per accepted hit, no push).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace lf {

class LineRenderer;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// What both kinds of beam carry.
class LaserBeam : public Component {
public:
    Ref<LineRenderer> laserbeam;        // two points: start and end
    Ref<GameObject> startRaycastPoint;  // beam origin
    Ref<GameObject> endLaser;           // beam end marker
    RaycastHit hit;                     // the last ray hit (pointers valid during the frame)
    float maxLaserDistance = 50.0f;     // ray length
    Ray ray;                            // the last ray
    bool hasHit = false;                // the last ray met something

protected:
    // Casts `ray` (direction normalised) and stores the result; true on a hit.
    bool Cast(const glm::vec3& origin, const glm::vec3& direction);
    // The beam's two points from startRaycastPoint to endLaser.
    void DrawBeam();
};

class Laser : public LaserBeam {
public:
    void Update() override;
};

class LaserTurret : public LaserBeam {
public:
    static constexpr float kBurnDamage = 3.0f;   // per frame in the beam (the health's guard limits it)
    static constexpr float kMissLength = 50.0f;  // beam length without a hit

    // The turrets enabled now, in every scene (each joins when enabled and leaves when disabled),
    // so what keeps clear of beams needs no scene search.
    static const std::vector<LaserTurret*>& Enabled();
    // How far the beam burns were no stickman in it: to the first block of the arena (layer 0)
    // within maxLaserDistance; refreshed every frame.
    float clearReach = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace lf
