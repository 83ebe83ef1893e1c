// The six background pictures: five arena settings and the menu's, drawn from gradients,
// ridges and simple shapes with a fixed seed (the same picture every run).
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/window/Art.h"
#include "engine/window/ArtPen.h"

namespace lf {

namespace {

using art::Canvas;
using art::Hex;
using art::Rgba;
using V = glm::vec2;

// Fills below the curve y = top(x) (pixels, y down) with a vertical gradient from `hi` at the
// curve to `lo` at the bottom of the picture; the edge is antialiased by its slope.
template <class Top>
void Ridge(Canvas& c, Top top, Rgba hi, Rgba lo) {
    const float h = static_cast<float>(c.height());
    for (int x = 0; x < c.width(); ++x) {
        // Columns and rows are sampled at pixel centres, so column 0 asks the curve for its height
        // at x = 0.5.
        const float fx = static_cast<float>(x) + 0.5f;
        const float y0 = top(fx);
        // The slope is how far the curve moves across one column, and the edge softens with it. A
        // flat stretch gives soft = 0.5, a ramp one pixel high: with y0 = 100.25 the row centred
        // at 100.5 gets cover 0.75 and the row above gets 0. A slope of 3 gives soft = 2 and
        // spreads the ramp over four rows.
        const float slope = std::abs(top(fx + 0.5f) - top(fx - 0.5f));
        const float soft = 0.5f + 0.5f * slope;
        // Starts a row above the soft edge, so no partly covered pixel is missed. The max keeps
        // the row in the picture when the curve rises past the top; a curve below the bottom draws
        // nothing in that column.
        for (int y = std::max(0, static_cast<int>(y0 - soft) - 1); y < c.height(); ++y) {
            const float fy = static_cast<float>(y) + 0.5f;
            const float cover = std::clamp((fy - y0) / (2.0f * soft) + 0.5f, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            // The divisor is at least 1, so a curve at or below the bottom edge cannot cause a
            // division by zero or turn the gradient round.
            const float t = std::clamp((fy - y0) / std::max(h - y0, 1.0f), 0.0f, 1.0f);
            c.Blend(x, y, glm::mix(hi, lo, t), cover);
        }
    }
}

// Sum of two sine waves, as an offset in pixels to add to a ridge's height; positive is downwards.
// The f values count cycles over the width w, the p values are phases in radians, and the result
// stays within |a1| + |a2|. With f1 = 2 and p1 = 0, x = w / 8 gives sin(pi / 2), so the first wave
// is at its full a1.
float Waves(float x, float w, float a1, float f1, float p1, float a2, float f2, float p2) {
    const float u = x / w * glm::two_pi<float>();
    return a1 * std::sin(u * f1 + p1) + a2 * std::sin(u * f2 + p2);
}

// A disc whose alpha fades with the square of the distance left to the rim: full at the centre, a
// quarter at half the radius, nothing at the edge. The pen has origin 0 and scale 1, so its design
// units are the canvas's pixels.
void Glow(Canvas& c, V centre, float radius, Rgba colour) {
    art::Pen pen(c, V(0), 1.0f);
    pen.Shape(centre - V(radius), centre + V(radius), [=](V p) { return glm::length(p - centre) - radius; },
              [=](V p) {
                  const float t = 1.0f - glm::length(p - centre) / radius;
                  return Rgba(glm::vec3(colour), colour.a * t * t);
              });
}

// Takes four random numbers per star (x, y, radius, alpha) from the caller's generator, so a
// change of `count` also changes whatever the caller draws from it afterwards.
void Stars(Canvas& c, Random& rng, int count, float maxY, Rgba colour) {
    for (int i = 0; i < count; ++i) {
        const V p(rng.Range(0.0f, static_cast<float>(c.width())), rng.Range(0.0f, maxY));
        c.Circle(p, rng.Range(0.6f, 1.6f), Rgba(glm::vec3(colour), colour.a * rng.Range(0.4f, 1.0f)));
    }
}

void SunsetHills(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.VerticalGradient(Hex(0x2E3270), Hex(0xF29A6E));
    Glow(c, V(w * 0.68f, h * 0.5f), h * 0.45f, Hex(0xFFD27A, 0.55f));
    c.Circle(V(w * 0.68f, h * 0.5f), h * 0.09f, Hex(0xFFE6A8));
    // Ridges go from far to near, each lower and darker than the last and painted over it. The far
    // one must follow the sun, whose lower edge at 0.59 h dips behind it.
    Ridge(c, [=](float x) { return h * 0.55f + Waves(x, w, h * 0.05f, 2, 0.3f, h * 0.02f, 5, 1.1f); },
          Hex(0xA3638C), Hex(0x7A4A78));
    Ridge(c, [=](float x) { return h * 0.66f + Waves(x, w, h * 0.045f, 3, 2.0f, h * 0.015f, 7, 0.4f); },
          Hex(0x6E4474), Hex(0x4E335E));
    Ridge(c, [=](float x) { return h * 0.78f + Waves(x, w, h * 0.035f, 1.5f, 4.0f, h * 0.02f, 4, 2.2f); },
          Hex(0x432C57), Hex(0x2C1E3D));
}

void NightCity(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Random rng(11);
    c.VerticalGradient(Hex(0x0A0F2C), Hex(0x33366A));
    // Stars come before the moon and the buildings, which then cover those behind them.
    Stars(c, rng, 160, h * 0.55f, Hex(0xFFFFFF));
    Glow(c, V(w * 0.2f, h * 0.2f), h * 0.2f, Hex(0xC9D6FF, 0.35f));
    c.Circle(V(w * 0.2f, h * 0.2f), h * 0.06f, Hex(0xF1F4FF));
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba body = layer == 0 ? Hex(0x222a55) : Hex(0x151a36);
        // Starting up to 40 pixels left of the picture lets the first building be cut by the edge
        // instead of lining up with it.
        float x = rng.Range(-40.0f, 0.0f);
        while (x < w) {
            const float bw = rng.Range(w * 0.04f, w * 0.09f);
            const float top = h * (layer == 0 ? rng.Range(0.3f, 0.55f) : rng.Range(0.45f, 0.7f));
            c.RoundRect(V(x, top), V(x + bw - 4.0f, h), 2.0f, body);
            // Front buildings (layer 1) all get windows, about half of the back ones do. The short
            // circuit means that the front layer takes no random number here.
            if (layer == 1 || rng.Value() < 0.5f) {
                // Windows sit on a 12 x 14 pixel grid, and about a third are lit. The loop limits
                // keep them inside the wall: the last column's right edge stays below x + bw - 8,
                // while the wall ends at x + bw - 4.
                for (float wy = top + 10.0f; wy < h - 8.0f; wy += 14.0f)
                    for (float wx = x + 6.0f; wx < x + bw - 14.0f; wx += 12.0f)
                        if (rng.Value() < 0.35f)
                            c.RoundRect(V(wx, wy), V(wx + 6.0f, wy + 8.0f), 1.0f,
                                        layer == 0 ? Hex(0x6A70B0, 0.6f) : Hex(0xFFD27A, 0.85f));
            }
            x += bw;
        }
    }
}

void Desert(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Random rng(23);
    c.VerticalGradient(Hex(0x6FB9E0), Hex(0xF8DDB0));
    Glow(c, V(w * 0.8f, h * 0.18f), h * 0.25f, Hex(0xFFF4C8, 0.6f));
    c.Circle(V(w * 0.8f, h * 0.18f), h * 0.06f, Hex(0xFFF8E0));
    art::Pen pen(c, V(0), 1.0f);
    // Left edge, right edge and top of each flat summit, as fractions of the picture's size.
    const float mesas[][3] = {{0.05f, 0.22f, 0.46f}, {0.38f, 0.6f, 0.5f}, {0.7f, 0.86f, 0.43f}};
    for (const auto& m : mesas) {
        const float x0 = m[0] * w, x1 = m[1] * w, top = m[2] * h;
        pen.Poly({V(x0 - w * 0.04f, h * 0.7f), V(x0, top), V(x1, top), V(x1 + w * 0.05f, h * 0.7f)}, Hex(0xD08A55));
        pen.Poly({V(x0, top), V(x1, top), V(x1 - 4.0f, top + 10.0f), V(x0 + 4.0f, top + 10.0f)}, Hex(0xE3A06A));
    }
    // The sand's edge lies between 0.63 h and 0.69 h, above the mesas' feet at 0.7 h, so it hides
    // their straight bottom line.
    Ridge(c, [=](float x) { return h * 0.66f + Waves(x, w, h * 0.02f, 2, 1.0f, h * 0.01f, 6, 0.2f); },
          Hex(0xEBBE82), Hex(0xD79B5E));
    // Cacti are measured in pixels, 42 to 72 high, whatever the picture's size. Trunk and arms
    // overlap in one opaque colour, so no seams show.
    for (int i = 0; i < 5; ++i) {
        const float x = rng.Range(0.05f, 0.95f) * w, base = h * rng.Range(0.74f, 0.84f), s = rng.Range(0.7f, 1.2f);
        const Rgba col = Hex(0x6E8A45);
        c.RoundRect(V(x - 6 * s, base - 60 * s), V(x + 6 * s, base), 6 * s, col);
        c.RoundRect(V(x - 22 * s, base - 40 * s), V(x - 14 * s, base - 20 * s), 4 * s, col);
        c.RoundRect(V(x - 22 * s, base - 24 * s), V(x - 4 * s, base - 18 * s), 3 * s, col);
        c.RoundRect(V(x + 14 * s, base - 48 * s), V(x + 22 * s, base - 28 * s), 4 * s, col);
        c.RoundRect(V(x + 4 * s, base - 32 * s), V(x + 22 * s, base - 26 * s), 3 * s, col);
    }
}

void Forest(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Random rng(37);
    c.VerticalGradient(Hex(0x8FCFC4), Hex(0xE9F4D8));
    art::Pen pen(c, V(0), 1.0f);
    const Rgba layers[3] = {Hex(0x79AE98), Hex(0x4D8772), Hex(0x2D5A4A)};
    for (int l = 0; l < 3; ++l) {
        // The three layers stand at 0.62, 0.74 and 0.86 of the height; nearer ones are darker,
        // with taller trees set further apart.
        const float base = h * (0.62f + 0.12f * static_cast<float>(l));
        Ridge(c, [=](float x) { return base + Waves(x, w, h * 0.015f, 3, static_cast<float>(l), 0, 1, 0); },
              layers[l], art::Shade(layers[l], 0.85f));
        for (float x = rng.Range(-20.0f, 0.0f); x < w + 20.0f; x += rng.Range(18.0f, 44.0f) * (1.0f + 0.4f * l)) {
            const float th = h * rng.Range(0.12f, 0.22f) * (1.0f + 0.25f * l), tw = th * 0.32f;
            pen.Poly({V(x, base - th), V(x + tw, base + 4.0f), V(x - tw, base + 4.0f)}, layers[l]);
        }
        // A band of mist along the layer's foot, alpha 0.10 at `base` and 0.04 at its edges 0.03 h
        // away. Being drawn inside the loop, it lies behind the next, nearer layer.
        c.Fill(V(0, base - h * 0.06f), V(w, base + h * 0.04f), [=](V p) { return std::abs(p.y - base) - h * 0.03f; },
               [=](V p) { return Hex(0xFFFFFF, 0.10f * (1.0f - std::abs(p.y - base) / (h * 0.05f))); });
    }
}

void SnowPeaks(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Random rng(41);
    c.VerticalGradient(Hex(0x5F98CF), Hex(0xDCEAF6));
    art::Pen pen(c, V(0), 1.0f);
    // Tip x, tip y and half the width of the foot, as fractions of the picture's size; later peaks
    // overlap earlier ones.
    const float peaks[][3] = {{0.12f, 0.28f, 0.2f}, {0.42f, 0.16f, 0.24f}, {0.74f, 0.24f, 0.22f}, {0.98f, 0.3f, 0.18f}};
    for (const auto& pk : peaks) {
        const V top(pk[0] * w, pk[1] * h);
        const float half = pk[2] * w;
        pen.Poly({top, V(top.x + half, h * 0.72f), V(top.x - half, h * 0.72f)}, Hex(0x7E92AE));
        pen.Poly({top, V(top.x + half * 0.55f, top.y + (h * 0.72f - top.y) * 0.38f), V(top.x + half * 0.18f, top.y + (h * 0.72f - top.y) * 0.3f),
                  V(top.x - half * 0.1f, top.y + (h * 0.72f - top.y) * 0.4f), V(top.x - half * 0.55f, top.y + (h * 0.72f - top.y) * 0.36f)},
                 Hex(0xF4F8FC));
        // Faint black over the right flank; it follows the snow cap so that both rock and snow are
        // shaded.
        pen.Poly({top, V(top.x + half, h * 0.72f), V(top.x + half * 0.35f, h * 0.72f)}, Hex(0x000000, 0.08f));
    }
    Ridge(c, [=](float x) { return h * 0.7f + Waves(x, w, h * 0.03f, 2, 0.5f, h * 0.01f, 9, 1.0f); },
          Hex(0x5C708C), Hex(0x4A5C76));
    Ridge(c, [=](float x) { return h * 0.8f + Waves(x, w, h * 0.015f, 3, 2.5f, 0, 1, 0); }, Hex(0xEFF5FB),
          Hex(0xD6E3F0));
    // Falling snow made with Stars over the full height, drawn last so that flakes pass in front
    // of the mountains.
    Stars(c, rng, 120, h, Hex(0xFFFFFF, 0.8f));
}

void Menu(Canvas& c) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.VerticalGradient(Hex(0x1A1F3E), Hex(0x3A2560));
    Glow(c, V(w * 0.15f, h * 0.85f), h * 0.7f, Hex(0xF0486E, 0.35f));
    Glow(c, V(w * 0.88f, h * 0.12f), h * 0.6f, Hex(0x38C6F4, 0.3f));
    art::Pen pen(c, V(0), 1.0f);
    for (int i = 0; i < 7; ++i) {
        const float x = w * (0.1f + 0.15f * static_cast<float>(i));
        pen.Poly({V(x, 0), V(x + w * 0.05f, 0), V(x - w * 0.25f, h), V(x - w * 0.3f, h)}, Hex(0xFFFFFF, 0.035f));
    }
    // The absolute distance to a circle less 6 leaves a ring 12 pixels thick; the next shape is
    // the same with 8.
    pen.Shape(V(0), V(w, h), [=](V p) { return std::abs(glm::length(p - V(w * 0.78f, h * 0.7f)) - h * 0.28f) - 6.0f; },
              Hex(0xFFD23F, 0.18f));
    pen.Shape(V(0), V(w, h), [=](V p) { return std::abs(glm::length(p - V(w * 0.25f, h * 0.25f)) - h * 0.12f) - 4.0f; },
              Hex(0x38C6F4, 0.2f));
    Ridge(c, [=](float x) { return h * 0.84f + Waves(x, w, h * 0.02f, 2, 0.0f, h * 0.01f, 5, 1.0f); },
          Hex(0x140F2A, 0.8f), Hex(0x0B0818, 0.9f));
}

}  // namespace

std::vector<uint8_t> BuildBackgroundImage(int id, int w, int h) {
    Canvas c(w, h);
    switch (id) {
        case 0: SunsetHills(c); break;
        case 1: NightCity(c); break;
        case 2: Desert(c); break;
        case 3: Forest(c); break;
        case 4: SnowPeaks(c); break;
        // Takes 5 and also any id outside the range, so an unknown id yields the menu's picture.
        default: Menu(c); break;
    }
    std::vector<uint8_t> out = c.ToRgba8();
    // Writes each pixel's alpha byte (offsets 3, 7, 11 and so on) as 255, which makes the result
    // opaque whatever the blending and rounding left there.
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

}  // namespace lf
