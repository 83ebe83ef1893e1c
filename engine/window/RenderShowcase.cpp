// The render showcase scene.
#include "engine/window/RenderShowcase.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/BackgroundPicture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace lf {

namespace {

// Fills a scene with a fixed still picture of an arena: camera, background, blocks, four posed
// figures, a laser, a bullet and particle effects caught partway through. BuildRenderShowcase
// places everything with literal coordinates and uses the Add helpers to create each object and
// its renderer. The action lies in the plane x = 0, seen from negative x, so z runs across the
// screen and y runs up. Positions are tuned to each other by hand, so moving a figure or ledge
// means moving the effects and props that belong to it.
void AddShape(Scene& scene, const char* name, ShapeKind kind, glm::vec3 pos, glm::vec3 size, Color colour) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(pos);
    auto* s = o->AddComponent<ShapeRenderer>();
    s->kind = kind;
    s->size = size;
    s->color = colour;
}

LineRenderer* AddLimb(Scene& scene, Transform* parent, std::initializer_list<glm::vec3> points, Color c) {
    GameObject* o = scene.CreateObject("limb", parent);
    auto* l = o->AddComponent<LineRenderer>();
    l->SetPositions(points);
    l->SetColors(c, c);
    l->SetWidth(0.16f, 0.16f);
    l->sortingOrder = 1;
    return l;
}

// A posed stick figure standing at `foot` (z along the floor) facing screen right or left.
void AddFigure(Scene& scene, float z, float y, bool faceRight, Color c, const std::string& outfit,
               const std::string& weapon, float lean) {
    // The root is never positioned; the limb points, head and weapon already carry the figure's
    // full place in the scene.
    GameObject* root = scene.CreateObject("figure");
    Transform* rt = &root->transform();
    const float f = faceRight ? -1.0f : 1.0f;  // screen right is world -z
    // Takes offsets as forward and up, so one pose serves both directions. For z = 5.2 facing
    // right, a forward offset of 0.35 lands at z = 4.85; facing left it would be 5.55.
    auto P = [&](float dz, float dy) { return glm::vec3(0.0f, y + dy, z + dz * f); };
    // The hip shifts by only 0.3 of the lean and the feet not at all, so the body tilts over
    // planted feet. A negative lean tips the figure backwards.
    const glm::vec3 hip = P(lean * 0.3f, 1.0f), neck = P(lean, 1.75f);
    AddLimb(scene, rt, {hip, P(0.25f, 0.55f), P(0.35f, 0.02f)}, c);
    AddLimb(scene, rt, {hip, P(-0.2f, 0.52f), P(-0.38f, 0.05f)}, c);
    AddLimb(scene, rt, {hip, neck}, c);
    AddLimb(scene, rt, {neck, P(lean + 0.35f, 1.45f), P(lean + 0.72f, 1.5f)}, c);
    AddLimb(scene, rt, {neck, P(lean - 0.3f, 1.4f), P(lean - 0.2f, 1.1f)}, c);
    GameObject* head = scene.CreateObject("head", rt);
    head->transform().SetPosition(P(lean * 1.1f, 2.1f));
    head->transform().SetRotation(EulerToQuat({0.0f, faceRight ? 90.0f : -90.0f, lean * 12.0f}));
    auto* hs = head->AddComponent<SpriteRenderer>();
    hs->sprite = "head";
    hs->size = glm::vec2(0.72f);
    hs->color = c;
    hs->sortingOrder = 1;
    if (!outfit.empty()) {
        GameObject* o = scene.CreateObject("outfit", &head->transform());
        // Sits exactly on the head and, as its child, follows its turn and tilt.
        o->transform().SetLocalPosition(glm::vec3(0.0f));
        auto* os = o->AddComponent<SpriteRenderer>();
        os->sprite = "outfit_" + outfit;
        os->size = glm::vec2(0.72f * 1.5f);
        os->sortingOrder = 2;
    }
    if (!weapon.empty()) {
        GameObject* w = scene.CreateObject("weapon", rt);
        // This is 0.23 further forward than the end of the front arm, at the same height, so the
        // two must be changed together.
        w->transform().SetPosition(P(lean + 0.95f, 1.5f));
        w->transform().SetRotation(EulerToQuat({0.0f, faceRight ? 90.0f : -90.0f, 0.0f}));
        auto* ws = w->AddComponent<SpriteRenderer>();
        ws->sprite = "weapon_" + weapon;
        ws->size = glm::vec2(1.1f, 0.55f);
        ws->sortingOrder = 3;
    }
}

ParticleSystem* AddEffect(Scene& scene, ParticleStyle style, glm::vec3 pos, glm::vec3 lookAt, Color c,
                          float seconds) {
    GameObject* o = scene.CreateObject("fx");
    o->transform().SetPosition(pos);
    // An effect without a direction passes its own position as the target; there is nothing to
    // look along, so its rotation is left alone.
    if (lookAt != pos) o->transform().LookAt(lookAt);
    auto* ps = o->AddComponent<ParticleSystem>(style);
    ps->startColor = c;
    ps->Play();
    // Runs the effect ahead in 1/60 s steps so that it shows mid-life in the first frame. Part
    // steps round up: 0.18 s takes 11 steps.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) ps->Simulate(1.0f / 60.0f);
    return ps;
}

}  // namespace

// Adds to the scene without clearing it, so a second call would put a second set on top of the
// first.
void BuildRenderShowcase(Scene& scene, int background) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({-15.0f, 3.6f, 0.0f});
    cam->transform().SetRotation(EulerToQuat({4.0f, 90.0f, 0.0f}));
    cam->AddComponent<Camera>()->fieldOfView = 48.0f;
    scene.CreateObject("Background")->AddComponent<BackgroundPicture>()->id = background;

    const Color floor = Rgba8(92, 108, 140), wall = Rgba8(70, 80, 104), ledge = Rgba8(120, 134, 160);
    // Taking size as the full extent around the position, the floor's top is -0.5 + 0.5 = 0 and
    // the ledges' tops are 3.2 + 0.2 = 3.4, which are the heights the figures are given below.
    AddShape(scene, "Floor", ShapeKind::Platform, {0, -0.5f, 0}, {4, 1, 22}, floor);
    AddShape(scene, "Left", ShapeKind::Wall, {0, 3.5f, 11.5f}, {4, 9, 1}, wall);
    AddShape(scene, "Right", ShapeKind::Wall, {0, 3.5f, -11.5f}, {4, 9, 1}, wall);
    AddShape(scene, "LedgeL", ShapeKind::Platform, {0, 3.2f, 6.0f}, {3, 0.4f, 4.5f}, ledge);
    AddShape(scene, "LedgeR", ShapeKind::Platform, {0, 3.2f, -6.0f}, {3, 0.4f, 4.5f}, ledge);
    AddShape(scene, "Spikes", ShapeKind::Hazard, {0, 3.5f, -7.3f}, {2.4f, 0.2f, 1.6f}, Rgba8(245, 196, 40));
    AddShape(scene, "BombCrate", ShapeKind::Crate, {0, 0.5f, 1.8f}, {1, 1, 1}, Rgba8(190, 132, 70));

    AddFigure(scene, 5.2f, 0.0f, true, Rgba8(60, 200, 90), "viking", "rifle", 0.15f);
    AddFigure(scene, -2.0f, 0.0f, false, Rgba8(230, 80, 75), "dino", "shotgun", -0.1f);
    AddFigure(scene, 6.4f, 3.4f, true, Rgba8(70, 140, 240), "cowboy", "", 0.0f);
    AddFigure(scene, -5.4f, 3.4f, false, Rgba8(245, 190, 50), "frog", "pistol", 0.2f);

    GameObject* laser = scene.CreateObject("Laser");
    auto* beam = laser->AddComponent<LineRenderer>();
    beam->style = LineStyle::Glow;
    beam->SetPositions({{0, 7.8f, -2.0f}, {0, 0.02f, -9.0f}});
    beam->SetColors(Rgba8(255, 60, 90), Rgba8(255, 60, 90));
    beam->SetWidth(0.12f, 0.12f);

    // The explosion passes its own position as target and so has no aim, while the sparks point
    // towards negative z, away from the rifle figure.
    AddEffect(scene, ParticleStyle::Explosion, {0, 1.0f, -8.2f}, {0, 1.0f, -8.2f}, Color(1.0f), 0.18f);
    AddEffect(scene, ParticleStyle::HitSparks, {0, 1.6f, -2.0f}, {0, 1.8f, -7.0f}, Rgba8(230, 80, 75), 0.08f);
    AddEffect(scene, ParticleStyle::Heal, {0, 4.6f, 6.4f}, {0, 4.6f, 6.4f}, Color(1.0f), 0.5f);
    AddEffect(scene, ParticleStyle::ImmortalityAura, {0, 4.5f, -5.4f}, {0, 4.5f, -5.4f}, Color(1.0f), 1.0f);
    AddEffect(scene, ParticleStyle::JumpDust, {0, 0.02f, 5.2f}, {0, 0.02f, 5.2f}, Color(1.0f), 0.15f);
    // Placed just ahead of the first figure's rifle, whose position works out as z = 5.2 - 1.1 =
    // 4.1 at height 1.5.
    AddEffect(scene, ParticleStyle::MuzzleFlash, {0, 1.5f, 3.95f}, {0, 1.5f, 0.0f}, Color(1.0f), 0.02f);
    AddEffect(scene, ParticleStyle::FallOutBurst, {0, 6.5f, 11.0f}, {0, 6.5f, 0.0f}, Rgba8(70, 140, 240), 0.25f);
    AddEffect(scene, ParticleStyle::Freeze, {0, 1.3f, -2.0f}, {0, 1.3f, -2.0f}, Color(1.0f), 0.3f);
    // Meets the unarmed figure's front hand, at z = 6.4 - 0.72 = 5.68 and height 3.4 + 1.5 = 4.9.
    AddEffect(scene, ParticleStyle::Punch, {0, 4.9f, 5.6f}, {0, 4.9f, 0.0f}, Color(1.0f), 0.05f);
    AddEffect(scene, ParticleStyle::Impact, {0, 2.2f, -11.0f}, {0, 2.2f, -11.0f}, Color(1.0f), 0.06f);

    GameObject* bullet = scene.CreateObject("Bullet");
    // Further along the line of the rifle than its muzzle flash, as if just fired.
    bullet->transform().SetPosition({0, 1.55f, 2.8f});
    bullet->transform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f}));
    auto* bs = bullet->AddComponent<SpriteRenderer>();
    bs->sprite = "bullet";
    bs->size = glm::vec2(0.36f, 0.18f);
}

}  // namespace lf
