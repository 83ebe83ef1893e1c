// Filmstrip drawing: a tiny rasteriser for boxes, spheres and capsules seen from the side, and
// a 3x5 pixel font for the time labels.
#include "app/Filmstrip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"

namespace lf::app {

namespace {

// One colour, a byte per channel, in the order Canvas::Put writes them into the image.
struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kBackground{24, 28, 40};
constexpr Rgb kStatic{90, 96, 110};
constexpr Rgb kKillWall{150, 50, 50};
constexpr Rgb kBody{225, 225, 235};
constexpr Rgb kBodyDead{140, 110, 110};
constexpr Rgb kHead{250, 210, 120};
constexpr Rgb kHighlightBody{120, 215, 130};
constexpr Rgb kHighlightHead{190, 240, 120};
constexpr float kHeadRoom = 0.7f;  // world units kept above a followed head
constexpr Rgb kContact{255, 60, 60};
constexpr Rgb kText{255, 255, 255};
constexpr Rgb kTick{60, 66, 84};

// 3x5 glyphs, rows top to bottom, 3 bits each (bit 2 = left column).
const std::array<uint8_t, 5>* Glyph(char c) {
    // Indexed by digit. The '1' is {2, 6, 2, 2, 7}, which reads as 010, 110, 010, 010, 111 from
    // the top row down.
    static const std::array<uint8_t, 5> digits[10] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    };
    static const std::array<uint8_t, 5> dot{0, 0, 0, 0, 2};
    static const std::array<uint8_t, 5> s{0, 3, 6, 1, 6};
    static const std::array<uint8_t, 5> minus{0, 0, 7, 0, 0};
    if (c >= '0' && c <= '9') return &digits[c - '0'];
    if (c == '.') return &dot;
    if (c == 's') return &s;
    if (c == '-') return &minus;
    return nullptr;
}

// Draws into an image it only refers to, so the image must outlive it and its pixel buffer must be
// sized before the first Put.
class Canvas {
public:
    explicit Canvas(platform::RgbImage& img) : img_(img) {}
    void Put(int x, int y, Rgb c) {
        // Everything drawn goes through this clip, so callers may pass shapes, ticks and marks
        // that hang over the edge or lie wholly outside.
        if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return;
        uint8_t* p = &img_.rgb[static_cast<size_t>((y * img_.width + x) * 3)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    void Fill(Rgb c) {
        for (int y = 0; y < img_.height; ++y)
            for (int x = 0; x < img_.width; ++x) Put(x, y, c);
    }
    // (x, y) is the top left corner of the first glyph. Each glyph bit becomes a scale by scale
    // block, so scale 2 gives glyphs of 6 x 10 pixels.
    void Text(int x, int y, const std::string& text, int scale, Rgb c) {
        for (char ch : text) {
            if (const auto* g = Glyph(ch))
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if ((*g)[static_cast<size_t>(row)] & (4 >> col))
                            for (int dy = 0; dy < scale; ++dy)
                                for (int dx = 0; dx < scale; ++dx) Put(x + col * scale + dx, y + row * scale + dy, c);
            // Three columns and a blank one. A character without a glyph still advances, leaving a
            // space.
            x += 4 * scale;
        }
    }
    int width() const { return img_.width; }
    int height() const { return img_.height; }

private:
    platform::RgbImage& img_;
};

// The plane view: pixel (px, py) <-> world (z, y).
struct View {
    // Capture fills these two by position, so they must stay first and in this order.
    float centerZ, bottomY;
    float ppu = Filmstrip::kPixelsPerUnit;
    int w = Filmstrip::kFrameWidth, h = Filmstrip::kFrameHeight;
    // Gives the centre of the pixel, hence the half pixel offsets. z falls as px grows, and row h
    // - 1 lies half a pixel above bottomY.
    glm::vec2 World(int px, int py) const {
        return {centerZ - (static_cast<float>(px) + 0.5f - w * 0.5f) / ppu,
                bottomY + (static_cast<float>(h - py) - 0.5f) / ppu};
    }
    // Floors instead of truncating, so a point just left of the frame gives -1 and is clipped; a
    // plain cast would pull it into column 0.
    glm::ivec2 Pixel(float z, float y) const {
        return {static_cast<int>(std::floor(w * 0.5f - (z - centerZ) * ppu)),
                static_cast<int>(std::floor(h - (y - bottomY) * ppu))};
    }
};

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The clamp holds the nearest point between the ends: for a = (0, 0), b = (2, 0) and p = (3,
    // 1), t is 1.5, becomes 1, and the distance is measured to b. A segment of no length counts as
    // the point a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Whether the line through world (x free, y, z) meets a box of half extents h around centre c
// with rotation q: a slab test along x.
bool BoxCovers(const glm::vec3& c, const glm::quat& q, const glm::vec3& h, float y, float z) {
    const glm::mat3 r = glm::mat3_cast(q);
    const glm::vec3 o = glm::vec3(0.0f, y, z) - c;
    float lo = -1e9f, hi = 1e9f;
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 axis = r[k];
        // At position x on the line the coordinate along this box axis is po + x * dx, which must
        // stay within -h[k]..h[k].
        const float po = glm::dot(o, axis), dx = axis.x;
        // The line runs parallel to this pair of faces: it is either between them for its whole
        // length or misses the box. This also avoids dividing by almost zero.
        if (std::fabs(dx) < 1e-6f) {
            if (std::fabs(po) > h[k]) return false;
            continue;
        }
        float t0 = (-h[k] - po) / dx, t1 = (h[k] - po) / dx;
        if (t0 > t1) std::swap(t0, t1);
        // lo..hi is the stretch of x inside all the slabs so far; once it is empty the line misses
        // the box.
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        if (lo > hi) return false;
    }
    return true;
}

// Fills the shape's silhouette as seen along x. There is no depth test, so a collider drawn later
// covers an earlier one.
void DrawCollider(Canvas& cv, const View& v, const Collider& col, Rgb color) {
    const Transform& t = col.transform();
    const glm::vec3 s = t.lossyScale();
    const glm::quat q = t.rotation();
    const glm::vec3 c = t.TransformPoint(col.center());
    // Pixel bounds of the shape, from a bounding radius.
    float radius = 0.0f;
    glm::vec3 halfBox(0.0f);
    glm::vec3 capA(0.0f), capB(0.0f);
    float capR = 0.0f;
    enum { Box, Sphere, Capsule } kind = Box;
    if (const auto* box = dynamic_cast<const BoxCollider*>(&col)) {
        halfBox = box->size() * s * 0.5f;
        radius = glm::length(halfBox);
    } else if (const auto* sph = dynamic_cast<const SphereCollider*>(&col)) {
        kind = Sphere;
        capR = sph->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
        radius = capR;
    } else if (const auto* cap = dynamic_cast<const CapsuleCollider*>(&col)) {
        kind = Capsule;
        glm::vec3 axis(0.0f);
        axis[cap->direction()] = 1.0f;
        capR = cap->radius();
        // Half the length between the cap centres: height 2 and radius 0.5 give 0.5. A capsule
        // shorter than its two caps becomes a sphere.
        const float half = std::max(0.0f, cap->height() * 0.5f - capR);
        capA = c + q * (axis * half);
        capB = c - q * (axis * half);
        radius = half + capR;
    } else {
        return;
    }
    const glm::ivec2 p0 = v.Pixel(c.z + radius, c.y + radius);
    const glm::ivec2 p1 = v.Pixel(c.z - radius, c.y - radius);
    // z is mirrored, so p0 is the left corner; min and max make the order irrelevant. The extra
    // pixel absorbs rounding, and a shape outside the frame leaves an empty range.
    const int x0 = std::max(0, std::min(p0.x, p1.x) - 1), x1 = std::min(cv.width() - 1, std::max(p0.x, p1.x) + 1);
    const int y0 = std::max(0, std::min(p0.y, p1.y) - 1), y1 = std::min(cv.height() - 1, std::max(p0.y, p1.y) + 1);
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            const glm::vec2 w = v.World(px, py);  // (z, y)
            bool in = false;
            if (kind == Box)
                in = BoxCovers(c, q, halfBox, w.y, w.x);
            else if (kind == Sphere)
                in = glm::length(glm::vec2(w.x - c.z, w.y - c.y)) <= capR;
            else
                in = SegmentDistance(w, {capA.z, capA.y}, {capB.z, capB.y}) <= capR;
            if (in) cv.Put(px, py, color);
        }
    }
}

}  // namespace

float Filmstrip::BottomFor(float headY) {
    // The top edge of an unraised frame, about 4.88. A head at 4 leaves the bottom at -0.5, while
    // one at 5 needs 5.7 and lifts it to about 0.32.
    const float top = kBottomY + static_cast<float>(kFrameHeight) / kPixelsPerUnit;
    return kBottomY + std::max(0.0f, headY + kHeadRoom - top);
}

// Paints back to front: background, ticks, colliders, contacts, time. Changing that order changes
// what hides what.
void Filmstrip::Capture(const Scene& scene, double t, float centerZ, const std::vector<glm::vec3>& contacts,
                        float bottomY, const CharacterInformation* highlight) {
    platform::RgbImage img;
    img.width = kFrameWidth;
    img.height = kFrameHeight;
    img.rgb.assign(static_cast<size_t>(kFrameWidth * kFrameHeight * 3), 0);
    Canvas cv(img);
    cv.Fill(kBackground);
    const View v{centerZ, bottomY};
    // Ticks every unit along z on the floor line, so motion reads against them.
    for (int k = static_cast<int>(std::floor(centerZ)) - 4; k <= static_cast<int>(std::ceil(centerZ)) + 4; ++k) {
        const glm::ivec2 p = v.Pixel(static_cast<float>(k), 0.0f);
        for (int y = 0; y < kFrameHeight; y += 3) cv.Put(p.x, y, kTick);
    }
    for (const Collider* col : scene.FindObjectsOfType<Collider>()) {
        if (!col->isActiveAndEnabled()) continue;
        const GameObject* o = col->gameObject();
        Rgb color = kStatic;
        if (col->attachedRigidbody()) {
            // May be null for a loose body, which must not match a null highlight. Being dead wins
            // over being highlighted.
            const CharacterInformation* info = o->GetComponentInParent<CharacterInformation>();
            const bool head = o->name == "Head";
            if (info && !info->isAlive)
                color = kBodyDead;
            else if (info && info == highlight)
                color = head ? kHighlightHead : kHighlightBody;
            else
                color = head ? kHead : kBody;
        }
        // Comes last so the tag overrides whichever colour was chosen above, for moving bodies
        // too.
        if (o->CompareTag("KillOnTouch")) color = kKillWall;
        DrawCollider(cv, v, *col, color);
    }
    for (const glm::vec3& c : contacts) {
        const glm::ivec2 p = v.Pixel(c.z, c.y);
        // A 5 x 5 square without its four corners, whose squared distance is 8.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (dx * dx + dy * dy <= 5) cv.Put(p.x + dx, p.y + dy, kContact);
    }
    cv.Text(6, 6, fmt::format("{:.2f}s", t), 2, kText);
    // The canvas still refers to img, so nothing may be drawn after this move.
    frames_.push_back(std::move(img));
}

bool Filmstrip::Save(const std::string& path) const {
    // Also keeps cols from being 0 in the division below.
    if (frames_.empty()) return false;
    constexpr int kGap = 4;
    const int n = frameCount();
    const int cols = std::min(n, kColumns);
    // Rounds up: 10 frames in 8 columns make 2 rows.
    const int rows = (n + cols - 1) / cols;
    platform::RgbImage sheet;
    sheet.width = cols * kFrameWidth + (cols + 1) * kGap;
    sheet.height = rows * kFrameHeight + (rows + 1) * kGap;
    // The grey fill stays visible in the gaps and in unused cells of the last row.
    sheet.rgb.assign(static_cast<size_t>(sheet.width * sheet.height * 3), 8);
    for (int i = 0; i < n; ++i) {
        // Frame 9 of a sheet 8 wide is in column 1, row 1, so its corner is at (248, 288).
        const int ox = kGap + (i % cols) * (kFrameWidth + kGap), oy = kGap + (i / cols) * (kFrameHeight + kGap);
        const platform::RgbImage& f = frames_[static_cast<size_t>(i)];
        // Copied row by row because a sheet row is longer than a frame row. This relies on Capture
        // giving every frame the same size.
        for (int y = 0; y < kFrameHeight; ++y)
            std::copy_n(&f.rgb[static_cast<size_t>(y * kFrameWidth * 3)], kFrameWidth * 3,
                        &sheet.rgb[static_cast<size_t>(((oy + y) * sheet.width + ox) * 3)]);
    }
    return platform::SavePng(path, sheet);
}

}  // namespace lf::app
