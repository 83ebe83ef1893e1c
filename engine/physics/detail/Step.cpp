// One physics step: poses in, forces and drag, one Bullet substep, poses out, contacts.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lf::physics_detail {
namespace {

// Advances the simulation by one tick and tells game objects which contacts began, lasted or
// ended. Step fixes the order: transform changes go into Bullet, Bullet calls PreTick as its tick
// starts, the results go back to the transforms, and only then are contacts gathered and reported.
// Pose stamps tell moves made by game code from those the simulation wrote itself. Contacts live
// in two lists sorted by pair key, current and previous, whose comparison decides the phase of a
// report.
enum class ContactPhase { Enter, Stay, Exit };

constexpr btScalar kTeleportDistance = 1.0;  // m per step

// Counts ancestors, so a root has depth 0; WriteBack sorts by it.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

bool Heard(const GameObject* object) { return object && !object->destroyed() && object->activeInHierarchy(); }

// Whether a component of the object would be told of a contact (see SendTo).
bool Listens(const GameObject* object) {
    if (!Heard(object)) return false;
    for (const auto& c : object->components())
        if (c->hearsContacts()) return true;
    return false;
}

// Every component of the object whose type has contact hooks hears it (disabled ones too, as in
// the reference engine), unless the object is inactive or on its way out.
void SendTo(GameObject* object, ContactPhase phase, const Collision& c) {
    // Checked again although Deliver has asked Listens: a callback run in between may have
    // destroyed or deactivated the object.
    if (!Heard(object)) return;
    const auto& list = object->components();
    // By index: a callback may add components to this object.
    for (size_t i = 0; i < list.size(); ++i) {
        // Fetched anew each round, since an added component can move the list's storage. The size
        // is read again too, so the newcomer also hears this contact.
        Component* comp = list[i].get();
        if (!comp->hearsContacts()) continue;
        switch (phase) {
            case ContactPhase::Enter: comp->OnCollisionEnter(c); break;
            case ContactPhase::Stay: comp->OnCollisionStay(c); break;
            case ContactPhase::Exit: comp->OnCollisionExit(c); break;
        }
    }
}

// The report for one side of a pair; `forLo` picks the side.
void FillCollision(Collision& c, const ContactPair& pair, bool forLo) {
    const ColliderSlot* self = forLo ? pair.lo : pair.hi;
    const ColliderSlot* other = forLo ? pair.hi : pair.lo;
    // Stored normals point toward lo. Flipping them for hi gives each side a normal that points
    // toward itself.
    const float sign = forLo ? 1.0f : -1.0f;
    c.thisCollider = self->collider;
    c.collider = other->collider;
    c.rigidbody = other->owner ? other->owner->rb : nullptr;
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->collider->gameObject();
    c.contactCount = pair.count;
    for (int i = 0; i < pair.count; ++i) {
        c.contacts[i] = pair.points[i];
        c.contacts[i].normal *= sign;
    }
    c.point = pair.count > 0 ? c.contacts[0].point : glm::vec3(0.0f);
    c.normal = pair.count > 0 ? c.contacts[0].normal : glm::vec3(0.0f);
    const glm::vec3 vSelf = forLo ? pair.velocityLo : pair.velocityHi;
    const glm::vec3 vOther = forLo ? pair.velocityHi : pair.velocityLo;
    // Velocity of the other as seen from this side: if lo moves at (2, 0, 0) and hi rests, lo is
    // told (-2, 0, 0) and hi (2, 0, 0). The speed is 2 for both.
    c.relativeVelocity = vOther - vSelf;
    c.relativeSpeed = glm::length(c.relativeVelocity);
}

// Reports a pair to both sides, lo first. On each side the collider's object hears it before the
// body's object, and an object that is both hears it once. Pairs emptied by ForgetContactsOf are
// dropped silently, so a removed collider causes no Exit.
void Deliver(ContactPhase phase, const ContactPair& pair) {
    for (int side = 0; side < 2; ++side) {
        if (!pair.lo || !pair.hi) return;  // a callback destroyed one of them
        const bool forLo = side == 0;
        const ColliderSlot* self = forLo ? pair.lo : pair.hi;
        GameObject* colliderObject = self->collider->gameObject();
        GameObject* bodyObject = self->owner ? self->owner->rb->gameObject() : nullptr;
        // Saves building a report nobody would receive. A static collider has a null bodyObject,
        // which Listens answers with false.
        if (!Listens(colliderObject) && (bodyObject == colliderObject || !Listens(bodyObject))) continue;
        Collision c;
        FillCollision(c, pair, forLo);
        SendTo(colliderObject, phase, c);
        if (bodyObject != colliderObject) SendTo(bodyObject, phase, c);
    }
}

}  // namespace

void WorldImpl::Step(float dt) {
    // Also turns away NaN.
    if (!(dt > 0.0f)) return;
    // Must come before SyncPoses, which skips bodies that are not in the world yet.
    SyncStructure();
    SyncPoses();
    SyncStructure();  // a changed scale rebuilds shapes
    UpdateJointsBeforeStep();
    // With the fixed step equal to dt, Bullet runs exactly one tick and has no remainder to
    // interpolate.
    world.stepSimulation(dt, 1, dt);
    ProjectJoints();
    // Written before contacts are delivered, so callbacks see the poses of this step.
    WriteBack();
    CollectContacts();
    DeliverContacts();
}

// Turns the pushes gathered since the last tick into velocities before Bullet solves. The order
// matters: pushes, gravity, drag, spin limit, then frozen axes.
void WorldImpl::PreTick(float dt) {
    const glm::vec3 g = settings.gravity;
    for (auto& slot : bodies) {
        BodySlot& s = *slot;
        if (!s.inWorld) continue;
        Rigidbody& rb = *s.rb;
        btRigidBody& b = *s.body;
        Rigidbody::Pending& p = rb.pending_;
        if (rb.isKinematic_) {
            // Bullet has by now derived this velocity from the body's motion since the last tick.
            // It is kept for contact reports; pending pushes are discarded.
            rb.preStepVelocity_ = ToGlm(b.getLinearVelocity());
            p = {};
            continue;
        }
        const float m = rb.mass_;
        const btMatrix3x3& invI = b.getInvInertiaTensorWorld();
        glm::vec3 v = ToGlm(b.getLinearVelocity());
        glm::vec3 w = ToGlm(b.getAngularVelocity());
        // Forces and accelerations act over dt, impulses and velocity changes at once. For mass 2
        // and dt 0.02, a force of 10 adds 0.1 and an impulse of 10 adds 5.
        v += (p.force / m + p.acceleration) * dt + p.impulse / m + p.velocityChange;
        w += ToGlm(invI * ToBt(p.torque * dt + p.angularImpulse)) + p.angularAcceleration * dt +
             p.angularVelocityChange;
        if (rb.useGravity_) v += g * dt;
        // Drag 2 at dt 0.02 keeps 0.96 of the speed. The floor at zero makes a very large drag
        // stop the body instead of reversing it.
        v *= std::max(0.0f, 1.0f - rb.drag_ * dt);
        w *= std::max(0.0f, 1.0f - rb.angularDrag_ * dt);
        const float speed = glm::length(w);
        // Shortens the spin but keeps its axis: a limit of 7 halves a spin of 14.
        if (speed > rb.maxAngularVelocity_) w *= rb.maxAngularVelocity_ / speed;
        // Last, so that no push or gravity survives along a frozen axis.
        if (rb.constraints_ != kConstraintsNone) {
            v *= LinearFactor(rb.constraints_);
            w *= AngularFactor(rb.constraints_);
        }
        b.setLinearVelocity(ToBt(v));
        b.setAngularVelocity(ToBt(w));
        // Saved before the solver changes it, because contact reports need the speed of approach,
        // not that of the rebound.
        rb.preStepVelocity_ = v;
        p = {};
    }
}

void WorldImpl::SyncPoses() {
    for (auto& slot : bodies) {
        BodySlot& s = *slot;
        if (!s.inWorld) continue;
        const Transform& t = s.rb->transform();
        const uint64_t stamp = PoseStamp(t);
        if (stamp == s.poseStamp) continue;
        // Game code moved the transform (or an ancestor, or re-parented it).
        s.poseStamp = stamp;
        // A stamp covers the whole parent chain but not what changed in it, so the depths may be
        // out of date as well.
        orderDirty = true;
        // The rebuild reads the transform's pose itself, so leaving early does not lose the move.
        if (t.lossyScale() != s.scale) {
            s.shapeDirty = true;
            MarkStructure();
            continue;
        }
        // Bullet's frame for the body sits at the centre of mass along the principal axes;
        // principal leads there from the transform's frame.
        const btTransform pose = ToBt(t.position(), t.rotation()) * s.principal;
        // A kinematic body moves with the velocity of its transform's motion, so it pushes what it
        // meets; a longer jump is a teleport, as is any move of a dynamic body (velocities kept).
        const bool carried = s.rb->isKinematic_ &&
                             (pose.getOrigin() - s.body->getWorldTransform().getOrigin()).length() <= kTeleportDistance;
        // Setting only the world transform leaves Bullet's interpolation pose behind, and the gap
        // becomes the velocity: 0.1 m in a step of 0.02 s gives 5 m/s.
        if (carried) s.body->setWorldTransform(pose);
        else Place(*s.body, pose);
    }
    for (auto& slot : colliders) {
        ColliderSlot& c = *slot;
        // Colliders owned by a body have no object of their own and move with the body.
        if (!c.object) continue;
        const Transform& t = c.collider->transform();
        const uint64_t stamp = PoseStamp(t);
        if (stamp == c.poseStamp) continue;
        c.poseStamp = stamp;
        const glm::vec3 sc = t.lossyScale();
        const ShapeGeometry g = c.collider->ScaledGeometry(sc);
        if (g.kind != c.geometry.kind || g.halfExtents != c.geometry.halfExtents || g.radius != c.geometry.radius ||
            g.halfHeight != c.geometry.halfHeight) {
            c.geometryDirty = true;
            MarkStructure();
            continue;
        }
        // For a static collider local is a world pose. The centre is scaled before it is turned:
        // position 5, centre 1 and scale 2 along x give 7.
        c.local = ToBt(t.position() + t.rotation() * (c.collider->center() * sc), t.rotation());
        c.object->setWorldTransform(c.local);
    }
}

// Writes parents first, because moving a parent carries its children along; the child's own write
// then puts it where the simulation has it.
void WorldImpl::WriteBack() {
    if (orderDirty) {
        writeOrder.clear();
        for (auto& slot : bodies)
            if (slot->inWorld) {
                slot->depth = Depth(slot->rb->transform());
                writeOrder.push_back(slot.get());
            }
        // Parents before children, creation order among equals (insertion sort: no allocation).
        for (size_t i = 1; i < writeOrder.size(); ++i) {
            BodySlot* s = writeOrder[i];
            size_t j = i;
            for (; j > 0 && writeOrder[j - 1]->depth > s->depth; --j) writeOrder[j] = writeOrder[j - 1];
            writeOrder[j] = s;
        }
        orderDirty = false;
    }
    for (BodySlot* s : writeOrder) {
        // For a kinematic body the transform is the source of the pose, not the result.
        if (s->rb->isKinematic_) continue;
        s->rb->transform().SetPositionAndRotation(BodyPosition(*s), BodyRotation(*s));
    }
    // Kinematic stamps stay: a kinematic body under a moved parent follows it at the next step.
    for (BodySlot* s : writeOrder)
        if (!s->rb->isKinematic_) s->poseStamp = PoseStamp(s->rb->transform());
}

void WorldImpl::CollectContacts() {
    samples.clear();
    long dropped = 0;
    uint32_t sequence = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Predictive (continuous collision) points lie ahead; report touches only.
            if (pt.getDistance() > settings.contactOffset) continue;
            // The indices pick the child of a compound, so contacts are reported per collider, not
            // per body.
            ColliderSlot* ca = ColliderOf(a, pt.m_index0);
            ColliderSlot* cb = ColliderOf(b, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // The capacity reserved at construction is the limit, so the list never reallocates
            // during a step.
            if (samples.size() == samples.capacity()) {
                ++dropped;
                continue;
            }
            const bool aIsLo = ca->id < cb->id;
            ContactSample s;
            s.lo = aIsLo ? ca : cb;
            s.hi = aIsLo ? cb : ca;
            // The lower id fills the high half, so a pair has the same key whichever body Bullet
            // lists first: ids 3 and 7 give 3 * 2^32 + 7.
            s.key = (static_cast<uint64_t>(s.lo->id) << 32) | s.hi->id;
            s.sequence = sequence++;
            // Bullet's normal points from body 1 toward body 0.
            const glm::vec3 towardA = ToGlm(pt.m_normalWorldOnB);
            s.point.point = 0.5f * (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB()));
            s.point.normal = aIsLo ? towardA : -towardA;
            s.point.separation = static_cast<float>(pt.getDistance());
            samples.push_back(s);
        }
    }
    if (dropped > 0) {
        // Logged for the first overflow only; later ones just add to the total.
        if (droppedPoints == 0) Logf("physics: contact buffer full ({} points); extra points dropped", samples.capacity());
        droppedPoints += dropped;
    }
    // std::sort does not keep equal elements in order, so the sequence number keeps a pair's
    // points in the order Bullet gave them.
    std::sort(samples.begin(), samples.end(), [](const ContactSample& x, const ContactSample& y) {
        return x.key != y.key ? x.key < y.key : x.sequence < y.sequence;
    });
    current.clear();
    for (const ContactSample& s : samples) {
        // Sorting has put a pair's points side by side, even those from different manifolds, so a
        // new key starts a new pair.
        if (current.empty() || current.back().key != s.key) {
            ContactPair p;
            p.key = s.key;
            p.lo = s.lo;
            p.hi = s.hi;
            p.velocityLo = s.lo->owner ? s.lo->owner->rb->preStepVelocity_ : glm::vec3(0.0f);
            p.velocityHi = s.hi->owner ? s.hi->owner->rb->preStepVelocity_ : glm::vec3(0.0f);
            current.push_back(p);
        }
        ContactPair& p = current.back();
        // Points beyond the limit are left out; the pair is still reported.
        if (p.count < Collision::kMaxContacts) p.points[p.count++] = s.point;
    }
}

void WorldImpl::DeliverContacts() {
    // Both lists are sorted by key: new pairs begin, common ones continue, missing ones end.
    size_t i = 0, j = 0;
    // With previous keys 10 and 20 and current keys 20 and 30, this sends Exit for 10, Stay for 20
    // and Enter for 30.
    while (i < current.size() || j < previous.size()) {
        if (j == previous.size() || (i < current.size() && current[i].key < previous[j].key)) {
            Deliver(ContactPhase::Enter, current[i++]);
        } else if (i == current.size() || previous[j].key < current[i].key) {
            // The old pair still holds its points and velocities from the last step in which it
            // touched, and Exit reports those.
            Deliver(ContactPhase::Exit, previous[j++]);
        } else {
            Deliver(ContactPhase::Stay, current[i++]);
            ++j;
        }
    }
    // This step's pairs become the next step's previous; the other list is cleared by
    // CollectContacts.
    current.swap(previous);
}

// Empties the entries instead of erasing them: this can run from a callback while DeliverContacts
// walks both lists, and its indices and the key order must hold.
void WorldImpl::ForgetContactsOf(const ColliderSlot* c) {
    for (std::vector<ContactPair>* list : {&current, &previous})
        for (ContactPair& p : *list)
            if (p.lo == c || p.hi == c) p.lo = p.hi = nullptr;
}

}  // namespace lf::physics_detail
