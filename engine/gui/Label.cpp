// Label: translation hook, cached layout, and emission of one text item per coloured run.
#include "engine/gui/Label.h"

#include <algorithm>

#include "engine/gui/DrawList.h"
#include "engine/gui/UIRoot.h"

namespace lf {

// Turns a label's text into draw items. Layout translates the text, compares the result and the
// style with the cache, and only on a difference parses and lays it out again; it also writes the
// block's size into the widget. Update runs it once a frame when there is a root, and Emit runs it
// again with the draw list's measurer before placing the lines. The translator is one process-wide
// slot.
static Label::Translator& TranslatorSlot() {
    static Label::Translator t;
    return t;
}

Label::Label(std::string n, std::string t) : Widget(std::move(n)), text_(std::move(t)) {}

// The slot is built on its first use, so setting a translator works during static initialisation
// too. An empty function turns the hook off.
void Label::SetTranslator(Translator t) { TranslatorSlot() = std::move(t); }
const Label::Translator& Label::translator() { return TranslatorSlot(); }

std::string Label::displayText() const {
    const Translator& t = TranslatorSlot();
    return t ? t(text_) : text_;
}

const TextBlock& Label::Layout(const TextMeasurer& m) const {
    // The hook runs on each call, so a switched translator shows up here as a changed string. An
    // empty cache has a null measurer, so the first call does the layout.
    std::string shown = displayText();
    Cache& c = cache_;
    if (shown != c.shown || fontSize_ != c.fontSize || maxWidth_ != c.maxWidth || lineSpacing != c.lineSpacing ||
        color_ != c.color || markup != c.markup || overflow != c.overflow || &m != c.measurer ||
        m.revision() != c.revision) {
        std::vector<TextRun> runs = markup ? ParseMarkup(shown, color_) : std::vector<TextRun>{{shown, color_}};
        // LayoutText reads its last token, so an empty text must arrive as no runs, not as one
        // empty run.
        if (!markup && shown.empty()) runs.clear();
        float size = fontSize_;
        TextBlock block;
        if (overflow == Overflow::Shrink && maxWidth_ > 0.f) {
            block = LayoutText(runs, size, 0.f, m, lineSpacing);
            // Widths are not exactly proportional to the size (hinting): step down until it fits.
            for (int i = 0; i < 8 && block.width > maxWidth_ && size > 1.f; ++i) {
                // The first step scales in proportion: size 24 and width 300 against 200 gives 16.
                // Later steps take 3% more off, to get past rounding; size 1 is the floor.
                size = std::max(1.f, size * maxWidth_ / block.width * (i == 0 ? 1.f : 0.97f));
                block = LayoutText(runs, size, 0.f, m, lineSpacing);
            }
        } else {
            block = LayoutText(runs, size, maxWidth_, m, lineSpacing);
        }
        c = Cache{std::move(shown), fontSize_, maxWidth_, lineSpacing, color_, markup, overflow, size,
                  &m, m.revision(), std::move(block)};
    }
    // Calls the base version by name: Label's own SetSize would store the measured width as the
    // wrapping width, and later texts would wrap at it.
    const_cast<Label*>(this)->Widget::SetSize({maxWidth_ > 0.f ? maxWidth_ : c.block.width, c.block.height});
    return c.block;
}

void Label::Update(float gameDt, float realDt) {
    Widget::Update(gameDt, realDt);
    if (UIRoot* r = root()) Layout(r->textMeasurer());
}

// Own units have +y up, so the default distance (1, 1) gives a shadow at (1, -1), right and down.
std::vector<glm::vec2> Label::EffectOffsets() const {
    const glm::vec2 d = effectDistance;
    switch (effect) {
        case Effect::None: return {};
        case Effect::Shadow: return {{d.x, -d.y}};
        case Effect::Outline: return {{d.x, -d.y}, {-d.x, d.y}, {d.x, d.y}, {-d.x, -d.y}};
    }
    return {};
}

void Label::Emit(DrawList& out, const WidgetXform& xf, float alpha) const {
    // Static so that its address stays the same between calls; Layout compares measurer addresses.
    static const ApproxTextMeasurer approx;
    const TextBlock& block = Layout(out.measurer ? *out.measurer : approx);
    const Rect box = localRect();
    const float boxWidth = box.size().x;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const TextLine& line = block.lines[i];
        float x = box.min.x;
        if (alignment == TextAlign::Center) x += 0.5f * (boxWidth - line.width);
        if (alignment == TextAlign::Right) x += boxWidth - line.width;
        const float baseline = box.max.y - block.firstBaseline - static_cast<float>(i) * block.lineStep;
        // Guards the x/y stretch ratio below against division by zero.
        const float sy = xf.scale.y != 0.f ? xf.scale.y : 1.f;
        for (const LaidRun& run : line.runs) {
            const glm::vec2 at{x + run.x, baseline};
            Color c = run.color;
            c.a *= alpha;
            // Copies go out before the text so that they lie under it. c.a already includes the
            // widget's alpha, so the effect must not multiply it in again.
            for (const glm::vec2& d : EffectOffsets()) {
                Color e = effectColor;
                e.a *= c.a;
                out.Add(DrawText{run.text, xf.Apply(at + d), cache_.shownSize * xf.scale.y, xf.scale.x / sy, e});
            }
            out.Add(DrawText{run.text, xf.Apply(at), cache_.shownSize * xf.scale.y, xf.scale.x / sy, c});
        }
    }
}

}  // namespace lf
