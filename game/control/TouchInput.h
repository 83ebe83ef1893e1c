#pragma once
// What the joystick widgets read: the touches of this frame, each with an id, a position and
// whether it is down. The window feeds it from SDL touches and the mouse; the headless autopilot
// feeds a virtual finger. Positions are screen pixels from the bottom-left corner, +y up.

#include <vector>

#include <glm/vec2.hpp>

namespace lf {

struct TouchPoint {
    int id = 0;
    glm::vec2 position{0.0f};
    bool pressed = false;  // false: the touch ended this frame (reported once)
};

class TouchInput {
public:
    virtual ~TouchInput() = default;
    virtual glm::vec2 screenSize() const = 0;
    // Every touch known this frame, in the order they started.
    virtual const std::vector<TouchPoint>& touches() const = 0;
};

// A touch source the caller fills by hand (the autopilot's finger, tests).
class ManualTouchInput : public TouchInput {
public:
    explicit ManualTouchInput(glm::vec2 size = {1280.0f, 720.0f}) : size_(size) {}
    glm::vec2 screenSize() const override { return size_; }
    const std::vector<TouchPoint>& touches() const override { return touches_; }

    // Puts touch `id` down at (or drags it to) `position`.
    void Down(int id, glm::vec2 position) {
        for (TouchPoint& t : touches_)
            if (t.id == id) {
                t.position = position;
                t.pressed = true;
                return;
            }
        touches_.push_back({id, position, true});
    }
    // Lifts touch `id`: it is reported once as not pressed, then forgotten by EndFrame.
    void Up(int id) {
        for (TouchPoint& t : touches_)
            if (t.id == id) t.pressed = false;
    }
    // Forgets the touches that ended (call after the readers ran).
    void EndFrame() {
        std::erase_if(touches_, [](const TouchPoint& t) { return !t.pressed; });
    }

private:
    glm::vec2 size_;
    std::vector<TouchPoint> touches_;
};

}  // namespace lf
