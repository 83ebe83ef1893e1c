#pragma once
// A small CPU raster for the program's own art: shapes given as signed distance functions are
// filled with one pixel of antialiasing and composited "over" in premultiplied RGBA floats.
// Coordinates are pixels, x right, y down, pixel centres at +0.5. No GL here.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace lf::art {

using Rgba = glm::vec4;  // straight (not premultiplied) colour, 0..1

// Signed distances in pixels (negative inside).
float SdCircle(glm::vec2 p, glm::vec2 c, float r);
float SdEllipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii);  // approximate; exact on the axes
float SdRoundRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius);
// A rectangle of half-extents `half` centred at c, turned by `angle` radians, corners rounded.
float SdRotRect(glm::vec2 p, glm::vec2 c, glm::vec2 half, float angle, float radius);
float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);  // capsule of radius r
float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& poly);   // any simple polygon

class Canvas {
public:
    Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width * height), glm::vec4(0.0f)) {}

    int width() const { return w_; }
    int height() const { return h_; }

    // Fills the pixels of box [lo, hi) where sdf(p) < 0 with paint(p), antialiased over one pixel.
    // `sdf` and `paint` are called per pixel centre.
    template <class Sdf, class Paint>
    void Fill(glm::vec2 lo, glm::vec2 hi, Sdf sdf, Paint paint) {
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
        const int x1 = std::min(w_, static_cast<int>(std::ceil(hi.x)) + 1);
        const int y1 = std::min(h_, static_cast<int>(std::ceil(hi.y)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const float cover = std::clamp(0.5f - sdf(p), 0.0f, 1.0f);
                if (cover > 0.0f) Blend(x, y, paint(p), cover);
            }
    }
    // Same with one colour over the whole canvas extent.
    template <class Sdf>
    void Fill(Sdf sdf, Rgba colour) {
        Fill(glm::vec2(0.0f), glm::vec2(static_cast<float>(w_), static_cast<float>(h_)), sdf,
             [colour](glm::vec2) { return colour; });
    }
    // A shape with an outline of `width` pixels around it (drawn first) and its fill inside.
    template <class Sdf>
    void FillOutlined(Sdf sdf, Rgba fill, Rgba outline, float width) {
        Fill([&](glm::vec2 p) { return sdf(p) - width; }, outline);
        Fill(sdf, fill);
    }

    void Circle(glm::vec2 c, float r, Rgba colour);
    void Ellipse(glm::vec2 c, glm::vec2 radii, Rgba colour);
    void RoundRect(glm::vec2 min, glm::vec2 max, float radius, Rgba colour);
    void Line(glm::vec2 a, glm::vec2 b, float width, Rgba colour);
    void Polygon(const std::vector<glm::vec2>& poly, Rgba colour);
    // Fills everything with a vertical gradient from `top` to `bottom`.
    void VerticalGradient(Rgba top, Rgba bottom);

    // One pixel composite: `colour` (straight alpha) over what is there, times `cover`.
    void Blend(int x, int y, Rgba colour, float cover);
    glm::vec4 At(int x, int y) const { return px_[static_cast<size_t>(y * w_ + x)]; }  // premultiplied

    // 8-bit premultiplied RGBA, top row first.
    std::vector<uint8_t> ToRgba8() const;
    // Copies this canvas into an 8-bit premultiplied RGBA image of width `dstWidth` at (x, y).
    void CopyInto(std::vector<uint8_t>& dst, int dstWidth, int x, int y) const;

private:
    int w_, h_;
    std::vector<glm::vec4> px_;
};

}  // namespace lf::art
