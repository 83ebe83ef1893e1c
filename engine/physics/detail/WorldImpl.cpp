// The Bullet world: set-up, registration of components, and the lazy rebuild of shapes, bodies
// and filters.
#include "engine/physics/detail/WorldImpl.h"

#include "engine/physics/detail/BulletMemory.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace lf::physics_detail {
namespace {

const Collider* MaterialOf(const btCollisionObject* object) {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->staticCollider) return tag->staticCollider->collider;
    if (tag->body && !tag->body->children.empty()) return tag->body->children.front()->collider;
    return nullptr;
}

float Combine(float a, PhysicMaterialCombine ma, float b, PhysicMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average: return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

// Bullet multiplies the two values; the reference engine combines them by the colliders' modes
// (average by default).
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const Collider* ca = MaterialOf(a);
    const Collider* cb = MaterialOf(b);
    if (!ca || !cb) return btManifoldResult::calculateCombinedFriction(a, b);
    return Combine(ca->friction(), ca->frictionCombine(), cb->friction(), cb->frictionCombine());
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const Collider* ca = MaterialOf(a);
    const Collider* cb = MaterialOf(b);
    if (!ca || !cb) return btManifoldResult::calculateCombinedRestitution(a, b);
    return Combine(ca->bounciness(), ca->bounceCombine(), cb->bounciness(), cb->bounceCombine());
}

// Compound bodies: Bullet combines per object; pick the materials of the two children that touch.
bool ChildMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                    const btCollisionObjectWrapper* w1, int, int index1) {
    const ColliderSlot* a = WorldImpl::ColliderOf(w0->getCollisionObject(), index0);
    const ColliderSlot* b = WorldImpl::ColliderOf(w1->getCollisionObject(), index1);
    if (!a || !b) return true;
    const Collider& ca = *a->collider;
    const Collider& cb = *b->collider;
    cp.m_combinedFriction = Combine(ca.friction(), ca.frictionCombine(), cb.friction(), cb.frictionCombine());
    cp.m_combinedRestitution = Combine(ca.bounciness(), ca.bounceCombine(), cb.bounciness(), cb.bounceCombine());
    return true;
}

void PreTickCallback(btDynamicsWorld* world, btScalar dt) {
    static_cast<WorldImpl*>(world->getWorldUserInfo())->PreTick(static_cast<float>(dt));
}

// The combine callbacks are process-wide in Bullet: install them while any world lives.
int gLiveWorlds = 0;
CalculateCombinedCallback gSavedFriction = nullptr;
CalculateCombinedCallback gSavedRestitution = nullptr;
ContactAddedCallback gSavedContactAdded = nullptr;

template <class T>
void EraseSlot(std::vector<std::unique_ptr<T>>& list, const T* slot) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == slot) {
            list.erase(list.begin() + static_cast<long>(i));
            return;
        }
}

}  // namespace

uint64_t PoseStamp(const Transform& t) {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* p = &t; p; p = p->parent()) {
        h = (h ^ p->version()) * 1099511628211ull;
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))) * 1099511628211ull;
    }
    return h;
}

WorldImpl::WorldImpl(PhysicsWorld& o, const PhysicsSettings& s)
    : owner(o),
      settings(s),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    static_cast<void>(BulletUsesPool());  // keeps the pool in every program that makes a world
    if (gLiveWorlds++ == 0) {
        gSavedFriction = gCalculateCombinedFrictionCallback;
        gSavedRestitution = gCalculateCombinedRestitutionCallback;
        gSavedContactAdded = gContactAddedCallback;
        gCalculateCombinedFrictionCallback = CombinedFriction;
        gCalculateCombinedRestitutionCallback = CombinedRestitution;
        gContactAddedCallback = ChildMaterials;
    }
    // Gravity and damping are applied by PreTick in the reference engine's order.
    world.setGravity(btVector3(0, 0, 0));
    world.setInternalTickCallback(PreTickCallback, this, true);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_numIterations = std::clamp(s.solverIterations, 1, 255);
    info.m_splitImpulse = 1;
    info.m_restitutionVelocityThreshold = s.bounceThreshold;
    const size_t points = static_cast<size_t>(std::max(16, s.maxContactPoints));
    samples.reserve(points);
    current.reserve(points);
    previous.reserve(points);
    bodies.reserve(256);
    colliders.reserve(512);
    joints.reserve(256);
    frameScratch.reserve(64);
    writeOrder.reserve(1024);
    overlapResult.reserve(256);
}

WorldImpl::~WorldImpl() {
    for (auto& j : joints) {
        RemoveJointFromWorld(*j);
        j->joint->world_ = nullptr;
        j->joint->slot_ = nullptr;
    }
    for (auto& b : bodies) {
        RemoveBodyFromWorld(*b);
        b->rb->world_ = nullptr;
        b->rb->slot_ = nullptr;
    }
    for (auto& c : colliders) {
        RemoveStatic(*c);
        c->collider->world_ = nullptr;
        c->collider->slot_ = nullptr;
    }
    joints.clear();
    bodies.clear();
    colliders.clear();
    if (--gLiveWorlds == 0) {
        gCalculateCombinedFrictionCallback = gSavedFriction;
        gCalculateCombinedRestitutionCallback = gSavedRestitution;
        gContactAddedCallback = gSavedContactAdded;
    }
}

// ---- registration ----

void WorldImpl::AddBody(Rigidbody* rb) {
    auto slot = std::make_unique<BodySlot>();
    slot->rb = rb;
    slot->children.reserve(4);  // made with the slot: the body's first build adds nothing
    slot->id = nextId++;
    slot->tag.body = slot.get();
    rb->world_ = this;
    rb->slot_ = slot.get();
    bodies.push_back(std::move(slot));
    MarkStructure();
}

void WorldImpl::SetBodyActive(Rigidbody* rb, bool on) {
    if (!rb->slot_ || rb->slot_->active == on) return;
    rb->slot_->active = on;
    rb->pending_ = {};
    MarkStructure();
}

void WorldImpl::RemoveBody(Rigidbody* rb) {
    BodySlot* s = rb->slot_;
    if (!s) return;
    // Joints that ask for the body go with it. A joint that has let go of it (off and unconnected,
    // or moved to another body) since the last step still has its constraint built on the body:
    // only that goes, the joint stays for its next use.
    for (auto& j : joints) {
        Joint* joint = j->joint;
        const bool asks = joint->connectedBody() == rb || joint->GetComponent<Rigidbody>() == rb;
        const bool built = j->constraint && (j->own == s || j->connected == s);
        if (!asks && !built) continue;
        RemoveJointFromWorld(*j);
        j->own = j->connected = nullptr;
        if (asks) joint->scene().Destroy(joint);
    }
    RemoveBodyFromWorld(*s);
    for (auto& c : colliders)
        if (c->owner == s) c->owner = nullptr;
    std::erase(writeOrder, s);
    rb->world_ = nullptr;
    rb->slot_ = nullptr;
    EraseSlot(bodies, s);
    MarkStructure();
}

void WorldImpl::AddCollider(Collider* c) {
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = c;
    slot->id = nextId++;
    slot->tag.staticCollider = slot.get();
    c->world_ = this;
    c->slot_ = slot.get();
    colliders.push_back(std::move(slot));
    MarkStructure();
}

void WorldImpl::SetColliderActive(Collider* c, bool on) {
    if (!c->slot_ || c->slot_->effective == on) return;
    c->slot_->effective = on;
    if (c->slot_->owner) c->slot_->owner->shapeDirty = true;
    MarkStructure();
}

void WorldImpl::RemoveCollider(Collider* c) {
    ColliderSlot* s = c->slot_;
    if (!s) return;
    RemoveStatic(*s);
    if (s->owner) {
        s->owner->shapeDirty = true;
        std::erase(s->owner->children, s);
    }
    ForgetContactsOf(s);
    c->world_ = nullptr;
    c->slot_ = nullptr;
    EraseSlot(colliders, s);
    MarkStructure();
}

void WorldImpl::AddJoint(Joint* j) {
    auto slot = std::make_unique<JointSlot>();
    slot->joint = j;
    slot->id = nextId++;
    j->world_ = this;
    j->slot_ = slot.get();
    joints.push_back(std::move(slot));
    MarkStructure();
}

void WorldImpl::SetJointActive(Joint* j, bool on) {
    if (!j->slot_ || j->slot_->active == on) return;
    j->slot_->active = on;
    MarkStructure();
}

void WorldImpl::RemoveJoint(Joint* j) {
    JointSlot* s = j->slot_;
    if (!s) return;
    RemoveJointFromWorld(*s);
    j->world_ = nullptr;
    j->slot_ = nullptr;
    EraseSlot(joints, s);
}

void WorldImpl::MarkAllFilters() {
    for (auto& b : bodies) b->filterDirty = true;
    for (auto& c : colliders) c->filterDirty = true;
    MarkStructure();
}

void WorldImpl::MarkJointsOf(const BodySlot* b) {
    for (auto& j : joints)
        if (j->own == b || j->connected == b) j->dirty = true;
}

// ---- structure ----

void WorldImpl::SyncStructure() {
    // Bodies, then joints, enter the world in the order they were registered: what Bullet
    // computes depends on that order, so the same scene built the same way plays the same.
    if (!structureDirty) return;
    structureDirty = false;
    AttachColliders();
    for (auto& b : bodies) {
        if (!b->active) {
            if (b->inWorld) RemoveBodyFromWorld(*b);
            continue;
        }
        if (b->shapeDirty || !b->inWorld) {
            RebuildBody(*b);
        } else if (b->filterDirty) {
            b->filterDirty = false;
            const bool any = !b->children.empty();
            const int layer = any ? b->children.front()->collider->gameObject()->layer() : b->rb->gameObject()->layer();
            RefreshFilter(b->body.get(), layer, any);
            b->group = b->body->getBroadphaseHandle()->m_collisionFilterGroup;
            b->mask = b->body->getBroadphaseHandle()->m_collisionFilterMask;
        }
    }
    for (auto& c : colliders) {
        if (!c->object || !c->filterDirty) continue;
        c->filterDirty = false;
        RefreshFilter(c->object.get(), c->collider->gameObject()->layer(), true);
    }
    for (auto& j : joints) {
        Joint* joint = j->joint;
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        Rigidbody* other = joint->connectedBody();
        const bool ready = j->active && own && Built(own) && (other ? Built(other) : !joint->wantsConnectedBody_);
        if (!ready) {
            RemoveJointFromWorld(*j);
            j->own = j->connected = nullptr;
            continue;
        }
        if (j->dirty || !j->constraint || j->own != own->slot_ || j->connected != (other ? other->slot_ : nullptr))
            BuildJoint(*j);
    }
}

void WorldImpl::AttachColliders() {
    for (auto& c : colliders) {
        BodySlot* want = nullptr;
        if (c->effective) {
            Rigidbody* rb = c->collider->GetComponentInParent<Rigidbody>();
            if (rb && rb->slot_ && rb->slot_->active && rb->world_ == this) want = rb->slot_;
        }
        if (want != c->owner) {
            if (c->owner) c->owner->shapeDirty = true;
            if (want) want->shapeDirty = true;
            c->owner = want;
        }
        const bool isStatic = c->effective && !want;
        if (!isStatic) {
            RemoveStatic(*c);
            if (c->geometryDirty && c->owner) c->owner->shapeDirty = true;
            c->geometryDirty = false;
        } else if (!c->object || c->geometryDirty) {
            RebuildStatic(*c);
        }
    }
}

btCollisionShape* WorldImpl::SharedShape(const ShapeGeometry& g) {
    constexpr float kMin = 1e-4f;
    // Shapes are shared by size to a tenth of a millimetre: a scale read back from a turned object
    // differs in its last bits from one pose to the next, and each difference would otherwise make
    // (and keep) another shape. The first size seen is the one built.
    const auto key10um = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 1e4f))); };
    std::tuple<int, int, uint32_t, uint32_t, uint32_t> key;
    switch (g.kind) {
        case ShapeKind::Box: {
            const glm::vec3 h = glm::max(g.halfExtents, glm::vec3(kMin));
            key = {0, 0, key10um(h.x), key10um(h.y), key10um(h.z)};
            break;
        }
        case ShapeKind::Sphere:
            key = {1, 0, key10um(std::max(g.radius, kMin)), 0, 0};
            break;
        case ShapeKind::Capsule:
            key = {2, g.axis, key10um(std::max(g.radius, kMin)), key10um(g.halfHeight), 0};
            break;
    }
    auto& slot = shapes[key];
    if (slot) return slot.get();
    switch (g.kind) {
        case ShapeKind::Box: {
            const glm::vec3 h = glm::max(g.halfExtents, glm::vec3(kMin));
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // Bullet rounds box corners by the margin, inside the given extents; keep it small on thin boxes.
            box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
            slot = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            slot = std::make_unique<btSphereShape>(std::max(g.radius, kMin));
            break;
        case ShapeKind::Capsule: {
            const float r = std::max(g.radius, kMin), h = 2.0f * g.halfHeight;
            if (h < kMin) slot = std::make_unique<btSphereShape>(r);
            else if (g.axis == 0) slot = std::make_unique<btCapsuleShapeX>(r, h);
            else if (g.axis == 2) slot = std::make_unique<btCapsuleShapeZ>(r, h);
            else slot = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
    }
    return slot.get();
}

void WorldImpl::RefreshFilter(btCollisionObject* object, int layer, bool anyCollider) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (!proxy) return;
    proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
    proxy->m_collisionFilterMask = anyCollider ? static_cast<int>(Physics::LayerCollisionMask(layer)) : 0;
    // Filters are consulted only when a pair is created: drop the object's pairs so they are
    // found again under the new rule.
    world.refreshBroadphaseProxy(object);
}

void WorldImpl::RebuildBody(BodySlot& s) {
    // Each step needs the one before: the colliders' frames give the mass properties, those give
    // the frame the shape is built in, the body is made (or reshaped, out of the world: Bullet
    // must not see a shape change under a body it simulates) with that shape, and it joins the
    // world last, under its collision filter.
    const Transform& tr = s.rb->transform();
    const glm::vec3 bodyPos = tr.position();
    const glm::quat bodyRot = tr.rotation();
    s.scale = tr.lossyScale();
    const ChildVolumes volumes = GatherChildren(s, bodyPos, bodyRot);
    const bool single = s.children.size() == 1 && !s.rb->customCenterOfMass_;
    UpdateMassProperties(s, volumes, single);
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (single) {
        shape = SingleShape(s);
    } else {
        compound = CompoundShape(s);
        shape = compound.get();
    }
    if (s.inWorld) RemoveBodyFromWorld(s);
    SetBodyShape(s, shape, std::move(compound), ToBt(bodyPos, bodyRot) * s.principal);
    JoinWorld(s);
}

WorldImpl::ChildVolumes WorldImpl::GatherChildren(BodySlot& s, const glm::vec3& bodyPos, const glm::quat& bodyRot) {
    s.children.clear();
    for (auto& c : colliders)
        if (c->owner == &s) s.children.push_back(c.get());

    // Child frames in the body's transform frame, and the volume-weighted centroid's sums.
    const glm::quat inv = glm::inverse(bodyRot);
    std::vector<btTransform>& frames = frameScratch;  // kept between rebuilds: no allocation per body
    frames.clear();
    ChildVolumes sums;
    for (ColliderSlot* c : s.children) {
        const Transform& ct = c->collider->transform();
        const glm::vec3 sc = ct.lossyScale();
        c->geometry = c->collider->ScaledGeometry(sc);
        c->shape = SharedShape(c->geometry);
        const glm::quat rel = glm::normalize(inv * ct.rotation());
        const glm::vec3 pos = inv * (ct.position() - bodyPos) + rel * (c->collider->center() * sc);
        frames.push_back(ToBt(pos, rel));
        const float v = Volume(c->geometry);
        sums.volume += v;
        sums.weighted += v * pos;
    }
    return sums;
}

void WorldImpl::UpdateMassProperties(BodySlot& s, const ChildVolumes& volumes, bool single) {
    const Rigidbody& rb = *s.rb;
    const std::vector<btTransform>& frames = frameScratch;
    if (single) {
        // One collider: the body frame is the collider's own (its inertia is diagonal there), so
        // Bullet gets the convex shape itself, which continuous collision requires.
        const glm::mat3 I = InertiaAboutCentre(s.children.front()->geometry, 1.0f);
        s.principal = frames.front();
        s.unitInertia = btVector3(I[0][0], I[1][1], I[2][2]);
        s.hasMassProperties = true;
    } else if (!s.children.empty()) {
        const float volume = volumes.volume;
        glm::vec3 centroid = volumes.weighted;
        if (volume > 0.0f) {
            centroid /= volume;
        } else {
            centroid = glm::vec3(0.0f);
            for (const btTransform& f : frames) centroid += ToGlm(f.getOrigin());
            centroid /= static_cast<float>(frames.size());
        }
        const glm::vec3 com = rb.customCenterOfMass_ ? rb.centerOfMass_ : centroid;
        // Inertia per unit mass about the centre of mass (parallel axis theorem), then its principal axes.
        btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
        const float n = static_cast<float>(s.children.size());
        for (size_t i = 0; i < s.children.size(); ++i) {
            const float share = volume > 0.0f ? Volume(s.children[i]->geometry) / volume : 1.0f / n;
            const glm::mat3 local = InertiaAboutCentre(s.children[i]->geometry, share);
            btMatrix3x3 I(local[0][0], local[1][0], local[2][0], local[0][1], local[1][1], local[2][1], local[0][2],
                          local[1][2], local[2][2]);
            const btMatrix3x3& R = frames[i].getBasis();
            I = R * I * R.transpose();
            const btVector3 d = frames[i].getOrigin() - ToBt(com);
            const btScalar d2 = d.length2();
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col) I[r][col] += share * ((r == col ? d2 : 0) - d[r] * d[col]);
            for (int r = 0; r < 3; ++r)
                for (int col = 0; col < 3; ++col) tensor[r][col] += I[r][col];
        }
        btMatrix3x3 axes = btMatrix3x3::getIdentity();
        tensor.diagonalize(axes, btScalar(1e-5), 20);
        s.principal = btTransform(axes, ToBt(com));
        s.unitInertia = btVector3(tensor[0][0], tensor[1][1], tensor[2][2]);
        for (int i = 0; i < 3; ++i) s.unitInertia[i] = std::max(s.unitInertia[i], btScalar(1e-6));
        s.hasMassProperties = true;
    } else if (!s.hasMassProperties || rb.customCenterOfMass_) {
        // No collider: keep what the colliders gave before, or a solid ball of radius 0.5.
        if (!s.hasMassProperties) {
            s.principal.setIdentity();
            s.unitInertia = btVector3(0.1f, 0.1f, 0.1f);
        }
        if (rb.customCenterOfMass_) s.principal.setOrigin(ToBt(rb.centerOfMass_));
    }
    s.principalInverse = s.principal.inverse();
    s.rotationKnown = false;
}

btCollisionShape* WorldImpl::SingleShape(BodySlot& s) {
    s.children.front()->local.setIdentity();
    return s.children.front()->shape;
}

std::unique_ptr<btCompoundShape> WorldImpl::CompoundShape(BodySlot& s) {
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(s.children.size()));
    const btTransform invPrincipal = s.principal.inverse();
    for (size_t i = 0; i < s.children.size(); ++i) {
        s.children[i]->local = invPrincipal * frameScratch[i];
        compound->addChildShape(s.children[i]->local, s.children[i]->shape);
    }
    return compound;
}

void WorldImpl::SetBodyShape(BodySlot& s, btCollisionShape* shape, std::unique_ptr<btCompoundShape> compound,
                             const btTransform& pose) {
    const Rigidbody& rb = *s.rb;
    if (!s.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, shape, s.unitInertia * rb.mass_);
        info.m_startWorldTransform = pose;
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        s.body = std::make_unique<btRigidBody>(info);
        s.body->setUserPointer(&s.tag);
        // No implicit gyroscopic term, no world gravity: PreTick applies gravity and drag.
        s.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
        s.body->setGravity(btVector3(0, 0, 0));
        s.body->forceActivationState(DISABLE_DEACTIVATION);
        s.body->setLinearVelocity(ToBt(rb.velocity_));
        s.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    } else {
        s.body->setCollisionShape(shape);
    }
    s.compound = std::move(compound);  // the old one is no longer referenced
    const int flags = s.body->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    s.body->setCollisionFlags(s.compound ? flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK : flags);
    Place(*s.body, pose);
    ApplyMass(s);
    ApplyCcd(s);
    ApplyConstraints(s);
    if (rb.isKinematic_) {
        s.body->setLinearVelocity(btVector3(0, 0, 0));
        s.body->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void WorldImpl::JoinWorld(BodySlot& s) {
    const bool any = !s.children.empty();
    const int layer = any ? s.children.front()->collider->gameObject()->layer() : s.rb->gameObject()->layer();
    s.group = static_cast<int>(1u << layer);
    s.mask = any ? static_cast<int>(Physics::LayerCollisionMask(layer)) : 0;
    world.addRigidBody(s.body.get(), s.group, s.mask);
    s.inWorld = true;
    s.shapeDirty = false;
    s.filterDirty = false;
    s.poseStamp = PoseStamp(s.rb->transform());
    orderDirty = true;
    MarkJointsOf(&s);
}

void WorldImpl::RemoveBodyFromWorld(BodySlot& s) {
    if (!s.inWorld) return;
    for (auto& j : joints)
        if (j->own == &s || j->connected == &s) RemoveJointFromWorld(*j);
    world.removeRigidBody(s.body.get());
    s.inWorld = false;
    orderDirty = true;
}

void WorldImpl::ApplyMass(BodySlot& s) {
    btRigidBody& b = *s.body;
    if (s.rb->isKinematic_) {
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        b.setMassProps(s.rb->mass_, s.unitInertia * s.rb->mass_);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    b.updateInertiaTensor();
}

void WorldImpl::ApplyKinematic(BodySlot& s) {
    // Bullet takes a body's kind into account only when it is added: take it out and put it back.
    const bool wasIn = s.inWorld;
    if (wasIn) world.removeRigidBody(s.body.get());
    ApplyMass(s);
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
    s.body->setInterpolationWorldTransform(s.body->getWorldTransform());
    s.body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    s.body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    s.body->forceActivationState(DISABLE_DEACTIVATION);
    if (wasIn) world.addRigidBody(s.body.get(), s.group, s.mask);
    s.rb->pending_ = {};
}

void WorldImpl::ApplyCcd(BodySlot& s) {
    btRigidBody& b = *s.body;
    if (s.rb->ccdMode_ == CollisionDetectionMode::Discrete || s.children.empty()) {
        b.setCcdMotionThreshold(0);
        b.setCcdSweptSphereRadius(0);
        return;
    }
    float r = MinimumHalfThickness(s.children.front()->geometry);
    for (const ColliderSlot* c : s.children) r = std::min(r, MinimumHalfThickness(c->geometry));
    // Sweep when the body moves more than its radius in a step; a slightly smaller swept sphere
    // keeps the body from stopping short of a touch.
    b.setCcdMotionThreshold(r);
    b.setCcdSweptSphereRadius(0.8f * r);
}

void WorldImpl::ApplyConstraints(BodySlot& s) {
    // The solver honours the factors; PreTick applies them to the velocities it sets.
    s.body->setLinearFactor(ToBt(LinearFactor(s.rb->constraints_)));
    s.body->setAngularFactor(ToBt(AngularFactor(s.rb->constraints_)));
}

void WorldImpl::RebuildStatic(ColliderSlot& c) {
    RemoveStatic(c);
    const Transform& t = c.collider->transform();
    const glm::vec3 sc = t.lossyScale();
    c.geometry = c.collider->ScaledGeometry(sc);
    c.shape = SharedShape(c.geometry);
    c.local = ToBt(t.position() + t.rotation() * (c.collider->center() * sc), t.rotation());
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape);
    c.object->setWorldTransform(c.local);
    c.object->setInterpolationWorldTransform(c.local);
    c.object->setUserPointer(&c.tag);
    const int layer = c.collider->gameObject()->layer();
    world.addCollisionObject(c.object.get(), static_cast<int>(1u << layer),
                             static_cast<int>(Physics::LayerCollisionMask(layer)));
    c.poseStamp = PoseStamp(t);
    c.geometryDirty = false;
    c.filterDirty = false;
}

void WorldImpl::RemoveStatic(ColliderSlot& c) {
    if (!c.object) return;
    world.removeCollisionObject(c.object.get());
    c.object.reset();
}

ColliderSlot* WorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->staticCollider) return tag->staticCollider;
    const BodySlot* b = tag->body;
    if (!b || b->children.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return b->children.front();
    return b->children[static_cast<size_t>(childIndex)];
}

btTransform WorldImpl::ColliderWorld(const ColliderSlot& c) const {
    if (c.owner && c.owner->body) return c.owner->body->getWorldTransform() * c.local;
    return c.local;
}

glm::vec3 WorldImpl::BodyPosition(const BodySlot& s) const {
    return ToGlm(s.body->getWorldTransform()(s.principalInverse.getOrigin()));  // the origin of the product
}

namespace {
bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (std::bit_cast<uint32_t>(a[r][c]) != std::bit_cast<uint32_t>(b[r][c])) return false;
    return true;
}
}  // namespace

glm::quat WorldImpl::BodyRotation(const BodySlot& s) const {
    const btMatrix3x3& basis = s.body->getWorldTransform().getBasis();
    if (!s.rotationKnown || !SameBits(basis, s.rotationOf)) {
        // Only the basis of the body's pose times its principal frame's inverse (the same sums as
        // the whole product's basis; its origin is not needed here).
        btQuaternion q;
        (basis * s.principalInverse.getBasis()).getRotation(q);
        s.rotation = glm::normalize(ToGlm(q));
        s.rotationOf = basis;
        s.rotationKnown = true;
    }
    return s.rotation;
}

void WorldImpl::Teleport(BodySlot& s, const glm::vec3& p, const glm::quat& q) {
    Place(*s.body, ToBt(p, glm::normalize(q)) * s.principal);
    if (s.rb->isKinematic_) {
        s.rb->transform().SetPositionAndRotation(p, glm::normalize(q));
        s.poseStamp = PoseStamp(s.rb->transform());
    }
}

}  // namespace lf::physics_detail
