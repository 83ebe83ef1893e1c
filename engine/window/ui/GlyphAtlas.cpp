// Shelf packing of glyph bitmaps and the partial texture upload.
#include "engine/window/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace lf {

// Places bitmaps left to right on shelves that stack downwards, in a CPU-side image, and tracks
// the band of rows changed since the last upload. Add and Clear widen that band; Upload sends it
// as full-width rows and resets it to empty.
GlyphAtlas::GlyphAtlas(int size) : size_(size), pixels_(static_cast<size_t>(size) * static_cast<size_t>(size), 0) {
    dirtyBottom_ = size_;  // the first upload sends everything
}

std::optional<glm::ivec2> GlyphAtlas::Add(int w, int h, const uint8_t* rows, int pitch) {
    if (w < 0 || h < 0 || w + 2 * kPad > size_ || h + 2 * kPad > size_) return std::nullopt;
    // With size 1024 and shelfX_ at 1000, a glyph 30 wide would need 1031, so it starts a new
    // shelf below the tallest glyph of this one.
    if (shelfX_ + w + kPad > size_) {  // next shelf
        shelfY_ += shelfHeight_ + kPad;
        shelfX_ = kPad;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > size_) return std::nullopt;
    const glm::ivec2 at{shelfX_, shelfY_};
    for (int r = 0; r < h; ++r)
        std::memcpy(&pixels_[static_cast<size_t>(at.y + r) * static_cast<size_t>(size_) + static_cast<size_t>(at.x)],
                    rows + static_cast<ptrdiff_t>(r) * pitch, static_cast<size_t>(w));
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h);
    // An empty band is replaced, not widened: its top of 0 would pull in every row above the
    // glyph.
    if (dirtyTop_ >= dirtyBottom_) {
        dirtyTop_ = at.y;
        dirtyBottom_ = at.y + h;
    } else {
        dirtyTop_ = std::min(dirtyTop_, at.y);
        dirtyBottom_ = std::max(dirtyBottom_, at.y + h);
    }
    return at;
}

void GlyphAtlas::Clear() {
    // Add writes no padding, so old pixels must be zeroed here.
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    shelfX_ = shelfY_ = kPad;
    shelfHeight_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = size_;
}

void GlyphAtlas::Upload() {
    if (!texture_.valid()) {
        texture_.Create(size_, size_, gl::TextureFormat::R8, pixels_.data());
        dirtyTop_ = dirtyBottom_ = 0;
        return;
    }
    if (dirtyTop_ >= dirtyBottom_) return;
    texture_.Update(0, dirtyTop_, size_, dirtyBottom_ - dirtyTop_,
                    &pixels_[static_cast<size_t>(dirtyTop_) * static_cast<size_t>(size_)]);
    dirtyTop_ = dirtyBottom_ = 0;
}

}  // namespace lf
