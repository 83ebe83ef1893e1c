#pragma once
// The game's link to the native layer of the publishing channel. The native layer receives
// commands through receiveUnityMessage and answers through the listener it was given with
// setListener. On Android this is the current activity (see docs/android-transport.md); on the
// desktop it is DesktopPublisher.

#include <string>

namespace lf::platform {

// What the native layer calls back with its answers (the game's ExActivityListener).
class NativeListener {
public:
    virtual ~NativeListener() = default;
    virtual void sendToUnity(const std::string& message) = 0;
};

class NativeTransport {
public:
    virtual ~NativeTransport() = default;
    // The listener that receives every answer (not owned; null stops answers).
    virtual void setListener(NativeListener* listener) = 0;
    // One command, a compact JSON object of strings.
    virtual void receiveUnityMessage(const std::string& message) = 0;
    // Once per frame on the frame loop, with unscaled seconds; answers are delivered from here.
    virtual void Update(float realDeltaSeconds) { (void)realDeltaSeconds; }
    // The device's back key went down; true when the native layer used it (e.g. to close an ad).
    virtual bool OnBackKey() { return false; }
};

}  // namespace lf::platform
