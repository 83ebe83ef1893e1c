// CPU raster: distance functions, compositing and conversion to 8-bit images.
#include "engine/window/Canvas.h"

namespace lf::art {

float SdCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// The result is (k - 1) divided by the gradient length. With radii (4, 2) and a point 6 right of
// the centre, k is 1.5, the gradient is 0.25 and the distance is 2.
float SdEllipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
    // Scale to a unit circle and correct by the gradient length: close enough for art.
    const glm::vec2 q = (p - c) / radii;
    const float k = glm::length(q);
    // At the centre the gradient would be 0/0, so the depth to the nearest edge is returned
    // directly.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    const glm::vec2 grad = q / (radii * k);
    return (k - 1.0f) / std::max(glm::length(grad), 1e-6f);
}

float SdRoundRect(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
    const glm::vec2 c = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    return SdRotRect(p, c, half, 0.0f, radius);
}

float SdRotRect(glm::vec2 p, glm::vec2 c, glm::vec2 half, float angle, float radius) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    const glm::vec2 d = p - c;
    // Turning the point by -angle puts it in the rectangle's own frame, where the sides are
    // axis-aligned.
    const glm::vec2 local(cs * d.x + sn * d.y, -sn * d.x + cs * d.y);
    // A radius beyond the smaller half-extent would turn the inner box inside out, so it is
    // capped; half (10, 4) with radius 6 uses 4.
    const float r = std::min(radius, std::min(half.x, half.y));
    const glm::vec2 q = glm::abs(local) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SdSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    // A segment whose ends coincide has no direction; h = 0 makes it a circle around a.
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h) - r;
}

float SdPolygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    const size_t n = v.size();
    // Fewer than three vertices enclose nothing, and this large positive distance gives zero
    // coverage in Fill.
    if (n < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        // The nearest point on the edge; the 1e-12 floor avoids 0/0 when neighbouring vertices
        // coincide.
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Each edge crossing the point's horizontal line on one side flips the sign, so an odd
        // count means inside. Pairing >= with < counts a vertex shared by two edges consistently.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    // d held squared distances through the loop, so one root is enough.
    return s * std::sqrt(d);
}

// The pixel index is not checked here: x must be in [0, w_) and y in [0, h_), which Fill ensures
// by clipping its box.
void Canvas::Blend(int x, int y, Rgba colour, float cover) {
    glm::vec4& dst = px_[static_cast<size_t>(y * w_ + x)];
    const float a = std::clamp(colour.a * cover, 0.0f, 1.0f);
    const glm::vec4 src(glm::vec3(colour) * a, a);
    // Both sides are premultiplied, so one formula serves colour and alpha: white at alpha 0.5
    // over opaque black gives 0.5 grey with alpha 1.
    dst = src + dst * (1.0f - a);
}

void Canvas::Circle(glm::vec2 c, float r, Rgba colour) {
    Fill(c - glm::vec2(r), c + glm::vec2(r), [&](glm::vec2 p) { return SdCircle(p, c, r); },
         [&](glm::vec2) { return colour; });
}

void Canvas::Ellipse(glm::vec2 c, glm::vec2 radii, Rgba colour) {
    Fill(c - radii, c + radii, [&](glm::vec2 p) { return SdEllipse(p, c, radii); },
         [&](glm::vec2) { return colour; });
}

void Canvas::RoundRect(glm::vec2 min, glm::vec2 max, float radius, Rgba colour) {
    Fill(min, max, [&](glm::vec2 p) { return SdRoundRect(p, min, max, radius); }, [&](glm::vec2) { return colour; });
}

void Canvas::Line(glm::vec2 a, glm::vec2 b, float width, Rgba colour) {
    const float r = width * 0.5f;
    Fill(glm::min(a, b) - glm::vec2(r), glm::max(a, b) + glm::vec2(r),
         [&](glm::vec2 p) { return SdSegment(p, a, b, r); }, [&](glm::vec2) { return colour; });
}

void Canvas::Polygon(const std::vector<glm::vec2>& poly, Rgba colour) {
    // With no vertices the box stays inverted and Fill's loops run zero times.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& v : poly) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    Fill(lo, hi, [&](glm::vec2 p) { return SdPolygon(p, poly); }, [&](glm::vec2) { return colour; });
}

void Canvas::VerticalGradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < h_; ++y) {
        // Dividing by h_ - 1 makes the last row exactly `bottom`; a single-row canvas takes `top`.
        const float t = h_ > 1 ? static_cast<float>(y) / static_cast<float>(h_ - 1) : 0.0f;
        const Rgba c = glm::mix(top, bottom, t);
        for (int x = 0; x < w_; ++x) Blend(x, y, c, 1.0f);
    }
}

std::vector<uint8_t> Canvas::ToRgba8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    CopyInto(out, w_, 0, 0);
    return out;
}

// Overwrites the destination pixels without blending. dst must already hold the whole rectangle,
// four bytes per pixel.
void Canvas::CopyInto(std::vector<uint8_t>& dst, int dstWidth, int x, int y) const {
    for (int j = 0; j < h_; ++j)
        for (int i = 0; i < w_; ++i) {
            const glm::vec4 c = glm::clamp(px_[static_cast<size_t>(j * w_ + i)], 0.0f, 1.0f);
            uint8_t* d = dst.data() + (static_cast<size_t>(y + j) * static_cast<size_t>(dstWidth) +
                                       static_cast<size_t>(x + i)) * 4;
            // lround of a value in [0, 255] (the sum is exact in double): without the library call.
            for (int k = 0; k < 4; ++k) d[k] = static_cast<uint8_t>(static_cast<double>(c[k] * 255.0f) + 0.5);
        }
}

}  // namespace lf::art
