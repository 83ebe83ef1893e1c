// Packs the sprite drawings into one atlas and uploads it with the background pictures.
#include "engine/window/Art.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/window/ArtSprites.h"

namespace lf {

namespace {
constexpr int kAtlasWidth = 2048;
constexpr int kPadding = 6;  // transparent texels around each sprite so filtering never bleeds
constexpr int kBackgroundWidth = 1024;
constexpr int kBackgroundHeight = 576;
}  // namespace

AtlasImage BuildAtlasImage() {
    std::vector<art::SpriteDrawing> drawings = art::SpriteDrawings();
    // Shelf packing, tallest first.
    std::vector<size_t> order(drawings.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return drawings[a].height > drawings[b].height; });
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at(drawings.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (size_t i : order) {
        const art::SpriteDrawing& d = drawings[i];
        if (x + d.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        at[i] = {x, y};
        x += d.width + kPadding;
        shelf = std::max(shelf, d.height);
    }
    int height = 64;
    while (height < y + shelf + kPadding) height *= 2;

    AtlasImage img;
    img.width = kAtlasWidth;
    img.height = height;
    img.rgba.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
    for (size_t i = 0; i < drawings.size(); ++i) {
        const art::SpriteDrawing& d = drawings[i];
        art::Canvas canvas(d.width, d.height);
        art::Pen pen(canvas, glm::vec2(0.0f), d.scale);
        d.draw(pen);
        canvas.CopyInto(img.rgba, img.width, at[i].x, at[i].y);
        SpriteInfo info;
        const float W = static_cast<float>(img.width), H = static_cast<float>(img.height);
        info.uv = glm::vec4(static_cast<float>(at[i].x) / W, static_cast<float>(at[i].y) / H,
                            static_cast<float>(at[i].x + d.width) / W, static_cast<float>(at[i].y + d.height) / H);
        info.size = glm::ivec2(d.width, d.height);
        info.border = d.border;
        img.sprites[d.name] = info;
    }
    return img;
}

Art& Art::Get() {
    static Art art;
    return art;
}

bool Art::Init() {
    AtlasImage img = BuildAtlasImage();
    // Rows are stored top first, so texture t = 0 is the top of the atlas (as the uv rects say).
    atlas_.Create(img.width, img.height, gl::TextureFormat::Rgba8, img.rgba.data(), true);
    sprites_ = std::move(img.sprites);
    return gl::CheckError("art upload");
}

void Art::Release() {
    atlas_ = gl::Texture();
    for (gl::Texture& t : backgrounds_) t = gl::Texture();
    sprites_.clear();
}

const SpriteInfo* Art::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const gl::Texture* Art::Background(int id) {
    if (id < 0 || id >= kBackgroundCount || !ready()) return nullptr;
    gl::Texture& tex = backgrounds_[id];
    if (!tex.valid()) {
        const std::vector<uint8_t> px = BuildBackgroundImage(id, kBackgroundWidth, kBackgroundHeight);
        tex.Create(kBackgroundWidth, kBackgroundHeight, gl::TextureFormat::Rgba8, px.data(), false);
    }
    return &tex;
}

}  // namespace lf
