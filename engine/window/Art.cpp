// Packs the sprite drawings into one atlas and uploads it with the background pictures.
#include "engine/window/Art.h"

#include <algorithm>
#include <memory>


#include "engine/core/Log.h"
#include "engine/core/ThreadPriority.h"
#include "engine/window/ArtSprites.h"

namespace lf {

namespace {
constexpr int kAtlasWidth = 2048;
constexpr int kPadding = 6;  // transparent texels around each sprite so filtering never bleeds
constexpr int kBackgroundWidth = 1024;
constexpr int kBackgroundHeight = 576;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without threads Prepare and PrepareRest return at once, and Init and Background do the drawing
// on the calling thread.
constexpr bool kHelpers = false;
#else
constexpr bool kHelpers = true;
#endif

std::vector<uint8_t> DrawBackground(int id) { return BuildBackgroundImage(id, kBackgroundWidth, kBackgroundHeight); }

// An RGBA image of w x h at half the size, each texel the rounded average of four (the last row
// or column repeated where the size is odd).
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& src, int w, int h) {
    const int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
    std::vector<uint8_t> out(static_cast<size_t>(hw) * static_cast<size_t>(hh) * 4);
    const auto at = [&](int x, int y, int c) {
        // The clamp takes effect once a side is down to 1 texel: 2 * x + 1 is then 1 and reads
        // column 0 again.
        return static_cast<int>(src[(static_cast<size_t>(std::min(y, h - 1)) * static_cast<size_t>(w) +
                                     static_cast<size_t>(std::min(x, w - 1))) * 4 + static_cast<size_t>(c)]);
    };
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x)
            for (int c = 0; c < 4; ++c) {
                const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: 255, 255, 255 and 254 sum to 1019 and give 255,
                // where plain division would give 254 and darken each further level.
                out[(static_cast<size_t>(y) * static_cast<size_t>(hw) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}
}  // namespace

AtlasImage BuildAtlasImage() {
    std::vector<art::SpriteDrawing> drawings = art::SpriteDrawings();
    // Shelf packing, tallest first.
    std::vector<size_t> order(drawings.size());
    // Indices are sorted instead of the drawings, so at[i] still belongs to drawings[i] in the
    // drawing loop below.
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
        // With drawings 500 wide, x runs 6, 512, 1018, 1524; the next would start at 2030 and end
        // past 2048, so it opens a new shelf.
        if (x + d.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        at[i] = {x, y};
        x += d.width + kPadding;
        shelf = std::max(shelf, d.height);
    }
    // Doubling keeps the height a power of two, like the width, so every mip level halves exactly
    // until a side reaches 1. A needed height of 406 gives 512.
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
    // The mip chain is made here rather than by the GL, whose software rasteriser would compile
    // shaders for it at start.
    int w = img.width, h = img.height;
    const std::vector<uint8_t>* level = &img.rgba;
    while (w > 1 || h > 1) {
        // HalfSize has finished reading level before push_back can move the stored images, and
        // level is then taken afresh from the new last one.
        img.mips.push_back(HalfSize(*level, w, h));
        level = &img.mips.back();
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
    return img;
}

Art& Art::Get() {
    static Art art;
    return art;
}

// A std::thread destroyed while still joinable ends the program, and the queued tasks use this
// object, so the helpers must finish first.
Art::~Art() { StopHelpers(); }

void Art::Prepare(int firstBackground) {
    if (!kHelpers) return;
    // The checks make repeated calls harmless: nothing is started when the texture exists or a job
    // is still uncollected. Init and Background collect the results.
    if (!atlas_.valid() && !atlasJob_.valid()) atlasJob_ = std::async(std::launch::async, BuildAtlasImage);
    if (firstBackground < 0 || firstBackground >= kBackgroundCount) return;
    std::future<std::vector<uint8_t>>& job = backgroundJobs_[firstBackground];
    if (!backgrounds_[firstBackground].valid() && !job.valid())
        job = std::async(std::launch::async, DrawBackground, firstBackground);
}

void Art::PrepareRest() {
    // The thread stays joinable after its work is done, so later calls do nothing until
    // StopHelpers has joined it.
    if (!kHelpers || restHelper_.joinable()) return;
    std::vector<std::packaged_task<std::vector<uint8_t>()>> tasks;
    for (int id = 0; id < kBackgroundCount; ++id) {
        if (backgrounds_[id].valid() || backgroundJobs_[id].valid()) continue;
        // Once stop_ is set, the remaining tasks return an empty image at once, which Background
        // takes as a sign to draw the picture itself.
        tasks.emplace_back([this, id] { return stop_ ? std::vector<uint8_t>() : DrawBackground(id); });
        // Each future is stored before the thread starts, so Background can wait for a picture
        // whose turn has not come yet.
        backgroundJobs_[id] = tasks.back().get_future();
    }
    if (tasks.empty()) return;
    stop_ = false;
    // Packaged tasks can only be moved, hence the move capture, and running one changes it, hence
    // mutable.
    restHelper_ = std::thread([tasks = std::move(tasks)]() mutable {
        LowerThisThreadsPriority();  // the frames come first
        for (auto& t : tasks) t();
    });
}

void Art::StopHelpers() {
    // Set before the join, so that waits only for the picture in progress. Jobs started by Prepare
    // do not look at the flag and run to their end.
    stop_ = true;
    if (restHelper_.joinable()) restHelper_.join();
    if (atlasJob_.valid()) atlasJob_.wait();
    for (auto& job : backgroundJobs_)
        if (job.valid()) job.wait();
    atlasJob_ = {};
    for (auto& job : backgroundJobs_) job = {};
    // Cleared only after all helpers are done, so that PrepareRest can be used again.
    stop_ = false;
}

bool Art::Init() {
    // get() blocks until a running job is done and leaves the future invalid; with no job the
    // atlas is built here.
    AtlasImage img = atlasJob_.valid() ? atlasJob_.get() : BuildAtlasImage();
    // Rows are stored top first, so texture t = 0 is the top of the atlas (as the uv rects say).
    std::vector<const uint8_t*> levels{img.rgba.data()};
    // The levels point into img, largest first, so img must stay alive and unchanged until the
    // upload returns.
    for (const std::vector<uint8_t>& m : img.mips) levels.push_back(m.data());
    atlas_.CreateMipmapped(img.width, img.height, levels);
    sprites_ = std::move(img.sprites);
    return gl::CheckError("art upload");
}

void Art::Release() {
    StopHelpers();
    atlas_ = gl::Texture();
    for (gl::Texture& t : backgrounds_) t = gl::Texture();
    sprites_.clear();
}

// The pointer leads into sprites_, so it must not be kept across Init or Release, which replace or
// clear the entries. An unknown name gives null.
const SpriteInfo* Art::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

// The texture is made on the first request, so call this on the thread that owns the GL context.
// Later requests return the same texture.
const gl::Texture* Art::Background(int id) {
    if (id < 0 || id >= kBackgroundCount || !ready()) return nullptr;
    gl::Texture& tex = backgrounds_[id];
    if (!tex.valid()) {
        std::future<std::vector<uint8_t>>& job = backgroundJobs_[id];
        // This may stall the frame: a picture queued by PrepareRest is ready only after those
        // ahead of it, drawn at low priority.
        std::vector<uint8_t> px = job.valid() ? job.get() : std::vector<uint8_t>();
        if (px.empty()) px = DrawBackground(id);
        tex.Create(kBackgroundWidth, kBackgroundHeight, gl::TextureFormat::Rgba8, px.data(), false);
    }
    return &tex;
}

}  // namespace lf
