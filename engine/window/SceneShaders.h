/*
 * Holds the scene's GLSL as compile-time string constants, vertex and fragment stages apart, for a
 * program to be built from each pair. Full-screen passes take clip-space corners directly, and
 * boxes go through uViewProj. Lines, sprites and particles are laid out in pixels, then divided by
 * uViewport, with their depth handed on as a ready clip z because w is 1. A fragment stage must
 * declare its inputs with the same names, types and flat qualifiers as its vertex stage, or the
 * pair will not link. The layout locations fix the order in which vertex and instance data must be
 * supplied.
 */
#pragma once
// GLSL sources of the scene renderer, one per stage, without a version line (gl::Program adds
// the target's). Only GLSL ES 3.00 features. Screen positions arrive in drawable pixels with the
// origin bottom-left; every transparent output is premultiplied (additive looks write alpha 0).

namespace lf::shaders {

// Full-screen background picture, scaled to cover the screen, with a soft vignette.
inline constexpr const char* kBackgroundVs = R"(
layout(location = 0) in vec2 aPos;
uniform vec2 uCoverScale;
out vec2 vUv;
void main() {
    vUv = vec2(0.5) + vec2(aPos.x, -aPos.y) * 0.5 * uCoverScale;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";
inline constexpr const char* kBackgroundFs = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uCoverScale;
out vec4 fragColor;
void main() {
    vec3 c = texture(uTex, vUv).rgb;
    vec2 d = (vUv - 0.5) / uCoverScale;
    float vig = 1.0 - 0.35 * dot(d, d);
    fragColor = vec4(c * vig, 1.0);
}
)";

// The finished scene, blurred and dimmed: taps on a disc read from a low mip level.
inline constexpr const char* kBlurVs = R"(
layout(location = 0) in vec2 aPos;
out vec2 vUv;
void main() {
    vUv = aPos * 0.5 + 0.5;
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";
// The taps follow a golden-angle spiral; the square root spreads them evenly over the disc, from
// about 3.5 texels out for the first to 17 for the last. Weights fall from 1 to 3/14, and dividing
// by their sum keeps the brightness, so only the 0.72 dims. uTex needs filled mip levels and a
// mipmapped minifying filter, or the gaps between taps show as separate copies. For a picture of
// half the size, a uLodShift of -1 reads texels that cover the same part of the screen.
inline constexpr const char* kBlurFs = R"(
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
uniform float uLodShift;  // added to the levels read (a picture smaller than the one tuned for)
out vec4 fragColor;
void main() {
    vec3 acc = textureLod(uTex, vUv, 2.5 + uLodShift).rgb;
    float weight = 1.0;
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * 2.39996;
        float r = sqrt(float(i) + 0.5) * 5.0;
        vec2 uv = vUv + vec2(cos(a), sin(a)) * r * uTexel;
        float w = 1.0 - float(i) / 14.0;
        acc += textureLod(uTex, uv, 3.0 + uLodShift).rgb * w;
        weight += w;
    }
    fragColor = vec4(acc / weight * 0.72, 1.0);
}
)";

// A smaller picture of the scene scaled up over the framebuffer (same vertex stage as the blur).
inline constexpr const char* kPresentFs = R"(
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uTex, vUv).rgb, 1.0);
}
)";

// Arena boxes: lit faces, an outline along every edge and a surface pattern per kind.
inline constexpr const char* kBoxVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aAxisU;
layout(location = 4) in vec3 aAxisV;
layout(location = 5) in vec4 aM0;
layout(location = 6) in vec4 aM1;
layout(location = 7) in vec4 aM2;
layout(location = 8) in vec4 aM3;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec4 aOutline;
layout(location = 11) in vec4 aSizeKind;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec2 vFaceSize;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec4 vOutline;
flat out float vKind;
void main() {
    mat4 model = mat4(aM0, aM1, aM2, aM3);
    vec4 world = model * vec4(aPos, 1.0);
    vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
    vUv = aUv;
    vFaceSize = vec2(dot(aSizeKind.xyz, aAxisU), dot(aSizeKind.xyz, aAxisV));
    vWorld = world.xyz;
    vColor = aColor;
    vOutline = aOutline;
    vKind = aSizeKind.w;
    gl_Position = uViewProj * world;
}
)";
inline constexpr const char* kBoxFs = R"(
in vec3 vNormal;
in vec2 vUv;
in vec2 vFaceSize;
in vec3 vWorld;
flat in vec4 vColor;
flat in vec4 vOutline;
flat in float vKind;
uniform vec3 uLightDir;
out vec4 fragColor;

float band(float x, float w) {  // 1 inside a line of width w around integers of x, antialiased
    float f = abs(fract(x + 0.5) - 0.5);
    float aa = fwidth(x) * 0.75;
    return 1.0 - smoothstep(w * 0.5 - aa, w * 0.5 + aa, f);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 base = vColor.rgb;
    vec2 local = vUv * vFaceSize;  // metres across the face from its lower-left corner
    int kind = int(vKind + 0.5);
    bool side = abs(n.y) < 0.5;
    if (kind == 1) {  // platform: a light edge band along the top
        if (!side) base = mix(base, vec3(1.0), 0.16);
        else if (vFaceSize.y - local.y < 0.14) base = mix(base, vec3(1.0), 0.28);
    } else if (kind == 2 && side) {  // wall: brick courses
        float row = floor(local.y / 0.45);
        float offset = mod(row, 2.0) * 0.45;
        float m = max(band(local.y / 0.45, 0.09), band((local.x + offset) / 0.9, 0.045));
        base = mix(base, base * 0.78, m);
    } else if (kind == 3) {  // crate: planks, brace and a warning diamond
        vec2 uv = vUv;
        float planks = band(local.y / max(vFaceSize.y / 4.0, 0.05), 0.08);
        float brace = 1.0 - smoothstep(0.05, 0.07, abs(uv.x - uv.y));
        base = mix(base, base * 0.72, max(planks, brace * 0.9));
        float dia = abs(uv.x - 0.5) + abs(uv.y - 0.5);
        float aa = fwidth(dia);
        vec3 mark = mix(vec3(0.75, 0.2, 0.15), vec3(1.0, 0.82, 0.25), smoothstep(0.2 + aa, 0.2 - aa, dia));
        base = mix(base, mark, smoothstep(0.26 + aa, 0.26 - aa, dia));
    } else if (kind == 4) {  // hazard: warning stripes
        float s = fract((local.x + local.y) / 0.6);
        float aa = fwidth((local.x + local.y) / 0.6) * 1.5;
        float k = smoothstep(0.5 - aa, 0.5 + aa, s) * (1.0 - smoothstep(1.0 - aa, 1.0, s));
        base = mix(base, vec3(0.08, 0.08, 0.1), k);
    }
    float diffuse = max(dot(n, uLightDir), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    float light = 0.52 + 0.38 * diffuse + 0.18 * sky;
    if (side) light *= mix(0.86, 1.0, clamp(vUv.y, 0.0, 1.0));
    vec3 c = base * light;
    // Outline: distance to the nearest face edge, in metres.
    vec2 e2 = min(local, vFaceSize - local);
    float e = min(e2.x, e2.y);
    float aa = fwidth(e);
    float edge = 1.0 - smoothstep(vOutline.a - aa, vOutline.a + aa, e);
    c = mix(c, vOutline.rgb, edge * step(0.0001, vOutline.a));
    fragColor = vec4(c, 1.0);
}
)";

// Limbs and beams: one capsule per segment, antialiased by its distance field.
inline constexpr const char* kLineVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aSeg;
layout(location = 2) in vec2 aDepth;
layout(location = 3) in vec2 aRadius;
layout(location = 4) in vec4 aColA;
layout(location = 5) in vec4 aColB;
layout(location = 6) in float aStyle;
uniform vec2 uViewport;
out vec2 vPix;
flat out vec4 vSeg;
flat out vec2 vRad;
flat out vec4 vColA;
flat out vec4 vColB;
flat out float vStyle;
void main() {
    vec2 a = aSeg.xy;
    vec2 b = aSeg.zw;
    vec2 d = b - a;
    float len = length(d);
    vec2 dir = len > 1e-4 ? d / len : vec2(1.0, 0.0);
    vec2 nrm = vec2(-dir.y, dir.x);
    float reach = max(aRadius.x, aRadius.y) * (aStyle > 0.5 ? 4.0 : 1.0) + 2.0;
    vec2 p = mix(a - dir * reach, b + dir * reach, aCorner.x) + nrm * aCorner.y * reach;
    vPix = p;
    vSeg = aSeg;
    vRad = aRadius;
    vColA = aColA;
    vColB = aColB;
    vStyle = aStyle;
    gl_Position = vec4(p / uViewport * 2.0 - 1.0, mix(aDepth.x, aDepth.y, aCorner.x), 1.0);
}
)";
// Clamping h to the segment makes the distance beyond either end that to the end point, which
// rounds the caps. The 1e-6 floor covers a segment of zero length, which becomes a disc of radius
// vRad.x. Limb edges fade over one pixel: with r = 3, alpha is full at d = 2.5 and gone at 3.5. A
// beam of r = 5 has a core of 2 pixels and a halo that ends between 15 and 20, so the vertex stage
// widens its quad to four radii; change both together or the glow is cut off. Only the core writes
// alpha, so the halo just adds light.
inline constexpr const char* kLineFs = R"(
in vec2 vPix;
flat in vec4 vSeg;
flat in vec2 vRad;
flat in vec4 vColA;
flat in vec4 vColB;
flat in float vStyle;
out vec4 fragColor;
void main() {
    vec2 a = vSeg.xy;
    vec2 ba = vSeg.zw - a;
    vec2 pa = vPix - a;
    float h = clamp(dot(pa, ba) / max(dot(ba, ba), 1e-6), 0.0, 1.0);
    float d = length(pa - ba * h);
    float r = mix(vRad.x, vRad.y, h);
    vec4 col = mix(vColA, vColB, h);
    if (vStyle < 0.5) {
        float alpha = col.a * clamp(r - d + 0.5, 0.0, 1.0);
        if (alpha < 0.004) discard;
        fragColor = vec4(col.rgb * alpha, alpha);
    } else {
        // A pale core that covers what is behind it (readable on bright skies) inside an
        // additive halo of the beam's colour.
        float coreR = max(r * 0.4, 0.6);
        float core = clamp(coreR - d + 0.5, 0.0, 1.0) * col.a;
        float halo = exp(-max(d - coreR, 0.0) / max(r * 0.9, 0.8)) * (1.0 - smoothstep(r * 3.0, r * 4.0, d));
        vec3 rgb = col.rgb * halo * col.a + mix(col.rgb, vec3(1.0), 0.65) * core;
        if (max(rgb.r, max(rgb.g, rgb.b)) < 0.002) discard;
        fragColor = vec4(rgb, core);
    }
}
)";

// Sprites from the atlas: a screen-aligned quad given by its centre and two half-axes.
inline constexpr const char* kSpriteVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec4 aAxes;
layout(location = 3) in vec4 aUv;
layout(location = 4) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec2 p = aCenter.xy + aAxes.xy * aCorner.x + aAxes.zw * aCorner.y;
    vUv = mix(aUv.xy, aUv.zw, vec2(aCorner.x * 0.5 + 0.5, 0.5 - aCorner.y * 0.5));
    vColor = aColor;
    gl_Position = vec4(p / uViewport * 2.0 - 1.0, aCenter.z, 1.0);
}
)";
// The atlas must hold premultiplied colours: the tint is multiplied by its own alpha here, but the
// texel is used as it comes. A half-covered white texel (0.5 in all four channels) under a white
// tint of alpha 0.5 gives 0.25 throughout. The discard goes by alpha alone, so a texel with colour
// but no alpha is dropped rather than added, and dropped pixels write no depth either.
inline constexpr const char* kSpriteFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    vec4 t = texture(uAtlas, vUv);
    vec4 c = t * vec4(vColor.rgb * vColor.a, vColor.a);
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

// Particles: procedural shapes per look (0 dot, 1 spark, 2 puff, 3 plus, 4 flake, 5 flash).
inline constexpr const char* kParticleVs = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aPos;
layout(location = 2) in vec4 aShape;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aLook;
uniform vec2 uViewport;
out vec2 vQ;
flat out vec4 vColor;
flat out vec2 vLook;
flat out float vAspect;
flat out float vRot;
void main() {
    float size = aShape.x;
    vec2 stretch = aShape.zw;
    float sl = length(stretch);
    vec2 ax;
    vec2 ay;
    float aspect = 1.0;
    if (aLook.x > 0.5 && aLook.x < 1.5 && sl > 0.5) {  // spark: long along its motion
        vec2 dir = stretch / sl;
        aspect = (sl + size) / size;
        ax = dir * (sl + size) * 0.5;
        ay = vec2(-dir.y, dir.x) * size * 0.5;
    } else {
        float c = cos(aShape.y);
        float s = sin(aShape.y);
        ax = vec2(c, s) * size * 0.5;
        ay = vec2(-s, c) * size * 0.5;
    }
    vQ = aCorner;
    vColor = aColor;
    vLook = aLook;
    vAspect = aspect;
    vRot = aShape.y;
    vec2 p = aPos.xy + ax * aCorner.x + ay * aCorner.y;
    gl_Position = vec4(p / uViewport * 2.0 - 1.0, aPos.z, 1.0);
}
)";
// vQ runs from -1 to 1 over the quad, and box() gives a signed distance, negative inside, that
// cover() turns into an antialiased edge. For a spark, x is scaled back by the aspect so its ends
// stay round: size 4 with a stretch of 12 gives aspect 4, a capsule of radius 1 whose straight
// part reaches x = 3, fading to 0.35 at the tail. The flake joins three bars 60 degrees apart by
// taking the smallest distance. An unlisted look is drawn as a dot. vLook.y above 0.5 makes the
// particle additive: its colour is still scaled by a, but alpha is written as 0.
inline constexpr const char* kParticleFs = R"(
in vec2 vQ;
flat in vec4 vColor;
flat in vec2 vLook;
flat in float vAspect;
flat in float vRot;
out vec4 fragColor;
float box(vec2 p, vec2 b) { vec2 d = abs(p) - b; return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0); }
float cover(float d) { float aa = fwidth(d) * 0.8 + 1e-4; return 1.0 - smoothstep(-aa, aa, d); }
void main() {
    int look = int(vLook.x + 0.5);
    float r = length(vQ);
    float a;
    vec3 rgb = vColor.rgb;
    if (look == 1) {
        vec2 p = vec2(vQ.x * vAspect, vQ.y);
        float h = max(vAspect - 1.0, 0.0);
        float d = length(vec2(max(abs(p.x) - h, 0.0), p.y)) - 1.0;
        a = cover(d) * mix(0.35, 1.0, clamp(vQ.x * 0.5 + 0.5, 0.0, 1.0));
    } else if (look == 2) {
        float ang = atan(vQ.y, vQ.x);
        float edge = 0.92 + 0.05 * sin(ang * 5.0 + vRot * 3.0);
        a = pow(1.0 - smoothstep(0.0, edge, r), 0.45);
        rgb = min(rgb * mix(1.3, 0.8, smoothstep(0.0, edge, r)), vec3(1.0));
    } else if (look == 3) {
        a = cover(min(box(vQ, vec2(0.85, 0.26)), box(vQ, vec2(0.26, 0.85))));
    } else if (look == 4) {
        float d = 1e3;
        for (int i = 0; i < 3; ++i) {
            float t = float(i) * 1.0472;
            vec2 q = mat2(cos(t), sin(t), -sin(t), cos(t)) * vQ;
            d = min(d, box(q, vec2(0.9, 0.1)));
        }
        a = cover(d);
    } else if (look == 5) {
        a = clamp(exp(-r * r * 5.0) * 1.2 + 0.4 * (1.0 - smoothstep(0.6, 1.0, r)), 0.0, 1.0);
        rgb = mix(rgb, vec3(1.0), exp(-r * r * 14.0));
    } else {
        a = 1.0 - smoothstep(0.45, 1.0, r);
    }
    a *= vColor.a;
    if (a < 0.004) discard;
    fragColor = vec4(rgb * a, vLook.y > 0.5 ? 0.0 : a);
}
)";

}  // namespace lf::shaders
