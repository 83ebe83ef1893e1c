// Colour mark-up parsing and greedy line layout of labels.
#include "engine/gui/TextLayout.h"

#include <algorithm>
#include <optional>

namespace lf {

// Turns label text into positioned lines in two steps. ParseMarkup cuts a string into runs of one
// colour, with the open colours on a stack. LayoutText splits the runs into tokens, measures them
// and fills lines greedily; LineBuilder then joins each line's pieces back into runs with x
// positions. A piece carries the index of its run, so colours survive the split. Runs given to
// LayoutText must be none at all or hold some text, since it reads the last token at the end.
bool IsWideCodepoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A colour tag "[RRGGBB]" or "[RRGGBBAA]" at `pos`: its length and channels.
struct ColorTag {
    size_t length;
    Color color;
    // When false, ParseMarkup ignores color.a and keeps the alpha in force.
    bool hasAlpha;
};

static std::optional<ColorTag> ReadColorTag(std::string_view s, size_t pos) {
    for (size_t digits : {size_t{8}, size_t{6}}) {
        // The closing bracket must lie inside the text, so a tag cut off at the end is not read
        // past it.
        if (pos + digits + 1 >= s.size()) continue;
        if (s[pos] != '[' || s[pos + digits + 1] != ']') continue;
        float ch[4] = {1.f, 1.f, 1.f, 1.f};
        bool ok = true;
        for (size_t k = 0; k < digits / 2 && ok; ++k) {
            const int hi = HexDigit(s[pos + 1 + 2 * k]), lo = HexDigit(s[pos + 2 + 2 * k]);
            ok = hi >= 0 && lo >= 0;
            // "80" becomes 128 / 255, about 0.5. A bad digit leaves a meaningless value here, but
            // ok then drops the whole tag.
            ch[k] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        if (ok) return ColorTag{digits + 2, {ch[0], ch[1], ch[2], ch[3]}, digits == 8};
    }
    return std::nullopt;
}

std::vector<TextRun> ParseMarkup(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::string pending;
    // Uses the colour on top of the stack, so it has to run before each push or pop. Joining equal
    // neighbours turns "a[FF0000][-]b" into the single run "ab".
    const auto flush = [&] {
        if (pending.empty()) return;
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += pending;
        else
            runs.push_back({pending, stack.back()});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            if (text.substr(i, 3) == "[-]") {
                flush();
                // The base colour at the bottom stays, so stack.back() is valid throughout.
                if (stack.size() > 1) stack.pop_back();
                i += 3;
                continue;
            }
            if (auto tag = ReadColorTag(text, i)) {
                flush();
                Color c = tag->color;
                // With base alpha 0.5, a tag alpha of 80 gives about 0.25. It multiplies the
                // base's alpha, not that of an enclosing colour.
                c.a = tag->hasAlpha ? c.a * base.a : stack.back().a;
                stack.push_back(c);
                i += tag->length;
                continue;
            }
        }
        // Copying byte by byte keeps UTF-8 whole, since no byte of a multi-byte character equals
        // '['.
        pending += text[i++];
    }
    flush();
    return runs;
}

std::string StripMarkup(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseMarkup(text, Color(1.f))) out += r.text;
    return out;
}

namespace {

// One code point of the text with the index of its run's colour.
struct Piece {
    std::string bytes;
    size_t colour;
};

// Words and spaces gather neighbours of their kind; each wide character and newline is a token of
// its own, which is what lets a line break beside any wide character.
enum class TokenKind { Word, Space, Wide, Newline };

struct Token {
    TokenKind kind;
    std::vector<Piece> pieces;
    float width = 0.f;
};

// Keeps references to the runs and the measurer, so it must not outlive either.
class LineBuilder {
public:
    LineBuilder(const std::vector<TextRun>& runs, float fontSize, const TextMeasurer& m)
        : runs_(runs), fontSize_(fontSize), m_(m) {}

    // Width of pieces measured run by run (same colour pieces shaped together).
    float Measure(const std::vector<Piece>& pieces) const {
        float w = 0.f;
        std::string seg;
        size_t colour = 0;
        for (size_t k = 0; k < pieces.size(); ++k) {
            if (k > 0 && pieces[k].colour != colour) {
                w += m_.Advance(seg, fontSize_);
                seg.clear();
            }
            colour = pieces[k].colour;
            seg += pieces[k].bytes;
        }
        if (!seg.empty()) w += m_.Advance(seg, fontSize_);
        return w;
    }

    // Measures the joined text afresh, so a line's final width comes from whole runs and may
    // differ from the sum of token widths used for wrapping.
    TextLine Finish(const std::vector<Piece>& pieces) const {
        TextLine line;
        for (const Piece& p : pieces) {
            if (!line.runs.empty() && line.runs.back().color == runs_[p.colour].color) {
                line.runs.back().text += p.bytes;
            } else {
                line.runs.push_back({p.bytes, runs_[p.colour].color, 0.f, 0.f});
            }
        }
        for (LaidRun& r : line.runs) {
            r.x = line.width;
            r.width = m_.Advance(r.text, fontSize_);
            line.width += r.width;
        }
        return line;
    }

private:
    const std::vector<TextRun>& runs_;
    float fontSize_;
    const TextMeasurer& m_;
};

// A word goes on across a colour change: "a[FF0000]b" gives one Word token with two pieces, so the
// change is no place to wrap.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            const size_t start = i;
            const char32_t c = NextCodepoint(s, i);
            TokenKind kind = TokenKind::Word;
            if (c == '\n') kind = TokenKind::Newline;
            else if (c == ' ' || c == '\t') kind = TokenKind::Space;
            else if (IsWideCodepoint(c)) kind = TokenKind::Wide;
            Piece piece{s.substr(start, i - start), r};
            if (kind == TokenKind::Word && !tokens.empty() && tokens.back().kind == TokenKind::Word)
                tokens.back().pieces.push_back(std::move(piece));
            else if (kind == TokenKind::Space && !tokens.empty() && tokens.back().kind == TokenKind::Space)
                tokens.back().pieces.push_back(std::move(piece));
            else
                tokens.push_back({kind, {std::move(piece)}, 0.f});
        }
    }
    return tokens;
}

}  // namespace

TextBlock LayoutText(const std::vector<TextRun>& runs, float fontSize, float maxWidth, const TextMeasurer& m,
                     float lineSpacing) {
    TextBlock block;
    const FontMetrics fm = m.Metrics(fontSize);
    block.lineStep = fm.lineHeight + lineSpacing;
    // Splits the line's spare height evenly above and below: ascent 8, descent 2 and line height
    // 12 put the baseline at 9.
    block.firstBaseline = fm.ascent + 0.5f * (fm.lineHeight - fm.ascent - fm.descent);
    if (runs.empty()) return block;

    LineBuilder builder(runs, fontSize, m);
    std::vector<Token> tokens = Tokenize(runs);
    for (Token& t : tokens)
        if (t.kind != TokenKind::Newline) t.width = builder.Measure(t.pieces);

    std::vector<Piece> line;
    float lineWidth = 0.f;
    std::vector<Piece> spaces;  // spaces waiting for the next word on the line
    float spacesWidth = 0.f;
    const bool wrap = maxWidth > 0.f;
    const auto breakLine = [&] {
        block.lines.push_back(builder.Finish(line));
        line.clear();
        lineWidth = 0.f;
        spaces.clear();
        spacesWidth = 0.f;
    };
    // Waiting spaces join the line only when something follows them, which is how those at a wrap
    // point can be dropped.
    const auto place = [&](const std::vector<Piece>& pieces, float width) {
        line.insert(line.end(), spaces.begin(), spaces.end());
        line.insert(line.end(), pieces.begin(), pieces.end());
        lineWidth += spacesWidth + width;
        spaces.clear();
        spacesWidth = 0.f;
    };

    for (size_t k = 0; k < tokens.size(); ++k) {
        const Token& t = tokens[k];
        if (t.kind == TokenKind::Newline) {
            line.insert(line.end(), spaces.begin(), spaces.end());  // spaces before "\n" were typed
            // Runs even with nothing on the line, so "\n\n" keeps its blank line.
            breakLine();
            continue;
        }
        if (t.kind == TokenKind::Space) {
            spaces.insert(spaces.end(), t.pieces.begin(), t.pieces.end());
            spacesWidth += t.width;
            continue;
        }
        // At 5 units a character and maxWidth 30, "abcd efg" needs 20 + 5 + 15 = 40, so "efg"
        // starts the second line.
        if (!wrap || lineWidth + spacesWidth + t.width <= maxWidth) {
            place(t.pieces, t.width);
            continue;
        }
        if (!line.empty()) breakLine();  // the spaces at the break go
        // breakLine is skipped when only spaces stand at the line's start, so they are dropped
        // here.
        spaces.clear();
        spacesWidth = 0.f;
        if (t.width <= maxWidth) {
            place(t.pieces, t.width);
            continue;
        }
        // A word wider than a whole line: cut it between characters, at least one per line.
        for (const Piece& p : t.pieces) {
            const float w = builder.Measure({p});
            // The check for an empty line puts at least one character on each, even when it is
            // wider than maxWidth. At 5 units each and maxWidth 12, "abcde" becomes "ab", "cd",
            // "e".
            if (!line.empty() && lineWidth + w > maxWidth) breakLine();
            place({p}, w);
        }
    }
    // Spaces at the end of the text are kept and count in the width, even past maxWidth.
    line.insert(line.end(), spaces.begin(), spaces.end());
    // A final newline opens one more, empty line: "a\n" has two.
    if (!line.empty() || tokens.back().kind == TokenKind::Newline) breakLine();

    for (const TextLine& l : block.lines) block.width = std::max(block.width, l.width);
    const float n = static_cast<float>(block.lines.size());
    // Spacing counts only between lines: two lines of 12 with spacing 3 make 27.
    block.height = n > 0 ? n * fm.lineHeight + (n - 1.f) * lineSpacing : 0.f;
    return block;
}

}  // namespace lf
