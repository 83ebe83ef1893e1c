#pragma once
// One model of touches, mouse, keyboard and game controllers, fed by the device layer and polled by
// the game. Edges (down, up, touch began/ended) hold for exactly one frame: the device layer calls
// BeginFrame() and then feeds that frame's events; whatever happens within one frame is seen, even a
// press and release together. No SDL here: the window's event pump translates into these calls.

#include <array>
#include <bitset>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputCodes.h"
#include "engine/input/Touch.h"

namespace lf {

class Input {
public:
    // The process-wide instance the window feeds and game code reads.
    static Input& Main();

    // Ends the previous frame: edges clear, ended touches go, the rest become stationary.
    void BeginFrame();

    // --- feed (device side); positions in window pixels ---
    void TouchDown(int id, glm::vec2 px);
    void TouchMove(int id, glm::vec2 px);
    void TouchUp(int id, glm::vec2 px);
    void TouchCancel(int id);
    void MouseMove(glm::vec2 px);
    void MouseButtonEvent(MouseButton b, bool down, glm::vec2 px);
    void MouseWheel(float notches);  // positive: away from the user
    void KeyEvent(Key k, bool down, bool repeat = false);
    void PadConnected(int padId);
    void PadDisconnected(int padId);
    void PadButtonEvent(int padId, PadButton b, bool down);
    void PadAxisEvent(int padId, PadAxis a, float value);
    // The window lost focus: every held key, button and touch is let go (with up edges).
    void ReleaseAll();

    // --- touches and mouse ---
    // Live touches this frame, the mouse as id -1 while its left button is down; a touch that ended
    // this frame is still listed with phase Ended or Canceled.
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int id) const;
    // Everything the pointers did this frame, in order (what widgets are fed with).
    const std::vector<PointerRecord>& pointerEvents() const { return pointerEvents_; }
    glm::vec2 mousePosition() const { return mouse_; }
    bool GetMouseButton(MouseButton b) const { return mouseHeld_.test(Index(b)); }
    bool GetMouseButtonDown(MouseButton b) const { return mouseDown_.test(Index(b)); }
    bool GetMouseButtonUp(MouseButton b) const { return mouseUp_.test(Index(b)); }
    float mouseWheel() const { return wheel_; }

    // --- keyboard ---
    bool GetKey(Key k) const { return keysHeld_.test(Index(k)); }
    bool GetKeyDown(Key k) const { return keysDown_.test(Index(k)); }
    bool GetKeyUp(Key k) const { return keysUp_.test(Index(k)); }

    // --- controllers (queries cover every connected pad) ---
    int padCount() const { return static_cast<int>(pads_.size()); }
    bool GetPadButton(PadButton b) const;
    bool GetPadButtonDown(PadButton b) const;
    bool GetPadButtonUp(PadButton b) const;
    // Left and right sticks with the dead zone applied (length 0..1, +y up): of the pad pushed furthest.
    glm::vec2 leftStick() const { return Stick(PadAxis::LeftX); }
    glm::vec2 rightStick() const { return Stick(PadAxis::RightX); }
    float leftTrigger() const { return MaxAxis(PadAxis::LeftTrigger); }
    float rightTrigger() const { return MaxAxis(PadAxis::RightTrigger); }
    // The same for one pad only (a player's own controller); false and zero for a pad not connected.
    bool HasPad(int padId) const { return pads_.count(padId) != 0; }
    // Ids of the connected pads, smallest first.
    std::vector<int> padIds() const;
    bool GetPadButton(int padId, PadButton b) const;
    bool GetPadButtonDown(int padId, PadButton b) const;
    glm::vec2 leftStick(int padId) const { return Stick(PadAxis::LeftX, padId); }
    float stickDeadZone = 0.2f;  // stick deflection (0..1) below which a stick reads zero
    Event<int> onPadConnected;     // pad id
    Event<int> onPadDisconnected;  // pad id

    // --- device in use ---
    // Touches, mouse presses and the wheel, key presses, or controller buttons and sticks moved
    // past the dead zone; starts as Touch (the device layer names the start device where the
    // machine has no touch screen). The game hides on-screen controls while it is not Touch.
    InputDevice lastDevice() const { return lastDevice_; }
    void UseDevice(InputDevice d);
    // Whether any device has been used (or named) since the model was made.
    bool deviceUsed() const { return deviceUsed_; }
    Event<InputDevice> onLastDeviceChanged;

    // --- taking an edge ---
    // A reader that acted on a press this frame takes it: its down edge reads false from then on
    // in this frame (held state stays), so readers after it do not act on the same press too.
    void ConsumeKeyDown(Key k) { keysDown_.reset(Index(k)); }
    void ConsumePadButtonDown(PadButton b);

private:
    struct Pad {
        std::bitset<static_cast<size_t>(PadButton::Count)> held, down, up;
        std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};
    };
    template <class E>
    static size_t Index(E e) {
        return static_cast<size_t>(e);
    }
    Touch* Find(int id);
    void SetPadButton(Pad& p, PadButton b, bool down);
    // Of every pad (padId -1) or of one.
    glm::vec2 Stick(PadAxis x, int padId = -1) const;
    float MaxAxis(PadAxis a) const;

    std::vector<Touch> touches_;
    std::vector<PointerRecord> pointerEvents_;
    glm::vec2 mouse_{0.f};
    std::bitset<static_cast<size_t>(MouseButton::Count)> mouseHeld_, mouseDown_, mouseUp_;
    float wheel_ = 0.f;
    std::bitset<static_cast<size_t>(Key::Count)> keysHeld_, keysDown_, keysUp_;
    std::map<int, Pad> pads_;
    std::bitset<static_cast<size_t>(PadButton::Count)> lostUp_;  // released by a disconnect this frame
    InputDevice lastDevice_ = InputDevice::Touch;
    bool deviceUsed_ = false;
};

}  // namespace lf
