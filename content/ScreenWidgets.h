#pragma once
// Small builders the screen layouts share: sprites, labels, buttons with captions, a full-screen
// layer, and the palette of the screens. Internal to content/Screens*.

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/Tween.h"

namespace lf {
class PersistenData;
}

namespace lf::screens {

// Palette (8-bit, as the art uses it).
inline const Color kInk = Color32(22, 27, 37);          // dark text on yellow buttons
inline const Color kGold = Color32(255, 213, 74);
inline const Color kPaper = Color32(244, 246, 250);
inline const Color kMuted = Color32(160, 172, 190);
inline const Color kGreen = Color32(92, 200, 120);
inline const Color kDim = Color32(8, 10, 16, 150);

// A widget that always covers the whole visible layout (dimmers, full-screen cards); without a
// sprite name it is a plain rectangle with crisp edges.
class FullScreen : public Sprite {
public:
    explicit FullScreen(std::string n = {}, std::string sprite = {}) : Sprite(std::move(n), std::move(sprite)) {}
    void Update(float gameDt, float realDt) override;

protected:
    LF_WIDGET_CLONE(FullScreen)
};

// A container as large as the visible layout, so children anchored to its edges sit on the
// screen's edges whatever its shape.
class Layer : public Widget {
public:
    explicit Layer(std::string n = {});
    void Update(float gameDt, float realDt) override;

protected:
    LF_WIDGET_CLONE(Layer)
};

Widget* AddLayer(Widget* parent, const std::string& name);
// A dimmer over the whole screen that also takes every touch (nothing behind a card is pressed).
Sprite* AddBlockingDim(Widget* parent, Color color = kDim);
Widget* AddGroup(Widget* parent, const std::string& name, glm::vec2 pos = glm::vec2(0.0f));
Sprite* AddSprite(Widget* parent, const std::string& name, const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                  Color color = Color(1.0f));
Label* AddLabel(Widget* parent, const std::string& name, const std::string& text, glm::vec2 pos, float fontSize,
                Color color = kPaper, TextAlign align = TextAlign::Center);
// Sets the label's alignment and moves its pivot to the same side, so its position is where a
// left-aligned text starts (a right-aligned one ends). Returns `l`.
Label* Align(Label* l, TextAlign align);
// A button with a centred caption label named "Caption".
Button* AddButton(Widget* parent, const std::string& name, const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                  const std::string& caption, float fontSize, Color captionColor = kInk);
// A label over a soft drop shadow of its own text.
Label* AddShadowLabel(Widget* parent, const std::string& name, const std::string& text, glm::vec2 pos,
                      float fontSize, Color color);
// Pop-in of a card: scale from `from` to 1, eased, in real time.
TweenScale* AddPopTween(Widget* host, float from = 0.85f, float seconds = 0.25f);
// Fade-in in real time, after `delay`.
TweenAlpha* AddFadeIn(Widget* host, float seconds, float delay = 0.0f);
// Plays the button-click sound when the sound setting in `saved` is on.
void ClickSound(const PersistenData& saved);
// Runs the click feedback of the tree `w` is in (UIRoot::clickFeedback), if any.
void ClickFeedback(const Widget& w);

}  // namespace lf::screens
