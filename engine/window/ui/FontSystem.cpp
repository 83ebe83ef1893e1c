// Font lookup (fontconfig), shaping (HarfBuzz) and rasterisation (FreeType) for the 2D layer.
// The browser has no fontconfig: its two faces are packed with the page under /fonts.
#include "engine/window/ui/FontSystem.h"

#include <cctype>
#include <cmath>

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/core/Log.h"
#include "engine/gui/TextLayout.h"

namespace lf {

// Turns UTF-8 text into positioned glyphs, and glyphs into bitmaps in the atlas. Init opens the
// faces in order of preference, and a face's index in faces_ is the number that shaped runs and
// glyph keys carry. Shape splits text by face, shapes each part and caches the run; Glyph
// rasterises what a run names, at the same pixel size. Both go through SizedFace, since a face
// holds one size at a time. BeginFrame empties a full atlas between frames.
struct FontSystem::Face {
    std::string path;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int pixelSize = 0;

    ~Face() {
        if (hb) hb_font_destroy(hb);  // the referenced FreeType face goes with it
        else if (ft) FT_Done_Face(ft);
    }
};

namespace {

// The file and face index fontconfig picks for a family, when that family is really installed (not
// a substitute).
#ifdef __EMSCRIPTEN__
bool LookUpFont(const char* family, const char*, std::string& path, int& index) {
    const std::string name(family);
    index = 0;
    if (name == "DejaVu Sans")
        path = "/fonts/DejaVuSans.ttf";
    else if (name == "WenQuanYi Micro Hei")
        path = "/fonts/WenQuanYiMicroHei-subset.ttf";  // cut to the characters the game shows
    else
        return false;
    return true;
}
#else
bool LookUpFont(const char* family, const char* lang, std::string& path, int& index) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (lang) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    bool ok = false;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* got = nullptr;
        int idx = 0;
        // FcFontMatch returns the nearest font even when the family is absent, so the match counts
        // only if its family name equals the requested one, ignoring case.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
            FcStrCmpIgnoreCase(got, reinterpret_cast<const FcChar8*>(family)) == 0) {
            FcPatternGetInteger(match, FC_INDEX, 0, &idx);
            // The string belongs to the matched pattern, so it is copied before the pattern is
            // destroyed.
            path = reinterpret_cast<const char*>(file);
            index = idx;
            ok = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return ok;
}
#endif

}  // namespace

FontSystem::FontSystem() : atlas_(1024) {}

FontSystem::~FontSystem() {
    // The faces must go first: FT_Done_FreeType also frees the faces still open in the library,
    // and ~Face would then release them a second time.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontSystem::Init() {
    if (ready()) return true;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log("fonts: FreeType did not start");
        return false;
    }
    library_ = lib;
    struct Wanted {
        const char* family;
        const char* lang;
    };
    for (const Wanted& w : {Wanted{"DejaVu Sans", nullptr}, Wanted{"WenQuanYi Micro Hei", "zh-cn"}}) {
        std::string path;
        int index = 0;
        if (!LookUpFont(w.family, w.lang, path, index)) {
            Logf("fonts: {} not found (install fonts-dejavu-core and fonts-wqy-microhei)", w.family);
            // The Latin font comes first in the list, so an empty faces_ here means that it
            // failed; a later failure only costs the fallback.
            if (faces_.empty()) return false;
            continue;
        }
        auto face = std::make_unique<Face>();
        face->path = path;
        if (FT_New_Face(lib, path.c_str(), index, &face->ft) != 0) {
            Logf("fonts: cannot open {}", path);
            face->ft = nullptr;
            if (faces_.empty()) return false;
            continue;
        }
        // The HarfBuzz font takes its scale from the face's current size, so a size is set before
        // it is created; pixelSize records that size for SizedFace.
        FT_Set_Pixel_Sizes(face->ft, 0, 24);
        face->pixelSize = 24;
        face->hb = hb_ft_font_create_referenced(face->ft);
        FT_Done_Face(face->ft);  // the HarfBuzz font holds its own reference now
        faces_.push_back(std::move(face));
    }
    // Text measured before this point used the approximate measurer, so the new revision marks
    // those results as outdated.
    ++revision_;
    return true;
}

const std::string& FontSystem::facePath(int face) const { return faces_.at(static_cast<size_t>(face))->path; }

void FontSystem::SetPixelsPerUnit(float ppu) {
    // The negated comparison turns away NaN as well as zero and negative values; ppu_ is used as a
    // divisor later. The shape cache can stay, because its keys hold the pixel size.
    if (!(ppu > 0.f) || ppu == ppu_) return;
    ppu_ = ppu;
    ++revision_;
}

int FontSystem::PixelSize(float fontSize) const {
    // Halves round away from zero: size 15 at 1.5 pixels per unit is 22.5, which gives 23. The
    // lower bound keeps tiny text from asking for size 0.
    return std::max(1, static_cast<int>(std::lround(fontSize * ppu_)));
}

FontSystem::Face* FontSystem::SizedFace(int face, int pixelSize) const {
    Face* f = faces_[static_cast<size_t>(face)].get();
    if (f->pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(f->ft, 0, static_cast<FT_UInt>(pixelSize));
        // HarfBuzz keeps its own scale, so without this call it would go on shaping at the
        // previous size.
        hb_ft_font_changed(f->hb);
        f->pixelSize = pixelSize;
    }
    return f;
}

int FontSystem::FaceFor(char32_t cp, int preferred) const {
    // Spaces and punctuation stay with the stretch they are in; letters and digits take the first
    // font that has them, so Latin text always looks the same.
    const bool neutral = cp == ' ' || cp == 0x3000 || (cp < 0x80 && std::ispunct(static_cast<int>(cp)));
    if (neutral && FT_Get_Char_Index(faces_[static_cast<size_t>(preferred)]->ft, cp) != 0) return preferred;
    for (size_t i = 0; i < faces_.size(); ++i)
        if (FT_Get_Char_Index(faces_[i]->ft, cp) != 0) return static_cast<int>(i);
    return 0;
}

const FontSystem::ShapedRun& FontSystem::Shape(std::string_view utf8, int pixelSize) const {
    // The key is built in a buffer kept between calls: a cached run costs no allocation.
    std::string& key = keyScratch_;
    // The zero byte separates text from size: without it "A1" at size 2 and "A" at size 12 would
    // both give "A12".
    key.assign(utf8);
    key += '\0';
    key += std::to_string(pixelSize);
    auto it = shapeCache_.find(key);
    if (it != shapeCache_.end()) return it->second;
    // Clearing bounds the memory but destroys runs returned earlier, so a caller must not keep a
    // reference across a later Shape call that may add a run.
    if (shapeCache_.size() > 4096) shapeCache_.clear();

    ShapedRun run;
    if (ready()) {
        // Split into stretches of one font each.
        struct Stretch {
            int face;
            size_t begin, end;
        };
        std::vector<Stretch> stretches;
        size_t i = 0;
        // NextCodepoint moves i past the character it reads. For "Hi 你好", with the Chinese
        // characters only in face 1, this gives bytes 0 to 3 in face 0, space included, and bytes
        // 3 to 9 in face 1.
        while (i < utf8.size()) {
            const size_t start = i;
            const char32_t cp = NextCodepoint(utf8, i);
            const int face = FaceFor(cp, stretches.empty() ? 0 : stretches.back().face);
            if (!stretches.empty() && stretches.back().face == face)
                stretches.back().end = i;
            else
                stretches.push_back({face, start, i});
        }
        hb_buffer_t* buf = hb_buffer_create();
        for (const Stretch& s : stretches) {
            Face* f = SizedFace(s.face, pixelSize);
            hb_buffer_clear_contents(buf);
            // HarfBuzz gets the whole text with an offset and length, so it sees the characters
            // around the stretch as context but shapes only the stretch.
            hb_buffer_add_utf8(buf, utf8.data(), static_cast<int>(utf8.size()), static_cast<unsigned>(s.begin),
                               static_cast<int>(s.end - s.begin));
            hb_buffer_guess_segment_properties(buf);
            hb_shape(f->hb, buf, nullptr, 0);
            unsigned n = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
            for (unsigned g = 0; g < n; ++g) {
                // After shaping, the codepoint field holds a glyph index, not a character.
                // Positions are in 1/64 pixel, so an advance of 832 is 13 pixels. run.width
                // doubles as the pen position and carries over from one stretch to the next.
                run.glyphs.push_back({s.face, info[g].codepoint, run.width + static_cast<float>(pos[g].x_offset) / 64.f,
                                      static_cast<float>(pos[g].y_offset) / 64.f});
                run.width += static_cast<float>(pos[g].x_advance) / 64.f;
            }
        }
        hb_buffer_destroy(buf);
    }
    return shapeCache_.emplace(key, std::move(run)).first->second;
}

float FontSystem::Advance(std::string_view utf8, float fontSize) const {
    if (!ready()) return ApproxTextMeasurer().Advance(utf8, fontSize);
    // Shaping works in pixels and callers in layout units: at 1.5 pixels per unit, a run 90 pixels
    // wide measures 60.
    return Shape(utf8, PixelSize(fontSize)).width / ppu_;
}

FontMetrics FontSystem::Metrics(float fontSize) const {
    if (!ready()) return ApproxTextMeasurer().Metrics(fontSize);
    // Only the first face sets the line metrics, so a line's height does not change when its text
    // uses the fallback.
    const Face* f = SizedFace(0, PixelSize(fontSize));
    const FT_Size_Metrics& m = f->ft->size->metrics;
    // FreeType's descender is negative below the baseline; the sign is turned to give a positive
    // depth.
    return {static_cast<float>(m.ascender) / 64.f / ppu_, static_cast<float>(-m.descender) / 64.f / ppu_,
            static_cast<float>(m.height) / 64.f / ppu_};
}

const FontSystem::GlyphImage* FontSystem::Glyph(int face, uint32_t glyph, int pixelSize) {
    // Face, pixel size and glyph index share one key: face 1, size 24, glyph 5 gives
    // 0x0100001800000005. The size must stay below 2^24 to keep clear of the face bits.
    const uint64_t key = (static_cast<uint64_t>(face) << 56) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    // Glyphs already cached are still served while the atlas is full; only new ones are refused.
    if (atlasFull_ || face < 0 || face >= faceCount()) return nullptr;
    Face* f = SizedFace(face, pixelSize);
    if (FT_Load_Glyph(f->ft, glyph, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(f->ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return nullptr;
    const FT_GlyphSlot slot = f->ft->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    GlyphImage img;
    img.size = {static_cast<int>(bm.width), static_cast<int>(bm.rows)};
    img.bearing = {slot->bitmap_left, slot->bitmap_top};
    // Blank glyphs take no atlas space but are cached too, so they are not rendered again.
    if (img.size.x > 0 && img.size.y > 0) {
        const std::optional<glm::ivec2> at = atlas_.Add(img.size.x, img.size.y, bm.buffer, bm.pitch);
        if (!at) {
            atlasFull_ = true;
            return nullptr;
        }
        img.atlasPos = *at;
    }
    return &glyphs_.emplace(key, img).first->second;
}

// Emptying waits for the start of a frame because atlas positions already handed out would
// otherwise point at other glyphs. The map goes with the atlas, since its entries hold those
// positions.
void FontSystem::BeginFrame() {
    if (!atlasFull_) return;
    // Out of room: start over; the glyphs in use come back within this frame.
    atlas_.Clear();
    glyphs_.clear();
    atlasFull_ = false;
}

}  // namespace lf
