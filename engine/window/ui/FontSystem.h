#pragma once
// Text through real fonts: fontconfig finds a Latin font (DejaVu Sans) and a CJK fallback
// (WenQuanYi Micro Hei), FreeType rasterises, HarfBuzz shapes. Each character uses the first font
// that has it (Latin first), and each stretch of one font is shaped as one piece. Glyphs are
// rasterised on first use into a GlyphAtlas. Measures in layout units for the widget layer: text of
// fontSize layout units is shaped at round(fontSize * pixelsPerUnit) pixels, the size it is drawn at.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gui/TextMeasurer.h"
#include "engine/window/ui/GlyphAtlas.h"

namespace lf {

class FontSystem final : public TextMeasurer {
public:
    FontSystem();
    ~FontSystem() override;
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    // Finds and opens the fonts. False (logged) when not even the Latin font opens; a missing CJK font
    // is logged and leaves those characters as the Latin font's empty box.
    bool Init();
    bool ready() const { return !faces_.empty(); }
    int faceCount() const { return static_cast<int>(faces_.size()); }
    const std::string& facePath(int face) const;

    // Pixels per layout unit of the screen being drawn (the UI scale).
    void SetPixelsPerUnit(float ppu);
    float pixelsPerUnit() const { return ppu_; }
    int PixelSize(float fontSize) const;

    float Advance(std::string_view utf8, float fontSize) const override;
    FontMetrics Metrics(float fontSize) const override;
    uint64_t revision() const override { return revision_; }

    struct ShapedGlyph {
        int face = 0;
        uint32_t glyph = 0;  // 0: the font has no such character
        float x = 0.f;       // pen position of the glyph's origin from the run's start, pixels, +x right
        float y = 0.f;       // from the baseline, pixels, +y up
    };
    struct ShapedRun {
        std::vector<ShapedGlyph> glyphs;
        float width = 0.f;  // pixels
    };
    // The run shaped at a pixel size (cached).
    const ShapedRun& Shape(std::string_view utf8, int pixelSize) const;

    struct GlyphImage {
        glm::ivec2 atlasPos{0};  // top-left texel
        glm::ivec2 size{0};      // pixels; 0 for blank glyphs (spaces)
        glm::ivec2 bearing{0};   // from the pen: left edge, and top edge above the baseline
    };
    // The glyph's bitmap in the atlas, rasterised on first use; nullptr when the atlas ran full this
    // frame (it is emptied at the next BeginFrame).
    const GlyphImage* Glyph(int face, uint32_t glyph, int pixelSize);
    // Call once per frame before drawing text.
    void BeginFrame();
    GlyphAtlas& atlas() { return atlas_; }

private:
    struct Face;
    Face* SizedFace(int face, int pixelSize) const;
    int FaceFor(char32_t cp, int preferred) const;

    void* library_ = nullptr;  // FT_Library
    std::vector<std::unique_ptr<Face>> faces_;
    float ppu_ = 1.f;
    uint64_t revision_ = 1;
    mutable std::unordered_map<std::string, ShapedRun> shapeCache_;
    mutable std::string keyScratch_;  // Shape's lookup key
    std::unordered_map<uint64_t, GlyphImage> glyphs_;
    GlyphAtlas atlas_;
    bool atlasFull_ = false;
};

}  // namespace lf
