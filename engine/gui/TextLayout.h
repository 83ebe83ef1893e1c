#pragma once
// Label text processing: UTF-8 stepping, colour mark-up ("[RRGGBBAA]" or "[RRGGBB]" opens a colour,
// "[-]" returns to the previous one) and line layout with "\n" breaks and word wrap.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Utf8.h"  // NextCodepoint
#include "engine/gui/Geometry.h"
#include "engine/gui/TextMeasurer.h"

namespace lf {

// Ideographs, kana, hangul and full-width forms: drawn wide, and a line may break on either side.
bool IsWideCodepoint(char32_t c);

struct TextRun {
    std::string text;
    Color color{1.f};
};

// Splits mark-up into runs of one colour each (no empty runs; neighbours differ in colour). Text
// outside any colour has `base`; an 8-digit colour's alpha multiplies base's alpha, a 6-digit colour
// keeps the alpha in force. A "[-]" with no colour open is dropped; a bracket that is not a colour
// ("[x]", "[12345]") stays as text; a colour never closed runs to the end.
std::vector<TextRun> ParseMarkup(std::string_view text, Color base);

// The text without its colour mark-up.
std::string StripMarkup(std::string_view text);

struct LaidRun {
    std::string text;
    Color color{1.f};
    float x = 0.f;      // from the line's left end
    float width = 0.f;
};

struct TextLine {
    std::vector<LaidRun> runs;
    float width = 0.f;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0.f;       // widest line
    float height = 0.f;      // all lines with their spacing
    float lineStep = 0.f;    // baseline to baseline
    float firstBaseline = 0.f;  // from the block's top down to the first baseline
};

// Lays runs out in lines: "\n" always breaks; with maxWidth > 0 lines also break at spaces and around
// wide characters, and a word longer than the width is cut between characters. Spaces at a wrap point
// are dropped. Sizes in layout units.
TextBlock LayoutText(const std::vector<TextRun>& runs, float fontSize, float maxWidth, const TextMeasurer& m,
                     float lineSpacing = 0.f);

}  // namespace lf
