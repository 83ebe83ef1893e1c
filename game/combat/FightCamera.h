#pragma once
// Places the game camera so the screen shows the whole arena, whatever the window's shape, and
// every living fighter too: a fighter blasted above the walls or falling past the floor's edge
// widens the view at once (the view's edges follow it out in the same frame), and once nobody
// is outside any more the view eases back to the arena's.
//
// The camera looks along world +x at the play plane (x = 0); the screen's right is -z. It may sit
// on a shaking rig: then its offset from the rig's rest place is set, so the rig's shakes still
// move it.

#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace lf {

class DirectorLink;

// What the view always holds: the side kill walls' inner faces across and the arena from below
// its floor to above its walls, in the play plane.
struct ArenaView {
    float halfWidth = 16.5f;    // along z, world units
    float bottom = -3.0f;       // y (the deepest pit floor is at -2, its base at -2.5)
    float top = 14.5f;          // y
    float fieldOfView = 40.0f;  // vertical, degrees
};

// Distance from the play plane at which a camera of `view.fieldOfView` shows all of `view` on a
// screen of `aspect` (width / height), with a small margin.
float ArenaViewDistance(const ArenaView& view, float aspect);

// A rectangle of the play plane the camera is to show.
struct ViewBounds {
    float zMin = 0.0f, zMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
    static ViewBounds Of(const ArenaView& v) { return {-v.halfWidth, v.halfWidth, v.bottom, v.top}; }
    bool operator==(const ViewBounds&) const = default;
};

// How far around a fighter's hip the view keeps room: its head above, its feet below, its arms.
inline constexpr float kFrameAbove = 1.8f;
inline constexpr float kFrameBelow = 1.5f;
inline constexpr float kFrameSide = 1.2f;

// The arena's rectangle grown to hold each hip with the room above.
ViewBounds FrameBounds(const ArenaView& view, std::span<const glm::vec3> hips);
// The eye point from which a camera of `fieldOfView` shows `b` on a screen of `aspect`, with the
// margin ArenaViewDistance keeps.
glm::vec3 EyeFor(const ViewBounds& b, float fieldOfView, float aspect);
// One step of the shown rectangle toward `target`: every edge the target passes moves out to it
// at once; an edge inside the target's comes back by `ease` of the way (0..1).
ViewBounds FollowBounds(const ViewBounds& shown, const ViewBounds& target, float ease);

class FightCamera : public Component {
public:
    ArenaView view;
    glm::ivec2 screen{1280, 720};
    // Whose living fighters the view keeps (null: the arena alone).
    const DirectorLink* director = nullptr;
    // Seconds for the view to come most of the way (63 %) back once nobody is outside.
    float easeBackSeconds = 0.6f;

    // Places the camera now (the arena with whoever is outside it, no easing).
    void Fit();
    void LateUpdate() override;

    const ViewBounds& shown() const { return shown_; }

private:
    void CollectHips();
    void Place();
    ViewBounds shown_ = ViewBounds::Of(ArenaView{});
    bool placed_ = false;
    glm::ivec2 placedScreen_{0, 0};
    bool haveRigRest_ = false;
    glm::vec3 rigRest_{0.0f};
    std::vector<glm::vec3> hips_;
};

}  // namespace lf
