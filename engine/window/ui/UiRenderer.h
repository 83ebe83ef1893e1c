#pragma once
// Draws a widget tree over the current framebuffer: sprites from the program-made atlas (nine-sliced
// when the atlas gives borders, partial for filled bars), plain rectangles, and text shaped by the
// FontSystem, in the tree's order, cut to scroll view clips. One vertex buffer, one draw call per
// run of quads of one kind under one clip. Pixels are premultiplied (blend ONE, ONE_MINUS_SRC_ALPHA).

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/DrawList.h"
#include "engine/gui/UIRoot.h"
#include "engine/window/Art.h"
#include "engine/window/Gl.h"
#include "engine/window/ui/FontSystem.h"

namespace lf {

class UiRenderer {
public:
    using SpriteLookup = std::function<const SpriteInfo*(std::string_view)>;

    // Builds the shader and buffers and opens the fonts; needs a current GL context. False (logged)
    // when the shader does not build; missing fonts only cost the text.
    bool Init();
    bool ready() const { return programs_[0].valid(); }
    FontSystem& fonts() { return fonts_; }

    // The sprite atlas and its lookup; by default the program's Art (after Art::Get().Init()).
    void SetSpriteAtlas(const gl::Texture* atlas, SpriteLookup find);

    // Prepares the root for a drawable of this many pixels: its screen size, the text measure and
    // the atlas sizes for pixel-exact sprites. Draw() does it too.
    void Attach(UIRoot& root, glm::ivec2 drawablePixels);
    // Lays out and draws the tree.
    void Draw(UIRoot& root, glm::ivec2 drawablePixels);

    // Counters of the last Draw (for tests and the frame statistics).
    struct Stats {
        int quads = 0;
        int glyphs = 0;
        int drawCalls = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct Vertex {
        glm::vec2 pos;  // pixels, origin top-left
        glm::vec2 uv;
        uint8_t color[4];
    };
    // What a quad shows, each drawn by its own program.
    enum class Kind { Sprite, Glyph, Plain };
    static constexpr int kKinds = 3;
    struct Batch {
        size_t first, count;
        std::optional<glm::ivec4> scissor;  // x, y (bottom-left origin), w, h
        Kind kind;
    };
    void AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const Color& c, Kind kind);
    void AddSprite(const DrawSprite& s, const UIRoot& root);
    void AddText(const DrawText& t, const UIRoot& root);
    // Sets the clip the next quads are cut to.
    void Clip(const std::optional<Rect>& clip, const UIRoot& root, glm::ivec2 drawable);

    gl::Program programs_[kKinds];
    gl::Buffer vbo_;
    gl::VertexArray vao_;
    gl::Texture white_;
    FontSystem fonts_;
    const gl::Texture* atlas_ = nullptr;
    SpriteLookup find_;
    bool useArt_ = true;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    gl::Sampler atlasSampler_;  // how the atlas is read here when not as the texture says
    int draws_ = 0;             // frames drawn, until the warm-up
    bool warmedUp_ = false;
    std::optional<glm::ivec4> scissor_;  // of the quads being added
    std::set<std::string, std::less<>> missing_;  // sprite names already reported
    DrawList list_;
    Stats stats_;
};

}  // namespace lf
