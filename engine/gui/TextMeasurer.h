#pragma once
// Text measurement the widget layer lays labels out with. The windowed build implements it with the
// real fonts and shaping; headless runs and tests use ApproxTextMeasurer or a fake.

#include <cstdint>
#include <string_view>

namespace lf {

struct FontMetrics {
    float ascent = 0.f;      // baseline to the top of the tallest glyphs, layout units
    float descent = 0.f;     // baseline to the bottom, positive
    float lineHeight = 0.f;  // baseline to baseline
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Advance width of a single-line UTF-8 string at a font size, layout units.
    virtual float Advance(std::string_view utf8, float fontSize) const = 0;
    virtual FontMetrics Metrics(float fontSize) const = 0;
    // Changes whenever the same text would measure differently (fonts or scale changed), so
    // labels lay out again.
    virtual uint64_t revision() const { return 0; }
};

// Fixed-width guess: half the font size per narrow character, the full size per wide (CJK) one.
class ApproxTextMeasurer final : public TextMeasurer {
public:
    float Advance(std::string_view utf8, float fontSize) const override;
    FontMetrics Metrics(float fontSize) const override;
};

}  // namespace lf
