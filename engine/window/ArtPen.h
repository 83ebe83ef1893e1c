#pragma once
// Drawing in design units on a Canvas: each piece of art is written in its own coordinate
// frame (e.g. 192 x 192 for outfits) and the pen maps it to pixels with an offset and a scale,
// so the same drawing serves a sprite and a smaller icon.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/window/Canvas.h"

namespace lf::art {

inline Rgba Hex(uint32_t rgb, float a = 1.0f) {
    return Rgba(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, a);
}
inline Rgba Shade(Rgba c, float k) { return Rgba(glm::clamp(glm::vec3(c) * k, 0.0f, 1.0f), c.a); }

class Pen {
public:
    Pen(Canvas& canvas, glm::vec2 origin, float scale) : c_(canvas), o_(origin), s_(scale) {}

    // A shape given by a distance function in design units, filled within design box [lo, hi].
    template <class Sdf, class Paint>
    void Shape(glm::vec2 lo, glm::vec2 hi, Sdf sdf, Paint paint) {
        c_.Fill(o_ + lo * s_, o_ + hi * s_, [&](glm::vec2 p) { return sdf((p - o_) / s_) * s_; },
                [&](glm::vec2 p) { return paint((p - o_) / s_); });
    }
    template <class Sdf>
    void Shape(glm::vec2 lo, glm::vec2 hi, Sdf sdf, Rgba colour) {
        Shape(lo, hi, sdf, [colour](glm::vec2) { return colour; });
    }
    // The shape with an outline of `width` design units drawn under it.
    template <class Sdf>
    void Outlined(glm::vec2 lo, glm::vec2 hi, Sdf sdf, Rgba fill, Rgba outline, float width) {
        const glm::vec2 pad(width + 1.0f);
        Shape(lo - pad, hi + pad, [&](glm::vec2 p) { return sdf(p) - width; }, outline);
        Shape(lo, hi, sdf, fill);
    }

    void Circle(glm::vec2 c, float r, Rgba col) {
        Shape(c - glm::vec2(r), c + glm::vec2(r), [=](glm::vec2 p) { return SdCircle(p, c, r); }, col);
    }
    void Ellipse(glm::vec2 c, glm::vec2 r, Rgba col) {
        Shape(c - r, c + r, [=](glm::vec2 p) { return SdEllipse(p, c, r); }, col);
    }
    void Rect(glm::vec2 lo, glm::vec2 hi, float radius, Rgba col) {
        Shape(lo, hi, [=](glm::vec2 p) { return SdRoundRect(p, lo, hi, radius); }, col);
    }
    void RectOutlined(glm::vec2 lo, glm::vec2 hi, float radius, Rgba fill, Rgba outline, float w) {
        Outlined(lo, hi, [=](glm::vec2 p) { return SdRoundRect(p, lo, hi, radius); }, fill, outline, w);
    }
    void Line(glm::vec2 a, glm::vec2 b, float width, Rgba col) {
        const float r = width * 0.5f;
        Shape(glm::min(a, b) - glm::vec2(r), glm::max(a, b) + glm::vec2(r),
              [=](glm::vec2 p) { return SdSegment(p, a, b, r); }, col);
    }
    void Poly(const std::vector<glm::vec2>& pts, Rgba col) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec2& v : pts) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        Shape(lo, hi, [&](glm::vec2 p) { return SdPolygon(p, pts); }, col);
    }
    void PolyOutlined(const std::vector<glm::vec2>& pts, Rgba fill, Rgba outline, float w) {
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec2& v : pts) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        Outlined(lo, hi, [&](glm::vec2 p) { return SdPolygon(p, pts); }, fill, outline, w);
    }

private:
    Canvas& c_;
    glm::vec2 o_;
    float s_;
};

}  // namespace lf::art
