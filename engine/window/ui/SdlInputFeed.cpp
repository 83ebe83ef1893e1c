// SDL event translation for the input model.
#include "engine/window/ui/SdlInputFeed.h"

#include "engine/core/Log.h"
#include "engine/window/Window.h"

namespace lf {

// Turns SDL events into calls on an Input that is held by reference and must outlive this object.
// Attach subscribes Handle and SetSizes to the window; Handle then filters each event, converts
// positions to drawable pixels and passes the result on. Fingers and open controllers are
// remembered in maps between events, because later events name them only by SDL's ids. The sizes
// stored by SetSizes feed the position conversions, so they have to be current before pointer
// events arrive.
SdlInputFeed::SdlInputFeed(Input& input) : input_(input) {}

// The listeners capture this object, so they are removed before it goes, which needs the window to
// be still alive. Controllers are closed before their subsystem is shut down, as their handles
// belong to it.
SdlInputFeed::~SdlInputFeed() {
    if (window_) {
        window_->onEvent.Remove(eventListener_);
        window_->onResize.Remove(resizeListener_);
    }
    for (auto& [id, gc] : controllers_) SDL_GameControllerClose(gc);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Repeated calls succeed without a second init, so the single quit in the destructor stays
// balanced. A failure leaves the flag unset, and a later call tries again.
bool SdlInputFeed::StartControllers() {
    if (controllersStarted_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Logf("input: no game controllers ({})", SDL_GetError());
        return false;
    }
    controllersStarted_ = true;
    return true;
}

void SdlInputFeed::Attach(Window& window) {
    window_ = &window;
    SetSizes(window.windowSize(), window.drawableSize());
    // Without a touch screen the player starts on the mouse and keys, not on fingers.
    if (SDL_GetNumTouchDevices() == 0 && !input_.deviceUsed()) input_.UseDevice(InputDevice::Mouse);
    // The returned ids are kept because the destructor needs them to unsubscribe.
    eventListener_ = window.onEvent.Add([this](const SDL_Event& e) { Handle(e); });
    // The sizes passed in are ignored and both are read from the window, since the window and
    // drawable sizes can differ on high-DPI screens.
    resizeListener_ = window.onResize.Add([this](int, int) { SetSizes(window_->windowSize(), window_->drawableSize()); });
}

// A size with a zero or negative side is ignored and the last good one stays. MousePixels divides
// by windowSize_, so it must remain positive. The two sizes are checked separately.
void SdlInputFeed::SetSizes(glm::ivec2 window, glm::ivec2 drawable) {
    if (window.x > 0 && window.y > 0) windowSize_ = glm::vec2(window);
    if (drawable.x > 0 && drawable.y > 0) drawable_ = glm::vec2(drawable);
}

// Scales each axis by drawable over window size. With a 1280x720 window and a 2560x1440 drawable,
// the mouse at (640, 360) becomes (1280, 720).
glm::vec2 SdlInputFeed::MousePixels(int x, int y) const {
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * drawable_ / windowSize_;
}

// Returns the small id held for an SDL finger, handing out a new one only when create is set. An
// unknown finger otherwise gives -2, which Handle takes as a reason to drop the event.
int SdlInputFeed::FingerId(SDL_FingerID f, bool create) {
    auto it = fingers_.find(f);
    if (it != fingers_.end()) return it->second;
    if (!create) return -2;
    // The smallest id no finger holds, so ids stay small and reusable like a phone's.
    int id = 0;
    // Tries 0, 1, 2 and so on until no map entry holds the number. With ids 0 and 2 in use, 0 is
    // taken and 1 is returned. The break skips the increment, so id is still the free one.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [k, v] : fingers_) taken = taken || v == id;
        if (!taken) break;
    }
    fingers_[f] = id;
    return id;
}

// Leaves out untouched when it returns false, so callers must check the result before reading it.
static bool PadButtonFromSdl(Uint8 b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: out = PadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = PadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = PadButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = PadButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = PadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = PadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = PadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = PadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = PadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = PadButton::RightStick; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = PadButton::DPadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = PadButton::DPadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = PadButton::DPadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = PadButton::DPadRight; return true;
        default: return false;
    }
}

// The ranges are mapped by offset, which needs Key to list letters, digits, function keys and
// numpad digits consecutively in SDL's order. For example, SDL_SCANCODE_C is 2 past A and gives
// Key::A + 2.
Key SdlInputFeed::KeyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Numpad1) + (s - SDL_SCANCODE_KP_1));
    switch (s) {
        // SDL places 0 after 9, on the main row and on the keypad alike, so both zeros fall
        // outside the ranges above and need their own cases.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_KP_0: return Key::Numpad0;
        case SDL_SCANCODE_KP_PERIOD: return Key::NumpadPeriod;
        case SDL_SCANCODE_KP_PLUS: return Key::NumpadPlus;
        case SDL_SCANCODE_KP_MINUS: return Key::NumpadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::NumpadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return Key::NumpadDivide;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Apostrophe;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_GRAVE: return Key::Grave;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        // Android's back button arrives as AC_BACK and so acts as Escape.
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// The Sint16 range is lopsided, so each sign has its own divisor: -32768 gives exactly -1 and
// 32767 exactly 1.
static float AxisValue(Sint16 v) { return v < 0 ? static_cast<float>(v) / 32768.f : static_cast<float>(v) / 32767.f; }

void SdlInputFeed::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
            // SDL gives finger positions as fractions of the window, so 0.5 across a 1280 pixel
            // drawable is 640.
            const glm::vec2 px{e.tfinger.x * drawable_.x, e.tfinger.y * drawable_.y};
            // Only a press may create an id. Moves and lifts of a finger forgotten at focus loss
            // are thereby ignored until it is pressed again.
            const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (e.type == SDL_FINGERDOWN) input_.TouchDown(id, px);
            if (e.type == SDL_FINGERMOTION) input_.TouchMove(id, px);
            if (e.type == SDL_FINGERUP) {
                input_.TouchUp(id, px);
                // Erased after TouchUp has been given the id, which frees the number for the next
                // finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // made up from a touch
            input_.MouseMove(MousePixels(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            MouseButton b;
            if (e.button.button == SDL_BUTTON_LEFT) b = MouseButton::Left;
            else if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
            else if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
            else return;
            input_.MouseButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN, MousePixels(e.button.x, e.button.y));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float y = static_cast<float>(e.wheel.y);
            // A flipped wheel reports its values with the opposite sign, so negating restores the
            // usual direction.
            input_.MouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Unmapped keys are still passed on, as Key::Unknown.
            input_.KeyEvent(KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0);
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* gc = SDL_GameControllerOpen(e.cdevice.which);  // a device index here
            if (!gc) return;
            // Later button, axis and removal events carry the instance id, not the device index,
            // so the map is keyed by it.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
            if (controllers_.count(id)) {
                SDL_GameControllerClose(gc);  // opened twice: SDL counts references
                return;
            }
            controllers_[id] = gc;
            Logf("input: controller {} connected ({})", id, SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?");
            input_.PadConnected(id);
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(e.cdevice.which);  // an instance id here
            if (it == controllers_.end()) return;
            SDL_GameControllerClose(it->second);
            // The entry goes along with the closed handle, or the destructor would close it a
            // second time. The iterator is dead from here on, so the id is read from the event
            // below.
            controllers_.erase(it);
            Logf("input: controller {} disconnected", e.cdevice.which);
            input_.PadDisconnected(e.cdevice.which);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            if (PadButtonFromSdl(e.cbutton.button, b)) input_.PadButtonEvent(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const float v = AxisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: input_.PadAxisEvent(e.caxis.which, PadAxis::LeftX, v); break;
                // SDL's stick Y grows downwards; the sign is turned so that up is positive.
                case SDL_CONTROLLER_AXIS_LEFTY: input_.PadAxisEvent(e.caxis.which, PadAxis::LeftY, -v); break;
                case SDL_CONTROLLER_AXIS_RIGHTX: input_.PadAxisEvent(e.caxis.which, PadAxis::RightX, v); break;
                case SDL_CONTROLLER_AXIS_RIGHTY: input_.PadAxisEvent(e.caxis.which, PadAxis::RightY, -v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: input_.PadAxisEvent(e.caxis.which, PadAxis::LeftTrigger, v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: input_.PadAxisEvent(e.caxis.which, PadAxis::RightTrigger, v); break;
                default: break;
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_.ReleaseAll();
                // Cleared together with the input's own state, so ids start again from 0 with the
                // next press.
                fingers_.clear();
            }
            return;
        default: return;
    }
}

}  // namespace lf
