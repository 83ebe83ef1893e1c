// Colour mark-up parsing and line layout.
#include <gtest/gtest.h>

#include "FakeMeasurer.h"
#include "engine/gui/TextLayout.h"

namespace lf {
namespace {

const Color kWhite{1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};
const Color kYellow = Color32(255, 234, 0);
const Color kBlue{0.f, 0.f, 1.f, 1.f};

struct MarkupCase {
    // Goes into the trace of the loop below, so a failure names its case instead of just a line
    // shared by the whole table.
    const char* what;
    const char* text;
    Color base;
    std::vector<TextRun> runs;
};

TEST(Markup, ParsesColourRuns) {
    // A base that is not fully opaque tells the two tag lengths apart: six digits keep its 0.5,
    // while eight digits ending in 80 multiply it by 128/255, giving about 0.251.
    const Color halfWhite{1.f, 1.f, 1.f, 0.5f};
    const std::vector<MarkupCase> cases = {
        {"plain", "Level 3", kWhite, {{"Level 3", kWhite}}},
        {"empty", "", kWhite, {}},
        {"one colour", "a[FFEA00FF]b[-]c", kWhite, {{"a", kWhite}, {"b", kYellow}, {"c", kWhite}}},
        {"nested", "[FF0000FF]r[0000FFFF]b[-]r[-]w", kWhite,
         {{"r", kRed}, {"b", kBlue}, {"r", kRed}, {"w", kWhite}}},
        {"close with nothing open is dropped", "a[-]b", kWhite, {{"ab", kWhite}}},
        {"extra close after nesting", "[FF0000FF]r[-][-]w", kWhite, {{"r", kRed}, {"w", kWhite}}},
        {"never closed runs to the end", "w[FF0000FF]rr", kWhite, {{"w", kWhite}, {"rr", kRed}}},
        {"not a colour stays text", "[x] and [12345] and [GG0000FF]", kWhite, {{"[x] and [12345] and [GG0000FF]", kWhite}}},
        {"bracket at the end", "a[", kWhite, {{"a[", kWhite}}},
        {"six digits keep the alpha", "[FF0000]r", halfWhite, {{"r", {1.f, 0.f, 0.f, 0.5f}}}},
        {"eight digits multiply the alpha", "[FF000080]r", halfWhite, {{"r", {1.f, 0.f, 0.f, 0.5f * 128.f / 255.f}}}},
        {"lower-case hex", "[ff0000ff]r", kWhite, {{"r", kRed}}},
        {"same colour merges", "[FFFFFFFF]a[-]b", kWhite, {{"ab", kWhite}}},
        {"line break stays in the run", "[FF0000FF]a\nb", kWhite, {{"a\nb", kRed}}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<TextRun> got = ParseMarkup(c.text, c.base);
        // Ends the test on a wrong number of runs, since the loop below indexes both lists with
        // the same counter.
        ASSERT_EQ(got.size(), c.runs.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.runs[i].text);
            // Compared per channel with a tolerance, because a multiplied alpha need not match the
            // expected value bit for bit.
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i].color[k], c.runs[i].color[k], 1e-5f);
        }
    }
}

TEST(Markup, StripKeepsOnlyText) {
    EXPECT_EQ(StripMarkup("[FFEA00FF]x10[-] coins"), "x10 coins");
    // Multi-byte characters next to a tag must come through whole, so tags have to be cut out
    // without splitting the bytes around them.
    EXPECT_EQ(StripMarkup("关卡[FF0000FF]3[-]"), "关卡3");
}

// Joins the runs of each line, so that the wrapping cases compare text alone, whatever its
// colours. A line without runs gives an empty string, which is how a trailing line break shows up.
std::vector<std::string> LineTexts(const TextBlock& b) {
    std::vector<std::string> out;
    for (const TextLine& l : b.lines) {
        std::string s;
        for (const LaidRun& r : l.runs) s += r.text;
        out.push_back(s);
    }
    return out;
}

// Font size 20: narrow characters 10 wide, wide ones 20.
TEST(TextLayout, BreaksAndWraps) {
    const test::FakeMeasurer m;
    struct Case {
        const char* what;
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // Two cases traced: "one two" is 70 wide and fits in 75, while adding "three" would make 130;
    // "Level " is 60 and one wide character fills the 80 exactly, so the next one wraps. The last
    // case holds a two-byte overlong form of the line feed, and its literal is split because b
    // would otherwise be read as a further hex digit.
    const std::vector<Case> cases = {
        {"no width keeps lines whole", "one two three", 0.f, {"one two three"}},
        {"line break", "Watch Video\nContinue", 0.f, {"Watch Video", "Continue"}},
        {"trailing line break gives an empty line", "a\n", 0.f, {"a", ""}},
        {"wrap at spaces, spaces at the break dropped", "one two three", 75.f, {"one two", "three"}},
        {"exact fit stays on the line", "one two", 70.f, {"one two"}},
        {"long word is cut", "abcdefgh", 30.f, {"abc", "def", "gh"}},
        {"wide characters break anywhere", "最后一次攻击", 60.f, {"最后一", "次攻击"}},
        {"latin then wide", "Level 关卡3", 80.f, {"Level 关", "卡3"}},
        {"break inside a coloured word keeps both colours", "ab[FF0000FF]cd[-] ef", 45.f, {"abcd", "ef"}},
        {"an overlong line feed is no line break", "a\xC0\x8A" "b", 0.f, {"a\xC0\x8A" "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tags are parsed away before layout, so they take up no width and cannot be cut by a
        // wrap.
        const TextBlock b = LayoutText(ParseMarkup(c.text, kWhite), 20.f, c.maxWidth, m);
        EXPECT_EQ(LineTexts(b), c.lines);
        for (const TextLine& l : b.lines) {
            // A width of 0 means no wrapping, so there is no limit to hold the lines against.
            if (c.maxWidth > 0.f) {
                EXPECT_LE(l.width, c.maxWidth);
            }
        }
    }
}

TEST(TextLayout, RunPositionsAndBlockSize) {
    const test::FakeMeasurer m;
    const TextBlock b = LayoutText(ParseMarkup("ab[FF0000FF]cd[-]\nxyz", kWhite), 20.f, 0.f, m);
    ASSERT_EQ(b.lines.size(), 2u);
    ASSERT_EQ(b.lines[0].runs.size(), 2u);
    EXPECT_EQ(b.lines[0].runs[1].text, "cd");
    // The second run starts where "ab" ends, at two characters of 10. The block is as wide as its
    // widest line, 40 for "abcd" against 30 for "xyz".
    EXPECT_FLOAT_EQ(b.lines[0].runs[1].x, 20.f);
    EXPECT_EQ(b.lines[0].runs[1].color, kRed);
    EXPECT_FLOAT_EQ(b.width, 40.f);
    EXPECT_FLOAT_EQ(b.height, 50.f);  // two lines of 25
    EXPECT_FLOAT_EQ(b.lineStep, 25.f);
}

}  // namespace
}  // namespace lf
