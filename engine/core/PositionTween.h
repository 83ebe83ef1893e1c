#pragma once
// Slides its object's local position from `from` to `to` over `duration` seconds of game time
// (frozen while the time scale is 0), eased in and out. Bodies under the object follow (the
// physics layer teleports them, or moves them when kinematic). The game slides arenas in with it
// at a round change and moves stickmen to their spawn points.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace lf {

class PositionTween : public Component {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float duration = 0.8f;  // seconds; 0 jumps to `to` at the next frame
    CallbackList onFinished;

    // Places the object at `from` and stops; PlayForward then runs toward `to`.
    void ResetToBeginning();
    void PlayForward();
    bool playing() const { return playing_; }
    float factor() const { return elapsed_ >= duration || duration <= 0 ? 1.0f : elapsed_ / duration; }

    void Update() override;

private:
    void Apply();
    float elapsed_ = 0.0f;
    bool playing_ = false;
};

}  // namespace lf
