// Shared builders of the screen layouts.
#include "content/ScreenWidgets.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
#include "engine/gui/UIRoot.h"
#include "game/progress/PersistenData.h"

namespace lf::screens {

// Size and position are set again on every update, so the widget follows a change of the layout's
// shape and ignores any offset of its parent. Without a parent it keeps the size it has.
void FullScreen::Update(float gameDt, float realDt) {
    Sprite::Update(gameDt, realDt);
    if (const Widget* p = parent()) {
        // The root's rectangle is the visible layout; any other parent is covered from the root.
        const UIRoot* r = root();
        // The fixed size serves only while the parent is not yet in a tree with a root.
        SetSize(r ? r->size() : glm::vec2(1280.0f, 720.0f));
        SetWorldPosition(glm::vec2(0.0f));
        (void)p;
    }
}

// A starting size until the layer can ask a root for the real one.
Layer::Layer(std::string n) : Widget(std::move(n)) { SetSize({1280.0f, 720.0f}); }

// Unlike FullScreen, only the size follows the root; the position stays relative to the parent.
void Layer::Update(float gameDt, float realDt) {
    Widget::Update(gameDt, realDt);
    if (const UIRoot* r = root()) SetSize(r->size());
}

Widget* AddLayer(Widget* parent, const std::string& name) {
    Widget* w = parent->AddChild<Layer>(name);
    // Sized at once, so children placed against its edges are right before the first Update.
    if (const UIRoot* r = parent->root()) w->SetSize(r->size());
    return w;
}

Sprite* AddBlockingDim(Widget* parent, Color color) {
    auto* dim = parent->AddChild<FullScreen>("Dim");
    dim->SetColor(color);
    dim->SetInteractive(true);
    return dim;
}

Widget* AddGroup(Widget* parent, const std::string& name, glm::vec2 pos) {
    Widget* w = parent->AddChild<Widget>(name);
    w->SetLocalPosition(pos);
    return w;
}

Sprite* AddSprite(Widget* parent, const std::string& name, const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                  Color color) {
    Sprite* s = parent->AddChild<Sprite>(name, sprite);
    s->SetLocalPosition(pos);
    s->SetSize(size);
    s->SetColor(color);
    return s;
}

Label* AddLabel(Widget* parent, const std::string& name, const std::string& text, glm::vec2 pos, float fontSize,
                Color color, TextAlign align) {
    Label* l = parent->AddChild<Label>(name, text);
    l->SetLocalPosition(pos);
    l->SetFontSize(fontSize);
    l->SetColor(color);
    return Align(l, align);
}

// Center leaves the pivot untouched, so a label that was once set to Left or Right keeps that
// side's pivot when it is centred again.
Label* Align(Label* l, TextAlign align) {
    l->alignment = align;
    if (align == TextAlign::Left) l->SetPivot(Pivot::Left);
    if (align == TextAlign::Right) l->SetPivot(Pivot::Right);
    return l;
}

Button* AddButton(Widget* parent, const std::string& name, const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                  const std::string& caption, float fontSize, Color captionColor) {
    Button* b = parent->AddChild<Button>(name, sprite);
    b->SetLocalPosition(pos);
    b->SetSize(size);
    // The root and its feedback hook are looked up at the click, so buttons may be built before
    // the hook is set.
    b->onClick.Add([b] { ClickFeedback(*b); });
    // An empty caption creates no child, so code that looks for "Caption" must expect none.
    if (!caption.empty()) AddLabel(b, "Caption", caption, glm::vec2(0.0f, 2.0f), fontSize, captionColor);
    return b;
}

Label* AddShadowLabel(Widget* parent, const std::string& name, const std::string& text, glm::vec2 pos, float fontSize,
                      Color color) {
    Label* l = AddLabel(parent, name, text, pos, fontSize, color);
    l->effect = Label::Effect::Shadow;
    l->effectColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
    // The offset grows with the text: a font size of 50 gives a shadow 2 across and 3 down the
    // axis values.
    l->effectDistance = glm::vec2(fontSize * 0.04f, fontSize * 0.06f);
    return l;
}

// The tween is added disabled, so the host keeps its scale until someone starts it. It ignores the
// time scale so that a card still pops in while the game is paused.
TweenScale* AddPopTween(Widget* host, float from, float seconds) {
    TweenScale* t = host->AddTween<TweenScale>();
    t->Set(glm::vec2(from), glm::vec2(1.0f), seconds);
    t->method = Tween::Method::EaseOut;
    t->ignoreTimeScale = true;
    t->enabled = false;
    return t;
}

// Also added disabled and independent of the time scale; the fade always ends at full alpha,
// whatever the host had before.
TweenAlpha* AddFadeIn(Widget* host, float seconds, float delay) {
    TweenAlpha* t = host->AddTween<TweenAlpha>();
    t->Set(0.0f, 1.0f, seconds);
    t->delay = delay;
    t->ignoreTimeScale = true;
    t->enabled = false;
    return t;
}

void ClickFeedback(const Widget& w) {
    if (const UIRoot* root = w.root(); root && root->clickFeedback) root->clickFeedback();
}

// The setting is read at each call, so switching sound off takes effect from the next click.
void ClickSound(const PersistenData& saved) {
    if (!saved.Sound()) return;
    audio::Mixer::Instance().Play(audio::SoundBank::Instance().Effect(audio::SoundEffect::ButtonClick), 0.6f, false);
}

}  // namespace lf::screens
