// The weapon table, the weapon builder, projectile and crate templates, lasers and the camera rig.
#include "content/Weapons.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MotionTrail.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterStayInDimension.h"
#include "game/combat/BombCrate.h"
#include "game/combat/BounceBullet.h"
#include "game/combat/Bullet.h"
#include "game/combat/CameraRestSpring.h"
#include "game/combat/CameraShakeController.h"
#include "game/combat/Explosion.h"
#include "game/combat/Grenade.h"
#include "game/combat/Laser.h"
#include "game/combat/Weapon.h"
#include "game/progress/PersistenData.h"

namespace lf::content {

namespace {

using Kind = Weapon_Attack_Type;

// What a weapon fires, beyond its firing kind.
struct ProjectileDef {
    float speed = 100.0f;      // units/s
    int bounceCount = 0;       // bouncing bullets and grenades
    float blastRadius = 0.0f;  // grenades
    float blastForce = 0.0f;   // grenades
};

// One row of the weapon table. Sizes in world units, mass in kg.
struct WeaponDef {
    const char* name;
    const char* sprite;
    Kind kind;
    float damage;       // per projectile (at the blast centre for grenades), level 0
    float cooldown;     // s
    float recoil;       // impulse on the holder (a fan also kicks the hip with 20x this)
    float spread;       // degrees, Single only
    int baseAmmo, upgradeAmmo;
    int multiple, burst;  // projectiles of a Multiple shot / a Burst
    int price;            // coins; every weapon of the table is sold (its upgrades cost from this)
    ProjectileDef projectile;
    float length;  // barrel tip ahead of the grip
    float mass;
};

// A glowing streak along the last stretch of a bullet's flight, bright at the bullet and fading
// to nothing at its tail, so shots read at a glance across the arena.
void Tracer(GameObject* o, const Color& color) {
    LineRenderer* line = o->AddComponent<LineRenderer>();
    line->style = LineStyle::Glow;
    line->SetColors(color, Color(glm::vec3(color), 0.0f));
    line->SetWidth(0.1f, 0.03f);
    line->sortingLayerName = "Effects";
    line->ReservePositions(MotionTrail::kMaxPoints);  // a pooled bullet's first flight grows nothing
    MotionTrail* trail = o->AddComponent<MotionTrail>();
    trail->line = MakeRef(line);
    trail->length = 2.6f;
}

// The ids are the row numbers. The health guard accepts one ordinary hit per 0.1 s per
// stickman, so the pellets of a fan and the bullets of a burst mostly count once or twice on
// one target: their per-projectile damage is sized for that.
const std::array<WeaponDef, kWeaponCount> kWeapons{{
    // Starter: accurate, quick and cheap to run; the weapon everyone can use well, the first one
    // a level's pay buys.
    {"Pistol", "weapon_pistol", Kind::Single, 14, 0.35f, 25, 2, 15, 3, 1, 1, 300, {}, 0.45f, 3.0f},
    // Close quarters: a five-pellet fan that hits even with a careless aim, or two stickmen at once.
    {"Shotgun", "weapon_shotgun", Kind::Multiple, 26, 0.9f, 6, 0, 8, 1, 5, 1, 1000, {}, 0.75f, 4.5f},
    // Pressure: three-round bursts with lots of ammunition and a light kick.
    {"SMG", "weapon_smg", Kind::Burst, 10, 0.45f, 15, 0, 30, 6, 1, 3, 800, {}, 0.55f, 3.5f},
    // All-rounder: harder-hitting single shots than the pistol with a tight spread.
    {"Rifle", "weapon_rifle", Kind::Single, 22, 0.5f, 40, 1, 14, 2, 1, 1, 1200, {}, 0.85f, 4.5f},
    // Precision: few, slow shots that take most of a health bar (a headshot nearly kills).
    {"Sniper", "weapon_sniper", Kind::Single, 55, 1.4f, 150, 0, 5, 1, 1, 1, 2000, {}, 1.05f, 5.0f},
    // Around corners: grenades that bounce once off the floor and blast everything near.
    {"Grenade Launcher", "weapon_grenade_launcher", Kind::Grenade, 60, 1.2f, 60, 0, 4, 1, 1, 1, 1500,
     {5.0f, 2, 4.0f, 4000.0f}, 0.7f, 5.0f},
    // Heavy hitter: a fast rocket that bursts on the first thing it touches, with a big blast.
    {"Bazooka", "weapon_bazooka", Kind::Grenade, 85, 1.8f, 180, 0, 3, 1, 1, 1, 2500,
     {18.0f, 1, 5.0f, 6000.0f}, 1.0f, 6.0f},
    // Sustained fire: five-round bursts with a deep magazine, the most damage per second.
    {"Minigun", "weapon_minigun", Kind::Burst, 7, 0.3f, 12, 0, 60, 10, 1, 5, 3000, {}, 0.95f, 6.0f},
    // Trick shots: bullets that ricochet off walls and floors to reach stickmen behind cover.
    {"Bouncer", "weapon_bouncer", Kind::Bounce, 16, 0.6f, 20, 0, 12, 2, 1, 1, 1800, {40.0f, 4}, 0.6f, 3.5f},
    // Crowd control: a three-beam spread, priced between the all-rounders and the heavy weapons.
    {"Laser Blaster", "weapon_laser", Kind::Multiple, 16, 0.6f, 4, 0, 10, 2, 3, 1, 1400, {}, 0.7f, 4.0f},
}};

// Checks a row once when it is built: finite, positive values where they must be.
bool Valid(const WeaponDef& d) {
    const bool finite = std::isfinite(d.damage) && std::isfinite(d.cooldown) && std::isfinite(d.recoil) &&
                        std::isfinite(d.spread) && std::isfinite(d.mass) && std::isfinite(d.length);
    const bool counts = d.baseAmmo > 0 && d.upgradeAmmo >= 0 && d.multiple > 0 && d.burst > 0 && d.price > 0;
    const bool grenade = d.kind != Kind::Grenade || (d.projectile.blastRadius > 0.0f && d.projectile.bounceCount > 0);
    const bool bounce = d.kind != Kind::Bounce || d.projectile.bounceCount > 1;
    return finite && counts && grenade && bounce && d.damage > 0.0f && d.cooldown > 0.0f && d.mass > 0.0f &&
           d.length > 0.0f && d.projectile.speed >= 0.0f;
}

audio::SoundEffect ShotSound(Kind kind) {
    switch (kind) {
        case Kind::Multiple: return audio::SoundEffect::ShotMultiple;
        case Kind::Burst: return audio::SoundEffect::ShotBurst;
        case Kind::Grenade: return audio::SoundEffect::ShotGrenade;
        case Kind::Bounce: return audio::SoundEffect::ShotBounce;
        case Kind::Single: break;
    }
    return audio::SoundEffect::ShotSingle;
}

GameObject* Child(Scene& scene, GameObject* parent, const char* name, const glm::vec3& localPosition) {
    GameObject* o = scene.CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetLocalPosition(localPosition);
    return o;
}

// A projectile's body: small, light, no gravity, swept so it cannot pass limbs or thin walls.
Rigidbody* ProjectileBody(GameObject* o, float radius, float mass, float bounciness) {
    SphereCollider* c = o->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetBounciness(bounciness);
    if (bounciness > 0.0f) {
        c->SetFriction(0.0f);
        c->SetBounceCombine(PhysicMaterialCombine::Maximum);
        c->SetFrictionCombine(PhysicMaterialCombine::Minimum);
    }
    Rigidbody* b = o->AddComponent<Rigidbody>();
    b->SetMass(mass);
    b->SetUseGravity(false);
    b->SetDrag(0.0f);
    b->SetAngularDrag(0.0f);
    b->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    // Pool members are built idle and first enter the world mid-fight: their shape is made now.
    c->PrepareShapeAt(o->transform().lossyScale());
    return b;
}

void Sprite(GameObject* o, const char* name, const glm::vec2& size) {
    SpriteRenderer* s = o->AddComponent<SpriteRenderer>();
    s->sprite = name;
    s->size = size;
}

ParticleSystem* Emitter(Scene& scene, GameObject* parent, const char* name, ParticleStyle style,
                        const glm::vec3& localPosition = glm::vec3(0.0f)) {
    return Child(scene, parent, name, localPosition)->AddComponent<ParticleSystem>(style);
}

// A blast object under `parent`: effect, sound and the Explosion.
Explosion* AddBlast(Scene& scene, GameObject* parent, float radius, float force, float damage) {
    GameObject* o = Child(scene, parent, "Explosion", glm::vec3(0.0f));
    ParticleSystem* fx = o->AddComponent<ParticleSystem>(ParticleStyle::Explosion);
    AudioSource* sound = o->AddComponent<AudioSource>();
    sound->clip = audio::SoundBank::Instance().Effect(audio::SoundEffect::Explosion);
    sound->volume = 0.6f;
    Explosion* e = o->AddComponent<Explosion>();
    e->particle = MakeRef(fx);
    e->source = MakeRef(sound);
    e->radius = radius;
    e->force = force;
    e->damage = damage;
    return e;
}

Bullet* BuildStraightBullet(Scene& scene, float speed) {
    GameObject* o = scene.CreateObject("Bullet");
    ProjectileBody(o, 0.05f, 0.05f, 0.0f);
    Sprite(o, "bullet", glm::vec2(0.3f, 0.15f));
    Tracer(o, Rgba8(255, 214, 110));
    Bullet* b = o->AddComponent<Bullet>();
    b->speed = speed;
    b->hitpar = MakeRef(Emitter(scene, o, "HitEffect", ParticleStyle::Impact));
    return b;
}

// What a weapon of the table fires. Made once per weapon and pooled: every copy of a weapon
// shares its projectiles' pool.
struct Projectiles {
    Template<Bullet> bullet;
    Template<Grenade> grenade;
};

const Projectiles& ProjectilesOf(int id) {
    static const std::array<Projectiles, kWeaponCount> table = [] {
        std::array<Projectiles, kWeaponCount> out;
        for (size_t i = 0; i < out.size(); ++i) {
            const WeaponDef& d = kWeapons[i];
            const ProjectileDef& p = d.projectile;
            if (d.kind == Kind::Grenade) {
                out[i].grenade = GrenadeTemplate(p.bounceCount, p.speed, p.blastRadius, p.blastForce);
                out[i].grenade.pool = std::make_shared<InstancePool>();
            } else {
                out[i].bullet = d.kind == Kind::Bounce ? BounceBulletTemplate(p.bounceCount, p.speed)
                                                       : StraightBulletTemplate(p.speed);
                out[i].bullet.pool = std::make_shared<InstancePool>();
            }
        }
        return out;
    }();
    return table[static_cast<size_t>(id)];
}

Weapon* Build(Scene& scene, const WeaponDef& d, int id, Transform* parent) {
    GameObject* root = scene.CreateObject(std::string("Weapon ") + d.name, parent);
    // Grip at the origin, barrel along local +x (the weapon's right axis), depth along z.
    const float barrelHeight = 0.14f + 0.02f * d.mass;
    BoxCollider* barrel = root->AddComponent<BoxCollider>();
    barrel->SetSize(glm::vec3(d.length + 0.15f, barrelHeight, 0.12f));
    barrel->SetCenter(glm::vec3((d.length - 0.15f) * 0.5f, 0.02f, 0.0f));
    BoxCollider* grip = root->AddComponent<BoxCollider>();
    grip->SetSize(glm::vec3(0.12f, 0.2f, 0.1f));
    grip->SetCenter(glm::vec3(0.0f, -0.1f, 0.0f));
    Rigidbody* body = root->AddComponent<Rigidbody>();
    body->SetMass(d.mass);
    // Balanced at the grip: gravity then puts no torque on a gun hanging from the hand's joint,
    // so the holding torque alone sets where it points.
    body->SetCenterOfMass(glm::vec3(0.0f));
    root->AddComponent<CharacterStayInDimension>()->type = CharacterStayInDimension::Type::position;
    GameObject* art = Child(scene, root, "Sprite", glm::vec3((d.length - 0.15f) * 0.5f, 0.0f, 0.0f));
    Sprite(art, d.sprite, glm::vec2(d.length + 0.3f, (d.length + 0.3f) * 0.5f));

    GameObject* muzzle = Child(scene, root, "Muzzle", glm::vec3(d.length + 0.08f, 0.02f, 0.0f));
    muzzle->transform().SetLocalRotation(EulerToQuat(glm::vec3(0.0f, 90.0f, 0.0f)));  // forward = barrel
    ParticleSystem* flash = muzzle->AddComponent<ParticleSystem>(ParticleStyle::MuzzleFlash);

    Weapon* w = root->AddComponent<Weapon>();
    w->id = id;
    w->itemName = d.name;
    w->priceCoin = d.price;
    w->baseAmmo = d.baseAmmo;
    w->upgradeAmmo = d.upgradeAmmo;
    w->sprName = d.sprite;
    w->damage = d.damage;
    w->shootCooldown = d.cooldown;
    w->recoilForce = d.recoil;
    w->spread = d.spread;
    w->attackType = d.kind;
    w->muzzleTransform = MakeRef(muzzle);
    const Projectiles& fires = ProjectilesOf(id);
    w->bulletTemplate = fires.bullet;
    w->grenadeTemplate = fires.grenade;
    w->muzzleFlash = MakeRef(flash);
    w->multipleShotCount = d.multiple;
    w->burstShotCount = d.burst;
    w->shootSound = audio::SoundBank::Instance().Effect(ShotSound(d.kind));
    if (AudioSource* gun = w->source.Get()) gun->volume = 0.4f;  // full-scale shots, several at once
    w->SetLevel(0);
    return w;
}

}  // namespace

bool WeaponTableIsValid() {
    for (const WeaponDef& d : kWeapons)
        if (!Valid(d)) return false;
    return true;
}

Weapon* BuildWeapon(Scene& scene, int id) {
    if (id < 0 || id >= kWeaponCount) return nullptr;
    Weapon* w = Build(scene, kWeapons[static_cast<size_t>(id)], id, nullptr);
    // A copy made ahead of the fight (the director's stock) readies its projectiles with it.
    w->FillProjectilePool();
    w->PrepareShapes();
    return w;
}

WeaponCatalogue MakeWeaponCatalogue(Scene& scene) {
    WeaponCatalogue out;
    GameObject* holder = scene.CreateObject("WeaponTemplates");
    holder->SetActive(false);  // the definitions never simulate or update
    for (int id = 0; id < kWeaponCount; ++id) {
        Weapon* definition = Build(scene, kWeapons[static_cast<size_t>(id)], id, &holder->transform());
        Template<Weapon> t;
        t.definition = definition;
        t.build = [id](Scene& s) { return BuildWeapon(s, id); };
        out.pool.push_back(std::move(t));
        out.definitions.push_back(definition);
    }
    return out;
}

Template<Bullet> StraightBulletTemplate(float speed) {
    Template<Bullet> t;
    t.build = [speed](Scene& scene) { return BuildStraightBullet(scene, speed); };
    return t;
}

Template<Bullet> BounceBulletTemplate(int bounceCount, float speed) {
    Template<Bullet> t;
    t.build = [bounceCount, speed](Scene& scene) -> Bullet* {
        GameObject* o = scene.CreateObject("BounceBullet");
        ProjectileBody(o, 0.07f, 0.05f, 1.0f);
        Sprite(o, "bullet", glm::vec2(0.3f, 0.18f));
        Tracer(o, Rgba8(120, 235, 255));
        BounceBullet* b = o->AddComponent<BounceBullet>();
        b->speed = speed;
        b->bounceCount = bounceCount;
        return b;
    };
    return t;
}

Template<Grenade> GrenadeTemplate(int bounceCount, float speed, float blastRadius, float blastForce) {
    Template<Grenade> t;
    t.build = [=](Scene& scene) -> Grenade* {
        GameObject* o = scene.CreateObject("Grenade");
        Rigidbody* body = ProjectileBody(o, 0.12f, 2.0f, 0.4f);
        body->SetAngularDrag(0.5f);
        body->SetMaxAngularVelocity(30.0f);
        Sprite(o, "grenade", glm::vec2(0.3f));
        Grenade* g = o->AddComponent<Grenade>();
        g->speed = speed;
        g->bounceCount = bounceCount;
        g->maxLifetime = 6.0f;
        g->explode = MakeRef(AddBlast(scene, o, blastRadius, blastForce, 0.0f));
        return g;
    };
    return t;
}

GameObject* BuildBombCrate(Scene& scene, Transform* parent, const glm::vec3& position, bool autoBlow,
                           float explodeAfter) {
    GameObject* o = scene.CreateObject("BombCrate", parent);
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.8f));
    Rigidbody* body = o->AddComponent<Rigidbody>();
    body->SetMass(10.0f);
    body->SetAngularDrag(0.5f);
    o->AddComponent<CharacterStayInDimension>()->type = CharacterStayInDimension::Type::position;
    Sprite(o, "crate", glm::vec2(0.85f));
    AddBlast(scene, o, BombCrate::kRadius, 5000.0f, BombCrate::kDamage);
    BombCrate* crate = o->AddComponent<BombCrate>();
    crate->auto_ = autoBlow;
    crate->explodeAfter = explodeAfter;
    return o;
}

Template<GameObject> ExplodingBoxTemplate(Scene& scene) {
    Template<GameObject> t;
    GameObject* holder = scene.CreateObject("ExplodingBoxTemplate");
    holder->SetActive(false);
    t.definition = BuildBombCrate(scene, &holder->transform(), glm::vec3(0.0f));
    t.build = [](Scene& s) { return BuildBombCrate(s, nullptr, glm::vec3(0.0f)); };
    return t;
}

namespace {

// Start point (turned so its right axis is `direction`), end marker below it, and the glowing line.
template <class T>
T* BuildBeam(Scene& scene, Transform* parent, const char* name, const glm::vec3& position,
             const glm::vec3& direction, float maxDistance, const Color& color, float startOffset) {
    glm::vec3 dir = direction;
    dir.x = 0.0f;
    dir = SafeNormalize(dir);
    if (dir == glm::vec3(0.0f)) dir = kWorldForward;
    GameObject* root = scene.CreateObject(name, parent);
    root->transform().SetPosition(position);
    GameObject* start = Child(scene, root, "StartRaycastPoint", glm::vec3(0.0f));
    start->transform().SetPosition(position + dir * startOffset);
    start->transform().SetRotation(FromToRotation(kWorldRight, dir));
    GameObject* end = Child(scene, start, "EndLaser", glm::vec3(maxDistance, 0.0f, 0.0f));
    LineRenderer* line = root->AddComponent<LineRenderer>();
    line->style = LineStyle::Glow;
    line->SetColors(color, color);
    line->SetWidth(0.08f, 0.08f);
    line->sortingLayerName = "Effects";
    line->SetPositionCount(2);
    T* beam = root->AddComponent<T>();
    beam->laserbeam = MakeRef(line);
    beam->startRaycastPoint = MakeRef(start);
    beam->endLaser = MakeRef(end);
    beam->maxLaserDistance = maxDistance;
    return beam;
}

}  // namespace

GameObject* BuildLaser(Scene& scene, Transform* parent, const glm::vec3& position, const glm::vec3& direction,
                       float maxDistance) {
    return BuildBeam<Laser>(scene, parent, "Laser", position, direction, maxDistance, Rgba8(90, 200, 255), 0.0f)
        ->gameObject();
}

GameObject* BuildLaserTurret(Scene& scene, Transform* parent, const glm::vec3& position, const glm::vec3& direction,
                             float maxDistance) {
    LaserTurret* t = BuildBeam<LaserTurret>(scene, parent, "LaserTurret", position, direction, maxDistance,
                                            Rgba8(255, 60, 60), 0.4f);
    AudioSource* hum = t->gameObject()->AddComponent<AudioSource>();
    hum->clip = audio::SoundBank::Instance().Effect(audio::SoundEffect::LaserHum);
    hum->loop = true;
    hum->volume = 0.3f;
    hum->playOnAwake = PersistenData(scene.prefs()).Sound();
    return t->gameObject();
}

GameObject* BuildCameraRig(Scene& scene, const glm::vec3& position) {
    GameObject* o = scene.CreateObject("CameraRig");
    o->transform().SetPositionAndRotation(position, EulerToQuat(glm::vec3(0.0f, 90.0f, 0.0f)));
    Rigidbody* body = o->AddComponent<Rigidbody>();
    body->SetMass(1.0f);
    body->SetUseGravity(false);
    body->SetDrag(0.0f);
    body->SetAngularDrag(5.0f);
    o->AddComponent<CameraRestSpring>();
    o->AddComponent<CameraShakeController>();
    return o;
}

}  // namespace lf::content
