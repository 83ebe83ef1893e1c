// Arena layouts and their builders.
#include "content/Arenas.h"

#include "engine/core/GameObject.h"
#include "engine/core/PositionTween.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ShapeRenderer.h"
#include "game/character/TouchMeAndTakeDamage.h"
#include "game/flow/Map.h"

namespace lf::content {
namespace {

using Kind = ArenaBlock::Kind;

constexpr float kHalfWidth = 12.0f;    // inside of the arena along z
constexpr float kWallHeight = 12.0f;
constexpr float kKillDistance = 17.0f;  // side kill walls' centres along z
constexpr float kTopKill = 18.0f;
constexpr float kBottomKill = -9.0f;
constexpr float kSpawnLift = 1.5f;      // spawn points stand this far above the surface
constexpr float kLooseDrag = 0.2f;

ArenaBlock Floor(float z0, float z1, float top = 0.0f) {
    return {Kind::Floor, {0.0f, top - 0.5f, (z0 + z1) * 0.5f}, {4.0f, 1.0f, z1 - z0}, 0.0f, ""};
}
// A ledge 0.5 thick with its top at `top`, or with `solid` a step standing on the floor.
ArenaBlock Platform(float z0, float z1, float top, bool solid = false) {
    const float thickness = solid ? top : 0.5f;
    return {Kind::Platform, {0.0f, top - thickness * 0.5f, (z0 + z1) * 0.5f}, {3.0f, thickness, z1 - z0}, 0.0f,
            solid ? "Step" : ""};
}
ArenaBlock Wall(float z, float bottom = 0.0f, float height = kWallHeight) {
    return {Kind::Wall, {0.0f, bottom + height * 0.5f, z}, {4.0f, height, 1.0f}, 0.0f, ""};
}
ArenaBlock Hazard(float z0, float z1, float top) {
    return {Kind::Hazard, {0.0f, top - 0.25f, (z0 + z1) * 0.5f}, {3.0f, 0.5f, z1 - z0}, 0.0f, "Spikes"};
}
ArenaBlock Loose(glm::vec3 center, glm::vec3 size, float mass, const char* name) {
    return {Kind::Loose, center, size, mass, name};
}
glm::vec3 Spawn(float z, float surface = 0.0f) { return {0.0f, surface + kSpawnLift, z}; }

// Side walls at both ends of the inside.
void AddSideWalls(std::vector<ArenaBlock>& b) {
    b.push_back(Wall(-kHalfWidth - 0.5f));
    b.push_back(Wall(kHalfWidth + 0.5f));
}

// Heights: a standing stickman is about 2.5 tall, a ground jump lifts its feet about 1.9 and
// the air jump as much again. So a ledge hangs high enough to walk under (underside 3.1, top
// 3.6) and low enough to reach with the two jumps, a high ledge is one such reach above a ledge,
// and a step stands solid on the floor (top at 1.8 or less); nothing hangs at head height, where
// a figure walking or dropped under it would stick, and no weapon can come to rest out of reach.
// Nothing hangs over the weapon drop points (z = -5 and 5): a weapon resting on a ledge above a
// figure makes the brains hop under it.
constexpr float kLedge = 3.6f;     // the usual ledge top
constexpr float kHighLedge = 6.6f; // reached from a ledge below it

std::vector<ArenaLayout> BuildLayouts() {
    std::vector<ArenaLayout> all;
    {  // Yard: flat ground, two ledges.
        ArenaLayout a{0, 0, "Yard", {Floor(-12, 12), Platform(-11, -7, kLedge), Platform(7, 11, kLedge),
                                     Platform(-1.5f, 1.5f, kLedge)}, {}, {}, {}, {}};
        AddSideWalls(a.blocks);
        a.spawn = {Spawn(-5), Spawn(5), Spawn(-9, kLedge), Spawn(9, kLedge)};
        all.push_back(a);
    }
    {  // Gap: a pit in the middle with a bridge ledge above it and two perches by the walls.
        ArenaLayout a{1, 0, "Gap", {Floor(-12, -1.5f), Floor(1.5f, 12), Platform(-3, 3, kLedge),
                                    Platform(-11, -7, kLedge), Platform(7, 11, kLedge)}, {}, {}, {}, {}};
        AddSideWalls(a.blocks);
        a.spawn = {Spawn(-5), Spawn(5), Spawn(-9, kLedge), Spawn(9, kLedge)};
        all.push_back(a);
    }
    {  // Towers: open edges, two ledges and a high middle one.
        ArenaLayout a{2, 1, "Towers", {Floor(-11, 11), Platform(-10, -6.5f, kLedge), Platform(-2, 2, kLedge),
                                       Platform(6.5f, 10, kLedge), Platform(-1, 1, kHighLedge)}, {}, {}, {}, {}};
        a.spawn = {Spawn(-4), Spawn(4), Spawn(-8, kLedge), Spawn(8, kLedge)};
        all.push_back(a);
    }
    {  // Laser: a turret low on the right-hand wall burns the corridor under the right ledge, its
       // beam rising across it to the ledge's underside.
        ArenaLayout a{3, 1, "Laser", {Floor(-12, 12), Platform(-12, -6, kLedge), Platform(-2, 3, 1.8f, true),
                                      Platform(6, 12, kLedge)}, {}, {}, {}, {}};
        AddSideWalls(a.blocks);
        a.spawn = {Spawn(-4), Spawn(9, kLedge), Spawn(4.5f), Spawn(0.5f, 1.8f)};
        // From (y 0.9, z -11.4) toward the underside (y 3.1) at z -7: 1 unit short of the ledge's end.
        const glm::vec3 muzzle(0.0f, 0.9f, -11.4f);
        const glm::vec3 aim(0.0f, kLedge - 0.5f, -7.0f);
        a.laserTurrets.push_back({muzzle, glm::normalize(aim - muzzle) * 8.0f});
        all.push_back(a);
    }
    {  // Spikes: a shallow pit lined with spikes (a touch hazard) between two ledges.
        ArenaLayout a{4, 2, "Spikes", {Floor(-12, -2.5f), Floor(2.5f, 12), Floor(-2.5f, 2.5f, -1.5f),
                                       Hazard(-2.5f, 2.5f, -1.25f), Platform(-10, -6.5f, kLedge), Platform(6.5f, 10, kLedge),
                                       Platform(-1.5f, 1.5f, kHighLedge)}, {}, {}, {}, {}};
        AddSideWalls(a.blocks);
        a.spawn = {Spawn(-5), Spawn(5), Spawn(-8, kLedge), Spawn(8, kLedge)};
        all.push_back(a);
    }
    {  // Steps: solid steps up from the floor and a ledge above the top one.
        ArenaLayout a{5, 2, "Steps", {Floor(-12, 12), Platform(-10, -6, 0.9f, true), Platform(-6, -2, 1.8f, true),
                                      Platform(-0.5f, 3, kLedge), Platform(6, 10, 1.2f, true)}, {}, {}, {}, {}};
        AddSideWalls(a.blocks);
        a.spawn = {Spawn(-11), Spawn(11), Spawn(-8, 0.9f), Spawn(8, 1.2f)};
        all.push_back(a);
    }
    {  // Bombs: loose bomb crates on the ground and the ledges.
        ArenaLayout a{6, 3, "Bombs", {Floor(-12, 12), Platform(-11, -7, kLedge), Platform(7, 11, kLedge)}, {}, {}, {}, {}};
        AddSideWalls(a.blocks);
        a.spawn = {Spawn(-5), Spawn(5), Spawn(-9, kLedge), Spawn(9, kLedge)};
        a.bombCrates = {{0.0f, 0.6f, 0.0f}, {0.0f, 0.6f, 1.4f}, {0.0f, kLedge + 0.6f, -8.0f}, {0.0f, kLedge + 0.6f, 8.0f},
                        {0.0f, 0.6f, -2.5f}};
        all.push_back(a);
    }
    {  // Island: a floor with open ends over the void, two high perches.
        ArenaLayout a{7, 3, "Island", {Floor(-8, 8), Platform(-2, 2, kLedge)}, {}, {}, {}, {}};
        a.spawn = {Spawn(-6.5f), Spawn(6.5f), Spawn(-3.5f), Spawn(3.5f)};
        all.push_back(a);
    }
    {  // Junkyard: crates, barrels and a plank on two blocks, all pushed around.
        ArenaLayout a{8, 4, "Junkyard", {Floor(-12, 12), Platform(-10, -6.5f, kLedge), Platform(6.5f, 10, kLedge),
                                          Loose({0.0f, 0.5f, -2.5f}, {1.0f, 1.0f, 1.0f}, 30.0f, "Crate"),
                                          Loose({0.0f, 0.5f, 2.5f}, {1.0f, 1.0f, 1.0f}, 30.0f, "Crate"),
                                          Loose({0.0f, 0.6f, 10.5f}, {0.8f, 1.2f, 0.8f}, 20.0f, "Barrel"),
                                          Loose({0.0f, 0.5f, -1.0f}, {0.6f, 1.0f, 0.6f}, 40.0f, "Block"),
                                          Loose({0.0f, 0.5f, 1.0f}, {0.6f, 1.0f, 0.6f}, 40.0f, "Block"),
                                          Loose({0.0f, 1.15f, 0.0f}, {1.0f, 0.3f, 3.5f}, 25.0f, "Plank")}, {}, {}, {}, {}};
        AddSideWalls(a.blocks);
        a.spawn = {Spawn(-5), Spawn(5), Spawn(-8, kLedge), Spawn(8, kLedge)};
        all.push_back(a);
    }
    {  // Balcony: two long balconies over a ground floor with a step in the middle, and a harmless
       // blue beam from wall to wall above the balconies that a jump cuts.
        ArenaLayout a{9, 4, "Balcony", {Floor(-12, 12), Platform(-12, -7, kLedge), Platform(7, 12, kLedge),
                                         Platform(-1.5f, 1.5f, 1.2f, true)}, {}, {}, {}, {}};
        AddSideWalls(a.blocks);
        a.spawn = {Spawn(-6), Spawn(6), Spawn(-9, kLedge), Spawn(9, kLedge)};
        a.lasers.push_back({glm::vec3(0.0f, 7.0f, kHalfWidth - 0.05f), glm::vec3(0.0f, 0.0f, -2.0f * kHalfWidth)});
        all.push_back(a);
    }
    return all;
}

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Floor: return "Floor";
        case Kind::Wall: return "Wall";
        case Kind::Platform: return "Platform";
        case Kind::Hazard: return "Hazard";
        case Kind::Loose: return "Loose";
    }
    return "Block";
}

GameObject* AddBox(Scene& scene, GameObject& parent, const std::string& name, const glm::vec3& center,
                   const glm::vec3& size, ShapeKind look, Color color) {
    GameObject* o = scene.CreateObject(name, &parent.transform());
    o->transform().SetLocalPosition(center);
    o->AddComponent<BoxCollider>()->SetSize(size);
    auto* shape = o->AddComponent<ShapeRenderer>();
    shape->kind = look;
    shape->size = size;
    shape->color = color;
    return o;
}

void AddBlock(Scene& scene, GameObject& root, const ArenaBlock& b) {
    const std::string name = b.name.empty() ? KindName(b.kind) : b.name;
    switch (b.kind) {
        case Kind::Floor:
            AddBox(scene, root, name, b.center, b.size, ShapeKind::Platform, Rgba8(92, 104, 122))->tag = "Ground";
            break;
        case Kind::Wall:
            AddBox(scene, root, name, b.center, b.size, ShapeKind::Wall, Rgba8(110, 96, 88))->tag = "Ground";
            break;
        case Kind::Platform:
            AddBox(scene, root, name, b.center, b.size, ShapeKind::Platform, Rgba8(128, 140, 160))->tag = "Ground";
            break;
        case Kind::Hazard: {
            GameObject* o = AddBox(scene, root, name, b.center, b.size, ShapeKind::Hazard, Rgba8(200, 70, 40));
            o->tag = "Ground";
            o->AddComponent<TouchMeAndTakeDamage>();
            break;
        }
        case Kind::Loose: {
            GameObject* o = AddBox(scene, root, name, b.center, b.size, ShapeKind::Crate, Rgba8(150, 110, 70));
            o->tag = "Ground";
            auto* body = o->AddComponent<Rigidbody>();
            body->SetMass(b.mass);
            body->SetDrag(kLooseDrag);
            break;
        }
    }
}

void AddKillWalls(Scene& scene, GameObject& root) {
    struct KillWall {
        const char* name;
        glm::vec3 center, size;
    };
    const KillWall walls[] = {
        {"Left", {0.0f, 4.0f, kKillDistance}, {6.0f, 40.0f, 2.0f}},
        {"Right", {0.0f, 4.0f, -kKillDistance}, {6.0f, 40.0f, 2.0f}},
        {"Top", {0.0f, kTopKill, 0.0f}, {6.0f, 2.0f, 2.0f * kKillDistance + 2.0f}},
        {"Bottom", {0.0f, kBottomKill, 0.0f}, {6.0f, 2.0f, 2.0f * kKillDistance + 2.0f}},
    };
    for (const KillWall& w : walls) {
        GameObject* o = scene.CreateObject(w.name, &root.transform());
        o->tag = "KillOnTouch";
        o->transform().SetLocalPosition(w.center);
        o->AddComponent<BoxCollider>()->SetSize(w.size);
    }
}

Map* BuildArena(Scene& scene, const ArenaLayout& layout, const ArenaParts& parts) {
    GameObject* root = scene.CreateObject(std::string("Arena ") + layout.name);
    auto* map = root->AddComponent<Map>();
    map->id = layout.id;
    map->backgroundID = layout.backgroundID;
    map->spawnPosition = layout.spawn;
    map->tweener = MakeRef(root->AddComponent<PositionTween>());
    for (const ArenaBlock& b : layout.blocks) AddBlock(scene, *root, b);
    AddKillWalls(scene, *root);
    if (parts.bombCrate)
        for (size_t i = 0; i < layout.bombCrates.size(); ++i)
            if (GameObject* crate = parts.bombCrate(scene)) {
                crate->transform().SetParent(&root->transform(), false);
                crate->transform().SetLocalPosition(layout.bombCrates[i]);
            }
    if (parts.laserTurret)
        for (const auto& t : layout.laserTurrets)
            if (GameObject* turret = parts.laserTurret(scene, t[0], t[1]))
                turret->transform().SetParent(&root->transform(), true);
    if (parts.laser)
        for (const auto& l : layout.lasers)
            if (GameObject* beam = parts.laser(scene, l[0], l[1])) beam->transform().SetParent(&root->transform(), true);
    return map;
}

}  // namespace

const std::vector<ArenaLayout>& ArenaLayouts() {
    static const std::vector<ArenaLayout> layouts = BuildLayouts();
    return layouts;
}

std::vector<Template<Map>> MakeArenaTemplates(Scene& scene, const ArenaParts& parts) {
    std::vector<Template<Map>> out;
    for (const ArenaLayout& layout : ArenaLayouts()) {
        GameObject* holder = scene.CreateObject(std::string("Arena template ") + layout.name);
        holder->SetActive(false);
        auto* def = holder->AddComponent<Map>();
        def->id = layout.id;
        def->backgroundID = layout.backgroundID;
        def->spawnPosition = layout.spawn;
        Template<Map> t;
        t.definition = def;
        t.build = [&layout, parts](Scene& s) { return BuildArena(s, layout, parts); };
        out.push_back(std::move(t));
    }
    return out;
}

std::array<glm::vec3, 2> WeaponDropPoints() { return {glm::vec3(0, 8, -5), glm::vec3(0, 8, 5)}; }

std::array<Color, 4> PlayerColors(bool colorBlind) {
    if (colorBlind) return {Rgba8(86, 180, 233), Rgba8(213, 94, 0), Rgba8(0, 114, 178), Rgba8(240, 228, 66)};
    return {Rgba8(40, 200, 70), Rgba8(230, 60, 55), Rgba8(60, 130, 235), Rgba8(245, 175, 40)};
}

}  // namespace lf::content
