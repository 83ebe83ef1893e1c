#pragma once
// The screens fixture driven by keys and controllers as the window's frame drives them: one
// frame is the device events, the focus navigator, then the scene.

#include <string>

#include "engine/input/FocusNavigator.h"
#include "engine/input/Input.h"
#include "tests/game/ui/ScreensFixture.h"

namespace lf::test {

class KeyedScreensFixture : public ScreensFixture {
protected:
    template <class F>
    void Frame(F feed) {
        in.BeginFrame();
        feed(in);
        nav.Feed(in, *screens.root, 1.0f / 60.0f);
        scene.Frame(1.0f / 60.0f);
    }
    // A key or a button pressed in one frame and let go in the next.
    void Tap(Key k) {
        Frame([k](Input& i) { i.KeyEvent(k, true); });
        Frame([k](Input& i) { i.KeyEvent(k, false); });
    }
    void Tap(int padId, PadButton b) {
        Frame([padId, b](Input& i) { i.PadButtonEvent(padId, b, true); });
        Frame([padId, b](Input& i) { i.PadButtonEvent(padId, b, false); });
    }
    void Tap(PadButton b) { Tap(0, b); }
    std::string Focused() const {
        const Widget* w = screens.root->focused();
        return w ? w->name : std::string();
    }

    Input in;
    FocusNavigator nav;
};

}  // namespace lf::test
