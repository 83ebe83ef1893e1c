// The 2D layer's GL drawing: draw list to one vertex stream, batched by clip.
#include "engine/window/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace lf {

namespace {

const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// One program per kind of quad (a software rasteriser pays for every branch of a shared one in
// every pixel): atlas sprites, glyph coverage, plain colour.
const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";
const char* kGlyphFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uGlyphs;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a) * texture(uGlyphs, vUv).r;
}
)";
const char* kPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

bool UiRenderer::Init() {
    if (ready()) return true;
    const char* fragments[kKinds] = {kSpriteFragment, kGlyphFragment, kPlainFragment};
    const char* names[kKinds] = {"ui sprite", "ui glyph", "ui plain"};
    for (int k = 0; k < kKinds; ++k)
        if (!programs_[k].Build(names[k], kVertex, fragments[k])) return false;
    vbo_.Create(GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW);
    vao_.Create();
    vao_.Bind();
    vbo_.Bind();
    gl::VertexArray::Attribute(0, 2, sizeof(Vertex), offsetof(Vertex, pos));
    gl::VertexArray::Attribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    gl::VertexArray::AttributeU8Norm(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    gl::VertexArray::Unbind();
    const uint8_t white[4] = {255, 255, 255, 255};
    white_.Create(1, 1, gl::TextureFormat::Rgba8, white);
    // The 2D layer's pictures are drawn at about their own size, where the atlas's mip chain
    // changes little; a software rasteriser pays for reading two levels in every pixel, so
    // there they are read from the full-size level only.
    if (gl::IsSoftwareRenderer()) atlasSampler_.Create(GL_LINEAR, GL_LINEAR);
    if (!fonts_.Init()) Log("ui: no fonts; labels will not show");
    return gl::CheckError("UiRenderer::Init");
}

void UiRenderer::SetSpriteAtlas(const gl::Texture* atlas, SpriteLookup find) {
    atlas_ = atlas;
    find_ = std::move(find);
    useArt_ = false;
}

void UiRenderer::Attach(UIRoot& root, glm::ivec2 drawable) {
    root.SetScreenSize(glm::vec2(drawable));
    fonts_.SetPixelsPerUnit(root.pixelsPerUnit());
    root.SetTextMeasurer(&fonts_);
    if (useArt_) {
        atlas_ = &Art::Get().atlas();
        find_ = [](std::string_view n) { return Art::Get().Find(n); };
    }
    SpriteLookup find = find_;
    root.SetSpriteSizes([find](const std::string& n) -> std::optional<glm::vec2> {
        const SpriteInfo* s = find ? find(n) : nullptr;
        if (!s) return std::nullopt;
        return glm::vec2(s->size);
    });
}

void UiRenderer::AddQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, const Color& c, Kind kind) {
    // A quad of another kind than the one before (or under another clip) opens a draw of its own.
    if (batches_.empty() || batches_.back().scissor != scissor_ || batches_.back().kind != kind) {
        if (!batches_.empty()) batches_.back().count = vertices_.size() - batches_.back().first;
        batches_.push_back({vertices_.size(), 0, scissor_, kind});
    }
    const Vertex base{{0.f, 0.f}, {0.f, 0.f}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}};
    Vertex v[4] = {base, base, base, base};
    v[0].pos = p0;  v[0].uv = uv0;
    v[1].pos = {p1.x, p0.y};  v[1].uv = {uv1.x, uv0.y};
    v[2].pos = p1;  v[2].uv = uv1;
    v[3].pos = {p0.x, p1.y};  v[3].uv = {uv0.x, uv1.y};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
    ++stats_.quads;
}

void UiRenderer::AddSprite(const DrawSprite& s, const UIRoot& root) {
    // Screen rectangle: top-left and bottom-right corners in pixels.
    const glm::vec2 tl = root.LayoutToScreen({s.rect.min.x, s.rect.max.y});
    const glm::vec2 br = root.LayoutToScreen({s.rect.max.x, s.rect.min.y});
    if (s.sprite.empty()) {
        AddQuad(tl, br, {0.f, 0.f}, {1.f, 1.f}, s.color, Kind::Plain);
        return;
    }
    const SpriteInfo* info = find_ ? find_(s.sprite) : nullptr;
    if (!info || !atlas_ || !atlas_->valid()) {
        if (missing_.insert(s.sprite).second) Logf("ui: no sprite \"{}\" in the atlas", s.sprite);
        return;
    }
    // Atlas coordinates of a point of the sprite given as fractions, (0,0) its bottom-left.
    const auto atlasUv = [&](glm::vec2 f) {
        return glm::vec2{info->uv.x + (info->uv.z - info->uv.x) * f.x, info->uv.w + (info->uv.y - info->uv.w) * f.y};
    };
    const glm::vec2 span = s.uv.max - s.uv.min;
    if (info->border == glm::vec4(0.f) || info->size.x <= 0 || info->size.y <= 0 || span.x <= 0.f || span.y <= 0.f) {
        AddQuad(tl, br, atlasUv({s.uv.min.x, s.uv.max.y}), atlasUv({s.uv.max.x, s.uv.min.y}), s.color, Kind::Sprite);
        return;
    }
    // Nine-slice over the whole sprite rectangle (a filled sprite shows part of it): corners keep
    // their pixel size (times the widget's scale), edges and centre stretch; each piece is then cut
    // to the part shown.
    const glm::vec2 shownSize = br - tl;
    const glm::vec2 fullSize = shownSize / span;
    const glm::vec2 fullTl{tl.x - fullSize.x * s.uv.min.x, tl.y - fullSize.y * (1.f - s.uv.max.y)};
    const glm::vec2 fullBr = fullTl + fullSize;
    const float ppu = root.pixelsPerUnit();
    glm::vec4 b = info->border * glm::vec4(s.scale.x, s.scale.y, s.scale.x, s.scale.y) * ppu;  // l, t, r, b
    const float kx = b.x + b.z > fullSize.x ? fullSize.x / (b.x + b.z) : 1.f;
    const float ky = b.y + b.w > fullSize.y ? fullSize.y / (b.y + b.w) : 1.f;
    b *= glm::vec4(kx, ky, kx, ky);
    const float xs[4] = {fullTl.x, fullTl.x + b.x, fullBr.x - b.z, fullBr.x};
    const float ys[4] = {fullTl.y, fullTl.y + b.y, fullBr.y - b.w, fullBr.y};
    const glm::vec2 px(info->size);
    const float fx[4] = {0.f, info->border.x / px.x, 1.f - info->border.z / px.x, 1.f};
    const float fy[4] = {1.f, 1.f - info->border.y / px.y, info->border.w / px.y, 0.f};  // top first
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const glm::vec2 q0{xs[c], ys[r]}, q1{xs[c + 1], ys[r + 1]};
            const glm::vec2 c0 = glm::max(q0, tl), c1 = glm::min(q1, br);
            if (c1.x <= c0.x || c1.y <= c0.y) continue;
            // Sprite fractions of the cut piece, interpolated inside the slice.
            const auto frac = [&](glm::vec2 p) {
                const glm::vec2 t = (p - q0) / (q1 - q0);
                return glm::vec2{fx[c] + (fx[c + 1] - fx[c]) * t.x, fy[r] + (fy[r + 1] - fy[r]) * t.y};
            };
            AddQuad(c0, c1, atlasUv(frac(c0)), atlasUv(frac(c1)), s.color, Kind::Sprite);
        }
    }
}

void UiRenderer::AddText(const DrawText& t, const UIRoot& root) {
    if (!fonts_.ready() || t.text.empty()) return;
    const int pixelSize = fonts_.PixelSize(t.fontSize);
    const FontSystem::ShapedRun& run = fonts_.Shape(t.text, pixelSize);
    glm::vec2 origin = root.LayoutToScreen(t.origin);
    origin = glm::round(origin);  // whole pixels keep glyphs crisp
    const float inv = 1.f / static_cast<float>(fonts_.atlas().size());
    for (const FontSystem::ShapedGlyph& g : run.glyphs) {
        const FontSystem::GlyphImage* img = fonts_.Glyph(g.face, g.glyph, pixelSize);
        if (!img || img->size.x == 0) continue;
        const glm::vec2 p0{origin.x + (g.x + static_cast<float>(img->bearing.x)) * t.xStretch,
                           origin.y - g.y - static_cast<float>(img->bearing.y)};
        const glm::vec2 p1 = p0 + glm::vec2(static_cast<float>(img->size.x) * t.xStretch, static_cast<float>(img->size.y));
        const glm::vec2 uv0 = glm::vec2(img->atlasPos) * inv;
        const glm::vec2 uv1 = glm::vec2(img->atlasPos + img->size) * inv;
        AddQuad(p0, p1, uv0, uv1, t.color, Kind::Glyph);
        ++stats_.glyphs;
    }
}

void UiRenderer::Clip(const std::optional<Rect>& clip, const UIRoot& root, glm::ivec2 drawable) {
    std::optional<glm::ivec4> scissor;
    if (clip) {
        const glm::vec2 tl = root.LayoutToScreen({clip->min.x, clip->max.y});
        const glm::vec2 br = root.LayoutToScreen({clip->max.x, clip->min.y});
        const int x0 = static_cast<int>(std::floor(tl.x)), x1 = static_cast<int>(std::ceil(br.x));
        const int y0 = static_cast<int>(std::floor(tl.y)), y1 = static_cast<int>(std::ceil(br.y));
        scissor = glm::ivec4{x0, drawable.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    scissor_ = scissor;
}

void UiRenderer::Draw(UIRoot& root, glm::ivec2 drawable) {
    if (!ready() || drawable.x <= 0 || drawable.y <= 0) return;
    Attach(root, drawable);
    fonts_.BeginFrame();
    list_.Clear();
    root.BuildDrawList(list_);
    vertices_.clear();
    batches_.clear();
    stats_ = Stats{};
    for (const DrawItem& item : list_.items) {
        Clip(item.clip, root, drawable);
        if (const auto* s = std::get_if<DrawSprite>(&item.what)) AddSprite(*s, root);
        else if (const auto* t = std::get_if<DrawText>(&item.what)) AddText(*t, root);
    }
    // On the second frame one transparent pixel of each kind (no change to what is shown): a
    // software rasteriser builds its code for a kind at its first use, tens of milliseconds,
    // which is better spent now than on the frame a screen first needs that kind.
    if (!warmedUp_ && ++draws_ >= 2) {
        warmedUp_ = true;
        scissor_.reset();
        for (Kind k : {Kind::Sprite, Kind::Glyph, Kind::Plain})
            AddQuad({0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, Color(0.f), k);
    }
    if (!batches_.empty()) batches_.back().count = vertices_.size() - batches_.back().first;
    if (vertices_.empty()) return;

    fonts_.atlas().Upload();
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (gl::Program& p : programs_) {
        p.Use();
        p.Set("uScreen", glm::vec2(drawable));
        p.Set("uAtlas", 0);
        p.Set("uGlyphs", 1);
    }
    (atlas_ && atlas_->valid() ? *atlas_ : white_).Bind(0);
    if (atlasSampler_.valid()) atlasSampler_.Bind(0);
    fonts_.atlas().texture().Bind(1);
    vbo_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    vao_.Bind();
    int used = -1;
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        if (static_cast<int>(b.kind) != used) {
            used = static_cast<int>(b.kind);
            programs_[used].Use();
        }
        if (b.scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.scissor->x, b.scissor->y, b.scissor->z, b.scissor->w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    gl::VertexArray::Unbind();
    if (atlasSampler_.valid()) gl::Sampler::Unbind(0);
    gl::CheckError("UiRenderer::Draw");
}

}  // namespace lf
