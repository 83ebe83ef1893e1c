// The stickman builder.
#include "content/StickmanTemplate.h"

#include <cassert>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/WeaponsFighting.h"
#include "engine/audio/Synth.h"
#include "engine/core/FollowTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PositionTween.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/character/CharacterBalance.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterMovement.h"
#include "game/character/CharacterPart.h"
#include "game/character/CharacterParticles.h"
#include "game/character/CharacterRenderer.h"
#include "game/character/CharacterReseat.h"
#include "game/character/CharacterRotation.h"
#include "game/character/CharacterStanding.h"
#include "game/character/CharacterStayInDimension.h"
#include "game/character/CharacterStep.h"
#include "game/character/PartCheckCollision.h"
#include "game/character/PartRenderer.h"
#include "game/combat/CharacterFighting.h"

namespace lf::content {

namespace {
constexpr float kStickmanVoiceVolume = 0.4f;  // hits, jumps, swings, pick-ups, deaths
}  // namespace

namespace {
using B = StickmanBody;

size_t Index(B b) { return static_cast<size_t>(b); }

GameObject* Child(Scene& scene, GameObject* parent, const std::string& name, const glm::vec3& local, int layer) {
    GameObject* o = scene.CreateObject(name, &parent->transform());
    o->transform().SetLocalPosition(local);
    o->SetLayer(layer);
    return o;
}

void AddCollider(GameObject* o, const StickmanBodyDef& b) {
    Collider* c = nullptr;
    switch (b.shape) {
        case BodyShape::Box: {
            auto* box = o->AddComponent<BoxCollider>();
            box->SetSize(b.size);
            c = box;
            break;
        }
        case BodyShape::Capsule: {
            auto* cap = o->AddComponent<CapsuleCollider>();
            cap->SetRadius(b.size.x);
            cap->SetHeight(b.size.y);
            cap->SetDirection(1);
            c = cap;
            break;
        }
        case BodyShape::Sphere: {
            auto* s = o->AddComponent<SphereCollider>();
            s->SetRadius(b.size.x);
            c = s;
            break;
        }
    }
    c->SetFriction(b.friction);
    c->SetBounciness(0.0f);
}

// Half the length of a capsule body along its axis (0 for other shapes).
float HalfLength(const StickmanBodyDef& b) { return b.shape == BodyShape::Capsule ? b.size.y * 0.5f : 0.0f; }

LineRenderer* AddLine(Scene& scene, GameObject* root, const char* name, std::vector<GameObject*> points,
                      const StickmanDefinition& def, int layer) {
    GameObject* o = Child(scene, root, name, glm::vec3(0.0f), layer);
    auto* line = o->AddComponent<LineRenderer>();
    line->SetWidth(def.lineWidth, def.lineWidth);
    line->style = LineStyle::Solid;
    auto* pr = o->AddComponent<PartRenderer>();
    for (GameObject* p : points) pr->transforms.push_back(MakeRef(p));
    return line;
}

Ref<ParticleSystem> AddEmitter(Scene& scene, GameObject* parent, const char* name, ParticleStyle style, int layer) {
    GameObject* o = Child(scene, parent, name, glm::vec3(0.0f), layer);
    return MakeRef(o->AddComponent<ParticleSystem>(style));
}

Ref<Rigidbody> BodyRef(const Stickman& s, B b) { return MakeRef(s.body(b)); }

// The root and one rigid body per definition entry, flat under the root so each is simulated in
// world space. Bullet takes the bodies in this order.
Stickman AddBodies(Scene& scene, const StickmanDefinition& def, const glm::vec3& feet, int layer, const char* name) {
    Physics::IgnoreLayerCollision(layer, layer, true);
    Stickman s;
    s.root = scene.CreateObject(name);
    s.root->SetLayer(layer);
    s.root->transform().SetPosition(glm::vec3(0.0f, feet.y, feet.z));
    for (int i = 0; i < kStickmanBodyCount; ++i) {
        const StickmanBodyDef& b = def.bodies[static_cast<size_t>(i)];
        GameObject* o = Child(scene, s.root, b.name, b.position, layer);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(b.mass);
        rb->SetDrag(def.drag);
        rb->SetAngularDrag(def.angularDrag);
        AddCollider(o, b);
        s.bodies[static_cast<size_t>(i)] = o;
    }
    return s;
}

// Ground sensing on the legs and the trunk, the knees' lifting force, and the pin that keeps the
// hip on the play plane.
void AddContactParts(const StickmanDefinition& def, const Stickman& s) {
    for (B leg : {B::LowerLegLeft, B::LowerLegRight}) {
        s.object(leg)->AddComponent<PartCheckCollision>();
        s.object(leg)->AddComponent<ConstantForce>()->force = def.kneeForce;
    }
    // The trunk grounds a lying figure (floors only: a wall jump still needs a foot on the wall).
    for (B trunk : {B::Hip, B::Torso, B::Head}) s.object(trunk)->AddComponent<PartCheckCollision>()->detectsWalls = false;
    auto* hipPin = s.object(B::Hip)->AddComponent<CharacterStayInDimension>();
    hipPin->type = CharacterStayInDimension::Type::position;
    hipPin->keepUpInPlane = true;
}

// What the joints step made, for the walking and guard components.
struct Joints {
    RagdollJoint* knees[2] = {nullptr, nullptr};
    std::array<RagdollJoint*, kStickmanBodyCount> on{};  // the joint on each body
    std::vector<AliveLimits> aliveLimits;
};

// One joint per definition entry, in the definition's order: the result of Bullet's solver
// depends on the order the constraints were added in, so this order is part of every fight.
Joints AddJoints(const StickmanDefinition& def, const Stickman& s) {
    Joints made;
    for (const StickmanJointDef& j : def.joints) {
        auto* joint = s.object(j.body)->AddComponent<RagdollJoint>();
        joint->SetConnectedBody(s.body(j.connected));
        joint->SetAnchor(j.pivot - def.body(j.body).position);
        joint->SetAxis(glm::vec3(1.0f, 0.0f, 0.0f));
        joint->SetSwingAxis(glm::vec3(0.0f, 1.0f, 0.0f));
        // A limit that holds only while alive starts loose: CharacterStep closes it in from
        // wherever the limb is, so a hanging arm is lifted into its guard, not flung there.
        const bool looseSpring = j.aliveOnly && j.looseSpring >= 0.0f;
        joint->SetTwistLimits(j.aliveOnly ? j.looseLow : j.lowBend, j.aliveOnly ? j.looseHigh : j.highBend);
        joint->SetSwingLimits(0.0f, 0.0f);
        joint->SetTwistLimitSpring(looseSpring ? SoftJointLimitSpring{j.looseSpring, j.looseDamper}
                                               : SoftJointLimitSpring{j.twistSpring, j.twistDamper});
        joint->SetLimitErrorReduction(def.limitErrorReduction);
        if (j.aliveOnly)
            made.aliveLimits.push_back({MakeRef(joint), j.lowBend, j.highBend, j.looseLow, j.looseHigh,
                                        j.body == B::UpperArmRight || j.body == B::ElbowRight, looseSpring,
                                        j.twistSpring, j.twistDamper, std::max(0.0f, j.looseSpring), j.looseDamper});
        made.on[Index(j.body)] = joint;
        if (j.body == B::LowerLegLeft) made.knees[0] = joint;
        if (j.body == B::LowerLegRight) made.knees[1] = joint;
    }
    return made;
}

// The limb lines (body, legs, arms) and the points on the bodies they pass through.
std::vector<Ref<LineRenderer>> AddLimbLines(Scene& scene, const StickmanDefinition& def, const Stickman& s, int layer) {
    auto point = [&](B b, const char* n, float alongY) {
        return Child(scene, s.object(b), n, glm::vec3(0.0f, alongY, 0.0f), layer);
    };
    GameObject* pelvis = point(B::Hip, "Pelvis", -def.body(B::Hip).size.y * 0.5f);
    GameObject* waist = point(B::Torso, "Waist", -HalfLength(def.body(B::Torso)));
    GameObject* neck = point(B::Torso, "Neck", HalfLength(def.body(B::Torso)));
    std::vector<Ref<LineRenderer>> lines;
    lines.push_back(MakeRef(AddLine(scene, s.root, "LineBody", {pelvis, waist, neck}, def, layer)));
    const struct {
        B upper, lower;
        const char* name;
    } legs[] = {{B::UpperLegLeft, B::LowerLegLeft, "LineLegLeft"}, {B::UpperLegRight, B::LowerLegRight, "LineLegRight"}};
    for (const auto& l : legs) {
        GameObject* top = point(l.upper, "HipJoint", HalfLength(def.body(l.upper)));
        GameObject* knee = point(l.lower, "Knee", HalfLength(def.body(l.lower)));
        GameObject* foot = point(l.lower, "Foot", -HalfLength(def.body(l.lower)) + def.body(l.lower).size.x);
        lines.push_back(MakeRef(AddLine(scene, s.root, l.name, {top, knee, foot}, def, layer)));
    }
    const struct {
        B upper, fore, hand;
        const char* name;
    } arms[] = {{B::UpperArmLeft, B::ElbowLeft, B::HandLeft, "LineArmLeft"},
                {B::UpperArmRight, B::ElbowRight, B::HandRight, "LineArmRight"}};
    for (const auto& a : arms) {
        GameObject* shoulder = point(a.upper, "Shoulder", HalfLength(def.body(a.upper)));
        GameObject* elbow = point(a.fore, "ElbowPoint", HalfLength(def.body(a.fore)));
        GameObject* wrist = point(a.fore, "Wrist", -HalfLength(def.body(a.fore)));
        lines.push_back(
            MakeRef(AddLine(scene, s.root, a.name, {shoulder, elbow, wrist, s.object(a.hand)}, def, layer)));
    }
    return lines;
}

// The head's looks: its sprite on a slot that turns with the figure, and one outfit model per
// catalogue outfit (index = id) over it, of which SetOutFit shows one.
struct HeadLooks {
    GameObject* slot = nullptr;
    SpriteRenderer* sprite = nullptr;
    std::vector<Ref<GameObject>> outfits;
    std::vector<Ref<SpriteRenderer>> tints;  // each outfit's layer coloured like the stickman
};

HeadLooks AddHeadLooks(Scene& scene, const StickmanDefinition& def, const Stickman& s, int layer) {
    HeadLooks head;
    head.slot = Child(scene, s.object(B::Head), "HeadSlot", glm::vec3(0.0f), layer);
    head.sprite = head.slot->AddComponent<SpriteRenderer>();
    head.sprite->sprite = "head";
    head.sprite->size = glm::vec2(def.headSpriteSize);
    // Each model is its tint layer under its own-colour parts.
    for (const OutfitData& od : Outfits()) {
        GameObject* o = Child(scene, head.slot, "Outfit" + std::to_string(od.id), glm::vec3(0.0f), layer);
        GameObject* tintObject = Child(scene, o, "Tint", glm::vec3(0.0f), layer);
        for (GameObject* holder : {tintObject, o}) {
            auto* sprite = holder->AddComponent<SpriteRenderer>();
            sprite->sprite = od.spriteName + (holder == tintObject ? "_tint" : "_detail");
            sprite->size = glm::vec2(def.headSpriteSize * 1.5f);
            sprite->sortingOrder = holder == tintObject ? CharacterRenderer::kOutfitTintOrder
                                                        : CharacterRenderer::kOutfitOrder;
            if (holder == tintObject) head.tints.push_back(MakeRef(sprite));
        }
        o->SetActive(od.id == 0);
        head.outfits.push_back(MakeRef(o));
    }
    return head;
}

struct HealthBar {
    GameObject* group = nullptr;
    SpriteRenderer* fill = nullptr;
};

// The floating health bar. It rides an anchor that follows the head without turning with it, so
// it stays level above the head however the figure tumbles.
HealthBar AddHealthBar(Scene& scene, const StickmanDefinition& def, const Stickman& s, int layer) {
    GameObject* anchor = Child(scene, s.root, "HealthBarAnchor", glm::vec3(0.0f), layer);
    anchor->AddComponent<FollowTransform>()->transformToFollow = MakeRef(s.object(B::Head));
    anchor->transform().SetPosition(s.object(B::Head)->transform().position());
    HealthBar bar;
    bar.group = Child(scene, anchor, "HealthBar", glm::vec3(0.0f, def.healthBarHeight, 0.0f), layer);
    GameObject* fill = Child(scene, bar.group, "Fill", glm::vec3(-0.475f, 0.0f, 0.0f), layer);
    bar.fill = fill->AddComponent<SpriteRenderer>();
    bar.fill->sprite = "white";  // a plain quad tinted by the health colour
    bar.fill->size = glm::vec2(0.5f);
    bar.fill->pivot = glm::vec2(0.0f, 0.5f);
    bar.fill->sortingOrder = CharacterRenderer::kOutfitOrder + 1;  // over any hat
    return bar;
}

// The effect emitters; the immortality aura rides on the hip.
struct Emitters {
    Ref<ParticleSystem> fallOut, jump, punch, hit, heal, immo, freeze;
};

Emitters AddEmitters(Scene& scene, const Stickman& s, int layer) {
    Emitters e;
    e.fallOut = AddEmitter(scene, s.root, "FallOutEffect", ParticleStyle::FallOutBurst, layer);
    e.jump = AddEmitter(scene, s.root, "JumpEffect", ParticleStyle::JumpDust, layer);
    e.punch = AddEmitter(scene, s.root, "PunchEffect", ParticleStyle::Punch, layer);
    e.hit = AddEmitter(scene, s.root, "TakeDamageEffect", ParticleStyle::HitSparks, layer);
    e.heal = AddEmitter(scene, s.root, "HealEffect", ParticleStyle::Heal, layer);
    e.immo = AddEmitter(scene, s.object(B::Hip), "ImmoEffect", ParticleStyle::ImmortalityAura, layer);
    e.freeze = AddEmitter(scene, s.root, "FreezeEffect", ParticleStyle::Freeze, layer);
    return e;
}

// The hub, with its sounds and the tween the director slides the figure with.
CharacterInformation* AddHub(Stickman& s, const HeadLooks& head) {
    CharacterInformation* info = s.info = s.root->AddComponent<CharacterInformation>();
    info->headTransform = MakeRef(s.object(B::Head));
    info->OutfitSet = head.outfits;
    info->mainRig = BodyRef(s, B::Hip);
    info->tweener = MakeRef(s.root->AddComponent<PositionTween>());
    audio::SoundBank& sounds = audio::SoundBank::Instance();
    info->gethit = sounds.Effect(audio::SoundEffect::GetHit);
    info->jump = sounds.Effect(audio::SoundEffect::Jump);
    info->pickup = sounds.Effect(audio::SoundEffect::Pickup);
    info->swing = sounds.Effect(audio::SoundEffect::Swing);
    info->die = sounds.Effect(audio::SoundEffect::Die);
    // The effects are synthesised at full scale: a stickman's voice plays at a level that
    // leaves room for the others and the music.
    if (AudioSource* voice = info->source.Get()) voice->volume = kStickmanVoiceVolume;
    return info;
}

void AddHealth(Stickman& s, const HealthBar& bar) {
    CharacterHealth* health = s.health = s.root->AddComponent<CharacterHealth>();
    health->info = MakeRef(s.info);
    health->hpGroup = MakeRef(bar.group);
    health->hpBar = MakeRef(bar.fill);
    health->currentHealth = health->maxHealth;
}

// Standing up, keeping balance, getting back on the feet, and turning round.
void AddUprightParts(const StickmanDefinition& def, Stickman& s, const HeadLooks& head) {
    CharacterStanding* standing = s.standing = s.root->AddComponent<CharacterStanding>();
    standing->rigToLift = BodyRef(s, B::Head);
    standing->standForceCurve = Curve(def.standForceCurve);
    standing->standForceMultiplier = def.standForceMultiplier;
    standing->gravityForceMultiplayer = def.gravityForceMultiplayer;
    standing->leftKneeForce = MakeRef(s.object(B::LowerLegLeft)->GetComponent<ConstantForce>());
    standing->rightKneeForce = MakeRef(s.object(B::LowerLegRight)->GetComponent<ConstantForce>());
    standing->info = MakeRef(s.info);

    CharacterBalance* balance = s.balance = s.root->AddComponent<CharacterBalance>();
    balance->info = MakeRef(s.info);
    balance->leftKnee = BodyRef(s, B::LowerLegLeft);
    balance->rightKnee = BodyRef(s, B::LowerLegRight);
    balance->leftLeg = BodyRef(s, B::UpperLegLeft);
    balance->rightLeg = BodyRef(s, B::UpperLegRight);
    balance->balanceForce = def.balanceForce;

    auto* reseat = s.root->AddComponent<CharacterReseat>();
    reseat->info = MakeRef(s.info);
    reseat->hip = BodyRef(s, B::Hip);
    reseat->reseatAfter = def.reseatAfter;

    CharacterRotation* rotation = s.rotation = s.root->AddComponent<CharacterRotation>();
    rotation->rotationForce = def.rotationForce;
    rotation->maxTurnSpeed = def.maxTurnSpeed;
    rotation->hip = BodyRef(s, B::Hip);
    rotation->headSlot = MakeRef(head.slot);
}

// Walking and jumping (the hip pushed, the trunk held down), and the stepping legs and guarding arms.
void AddMovingParts(const StickmanDefinition& def, Stickman& s, const Joints& joints) {
    CharacterMovement* movement = s.movement = s.root->AddComponent<CharacterMovement>();
    movement->rigsToMove = BodyRef(s, B::Hip);
    movement->rigsToDown = {BodyRef(s, B::Torso), BodyRef(s, B::Head)};
    movement->forceMultiplier = def.forceMultiplier;
    movement->startForceMultiplier = def.startForceMultiplier;
    movement->startForceUntil = def.startForceUntil;
    movement->jumpForceMultiplier = def.jumpForceMultiplier;
    movement->jumpTime = def.jumpTime;
    movement->standing = MakeRef(s.standing);
    movement->info = MakeRef(s.info);
    movement->rotation = MakeRef(s.rotation);

    CharacterStep* step = s.step = s.root->AddComponent<CharacterStep>();
    step->leftLeg = BodyRef(s, B::UpperLegLeft);
    step->rightLeg = BodyRef(s, B::UpperLegRight);
    step->leftElbow = BodyRef(s, B::ElbowLeft);
    step->leftHand = BodyRef(s, B::HandLeft);
    step->rightElbow = BodyRef(s, B::ElbowRight);
    step->rightHand = BodyRef(s, B::HandRight);
    step->leftKnee = MakeRef(joints.knees[0]);
    step->rightKnee = MakeRef(joints.knees[1]);
    step->torque = def.torque;
    step->force = def.force;
    step->info = MakeRef(s.info);
    step->hip = MakeRef(s.object(B::Hip));
    step->rotation = MakeRef(s.rotation);
    step->legAngle = def.legAngle;
    step->switchTime = def.switchTime;
    step->aliveLimits = joints.aliveLimits;
    // The arms are lifted into the guard at their limits' stops: the shoulder's high stop, the
    // elbow's high (least folded) stop.
    for (const auto& [upper, fore, hand] : {std::array<B, 3>{B::UpperArmLeft, B::ElbowLeft, B::HandLeft},
                                           std::array<B, 3>{B::UpperArmRight, B::ElbowRight, B::HandRight}}) {
        const StickmanJointDef* sj = nullptr;
        const StickmanJointDef* ej = nullptr;
        for (const StickmanJointDef& j : def.joints) {
            if (j.body == upper) sj = &j;
            if (j.body == fore) ej = &j;
        }
        if (!sj || !ej || !sj->aliveOnly || !ej->aliveOnly) continue;
        step->guardPose.push_back({MakeRef(joints.on[Index(upper)]), MakeRef(joints.on[Index(fore)]),
                                   BodyRef(s, hand), sj->highBend, ej->highBend});
    }
}

// Drawing the figure and playing its effects.
void AddLooks(Stickman& s, std::vector<Ref<LineRenderer>> lines, const HeadLooks& head, const Emitters& fx) {
    auto* renderer = s.root->AddComponent<CharacterRenderer>();
    renderer->lines = std::move(lines);
    renderer->headRend = MakeRef(head.sprite);
    renderer->outfitTints = head.tints;
    s.info->characterRenderer = MakeRef(renderer);

    auto* particles = s.root->AddComponent<CharacterParticles>();
    particles->fallOutEffect = fx.fallOut;
    particles->jumpEffect = fx.jump;
    particles->punchEffect = fx.punch;
    particles->takeDamageEffect = fx.hit;
    particles->healEffect = fx.heal;
    particles->immoEffect = fx.immo;
    particles->freezeEffect = fx.freeze;
}

void AddFightingParts(Scene& scene, Stickman& s) {
    FightingLimbs limbs;
    limbs.leftHand = s.body(B::HandLeft);
    limbs.rightHand = s.body(B::HandRight);
    limbs.leftKnee = s.body(B::LowerLegLeft);
    limbs.rightKnee = s.body(B::LowerLegRight);
    limbs.rightElbow = s.body(B::ElbowRight);
    limbs.torso = s.body(B::Torso);
    limbs.rightArm = s.body(B::UpperArmRight);
    s.health->fighting = MakeRef(AddFighting(scene, s.root, s.info, limbs));
}
}  // namespace

Rigidbody* Stickman::body(StickmanBody b) const {
    GameObject* o = object(b);
    return o ? o->GetComponent<Rigidbody>() : nullptr;
}

CharacterPart* Stickman::part(StickmanBody b) const {
    GameObject* o = object(b);
    return o ? o->GetComponent<CharacterPart>() : nullptr;
}

Stickman BuildStickman(Scene& scene, const StickmanDefinition& def, const glm::vec3& feet, int layer,
                       const char* name) {
    const std::vector<std::string> problems = def.Validate();
    for (const std::string& p : problems) Logf("stickman definition: {}", p);
    assert(problems.empty() && "invalid stickman definition");

    // Each step below gets what it needs from the steps before it as arguments. Their order is
    // still the order things are created in, and that order is kept on purpose:
    // - Bullet takes bodies and joints in the order they are made, and what its solver computes
    //   depends on that order: another order gives other (equally valid) fights, and the
    //   recorded headless runs depend on this one.
    // - The scene runs components in the order they were added (each step, each frame) and wakes
    //   each as it is added: the hub must come after the bodies so that its Awake finds them all,
    //   and the standing, balance, walking and stepping forces are applied in this order.
    // - The parts come last: their Start runs after the hub's, so every body keeps the parts'
    //   angular speed limit (30) rather than the hub's (20); the hip turns round faster under it.
    Stickman s = AddBodies(scene, def, feet, layer, name);
    AddContactParts(def, s);
    const Joints joints = AddJoints(def, s);
    std::vector<Ref<LineRenderer>> lines = AddLimbLines(scene, def, s, layer);
    const HeadLooks head = AddHeadLooks(scene, def, s, layer);
    const HealthBar bar = AddHealthBar(scene, def, s, layer);
    const Emitters fx = AddEmitters(scene, s, layer);
    AddHub(s, head);
    AddHealth(s, bar);
    AddUprightParts(def, s, head);
    AddMovingParts(def, s, joints);
    AddLooks(s, std::move(lines), head, fx);
    AddFightingParts(scene, s);
    for (GameObject* o : s.bodies) o->AddComponent<CharacterPart>()->health = MakeRef(s.health);
    s.part(B::Head)->isHead = true;
    s.info->SetColor(def.color);
    s.health->ShowHealthBar();
    return s;
}

}  // namespace lf::content
