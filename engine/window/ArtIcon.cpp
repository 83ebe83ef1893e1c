// The program's icon: the player's green stickman throwing a punch against a dusk sky, on a
// rounded tile. Drawn in a 512-unit design square, so every size comes from the same drawing.
#include <algorithm>
#include <cmath>

#include "engine/window/Art.h"
#include "engine/window/ArtPen.h"

namespace lf {

namespace {

using V = glm::vec2;
using art::Hex;
using art::Pen;
using art::Rgba;

constexpr float kDesign = 512.0f;

// One limb or the body: a capsule from a to b.
struct Bone {
    V a, b;
    float width;
};

void Tile(Pen& p) {
    const V lo(24.0f), hi(488.0f);
    const float r = 104.0f;
    const Rgba top = Hex(0x2E2158), bottom = Hex(0xE0745A);
    p.Shape(lo, hi, [=](V q) { return art::SdRoundRect(q, lo, hi, r); },
            [=](V q) { return glm::mix(top, bottom, std::clamp((q.y - lo.y) / (hi.y - lo.y), 0.0f, 1.0f)); });
    // The setting sun behind the fighter, and a rim of light along the tile's edge.
    p.Circle(V(330.0f, 206.0f), 116.0f, Hex(0xFFD98A, 0.85f));
    p.Shape(lo, hi, [=](V q) { return std::abs(art::SdRoundRect(q, lo, hi, r) + 5.0f) - 3.0f; }, Hex(0xFFFFFF, 0.18f));
    // The ground he stands over.
    p.Shape(V(24.0f, 424.0f), hi, [=](V q) { return std::max(art::SdRoundRect(q, lo, hi, r), 424.0f - q.y); },
            Hex(0x2A2340, 0.9f));
}

void Stickman(Pen& p) {
    const Rgba green = Hex(0x28C846), ink = Hex(0x14301C);
    const float outline = 9.0f;
    const V hip(206.0f, 300.0f), neck(238.0f, 196.0f);
    const Bone bones[] = {
        {hip, neck, 40.0f},                                                  // body
        {V(232.0f, 212.0f), V(300.0f, 222.0f), 30.0f},                       // punching upper arm
        {V(300.0f, 222.0f), V(372.0f, 200.0f), 30.0f},                       // and forearm
        {V(228.0f, 216.0f), V(178.0f, 258.0f), 28.0f},                       // back arm
        {V(178.0f, 258.0f), V(150.0f, 218.0f), 28.0f},
        {hip, V(270.0f, 352.0f), 32.0f},                                     // front leg
        {V(270.0f, 352.0f), V(292.0f, 428.0f), 32.0f},
        {hip, V(158.0f, 368.0f), 32.0f},                                     // back leg
        {V(158.0f, 368.0f), V(104.0f, 404.0f), 32.0f},
    };
    const V head(252.0f, 140.0f), fist(384.0f, 197.0f);
    const float headR = 48.0f, fistR = 24.0f;
    // Speed lines behind him, and the burst where the punch lands.
    for (int i = 0; i < 3; ++i) {
        const float y = 214.0f + 40.0f * static_cast<float>(i);
        const float x = 120.0f - 22.0f * static_cast<float>(i == 1);
        p.Line(V(x - 64.0f, y), V(x, y), 12.0f, Hex(0xFFFFFF, 0.75f));
    }
    for (float deg : {-38.0f, 0.0f, 38.0f}) {
        const V d(std::cos(glm::radians(deg)), std::sin(glm::radians(deg)));
        p.Line(fist + d * 44.0f, fist + d * 78.0f, 12.0f, Hex(0xFFF4C8));
    }
    // Every outline first, then every fill, so the joints merge into one figure.
    for (const Bone& b : bones) p.Line(b.a, b.b, b.width + 2.0f * outline, ink);
    p.Circle(head, headR + outline, ink);
    p.Circle(fist, fistR + outline, ink);
    for (const Bone& b : bones) p.Line(b.a, b.b, b.width, green);
    p.Circle(head, headR, green);
    p.Circle(fist, fistR, green);
    // Eyes looking at the punch.
    p.Ellipse(head + V(16.0f, -6.0f), V(6.5f, 11.0f), ink);
    p.Ellipse(head + V(34.0f, -6.0f), V(6.5f, 11.0f), ink);
}

}  // namespace

std::vector<uint8_t> BuildIconImage(int size) {
    if (size <= 0) return {};
    art::Canvas canvas(size, size);
    Pen pen(canvas, V(0.0f), static_cast<float>(size) / kDesign);
    Tile(pen);
    Stickman(pen);
    // The canvas keeps premultiplied colour; image files want it straight.
    std::vector<uint8_t> rgba = canvas.ToRgba8();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        for (size_t k = 0; k < 3; ++k) rgba[i + k] = static_cast<uint8_t>(std::min(255, (rgba[i + k] * 255 + a / 2) / a));
    }
    return rgba;
}

}  // namespace lf
