// The fixed-width text measure used without real fonts.
#include "engine/gui/TextMeasurer.h"

#include "engine/gui/TextLayout.h"

namespace lf {

float ApproxTextMeasurer::Advance(std::string_view utf8, float fontSize) const {
    float w = 0.f;
    size_t i = 0;
    while (i < utf8.size()) w += IsWideCodepoint(NextCodepoint(utf8, i)) ? fontSize : 0.5f * fontSize;
    return w;
}

FontMetrics ApproxTextMeasurer::Metrics(float fontSize) const {
    return {0.8f * fontSize, 0.2f * fontSize, 1.2f * fontSize};
}

}  // namespace lf
