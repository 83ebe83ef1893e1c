#pragma once
// A text label: colour mark-up, alignment, line breaks and word wrap. The shown text is the authored
// text passed through the process-wide translation hook each time it is fetched for display.

#include <functional>
#include <string>

#include "engine/gui/TextLayout.h"
#include "engine/gui/Widget.h"

namespace lf {

enum class TextAlign { Left, Center, Right };

class Label : public Widget {
public:
    using Translator = std::function<std::string(const std::string&)>;

    explicit Label(std::string name = {}, std::string text = {});

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s > 0.f ? s : 1.f; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    TextAlign alignment = TextAlign::Center;
    float lineSpacing = 0.f;   // extra layout units between lines
    bool markup = true;        // parse colour mark-up; off shows brackets as typed
    // A shadow (one copy offset by effectDistance) or an outline (four copies around the text)
    // drawn under the text in effectColor; its alpha follows the text's.
    enum class Effect { None, Shadow, Outline };
    Effect effect = Effect::None;
    Color effectColor{0.f, 0.f, 0.f, 1.f};
    glm::vec2 effectDistance{1.f, 1.f};  // layout units, before scale; a shadow falls right and down
    // What a line wider than maxWidth does: wrap onto more lines, or keep its lines and shrink the
    // font until the widest fits (long translations on fixed-size buttons).
    enum class Overflow { Wrap, Shrink };
    Overflow overflow = Overflow::Wrap;
    // Font size actually drawn after the last layout (below fontSize only when shrunk).
    float shownFontSize() const { return cache_.shownSize; }
    // Wrapping width in layout units; 0 keeps each line whole. Setting the size sets this width.
    float maxWidth() const { return maxWidth_; }
    void SetMaxWidth(float w) { maxWidth_ = w > 0.f ? w : 0.f; }
    void SetSize(glm::vec2 s) override { SetMaxWidth(s.x); }

    // The hook every label's text passes through for display (the game's word table rule). Unset,
    // texts show as written.
    static void SetTranslator(Translator t);
    static const Translator& translator();

    // The authored text after the translation hook.
    std::string displayText() const;
    // The displayed text laid out; the label's size becomes the text block's (maxWidth wide when set).
    const TextBlock& Layout(const TextMeasurer& m) const;

    void Update(float gameDt, float realDt) override;
    void Emit(DrawList& out, const WidgetXform& xf, float alpha) const override;

protected:
    LF_WIDGET_CLONE(Label)

private:
    // Where the effect's copies go relative to the text, own units.
    std::vector<glm::vec2> EffectOffsets() const;

    struct Cache {
        std::string shown;
        float fontSize = 0.f, maxWidth = -1.f, lineSpacing = 0.f;
        Color color{-1.f};
        bool markup = true;
        Overflow overflow = Overflow::Wrap;
        float shownSize = 0.f;
        const TextMeasurer* measurer = nullptr;
        uint64_t revision = 0;
        TextBlock block;
    };
    std::string text_;
    float fontSize_ = 24.f;
    Color color_{1.f};
    float maxWidth_ = 0.f;
    mutable Cache cache_;
};

}  // namespace lf
