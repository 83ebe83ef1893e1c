// The stickman builder.
#include "content/StickmanTemplate.h"

#include <cassert>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/WeaponsFighting.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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
#include "game/flow/PositionTween.h"
#include "game/ui/FollowTransform.h"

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

    Physics::IgnoreLayerCollision(layer, layer, true);
    Stickman s;
    s.root = scene.CreateObject(name);
    s.root->SetLayer(layer);
    s.root->transform().SetPosition(glm::vec3(0.0f, feet.y, feet.z));

    // Bodies, flat under the root so each is simulated in world space.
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
    auto& ig = s.bodies;
    for (B leg : {B::LowerLegLeft, B::LowerLegRight}) {
        ig[Index(leg)]->AddComponent<PartCheckCollision>();
        auto* cf = ig[Index(leg)]->AddComponent<ConstantForce>();
        cf->force = def.kneeForce;
    }
    // The trunk grounds a lying figure (floors only: a wall jump still needs a foot on the wall).
    for (B trunk : {B::Hip, B::Torso, B::Head})
        ig[Index(trunk)]->AddComponent<PartCheckCollision>()->detectsWalls = false;
    auto* hipPin = ig[Index(B::Hip)]->AddComponent<CharacterStayInDimension>();
    hipPin->type = CharacterStayInDimension::Type::position;
    hipPin->keepUpInPlane = true;

    RagdollJoint* knees[2] = {nullptr, nullptr};
    std::array<RagdollJoint*, kStickmanBodyCount> jointOn{};  // the joint on each body
    std::vector<AliveLimits> aliveLimits;
    for (const StickmanJointDef& j : def.joints) {
        GameObject* o = ig[Index(j.body)];
        auto* joint = o->AddComponent<RagdollJoint>();
        joint->SetConnectedBody(ig[Index(j.connected)]->GetComponent<Rigidbody>());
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
            aliveLimits.push_back({MakeRef(joint), j.lowBend, j.highBend, j.looseLow, j.looseHigh,
                                   j.body == B::UpperArmRight || j.body == B::ElbowRight, looseSpring,
                                   j.twistSpring, j.twistDamper, std::max(0.0f, j.looseSpring), j.looseDamper});
        jointOn[Index(j.body)] = joint;
        if (j.body == B::LowerLegLeft) knees[0] = joint;
        if (j.body == B::LowerLegRight) knees[1] = joint;
    }

    // Points the limb lines pass through.
    auto point = [&](B b, const char* n, float alongY) {
        return Child(scene, ig[Index(b)], n, glm::vec3(0.0f, alongY, 0.0f), layer);
    };
    const StickmanBodyDef& hipDef = def.body(B::Hip);
    GameObject* pelvis = point(B::Hip, "Pelvis", -hipDef.size.y * 0.5f);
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
        lines.push_back(MakeRef(AddLine(scene, s.root, a.name, {shoulder, elbow, wrist, ig[Index(a.hand)]}, def, layer)));
    }

    // Head sprite and the floating health bar.
    GameObject* headSlot = Child(scene, ig[Index(B::Head)], "HeadSlot", glm::vec3(0.0f), layer);
    auto* headSprite = headSlot->AddComponent<SpriteRenderer>();
    headSprite->sprite = "head";
    headSprite->size = glm::vec2(def.headSpriteSize);
    // One outfit model per catalogue outfit (index = id) over the head; SetOutFit shows one.
    // Each model is its tint layer (coloured like the stickman) under its own-colour parts.
    std::vector<Ref<GameObject>> outfitSet;
    std::vector<Ref<SpriteRenderer>> outfitTints;
    for (const OutfitData& od : Outfits()) {
        GameObject* o = Child(scene, headSlot, "Outfit" + std::to_string(od.id), glm::vec3(0.0f), layer);
        GameObject* tintObject = Child(scene, o, "Tint", glm::vec3(0.0f), layer);
        for (GameObject* holder : {tintObject, o}) {
            auto* sprite = holder->AddComponent<SpriteRenderer>();
            sprite->sprite = od.spriteName + (holder == tintObject ? "_tint" : "_detail");
            sprite->size = glm::vec2(def.headSpriteSize * 1.5f);
            sprite->sortingOrder = holder == tintObject ? CharacterRenderer::kOutfitTintOrder
                                                        : CharacterRenderer::kOutfitOrder;
            if (holder == tintObject) outfitTints.push_back(MakeRef(sprite));
        }
        o->SetActive(od.id == 0);
        outfitSet.push_back(MakeRef(o));
    }
    // The bar rides an anchor that follows the head without turning with it, so it stays level
    // above the head however the figure tumbles.
    GameObject* hpAnchor = Child(scene, s.root, "HealthBarAnchor", glm::vec3(0.0f), layer);
    hpAnchor->AddComponent<FollowTransform>()->transformToFollow = MakeRef(ig[Index(B::Head)]);
    hpAnchor->transform().SetPosition(ig[Index(B::Head)]->transform().position());
    GameObject* hpGroup = Child(scene, hpAnchor, "HealthBar", glm::vec3(0.0f, def.healthBarHeight, 0.0f), layer);
    GameObject* hpFill = Child(scene, hpGroup, "Fill", glm::vec3(-0.475f, 0.0f, 0.0f), layer);
    auto* bar = hpFill->AddComponent<SpriteRenderer>();
    bar->sprite = "white";  // a plain quad tinted by the health colour
    bar->size = glm::vec2(0.5f);
    bar->pivot = glm::vec2(0.0f, 0.5f);
    bar->sortingOrder = CharacterRenderer::kOutfitOrder + 1;  // over any hat

    // Effect emitters; the immortality aura rides on the hip.
    const Ref<ParticleSystem> fallOut = AddEmitter(scene, s.root, "FallOutEffect", ParticleStyle::FallOutBurst, layer);
    const Ref<ParticleSystem> jumpFx = AddEmitter(scene, s.root, "JumpEffect", ParticleStyle::JumpDust, layer);
    const Ref<ParticleSystem> punchFx = AddEmitter(scene, s.root, "PunchEffect", ParticleStyle::Punch, layer);
    const Ref<ParticleSystem> hitFx = AddEmitter(scene, s.root, "TakeDamageEffect", ParticleStyle::HitSparks, layer);
    const Ref<ParticleSystem> healFx = AddEmitter(scene, s.root, "HealEffect", ParticleStyle::Heal, layer);
    const Ref<ParticleSystem> immoFx =
        AddEmitter(scene, ig[Index(B::Hip)], "ImmoEffect", ParticleStyle::ImmortalityAura, layer);
    const Ref<ParticleSystem> freezeFx = AddEmitter(scene, s.root, "FreezeEffect", ParticleStyle::Freeze, layer);

    // The hub after the bodies, so it finds every body at Awake.
    auto body = [&](B b) { return MakeRef(ig[Index(b)]->GetComponent<Rigidbody>()); };
    CharacterInformation* info = s.info = s.root->AddComponent<CharacterInformation>();
    info->headTransform = MakeRef(ig[Index(B::Head)]);
    info->OutfitSet = outfitSet;
    info->mainRig = body(B::Hip);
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

    CharacterHealth* health = s.health = s.root->AddComponent<CharacterHealth>();
    health->info = MakeRef(info);
    health->hpGroup = MakeRef(hpGroup);
    health->hpBar = MakeRef(bar);
    health->currentHealth = health->maxHealth;

    CharacterStanding* standing = s.standing = s.root->AddComponent<CharacterStanding>();
    standing->rigToLift = body(B::Head);
    standing->standForceCurve = Curve(def.standForceCurve);
    standing->standForceMultiplier = def.standForceMultiplier;
    standing->gravityForceMultiplayer = def.gravityForceMultiplayer;
    standing->leftKneeForce = MakeRef(ig[Index(B::LowerLegLeft)]->GetComponent<ConstantForce>());
    standing->rightKneeForce = MakeRef(ig[Index(B::LowerLegRight)]->GetComponent<ConstantForce>());
    standing->info = MakeRef(info);

    CharacterBalance* balance = s.balance = s.root->AddComponent<CharacterBalance>();
    balance->info = MakeRef(info);
    balance->leftKnee = body(B::LowerLegLeft);
    balance->rightKnee = body(B::LowerLegRight);
    balance->leftLeg = body(B::UpperLegLeft);
    balance->rightLeg = body(B::UpperLegRight);
    balance->balanceForce = def.balanceForce;

    auto* reseat = s.root->AddComponent<CharacterReseat>();
    reseat->info = MakeRef(info);
    reseat->hip = body(B::Hip);
    reseat->reseatAfter = def.reseatAfter;

    CharacterRotation* rotation = s.rotation = s.root->AddComponent<CharacterRotation>();
    rotation->rotationForce = def.rotationForce;
    rotation->maxTurnSpeed = def.maxTurnSpeed;
    rotation->hip = body(B::Hip);
    rotation->headSlot = MakeRef(headSlot);

    CharacterMovement* movement = s.movement = s.root->AddComponent<CharacterMovement>();
    movement->rigsToMove = body(B::Hip);
    movement->rigsToDown = {body(B::Torso), body(B::Head)};
    movement->forceMultiplier = def.forceMultiplier;
    movement->startForceMultiplier = def.startForceMultiplier;
    movement->startForceUntil = def.startForceUntil;
    movement->jumpForceMultiplier = def.jumpForceMultiplier;
    movement->jumpTime = def.jumpTime;
    movement->standing = MakeRef(standing);
    movement->info = MakeRef(info);
    movement->rotation = MakeRef(rotation);

    CharacterStep* step = s.step = s.root->AddComponent<CharacterStep>();
    step->leftLeg = body(B::UpperLegLeft);
    step->rightLeg = body(B::UpperLegRight);
    step->leftElbow = body(B::ElbowLeft);
    step->leftHand = body(B::HandLeft);
    step->rightElbow = body(B::ElbowRight);
    step->rightHand = body(B::HandRight);
    step->leftKnee = MakeRef(knees[0]);
    step->rightKnee = MakeRef(knees[1]);
    step->torque = def.torque;
    step->force = def.force;
    step->info = MakeRef(info);
    step->hip = MakeRef(ig[Index(B::Hip)]);
    step->rotation = MakeRef(rotation);
    step->legAngle = def.legAngle;
    step->switchTime = def.switchTime;
    step->aliveLimits = aliveLimits;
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
        step->guardPose.push_back({MakeRef(jointOn[Index(upper)]), MakeRef(jointOn[Index(fore)]), body(hand),
                                   sj->highBend, ej->highBend});
    }

    auto* renderer = s.root->AddComponent<CharacterRenderer>();
    renderer->lines = lines;
    renderer->headRend = MakeRef(headSprite);
    renderer->outfitTints = outfitTints;
    info->characterRenderer = MakeRef(renderer);

    auto* particles = s.root->AddComponent<CharacterParticles>();
    particles->fallOutEffect = fallOut;
    particles->jumpEffect = jumpFx;
    particles->punchEffect = punchFx;
    particles->takeDamageEffect = hitFx;
    particles->healEffect = healFx;
    particles->immoEffect = immoFx;
    particles->freezeEffect = freezeFx;

    FightingLimbs limbs;
    limbs.leftHand = body(B::HandLeft).Get();
    limbs.rightHand = body(B::HandRight).Get();
    limbs.leftKnee = body(B::LowerLegLeft).Get();
    limbs.rightKnee = body(B::LowerLegRight).Get();
    limbs.rightElbow = body(B::ElbowRight).Get();
    limbs.torso = body(B::Torso).Get();
    limbs.rightArm = body(B::UpperArmRight).Get();
    health->fighting = MakeRef(AddFighting(scene, s.root, info, limbs));

    // The parts last: their Start runs after the hub's, so every body keeps the parts' angular
    // speed limit (30) rather than the hub's (20); the hip turns round faster under it.
    for (GameObject* o : ig) o->AddComponent<CharacterPart>()->health = MakeRef(health);
    s.part(B::Head)->isHead = true;
    info->SetColor(def.color);
    health->ShowHealthBar();
    return s;
}

}  // namespace lf::content
