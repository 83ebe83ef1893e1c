// Input state: per-frame edges, touch phases, the mouse as touch -1, pads and the device in use.
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace lf {

Input& Input::Main() {
    static Input instance;
    return instance;
}

// Finished touches are erased before the others are reset, so one that ended during a frame stays
// listed until the next BeginFrame. Held sets, pad axes, the mouse position and the device in use
// carry over; only per-frame data is cleared.
void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.f);
    }
    pointerEvents_.clear();
    mouseDown_.reset();
    mouseUp_.reset();
    wheel_ = 0.f;
    keysDown_.reset();
    keysUp_.reset();
    for (auto& [id, p] : pads_) {
        p.down.reset();
        p.up.reset();
    }
    lostUp_.reset();
}

// Searches newest first and skips finished touches, because one id can be listed twice in a frame:
// ended, then pressed again. The feed methods use it so that they only change the live entry.
Touch* Input::Find(int id) {
    for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)
        if (it->id == id && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled) return &*it;
    return nullptr;
}

// Unlike Find, this also returns a finished touch, but the newest entry wins: after a lift and a
// new press in one frame the caller gets the new press.
const Touch* Input::FindTouch(int id) const {
    for (auto it = touches_.rbegin(); it != touches_.rend(); ++it)
        if (it->id == id) return &*it;
    return nullptr;
}

void Input::TouchDown(int id, glm::vec2 px) {
    if (Find(id)) TouchCancel(id);  // a lift we never heard of
    touches_.push_back(Touch{id, px, glm::vec2(0.f), TouchPhase::Began});
    pointerEvents_.push_back({id, PointerAction::Down, px});
    if (id != -1) UseDevice(InputDevice::Touch);  // -1 is the mouse (MouseButtonEvent)
}

void Input::TouchMove(int id, glm::vec2 px) {
    Touch* t = Find(id);
    if (!t) return;
    // Deltas add up over the frame: moves from x 10 to 13 and then 18 leave a delta of 8.
    t->deltaPosition += px - t->position;
    t->position = px;
    // Began is kept, so a touch that starts and moves within one frame still reads as new.
    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
    pointerEvents_.push_back({id, PointerAction::Move, px});
}

void Input::TouchUp(int id, glm::vec2 px) {
    Touch* t = Find(id);
    if (!t) return;
    t->deltaPosition += px - t->position;
    t->position = px;
    // Replaces even Began: a tap within one frame shows only Ended in the touch list, while
    // pointerEvents_ holds both Down and Up.
    t->phase = TouchPhase::Ended;
    pointerEvents_.push_back({id, PointerAction::Up, px});
}

void Input::TouchCancel(int id) {
    Touch* t = Find(id);
    if (!t) return;
    t->phase = TouchPhase::Canceled;
    pointerEvents_.push_back({id, PointerAction::Cancel, t->position});
}

void Input::MouseMove(glm::vec2 px) {
    mouse_ = px;
    if (GetMouseButton(MouseButton::Left))
        TouchMove(-1, px);
    else
        pointerEvents_.push_back({-1, PointerAction::Hover, px});
}

void Input::MouseButtonEvent(MouseButton b, bool down, glm::vec2 px) {
    const size_t i = Index(b);
    // Runs before the held bit changes, so a jump in position is recorded as Hover ahead of a left
    // press and as Move ahead of its release.
    if (mouse_ != px) MouseMove(px);
    if (down == mouseHeld_.test(i)) return;
    mouseHeld_.set(i, down);
    (down ? mouseDown_ : mouseUp_).set(i);
    if (down) UseDevice(InputDevice::Mouse);
    if (b != MouseButton::Left) return;
    if (down)
        TouchDown(-1, px);
    else
        TouchUp(-1, px);
}

void Input::MouseWheel(float notches) {
    wheel_ += notches;
    UseDevice(InputDevice::Mouse);
}

void Input::KeyEvent(Key k, bool down, bool repeat) {
    if (k == Key::Unknown || repeat) return;
    const size_t i = Index(k);
    // An event that repeats the known state is dropped, so edges come only from real changes. A
    // press and release in one frame set both edge bits.
    if (down == keysHeld_.test(i)) return;
    keysHeld_.set(i, down);
    (down ? keysDown_ : keysUp_).set(i);
    if (down) UseDevice(InputDevice::Keyboard);
}

void Input::PadConnected(int padId) {
    if (pads_.count(padId)) return;
    pads_[padId] = Pad{};
    onPadConnected.Invoke(padId);
}

void Input::PadDisconnected(int padId) {
    auto it = pads_.find(padId);
    if (it == pads_.end()) return;
    // What the vanished pad held, or let go this frame, reads as released this frame.
    lostUp_ |= it->second.held | it->second.up;
    // Erased before the event is raised, so listeners already find the pad gone.
    pads_.erase(it);
    onPadDisconnected.Invoke(padId);
}

void Input::SetPadButton(Pad& p, PadButton b, bool down) {
    const size_t i = Index(b);
    if (down == p.held.test(i)) return;
    p.held.set(i, down);
    (down ? p.down : p.up).set(i);
    if (down) UseDevice(InputDevice::Controller);
}

void Input::PadButtonEvent(int padId, PadButton b, bool down) {
    auto it = pads_.find(padId);
    if (it == pads_.end()) return;
    SetPadButton(it->second, b, down);
}

void Input::PadAxisEvent(int padId, PadAxis a, float value) {
    auto it = pads_.find(padId);
    // NaN is rejected here because std::clamp would let it through into the stored axis.
    if (it == pads_.end() || std::isnan(value)) return;
    Pad& p = it->second;
    const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    p.axes[Index(a)] = std::clamp(value, trigger ? 0.f : -1.f, 1.f);
    if (trigger) {
        // A trigger also acts as a button, held above 0.5. SetPadButton ignores unchanged states,
        // so readings of 0.6, 0.7, 0.4 give one down edge and one up edge.
        SetPadButton(p, a == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger, value > 0.5f);
    } else if (std::fabs(value) > stickDeadZone) {
        UseDevice(InputDevice::Controller);
    }
}

// Keys and mouse buttons go through the normal feed calls to get their up edges; releases never
// call UseDevice, so the device in use stays the same. The mouse goes before the touches, so touch
// -1 finishes as Ended and is not cancelled below.
void Input::ReleaseAll() {
    for (size_t i = 0; i < keysHeld_.size(); ++i)
        if (keysHeld_.test(i)) KeyEvent(static_cast<Key>(i), false);
    for (size_t i = 0; i < mouseHeld_.size(); ++i)
        if (mouseHeld_.test(i)) MouseButtonEvent(static_cast<MouseButton>(i), false, mouse_);
    std::vector<int> ids;
    for (const Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) ids.push_back(t.id);
    for (int id : ids) TouchCancel(id);
    // Pads stay connected, with their sticks and triggers at zero until the next axis event.
    for (auto& [id, p] : pads_) {
        p.up |= p.held;
        p.held.reset();
        p.axes.fill(0.f);
    }
}

void Input::ConsumePadButtonDown(PadButton b) {
    for (auto& [id, p] : pads_) p.down.reset(Index(b));
}

bool Input::GetPadButton(PadButton b) const {
    for (auto& [id, p] : pads_)
        if (p.held.test(Index(b))) return true;
    return false;
}

bool Input::GetPadButtonDown(PadButton b) const {
    for (auto& [id, p] : pads_)
        if (p.down.test(Index(b))) return true;
    return false;
}

bool Input::GetPadButtonUp(PadButton b) const {
    // A disconnected pad is no longer in pads_, so its releases are kept separately for this
    // frame.
    if (lostUp_.test(Index(b))) return true;
    for (auto& [id, p] : pads_)
        if (p.up.test(Index(b))) return true;
    return false;
}

std::vector<int> Input::padIds() const {
    std::vector<int> ids;
    ids.reserve(pads_.size());
    for (const auto& [id, pad] : pads_) ids.push_back(id);
    return ids;
}

bool Input::GetPadButton(int padId, PadButton b) const {
    auto it = pads_.find(padId);
    return it != pads_.end() && it->second.held.test(Index(b));
}

bool Input::GetPadButtonDown(int padId, PadButton b) const {
    auto it = pads_.find(padId);
    return it != pads_.end() && it->second.down.test(Index(b));
}

glm::vec2 Input::Stick(PadAxis xAxis, int padId) const {
    glm::vec2 best(0.f);
    for (auto& [id, p] : pads_) {
        if (padId != -1 && id != padId) continue;
        // Relies on PadAxis listing each stick's y axis directly after its x axis.
        const glm::vec2 v{p.axes[Index(xAxis)], p.axes[Index(xAxis) + 1]};
        // Strictly greater, so on a tie the pad with the lowest id wins.
        if (glm::length(v) > glm::length(best)) best = v;
    }
    const float len = glm::length(best);
    // Also keeps both divisions below from dividing by zero. With a dead zone of 0.2, a push of
    // 0.6 reads (0.6 - 0.2) / 0.8 = 0.5; a corner push of length 1.41 is capped at 1.
    if (len <= stickDeadZone || stickDeadZone >= 1.f) return glm::vec2(0.f);
    // Rescaled so the stick reads 0 at the dead zone's edge and 1 at full travel.
    return best / len * std::min(1.f, (len - stickDeadZone) / (1.f - stickDeadZone));
}

float Input::MaxAxis(PadAxis a) const {
    float m = 0.f;
    for (auto& [id, p] : pads_) m = std::max(m, p.axes[Index(a)]);
    return m;
}

void Input::UseDevice(InputDevice d) {
    // Set before the early return, so a first touch counts as use even though Touch is already the
    // starting value and no change event is raised.
    deviceUsed_ = true;
    if (d == lastDevice_) return;
    lastDevice_ = d;
    onLastDeviceChanged.Invoke(d);
}

}  // namespace lf
