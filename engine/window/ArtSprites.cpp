// The sprite drawings of the atlas: heads, outfits, weapons, projectiles, icons and UI frames.
#include "engine/window/ArtSprites.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace lf::art {

namespace {

using V = glm::vec2;
// Hex is not constexpr, so these may be filled in during program start-up: don't call
// SpriteDrawings or run its drawings from another file's global initialiser, where they could
// still be zero.
const Rgba kInk = Hex(0x1E2129);
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kMetal = Hex(0x434A55);
const Rgba kMetalDark = Hex(0x2A2F37);
const Rgba kMetalLight = Hex(0x7C8694);
const Rgba kWood = Hex(0x9A6334);
const Rgba kWoodDark = Hex(0x6B4222);

// The point at distance r from c, with angles counter-clockwise from the right. The sine is
// negated because y grows downwards: Polar(V(0), 10, 90) is (0, -10), straight up.
V Polar(V c, float r, float deg) {
    const float a = glm::radians(deg);
    return c + V(std::cos(a), -std::sin(a)) * r;
}

// ---- heads and outfits (design: head centre and radius 54 given by the caller)

void Head(Pen& p, V c) {
    // The outline reaches 59 units from the centre, so a head centred in 128 units keeps a margin
    // of 5. The fill is pure white because a tint multiplied into it then gives exactly the tint's
    // colour.
    p.Outlined(c - V(54), c + V(54), [=](V q) { return SdCircle(q, c, 54); },
               Rgba(1.0f), Hex(0xB9BEC8), 5.0f);
    // Soft shading toward the lower back keeps the tinted head from looking flat.
    p.Shape(c - V(54), c + V(54), [=](V q) { return std::max(SdCircle(q, c, 52), -SdCircle(q, c + V(10, -12), 52)); },
            Hex(0xDDE1E8, 0.7f));
    // Both eyes lie right of the centre, which makes the head face right; the outfits place their
    // own front parts to match.
    p.Ellipse(c + V(14, -6), V(6.5f, 11), kInk);
    p.Ellipse(c + V(34, -6), V(6.5f, 11), kInk);
    p.Circle(c + V(16, -10), 2.4f, Hex(0xFFFFFF, 0.9f));
    p.Circle(c + V(36, -10), 2.4f, Hex(0xFFFFFF, 0.9f));
}

// Which part of an outfit to draw. A worn outfit is two sprites: its tint layer, drawn in greys
// that the wearer's colour tints (so each stickman's hood or cap is its own colour), and over it
// the parts in their own colours (eyes, teeth, horns). Pictures of the outfit on its own draw
// both, the tint in `colour`.
struct OutfitLayers {
    // Both flags are on by default, giving the whole outfit. Each outfit function tests them
    // itself and draws nothing for a layer it has no parts for.
    bool tint = true;
    bool fixed = true;
    Rgba colour = Hex(0xFFFFFF);
    // The tint colour at a shade level (1 is the wearer's colour itself).
    Rgba At(float level) const { return Shade(colour, level); }
};

// Draws the tint parts before the fixed ones, since the whole picture comes from a single call and
// the teeth and eye belong on top of the hood.
void OutfitDino(Pen& p, V c, const OutfitLayers& o) {
    if (o.tint) {
        // Five spikes, from straight up (92 degrees) round to the back (172). `side` is an offset
        // at right angles to the spike, so each base is 20 units wide; the bases lie inside the
        // hood, which is drawn next and hides them.
        for (float a = 92; a <= 172; a += 20) {
            const V base = Polar(c + V(-4, -6), 54, a);
            const V tip = Polar(c + V(-4, -6), 76, a);
            const V side = Polar(V(0), 10, a + 90);
            p.PolyOutlined({base + side, tip, base - side}, o.At(0.78f), o.At(0.42f), 3);
        }
        // Hood over the top of the head, ending above the eyes.
        auto hood = [=](V q) { return std::max(SdEllipse(q, c + V(-4, -8), V(64, 56)), q.y - (c.y - 16)); };
        // The max in `hood` intersects the ellipse with the half-plane above c.y - 16, cutting the
        // hood off in a straight line. The box must enclose the whole ellipse above that line,
        // because shapes are filled only within their box.
        p.Outlined(c - V(70, 66), c + V(62, 0), hood, o.At(1.0f), o.At(0.5f), 4);
        // Upper jaw reaching forward over the face.
        p.RectOutlined(c + V(12, -34), c + V(78, -12), 12, o.At(1.0f), o.At(0.5f), 4);
        p.Circle(c + V(66, -26), 3, o.At(0.5f));
        // Three spots in a zigzag: x offsets -30, -14 and 2, with the middle one 8 units lower.
        for (int i = 0; i < 3; ++i) p.Circle(c + V(-30.0f + i * 16.0f, -40.0f + (i % 2) * 8.0f), 5, o.At(0.8f));
    }
    if (o.fixed) {
        // The same corners as the upper jaw in the tint part. The two may end up in separate
        // sprites laid over each other, so change both together or the teeth will leave the jaw.
        const V jawLo = c + V(12, -34), jawHi = c + V(78, -12);
        // Five teeth, 12 units apart. They start 1 unit inside the jaw's lower edge so that no gap
        // opens between them.
        for (float x = jawLo.x + 8; x < jawHi.x - 6; x += 12)
            p.Poly({V(x, jawHi.y - 1), V(x + 10, jawHi.y - 1), V(x + 5, jawHi.y + 9)}, kWhite);
        p.Circle(c + V(22, -46), 8, Hex(0xFFE24A));
        p.Ellipse(c + V(23, -46), V(2.5f, 6), kInk);
    }
}

void OutfitViking(Pen& p, V c, const OutfitLayers& o) {
    // Nothing here takes the wearer's colour, so the tint layer stays empty.
    if (!o.fixed) return;
    const Rgba horn = Hex(0xF1E4C4), hornLine = Hex(0x9C8966), steel = Hex(0xAAB2BE), band = Hex(0x6D7683);
    // Horns: tapering curves from the band up and out.
    for (int side = -1; side <= 1; side += 2) {
        // Each horn is eight short lines along a curve, x going from 46 to 76 and y from -24 to
        // -62; the cubic term flattens the rise near the tip. It runs twice, first the dark line,
        // then the fill 6 units narrower, leaving a 3 unit border. Doing both in one loop would
        // paint each dark segment over the fill before it.
        V prev = c + V(side * 46.0f, -24);
        for (int i = 1; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8.0f;
            const V next = c + V(side * (46.0f + 30.0f * t), -24.0f - 60.0f * t + 22.0f * t * t * t);
            p.Line(prev, next, 24.0f * (1.0f - t) + 8.0f, hornLine);
            prev = next;
        }
        prev = c + V(side * 46.0f, -24);
        for (int i = 1; i <= 8; ++i) {
            const float t = static_cast<float>(i) / 8.0f;
            const V next = c + V(side * (46.0f + 30.0f * t), -24.0f - 60.0f * t + 22.0f * t * t * t);
            p.Line(prev, next, 24.0f * (1.0f - t) + 2.0f, horn);
            prev = next;
        }
    }
    // A circle of radius 60 cut off below c.y - 14. It is drawn after the horns and covers their
    // roots, and the band drawn later hides the cut.
    auto dome = [=](V q) { return std::max(SdCircle(q, c + V(0, -4), 60), q.y - (c.y - 14)); };
    p.Shape(c - V(64, 70), c + V(64, -10), dome,
            [=](V q) { return glm::mix(Hex(0xD5DBE3), steel, glm::clamp((q.x - c.x + 40) / 100, 0.0f, 1.0f)); });
    // Reuses `dome` as a line: its absolute value less 2.5 is a 5 unit stroke centred on the
    // dome's edge.
    p.Shape(c - V(64, 70), c + V(64, -10), [=](V q) { return std::abs(dome(q)) - 2.5f; }, Hex(0x4B525D));
    p.RectOutlined(c + V(-62, -26), c + V(62, -10), 6, band, Hex(0x3C424C), 3);
    for (float x = -48; x <= 48; x += 24) p.Circle(c + V(x, -18), 3.5f, Hex(0xD9DEE6));
    p.RectOutlined(c + V(36, -16), c + V(46, 18), 4, band, Hex(0x3C424C), 3);
    p.Line(c + V(0, -62), c + V(0, -28), 5, Hex(0x8B939F));
}

// Painted from the crown to the brim, so the brim covers the crown's lower edge. With outlines the
// hat reaches 94 units up and to both sides, and the 192 unit sprite has 96 from its centre, so it
// can hardly grow without being cut off.
void OutfitCowboy(Pen& p, V c, const OutfitLayers& o) {
    if (!o.fixed) return;
    const Rgba hat = Hex(0xA0652E), hatDark = Hex(0x5E3716), bandCol = Hex(0x3A2312);
    const V crownLo = c + V(-40, -90), crownHi = c + V(40, -36);
    p.RectOutlined(crownLo, crownHi, 18, hat, hatDark, 4);
    p.Ellipse(c + V(0, -84), V(18, 6), Shade(hat, 0.8f));
    p.Rect(crownLo + V(0, 36), V(crownHi.x, crownLo.y + 48), 2, bandCol);
    p.Circle(c + V(24, -50), 5, Hex(0xE9C46A));
    // Brim with curled-up sides.
    auto brim = [=](V q) {
        const float e = SdEllipse(q, c + V(0, -36), V(90, 14));
        return e;
    };
    p.Outlined(c + V(-92, -52), c + V(92, -20), brim, hat, hatDark, 4);
    // Small ellipses without an outline, laid over the ends of the brim so that they merge with it
    // and lift its silhouette.
    p.Ellipse(c + V(-80, -44), V(12, 8), hat);
    p.Ellipse(c + V(80, -44), V(12, 8), hat);
    p.Line(c + V(-60, -30), c + V(60, -30), 3, Shade(hat, 0.75f));
}

void OutfitFrog(Pen& p, V c, const OutfitLayers& o) {
    if (o.tint) {
        // An ellipse cut off in a straight line at c.y - 18, like the dino's hood, so that the
        // face stays free.
        auto cap = [=](V q) { return std::max(SdEllipse(q, c + V(0, -14), V(62, 46)), q.y - (c.y - 18)); };
        p.Outlined(c - V(66, 64), c + V(66, -14), cap, o.At(1.0f), o.At(0.5f), 4);
        for (int side = -1; side <= 1; side += 2) {
            // Centres of the two eye bulbs, 6 units forward of the middle as the head faces right.
            // The fixed part repeats this formula and must stay equal to it, or the eyes will slip
            // out of their bulbs.
            const V e = c + V(side * 30.0f + 6.0f, -62);
            p.Outlined(e - V(24), e + V(24), [=](V q) { return SdCircle(q, e, 22); }, o.At(1.0f), o.At(0.5f), 4);
        }
        p.Circle(c + V(-36, -30), 6, o.At(0.8f));
        p.Circle(c + V(-16, -40), 4, o.At(0.8f));
        p.Line(c + V(-50, -19), c + V(54, -19), 4, o.At(0.5f));
    }
    if (o.fixed) {
        for (int side = -1; side <= 1; side += 2) {
            const V e = c + V(side * 30.0f + 6.0f, -62);
            // Radius 15 in a bulb of radius 22 leaves a 7 unit lid in the tint colour. Pupil and
            // highlight are moved right, towards where the head looks.
            p.Circle(e, 15, kWhite);
            p.Circle(e + V(5, 1), 8, kInk);
            p.Circle(e + V(8, -3), 2.5f, kWhite);
        }
    }
}

// ---- weapons (design 256 x 128, muzzle right, grip below)

void Grip(Pen& p, V top, float len, Rgba col) {
    // `top` is the upper left corner. The grip is 26 units wide there and 24 at its foot, which is
    // shifted 8 units back for the slant.
    p.PolyOutlined({top, top + V(26, 0), top + V(16, len), top + V(-8, len)}, col, kMetalDark, 3);
}

void Trigger(Pen& p, V at) {
    // The trigger guard: a ring of radius 11 and 5 units thick, centred 8 below `at`. The box
    // starts 2 units above `at` and so cuts off the ring's top.
    p.Shape(at - V(14, 2), at + V(14, 24), [=](V q) { return std::abs(SdCircle(q, at + V(0, 8), 11)) - 2.5f; },
            kMetalDark);
}

// Later parts cover earlier ones, here and in the other weapons. Grip and guard come first so that
// the frame overlaps their upper ends; the barrel stops at x = 252, inside the 256 unit sprite.
void Pistol(Pen& p) {
    Grip(p, V(70, 64), 46, Hex(0x2F3540));
    Trigger(p, V(108, 66));
    p.RectOutlined(V(56, 58), V(176, 74), 4, kMetal, kMetalDark, 3);
    p.RectOutlined(V(52, 36), V(196, 62), 6, kMetalLight, kMetalDark, 3);
    for (float x = 64; x < 96; x += 8) p.Line(V(x, 42), V(x, 56), 3, kMetal);
    p.Rect(V(188, 40), V(200, 46), 2, kMetalDark);
    p.Rect(V(182, 44), V(252, 56), 3, kMetalDark);
}

void Shotgun(Pen& p) {
    p.PolyOutlined({V(6, 56), V(64, 48), V(70, 74), V(18, 92), V(4, 86)}, kWood, kWoodDark, 3);
    p.RectOutlined(V(60, 44), V(120, 74), 5, kMetal, kMetalDark, 3);
    Grip(p, V(76, 70), 28, kWood);
    Trigger(p, V(102, 72));
    p.RectOutlined(V(112, 46), V(252, 58), 4, kMetalLight, kMetalDark, 3);
    p.RectOutlined(V(118, 58), V(236, 68), 4, kMetal, kMetalDark, 3);
    // The wooden fore-end goes over the tube below the barrel, and its five grooves go on last.
    p.RectOutlined(V(150, 58), V(206, 76), 6, kWood, kWoodDark, 3);
    for (float x = 158; x < 202; x += 9) p.Line(V(x, 62), V(x, 72), 2.5f, kWoodDark);
}

void Smg(Pen& p) {
    p.Line(V(20, 50), V(60, 50), 6, kMetalDark);
    p.Line(V(20, 50), V(24, 78), 6, kMetalDark);
    p.RectOutlined(V(56, 38), V(186, 72), 8, kMetal, kMetalDark, 3);
    // The magazine starts at y = 70, 2 units inside the body that ends at 72, so the parts join
    // without a gap. Other attached parts overlap in the same way.
    p.RectOutlined(V(112, 70), V(134, 120), 4, kMetalDark, kInk, 3);
    Grip(p, V(70, 68), 36, Hex(0x2F3540));
    Trigger(p, V(100, 70));
    p.RectOutlined(V(182, 48), V(236, 60), 3, kMetalLight, kMetalDark, 3);
    p.Rect(V(140, 30), V(160, 40), 2, kMetalDark);
    p.Line(V(70, 50), V(170, 50), 3, kMetalLight);
}

void Rifle(Pen& p) {
    p.PolyOutlined({V(4, 50), V(64, 46), V(66, 74), V(8, 88)}, Hex(0x3B3F45), kInk, 3);
    p.RectOutlined(V(60, 40), V(150, 72), 6, Hex(0x565D48), kMetalDark, 3);
    p.PolyOutlined({V(118, 70), V(140, 70), V(152, 112), V(132, 116)}, kMetalDark, kInk, 3);
    Grip(p, V(76, 68), 38, Hex(0x3B3F45));
    Trigger(p, V(104, 70));
    p.RectOutlined(V(146, 46), V(214, 68), 6, Hex(0x6A7156), kMetalDark, 3);
    // Six slots of 5 units with gaps of 5, from x = 154 to 209, kept within the handguard's 146 to
    // 214.
    for (float x = 154; x < 210; x += 10) p.Rect(V(x, 52), V(x + 5, 62), 1, Hex(0x4A5040));
    p.Rect(V(210, 52), V(252, 60), 2, kMetalDark);
    p.Rect(V(76, 30), V(130, 40), 3, kMetalDark);
}

void Sniper(Pen& p) {
    p.PolyOutlined({V(2, 50), V(70, 52), V(72, 70), V(30, 72), V(6, 92)}, kWood, kWoodDark, 3);
    p.RectOutlined(V(66, 48), V(146, 70), 5, kMetal, kMetalDark, 3);
    Grip(p, V(76, 66), 30, kWood);
    Trigger(p, V(104, 70));
    p.RectOutlined(V(142, 54), V(254, 62), 3, kMetalLight, kMetalDark, 2.5f);
    // The scope is a tube with a wider cap at each end and a lens on the front one. The two short
    // lines below bridge y = 40 to 48, from the tube's underside to the receiver.
    p.RectOutlined(V(74, 24), V(150, 40), 8, kMetalDark, kInk, 3);
    p.Rect(V(66, 22), V(80, 42), 4, kMetalDark);
    p.Rect(V(144, 20), V(160, 44), 4, kMetalDark);
    p.Circle(V(156, 32), 5, Hex(0x69C6FF));
    p.Line(V(100, 40), V(100, 48), 6, kMetalDark);
    p.Line(V(124, 40), V(124, 48), 6, kMetalDark);
    p.Line(V(134, 48), V(140, 40), 5, kMetalLight);
}

void GrenadeLauncher(Pen& p) {
    const Rgba olive = Hex(0x6C7A3C), oliveDark = Hex(0x3E4722);
    p.RectOutlined(V(40, 34), V(222, 82), 22, olive, oliveDark, 4);
    p.Rect(V(96, 34), V(110, 82), 3, oliveDark);
    p.Rect(V(150, 34), V(164, 82), 3, oliveDark);
    p.RectOutlined(V(212, 28), V(246, 88), 10, kMetal, kMetalDark, 3);
    // The dark disc on the muzzle ring reads as the open bore, so it has to follow the ring.
    p.Circle(V(240, 58), 14, kInk);
    Grip(p, V(70, 80), 34, kMetalDark);
    Trigger(p, V(100, 82));
    p.Rect(V(120, 20), V(140, 34), 3, kMetalDark);
}

void Bazooka(Pen& p) {
    const Rgba olive = Hex(0x5E7040), oliveDark = Hex(0x34401F);
    p.RectOutlined(V(8, 40), V(232, 72), 10, olive, oliveDark, 3);
    p.RectOutlined(V(2, 34), V(30, 78), 6, kMetal, kMetalDark, 3);
    p.RectOutlined(V(220, 34), V(252, 78), 6, kMetal, kMetalDark, 3);
    p.Rect(V(70, 40), V(80, 72), 2, oliveDark);
    p.Rect(V(176, 40), V(186, 72), 2, oliveDark);
    p.RectOutlined(V(110, 20), V(142, 40), 4, kMetalDark, kInk, 3);
    Grip(p, V(92, 70), 32, kMetalDark);
    Grip(p, V(150, 70), 26, kMetalDark);
    p.Poly({V(234, 78), V(246, 78), V(240, 90)}, Hex(0xD64A3A));
}

void Minigun(Pen& p) {
    p.RectOutlined(V(30, 36), V(120, 84), 10, kMetal, kMetalDark, 3);
    // Three barrels at y = 44, 56 and 68, each 8 high with gaps of 4, the middle one lighter. They
    // begin 4 units inside the body, and the two clamps drawn afterwards span all three.
    for (int i = 0; i < 3; ++i) {
        const float y = 44.0f + static_cast<float>(i) * 12.0f;
        p.RectOutlined(V(116, y), V(246, y + 8), 3, i == 1 ? kMetalLight : Hex(0x6A7380), kMetalDark, 2);
    }
    p.RectOutlined(V(150, 38), V(164, 82), 4, kMetalDark, kInk, 2);
    p.RectOutlined(V(222, 38), V(234, 82), 4, kMetalDark, kInk, 2);
    // The carrying handle is a 6 unit stroke along a rounded rectangle. The box ends at y = 40,
    // just short of the stroke's lower side (41 to 47), so only an open arch standing on the body
    // remains.
    p.Shape(V(40, 10), V(110, 40), [](V q) { return std::abs(SdRoundRect(q, V(46, 14), V(104, 44), 10)) - 3.0f; },
            kMetalDark);
    p.RectOutlined(V(48, 84), V(80, 110), 6, Hex(0xB08A2E), Hex(0x6B5317), 3);
}

void Bouncer(Pen& p) {
    const Rgba body = Hex(0x2DB3C7), bodyDark = Hex(0x176270), glow = Hex(0xB9FBFF);
    // The body is drawn first, then its round window as two discs, the 6 unit difference in radius
    // forming the rim.
    p.PolyOutlined({V(40, 46), V(180, 38), V(214, 54), V(214, 66), V(180, 80), V(40, 74)}, body, bodyDark, 4);
    p.Circle(V(120, 60), 16, bodyDark);
    p.Circle(V(120, 60), 10, glow);
    p.RectOutlined(V(210, 50), V(246, 70), 8, Hex(0xE8F6F8), bodyDark, 3);
    p.PolyOutlined({V(150, 40), V(170, 20), V(182, 22), V(172, 42)}, body, bodyDark, 3);
    Grip(p, V(64, 72), 36, bodyDark);
    Trigger(p, V(94, 74));
    p.Line(V(60, 52), V(100, 50), 3, glow);
}

void Laser(Pen& p) {
    const Rgba shell = Hex(0xE9EDF2), shellDark = Hex(0x6A7484), beam = Hex(0xFF4F6E);
    p.PolyOutlined({V(36, 44), V(200, 44), V(226, 52), V(226, 68), V(200, 76), V(36, 76)}, shell, shellDark, 4);
    // The coloured strip lies on the shell, so it must follow the body.
    p.Rect(V(60, 54), V(190, 60), 3, beam);
    p.RectOutlined(V(222, 50), V(250, 70), 6, shellDark, kInk, 3);
    p.Circle(V(248, 60), 6, Hex(0xFFC2CD));
    Grip(p, V(62, 74), 36, shellDark);
    Trigger(p, V(92, 76));
    p.RectOutlined(V(100, 30), V(150, 44), 5, shellDark, kInk, 2);
}

// ---- small things

void Bullet(Pen& p) {  // 64 x 32
    p.RectOutlined(V(6, 9), V(44, 23), 3, Hex(0xD9A33A), Hex(0x7A5718), 2);
    // The ellipse is centred at x = 44, the end of the case, and the box lets it start at 38. Its
    // front half forms the tip, ending at x = 60, and the rest overlaps the case.
    p.Shape(V(38, 9), V(60, 23), [](V q) { return SdEllipse(q, V(44, 16), V(16, 7)); }, Hex(0xC9763A));
}

void GrenadeSprite(Pen& p) {  // 64 x 64
    p.Outlined(V(8, 14), V(56, 60), [](V q) { return SdEllipse(q, V(32, 38), V(21, 24)); }, Hex(0x5E7040),
               Hex(0x2E3A18), 3);
    // Grooves at y = 28, 38 and 48. Their length is chosen for the narrower outer two: the body
    // there runs from about 12.9 to 51.1, the rounded lines from 13 to 51.
    for (float y = 28; y <= 48; y += 10) p.Line(V(14, y), V(50, y), 2, Hex(0x3E4A22));
    p.Rect(V(24, 6), V(40, 16), 2, kMetal);
    p.Shape(V(36, 0), V(58, 20), [](V q) { return std::abs(SdCircle(q, V(46, 10), 7)) - 2; }, kMetalLight);
}

void Crate(Pen& p) {  // 128 x 128
    const Rgba wood = Hex(0xB9803F), woodDark = Hex(0x6E4519);
    p.RectOutlined(V(6, 6), V(122, 122), 6, wood, woodDark, 5);
    for (float y = 30; y < 110; y += 24) p.Line(V(14, y), V(114, y), 3, Shade(wood, 0.78f));
    p.Line(V(18, 18), V(110, 110), 14, woodDark);
    p.Line(V(18, 18), V(110, 110), 8, Shade(wood, 1.08f));
    p.RectOutlined(V(6, 6), V(122, 22), 3, Shade(wood, 0.9f), woodDark, 3);
    p.RectOutlined(V(6, 106), V(122, 122), 3, Shade(wood, 0.9f), woodDark, 3);
    const V c(64, 64);
    p.PolyOutlined({c + V(0, -30), c + V(30, 0), c + V(0, 30), c + V(-30, 0)}, Hex(0xFFD23F), Hex(0xC0392B), 5);
    p.Rect(c + V(-4, -16), c + V(4, 6), 3, kInk);
    p.Circle(c + V(0, 14), 4.5f, kInk);
}

// ---- icons (design 128 x 128)

void Disc(Pen& p, Rgba fill, Rgba rim) {
    // The round base shared by most of the icons. With its rim it reaches 61 units from the centre
    // and leaves 3 free in the 128 unit design.
    p.Outlined(V(8), V(120), [](V q) { return SdCircle(q, V(64), 56); }, fill, rim, 5);
    // A highlight along the top: a circle of radius 50 minus a larger one set 20 units lower. On
    // the centre line it runs from y = 14 to 28 and thins out to the sides.
    p.Shape(V(8), V(120), [](V q) { return std::max(SdCircle(q, V(64), 50), -SdCircle(q, V(64, 84), 56)); },
            Hex(0xFFFFFF, 0.18f));
}

void IconHeal(Pen& p) {
    Disc(p, Hex(0x3DBE5B), Hex(0x1E6B30));
    p.Rect(V(52, 28), V(76, 100), 6, kWhite);
    p.Rect(V(28, 52), V(100, 76), 6, kWhite);
}

void IconImmortal(Pen& p) {
    Disc(p, Hex(0xF2B632), Hex(0x8F6414));
    p.PolyOutlined({V(64, 24), V(98, 36), V(94, 72), V(64, 104), V(34, 72), V(30, 36)}, Hex(0xFFF3C4),
                   Hex(0x8F6414), 4);
    // A lighter right half, set inside the shield's outline, so the shield looks folded down its
    // middle.
    p.Poly({V(64, 34), V(88, 43), V(85, 70), V(64, 93)}, Hex(0xF7D774));
}

// Six arms 60 degrees apart, the first pointing up. Each has two twigs at 60% of its length,
// turned 40 degrees either way; with r = 40 they start 24 units out and are 12 long.
void Flake(Pen& p, V c, float r, float w, Rgba col) {
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60.0f + 90.0f;
        const V tip = Polar(c, r, a);
        p.Line(c, tip, w, col);
        const V mid = Polar(c, r * 0.6f, a);
        p.Line(mid, Polar(mid, r * 0.3f, a + 40), w * 0.8f, col);
        p.Line(mid, Polar(mid, r * 0.3f, a - 40), w * 0.8f, col);
    }
}

void IconFreeze(Pen& p) {
    Disc(p, Hex(0x49A8E8), Hex(0x1D5B8A));
    Flake(p, V(64), 40, 9, kWhite);
}

void IconCoin(Pen& p) {
    p.Outlined(V(8), V(120), [](V q) { return SdCircle(q, V(64), 54); }, Hex(0xFFC93C), Hex(0xB07A12), 6);
    p.Shape(V(8), V(120), [](V q) { return std::abs(SdCircle(q, V(64), 40)) - 3; }, Hex(0xE0A526));
    std::vector<V> star;
    // Ten corners 36 degrees apart, alternating between the outer and inner radius, make a
    // five-pointed star. Starting at 90 degrees points the first tip up.
    for (int i = 0; i < 10; ++i) star.push_back(Polar(V(64), i % 2 == 0 ? 28.0f : 12.0f, 90.0f + i * 36.0f));
    p.Poly(star, Hex(0xFFF0B0));
}

void IconStar(Pen& p) {
    std::vector<V> star;
    // The centre is 4 units below the middle because a star reaches further up than down: its tips
    // span about y = 12 to 113, nearly centred in 128.
    for (int i = 0; i < 10; ++i) star.push_back(Polar(V(64, 68), i % 2 == 0 ? 56.0f : 24.0f, 90.0f + i * 36.0f));
    p.PolyOutlined(star, Hex(0xFFD23F), Hex(0xB07A12), 5);
    std::vector<V> shine;
    for (int i = 0; i < 10; ++i) shine.push_back(Polar(V(58, 58), i % 2 == 0 ? 22.0f : 10.0f, 90.0f + i * 36.0f));
    p.Poly(shine, Hex(0xFFFFFF, 0.35f));
}

// Draws hand, knuckle lines, thumb and cuff in that order, each over the last. It has no
// background of its own, so it serves both the punch icon on its disc and the bare no-weapon
// sprite.
void Fist(Pen& p, Rgba skin, Rgba line) {
    p.RectOutlined(V(30, 40), V(98, 96), 18, skin, line, 5);
    for (int i = 0; i < 3; ++i) {
        const float x = 44.0f + static_cast<float>(i) * 18.0f;
        p.Line(V(x, 44), V(x, 62), 4, line);
    }
    p.RectOutlined(V(22, 58), V(60, 80), 10, skin, line, 5);
    p.RectOutlined(V(44, 94), V(90, 116), 6, Shade(skin, 0.85f), line, 5);
}

void IconPunch(Pen& p) {
    Disc(p, Hex(0xE2574C), Hex(0x7E231C));
    Fist(p, Hex(0xFFE3C7), Hex(0x7E231C));
}

void IconShoot(Pen& p) {
    Disc(p, Hex(0x364050), Hex(0x151A22));
    const Rgba red = Hex(0xFF5A4A);
    p.Shape(V(0), V(128), [](V q) { return std::abs(SdCircle(q, V(64), 30)) - 4; }, red);
    // Four strokes running from 46 to 18 units from the centre, so that they cross the ring of
    // radius 30 and leave the middle open for the dot.
    p.Line(V(64, 18), V(64, 46), 7, red);
    p.Line(V(64, 82), V(64, 110), 7, red);
    p.Line(V(18, 64), V(46, 64), 7, red);
    p.Line(V(82, 64), V(110, 64), 7, red);
    p.Circle(V(64), 6, red);
}

void IconJump(Pen& p) {
    Disc(p, Hex(0x4A78E0), Hex(0x1F3C80));
    p.Poly({V(64, 22), V(100, 62), V(78, 62), V(78, 102), V(50, 102), V(50, 62), V(28, 62)}, kWhite);
}

void IconPause(Pen& p) {
    Disc(p, Hex(0x3A4352), Hex(0x151A22));
    p.Rect(V(42, 36), V(58, 92), 4, kWhite);
    p.Rect(V(70, 36), V(86, 92), 4, kWhite);
}

void NoWeapon(Pen& p) {
    Fist(p, Hex(0xF1F3F6), Hex(0x4A5260));
}

void MissionIcon(Pen& p, int kind) {
    // `kind` indexes this table before the switch is reached, so it must be 0 to 6; the default
    // case below serves 6 and does not catch bad values.
    static const uint32_t kColours[7] = {0xD9473E, 0xE08A2C, 0xE8B51E, 0xC24CD6, 0x3BB36A, 0x3E86D8, 0xE0544A};
    const Rgba c = Hex(kColours[kind]);
    // The rim is the mission's colour at 45%, and the skull's eyes and teeth use the same shade to
    // look like holes.
    Disc(p, c, Shade(c, 0.45f));
    switch (kind) {
        case 0:  // Kill: a skull
            p.Circle(V(64, 56), 30, kWhite);
            p.Rect(V(46, 70), V(82, 96), 6, kWhite);
            p.Circle(V(52, 56), 9, Shade(c, 0.45f));
            p.Circle(V(76, 56), 9, Shade(c, 0.45f));
            p.Line(V(58, 84), V(58, 96), 4, Shade(c, 0.45f));
            p.Line(V(70, 84), V(70, 96), 4, Shade(c, 0.45f));
            break;
        case 1:  // Shoot: three bullets
            for (int i = 0; i < 3; ++i) {
                const float x = 38.0f + static_cast<float>(i) * 26.0f;
                p.Rect(V(x - 8, 52), V(x + 8, 100), 3, kWhite);
                p.Ellipse(V(x, 52), V(8, 18), kWhite);
            }
            break;
        case 2:  // Win: a trophy
            // The max keeps only the part of the circle below y = 36, which gives a half-round
            // bowl with a flat top.
            p.Shape(V(28, 28), V(100, 80), [](V q) { return std::max(SdCircle(q, V(64, 36), 34), 36.0f - q.y); },
                    kWhite);
            p.Shape(V(20, 30), V(108, 70), [](V q) {
                // The min joins two rings into one shape, a handle on each side.
                return std::min(std::abs(SdCircle(q, V(34, 48), 12)) - 4, std::abs(SdCircle(q, V(94, 48), 12)) - 4);
            }, kWhite);
            p.Rect(V(58, 66), V(70, 92), 2, kWhite);
            p.Rect(V(42, 90), V(86, 102), 4, kWhite);
            break;
        case 3: {  // DealDamage: a burst
            std::vector<V> s;
            // Sixteen corners 22.5 degrees apart, alternating between radius 42 and 20, give eight
            // spikes.
            for (int i = 0; i < 16; ++i) s.push_back(Polar(V(64), i % 2 == 0 ? 42.0f : 20.0f, i * 22.5f));
            p.Poly(s, kWhite);
            break;
        }
        case 4:  // Run: motion arrow
            p.Poly({V(40, 40), V(96, 64), V(40, 88), V(54, 64)}, kWhite);
            p.Line(V(20, 50), V(38, 50), 6, kWhite);
            p.Line(V(14, 64), V(40, 64), 6, kWhite);
            p.Line(V(20, 78), V(38, 78), 6, kWhite);
            break;
        case 5:  // PickUpWeapon: a pistol with an up arrow
            p.Rect(V(24, 58), V(92, 74), 4, kWhite);
            p.Poly({V(30, 72), V(50, 72), V(44, 100), V(26, 100)}, kWhite);
            p.Poly({V(96, 28), V(112, 46), V(102, 46), V(102, 62), V(90, 62), V(90, 46), V(80, 46)}, kWhite);
            break;
        default:  // Headshot: a target
            // Two rings 10 units thick and a dot: filled from 29 to 39, 13 to 23 and 0 to 6 units
            // from the centre, with the disc's colour showing between.
            p.Shape(V(0), V(128), [](V q) { return std::abs(SdCircle(q, V(64), 34)) - 5; }, kWhite);
            p.Shape(V(0), V(128), [](V q) { return std::abs(SdCircle(q, V(64), 18)) - 5; }, kWhite);
            p.Circle(V(64), 6, kWhite);
            break;
    }
}

// ---- UI frames and controls

void Frame(Pen& p, V size, Rgba fill, Rgba rim, float radius, float rimWidth) {
    // The outline grows outwards, so the rectangle is inset by its width plus 1: for size 96 and
    // rim 4 it runs from 5 to 91 and the rim from 1 to 95. The rim's colour is painted under the
    // whole area, so a translucent fill lets a little of it through.
    p.RectOutlined(V(rimWidth + 1), size - V(rimWidth + 1), radius, fill, rim, rimWidth);
    // A faint sheen on the upper 45%. It lies 3 units further in with a radius 3 smaller, which
    // keeps its corners concentric with the frame's.
    p.Shape(V(0), size, [=](V q) {
        return std::max(SdRoundRect(q, V(rimWidth + 4), size - V(rimWidth + 4), radius - 3), q.y - size.y * 0.45f);
    }, Hex(0xFFFFFF, 0.07f));
}

void Button(Pen& p, V size, Rgba top, Rgba bottom, Rgba rim) {
    const float r = 22;
    // The button's lower lip: the face's shape moved down 5 units. Drawn first, it shows only
    // below the face; at height 72 the face covers 2 to 66 and the lip ends at 71.
    p.Shape(V(0), size, [=](V q) { return SdRoundRect(q, V(3, 7), size - V(3, 1), r); }, Shade(rim, 0.8f));
    p.Shape(V(0), size, [=](V q) { return SdRoundRect(q, V(3, 2), size - V(3, 6), r); },
            [=](V q) { return glm::mix(top, bottom, glm::clamp(q.y / size.y, 0.0f, 1.0f)); });
    // A 3 unit stroke along the edge of the face, drawn over the gradient so that its inner half
    // stays visible.
    p.Shape(V(0), size, [=](V q) { return std::abs(SdRoundRect(q, V(3, 2), size - V(3, 6), r)) - 1.5f; }, rim);
    p.Shape(V(0), size, [=](V q) {
        return std::max(SdRoundRect(q, V(10, 7), size - V(10, 10), r - 6), q.y - size.y * 0.42f);
    }, Hex(0xFFFFFF, 0.22f));
}

}  // namespace

// Only builds the list; nothing is drawn until a caller runs an entry's function with a pen. Those
// functions outlive the local tables here, so they must capture by value.
std::vector<SpriteDrawing> SpriteDrawings() {
    std::vector<SpriteDrawing> out;
    // `border` is passed in pixels as left, top, right and bottom; `none` marks a sprite that is
    // not sliced.
    auto add = [&](std::string name, int w, int h, float scale, glm::vec4 border, std::function<void(Pen&)> draw) {
        out.push_back({std::move(name), w, h, scale, border, std::move(draw)});
    };
    const glm::vec4 none(0.0f);
    add("head", 128, 128, 1.0f, none, [](Pen& p) { Head(p, V(64)); });
    using OutfitFn = void (*)(Pen&, V, const OutfitLayers&);
    // Each outfit, whole in its own colours (the shop's picture of it); worn, as its tint layer
    // ("_tint", greys for the wearer's colour; empty for outfits with nothing to tint) under its
    // detail layer ("_detail", the parts in their own colours); and its shop icon on a head.
    const struct {
        // A null function, as for "default", still gets its full set of sprites, left empty, so
        // looking up any outfit's names works without a special case.
        const char* name;
        OutfitFn fn;
        Rgba ownTint;  // the colour of the tinted parts when the outfit is shown on its own
    } outfits[] = {{"default", nullptr, kWhite},
                   {"dino", OutfitDino, Hex(0x5DBB4C)},
                   {"viking", OutfitViking, kWhite},
                   {"cowboy", OutfitCowboy, kWhite},
                   {"frog", OutfitFrog, Hex(0x7CCB3F)}};
    for (const auto& o : outfits) {
        OutfitFn fn = o.fn;
        // `tint` and `detail` keep the default white. At(0.5) in the tint layer is therefore a mid
        // grey, and multiplying it by the wearer's colour gives that colour at half brightness.
        // Only `whole` takes the outfit's own colour.
        OutfitLayers whole, detail, tint;
        whole.colour = o.ownTint;
        detail.tint = false;
        tint.fixed = false;
        for (const auto& [suffix, layers] : {std::pair{"", whole}, std::pair{"_tint", tint}, std::pair{"_detail", detail}})
            add(std::string("outfit_") + o.name + suffix, 192, 192, 1.0f, none, [fn, layers = layers](Pen& p) {
                if (fn) fn(p, V(96), layers);
            });
        // The icon: a neutral head wearing the outfit, shrunk to fit 128 px with room for hats.
        add(std::string("icon_outfit_") + o.name, 128, 128, 128.0f / 200.0f, none, [fn, whole](Pen& p) {
            // The design is 200 units wide here, and the head sits 16 below the middle because
            // hats need the room above: the cowboy's crown ends at y = 22 and his brim spans x = 6
            // to 194.
            Head(p, V(100, 116));
            if (fn) fn(p, V(100, 116), whole);
        });
    }
    using DrawFn = void (*)(Pen&);
    const struct {
        const char* name;
        DrawFn fn;
    } weapons[] = {{"pistol", Pistol}, {"shotgun", Shotgun}, {"smg", Smg}, {"rifle", Rifle},
                   {"sniper", Sniper}, {"grenade_launcher", GrenadeLauncher}, {"bazooka", Bazooka},
                   {"minigun", Minigun}, {"bouncer", Bouncer}, {"laser", Laser}};
    // The sprite's name is "weapon_" plus the table's name, so renaming an entry changes the key
    // that lookups must use.
    for (const auto& w : weapons) add(std::string("weapon_") + w.name, 256, 128, 1.0f, none, w.fn);
    add("bullet", 64, 32, 1.0f, none, Bullet);
    add("grenade", 64, 64, 1.0f, none, GrenadeSprite);
    add("crate", 128, 128, 1.0f, none, Crate);
    const struct {
        const char* name;
        DrawFn fn;
    } icons[] = {{"icon_heal", IconHeal}, {"icon_immortal", IconImmortal}, {"icon_freeze", IconFreeze},
                 {"icon_coin", IconCoin}, {"icon_punch", IconPunch}, {"icon_shoot", IconShoot},
                 {"icon_jump", IconJump}, {"icon_pause", IconPause}, {"no_weapon_sprite", NoWeapon},
                 {"icon_star", IconStar}};
    for (const auto& i : icons) add(i.name, 128, 128, 1.0f, none, i.fn);
    // `k` is captured by value, as the loop variable is gone when the drawing runs; its range
    // matches the seven colours in MissionIcon.
    for (int k = 0; k < 7; ++k) add("mission" + std::to_string(k), 128, 128, 1.0f, none, [k](Pen& p) { MissionIcon(p, k); });

    // A 9-slice border must hold the whole rounded corner, or stretching would distort it. These
    // frames have radius 20 inset by at most 7 units, so their corners end at 27, within 28.
    const glm::vec4 frameBorder(28.0f);
    add("khung_nho", 96, 96, 1.0f, frameBorder,
        [](Pen& p) { Frame(p, V(96), Hex(0x1F2633, 0.88f), Hex(0x5B6B84), 20, 4); });
    add("khung_nho_chon", 96, 96, 1.0f, frameBorder,
        [](Pen& p) { Frame(p, V(96), Hex(0x2C3445, 0.92f), Hex(0xFFD23F), 20, 6); });
    add("khung-1", 96, 96, 1.0f, frameBorder,
        [](Pen& p) { Frame(p, V(96), Hex(0x2A3140, 0.85f), Hex(0x8C97AA), 20, 4); });
    // The same rule with a larger radius: the inset of 5 plus 30 ends the corner at 35, within the
    // border of 40.
    add("panel", 128, 128, 1.0f, glm::vec4(40.0f),
        [](Pen& p) { Frame(p, V(128), Hex(0x161B25, 0.94f), Hex(0x3C475A), 30, 4); });
    // Button's corners end at 3 + 22 = 25, within 30. Of the 72 rows, the 12 between the upper and
    // lower borders are left to stretch.
    add("bt", 128, 72, 1.0f, glm::vec4(30.0f),
        [](Pen& p) { Button(p, V(128, 72), Hex(0xFFD54A), Hex(0xF08A24), Hex(0x8A4A0C)); });
    add("bt_select", 128, 72, 1.0f, glm::vec4(30.0f),
        [](Pen& p) { Button(p, V(128, 72), Hex(0x8FA3BF), Hex(0x5B6E8A), Hex(0x2C3748)); });
    // Covers its 8 x 8 pixels completely, with no rounding and no margin.
    add("white", 8, 8, 1.0f, none, [](Pen& p) { p.Rect(V(0), V(8), 0, kWhite); });
    // The upper and lower borders of 12 use up all 24 rows, so there is no middle part to stretch
    // vertically.
    add("bar_bg", 64, 24, 1.0f, glm::vec4(12.0f, 12.0f, 12.0f, 12.0f),
        [](Pen& p) { p.RectOutlined(V(2), V(62, 22), 10, Hex(0x10141B, 0.85f), Hex(0x000000, 0.5f), 2); });
    add("bar_fill", 64, 24, 1.0f, glm::vec4(10.0f, 10.0f, 10.0f, 10.0f), [](Pen& p) {
        p.Rect(V(2), V(62, 22), 9, kWhite);
        p.Rect(V(6, 4), V(58, 10), 4, Hex(0xFFFFFF, 0.35f));
    });
    add("joystick_base", 256, 256, 1.0f, none, [](Pen& p) {
        p.Circle(V(128), 120, Hex(0x0D1118, 0.35f));
        // The ring covers radius 112 to 120, so its outer edge coincides with that of the disc
        // beneath it.
        p.Shape(V(0), V(256), [](V q) { return std::abs(SdCircle(q, V(128), 116)) - 4; }, Hex(0xFFFFFF, 0.55f));
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 90.0f;
            // An arrowhead for each of the four directions: the tip is 102 units out, inside the
            // ring, and the base corners are 84 out, turned 8 degrees to either side.
            const V tip = Polar(V(128), 102, a), l = Polar(V(128), 84, a + 8), r = Polar(V(128), 84, a - 8);
            p.Poly({tip, l, r}, Hex(0xFFFFFF, 0.55f));
        }
    });
    add("joystick_knob", 128, 128, 1.0f, none, [](Pen& p) {
        p.Outlined(V(8), V(120), [](V q) { return SdCircle(q, V(64), 54); }, Hex(0xF4F6FA, 0.9f),
                   Hex(0x000000, 0.3f), 4);
        // A lighter spot 8 units above the centre makes the knob look domed.
        p.Circle(V(64, 56), 40, Hex(0xFFFFFF, 0.5f));
    });
    add("button_round", 128, 128, 1.0f, none, [](Pen& p) {
        p.Outlined(V(8), V(120), [](V q) { return SdCircle(q, V(64), 54); }, Hex(0xFFFFFF, 0.85f),
                   Hex(0x000000, 0.35f), 4);
    });
    return out;
}

}  // namespace lf::art
