#pragma once
// Packs rasterised glyphs into one single-channel image in shelves, and keeps the GL texture in step
// with it. Packing needs no GL; Upload() does.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/window/Gl.h"

namespace lf {

class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024);

    // Place for a w x h bitmap (rows top first, tightly packed, one byte per pixel); returns its
    // top-left texel, or none when the atlas is full.
    std::optional<glm::ivec2> Add(int w, int h, const uint8_t* rows, int pitch);
    // Empties the atlas (every earlier place becomes invalid).
    void Clear();

    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Sends changed rows to the texture (made on first use); needs a current GL context.
    void Upload();
    const gl::Texture& texture() const { return texture_; }

private:
    static constexpr int kPad = 1;  // empty texels around each glyph so linear filtering does not bleed
    int size_;
    std::vector<uint8_t> pixels_;  // top row first: texture row r is image row r
    int shelfX_ = kPad, shelfY_ = kPad, shelfHeight_ = 0;
    int dirtyTop_ = 0, dirtyBottom_ = 0;  // rows [top, bottom) changed since the last upload
    gl::Texture texture_;
};

}  // namespace lf
