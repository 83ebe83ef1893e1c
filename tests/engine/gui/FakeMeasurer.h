#pragma once
// A text measure with round numbers: every code point is fontSize/2 wide (wide ones fontSize), lines
// are 1.25 x fontSize apart.

#include "engine/gui/TextLayout.h"
#include "engine/gui/TextMeasurer.h"

namespace lf::test {

class FakeMeasurer final : public TextMeasurer {
public:
    float Advance(std::string_view s, float size) const override {
        float w = 0.f;
        size_t i = 0;
        while (i < s.size()) w += IsWideCodepoint(NextCodepoint(s, i)) ? size : 0.5f * size;
        return w;
    }
    FontMetrics Metrics(float size) const override { return {size, 0.25f * size, 1.25f * size}; }
};

}  // namespace lf::test
