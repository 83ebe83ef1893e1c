/*
 * Rebuilds and updates a private Bullet world from the contents of a source world. Sync() makes
 * two mark-and-sweep passes, bodies first and joints second, because a joint is made on mirrored
 * bodies that must already be in bodies_. Both maps are keyed by the source object's address, and
 * stamp_ tells the entries seen in the current pass from those whose source has gone. A change in
 * a body's Setup forces a rebuild, which also drops its joints so that the joint pass makes them
 * again. Step() advances the private world alone, so the two can drift apart until the next
 * Sync().
 */
#pragma once
// A bare Bullet world that copies another one: the same collision objects (sharing their shapes),
// masses, materials, filters and joints, brought to the same poses, velocities and joint settings
// whenever Sync() is called. Stepping it costs what Bullet alone costs for the simulation the
// source world holds at that moment, with none of our code around it (no pre-step forces, no
// contact reports, no behaviours). Objects and joints that come, go or change their set-up in the
// source are mirrored at the next Sync; the rest keep their contact caches from step to step.
#include <memory>
#include <unordered_map>

#include <btBulletDynamicsCommon.h>

namespace lf::bench {

class BulletMirror {
public:
    // `gravity`: what the world pulls with (the source may apply it itself, outside Bullet).
    BulletMirror(const btDiscreteDynamicsWorld& source, const btVector3& gravity) : source_(source) {
        world_.setGravity(gravity);
    }
    // Joints go before bodies because a constraint refers to its two bodies. Both must leave
    // world_ here: the maps are declared after world_ and so are destroyed before it, and Bullet's
    // world destructor still visits the objects left in it.
    ~BulletMirror() {
        for (auto& [from, j] : joints_) world_.removeConstraint(j.constraint.get());
        for (auto& [from, b] : bodies_) world_.removeCollisionObject(b.object.get());
    }
    BulletMirror(const BulletMirror&) = delete;
    BulletMirror& operator=(const BulletMirror&) = delete;

    // On the third call, for example, stamp_ becomes 3: a body still in the source gets seen = 3,
    // while one that left after the second call keeps 2 and is swept.
    void Sync() {
        ++stamp_;
        world_.getSolverInfo() = source_.getSolverInfo();
        const btCollisionObjectArray& objects = source_.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) SyncBody(*objects[i]);
        for (auto it = bodies_.begin(); it != bodies_.end();) {
            if (it->second.seen != stamp_) {
                // The joints must go first, since they hold references to the body that the erase
                // destroys. removeCollisionObject passes a rigid body on to removeRigidBody, so
                // one call serves both kinds of object.
                RemoveJointsOf(it->second.object.get());
                world_.removeCollisionObject(it->second.object.get());
                it = bodies_.erase(it);
            } else {
                ++it;
            }
        }
        // The cast is there because SyncJoint uses Bullet getters that have no const form; it
        // reads the source constraint and writes to the copy.
        for (int i = 0; i < source_.getNumConstraints(); ++i)
            SyncJoint(*const_cast<btDiscreteDynamicsWorld&>(source_).getConstraint(i));
        for (auto it = joints_.begin(); it != joints_.end();) {
            if (it->second.seen != stamp_) {
                world_.removeConstraint(it->second.constraint.get());
                it = joints_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Passing dt as the fixed step too makes each call one internal step of that length. With
    // Bullet's default fixed step of 1/60 s, a dt of 1/120 would simulate on every second call.
    void Step(float dt) { world_.stepSimulation(dt, 1, dt); }
    int objectCount() const { return world_.getNumCollisionObjects(); }
    int jointCount() const { return world_.getNumConstraints(); }

private:
    // What a mirrored object is built from: when any of it changes, the object is made again.
    struct Setup {
        const btCollisionShape* shape = nullptr;
        int flags = 0, group = 0, mask = 0, rigidFlags = 0;
        btScalar inverseMass = 0;
        btVector3 inverseInertia{0, 0, 0};
        bool operator==(const Setup& o) const {
            return shape == o.shape && flags == o.flags && group == o.group && mask == o.mask &&
                   rigidFlags == o.rigidFlags && inverseMass == o.inverseMass && inverseInertia == o.inverseInertia;
        }
    };
    struct Body {
        // Held by pointer, so the address kept by world_ and by the joints stays valid when the
        // entry is moved into the map or the map rehashes.
        std::unique_ptr<btCollisionObject> object;
        Setup setup;
        long seen = 0;
    };
    struct Joint {
        std::unique_ptr<btTypedConstraint> constraint;
        const btCollisionObject* a = nullptr;  // the mirrored bodies it was made on
        const btCollisionObject* b = nullptr;
        long seen = 0;
    };
    // The protected member of the six-axis constraint that says which parameters were set by hand.
    struct SixDof : btGeneric6DofSpring2Constraint {
        // Naming the member through a derived class satisfies the protected access rule, yet the
        // result is a pointer to a member of the base, so it applies to a plain
        // btGeneric6DofSpring2Constraint without a cast.
        static constexpr int btGeneric6DofSpring2Constraint::*kFlags = &SixDof::m_flags;
    };

    static Setup SetupOf(const btCollisionObject& o) {
        Setup s;
        s.shape = o.getCollisionShape();
        // Our material callback reads our objects' tags, which a mirror has not got.
        s.flags = o.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        // Without a broadphase proxy, group and mask stay 0, which under Bullet's default filter
        // collides with nothing.
        if (const btBroadphaseProxy* p = o.getBroadphaseHandle()) {
            s.group = p->m_collisionFilterGroup;
            s.mask = p->m_collisionFilterMask;
        }
        if (const btRigidBody* rb = btRigidBody::upcast(&o)) {
            // With this bit cleared, addRigidBody gives the copy the mirror's gravity even when
            // the source body opts out of its own world's.
            s.rigidFlags = rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
            s.inverseMass = rb->getInvMass();
            s.inverseInertia = rb->getInvInertiaDiagLocal();
        }
        return s;
    }

    // Turns Bullet's stored inverses back into mass and inertia: 0.25 gives 4, and 0 stays 0,
    // which Bullet reads as immovable, or as no rotation about that axis.
    static btScalar Invert(btScalar v) { return v != 0 ? 1 / v : 0; }

    void SyncBody(const btCollisionObject& from) {
        const Setup setup = SetupOf(from);
        auto it = bodies_.find(&from);
        // These settings are fixed when an object enters the world, so a difference means removing
        // it and making it anew. Its joints go with it, and SyncJoint finds them missing and makes
        // them on the new body.
        if (it != bodies_.end() && !(it->second.setup == setup)) {
            RemoveJointsOf(it->second.object.get());
            world_.removeCollisionObject(it->second.object.get());
            bodies_.erase(it);
            it = bodies_.end();
        }
        if (it == bodies_.end()) it = bodies_.emplace(&from, Make(from, setup)).first;
        Body& b = it->second;
        b.seen = stamp_;
        btCollisionObject& to = *b.object;
        to.setWorldTransform(from.getWorldTransform());
        to.setInterpolationWorldTransform(from.getInterpolationWorldTransform());
        to.setFriction(from.getFriction());
        to.setRollingFriction(from.getRollingFriction());
        to.setSpinningFriction(from.getSpinningFriction());
        to.setRestitution(from.getRestitution());
        to.setContactProcessingThreshold(from.getContactProcessingThreshold());
        to.setCcdMotionThreshold(from.getCcdMotionThreshold());
        to.setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
        // The plain setter ignores the request while the object is in DISABLE_DEACTIVATION or
        // DISABLE_SIMULATION; the forced one follows the source out of those states as well.
        to.forceActivationState(from.getActivationState());
        to.setDeactivationTime(from.getDeactivationTime());
        const btRigidBody* src = btRigidBody::upcast(&from);
        btRigidBody* dst = btRigidBody::upcast(&to);
        // Velocities, factors and damping exist on rigid bodies alone.
        if (!src || !dst) return;
        dst->setLinearVelocity(src->getLinearVelocity());
        dst->setAngularVelocity(src->getAngularVelocity());
        dst->setInterpolationLinearVelocity(src->getInterpolationLinearVelocity());
        dst->setInterpolationAngularVelocity(src->getInterpolationAngularVelocity());
        dst->setLinearFactor(src->getLinearFactor());
        dst->setAngularFactor(src->getAngularFactor());
        dst->setDamping(src->getLinearDamping(), src->getAngularDamping());
        dst->setSleepingThresholds(src->getLinearSleepingThreshold(), src->getAngularSleepingThreshold());
        // setWorldTransform stores the pose without touching the world-space inertia, so it is
        // recomputed here; otherwise the next step would solve with the tensor of the previous
        // orientation.
        dst->updateInertiaTensor();
    }

    // Builds the copy and adds it to world_; the caller stores the result and then fills in the
    // state that changes from step to step. Anything that is not a rigid body, such as a ghost
    // object, becomes a plain btCollisionObject.
    Body Make(const btCollisionObject& from, const Setup& setup) {
        Body b;
        b.setup = setup;
        if (btRigidBody::upcast(&from)) {
            const btVector3 inertia(Invert(setup.inverseInertia.x()), Invert(setup.inverseInertia.y()),
                                    Invert(setup.inverseInertia.z()));
            btRigidBody::btRigidBodyConstructionInfo info(Invert(setup.inverseMass), nullptr,
                                                          const_cast<btCollisionShape*>(setup.shape), inertia);
            info.m_startWorldTransform = from.getWorldTransform();
            auto rb = std::make_unique<btRigidBody>(info);
            // Both sets of flags must be in place before addRigidBody, which reads them to decide
            // whether the body gets gravity and whether it is listed as static.
            rb->setFlags(setup.rigidFlags);
            rb->setCollisionFlags(setup.flags);
            world_.addRigidBody(rb.get(), setup.group, setup.mask);
            b.object = std::move(rb);
        } else {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(const_cast<btCollisionShape*>(setup.shape));
            o->setWorldTransform(from.getWorldTransform());
            o->setCollisionFlags(setup.flags);
            world_.addCollisionObject(o.get(), setup.group, setup.mask);
            b.object = std::move(o);
        }
        return b;
    }

    void RemoveJointsOf(const btCollisionObject* mirrored) {
        for (auto it = joints_.begin(); it != joints_.end();) {
            if (it->second.a == mirrored || it->second.b == mirrored) {
                world_.removeConstraint(it->second.constraint.get());
                it = joints_.erase(it);
            } else {
                ++it;
            }
        }
    }

    btRigidBody* Mirrored(const btRigidBody& from) {
        // Joints with a single body use Bullet's shared fixed body as the other end. It is in no
        // world's object list, so the lookup would miss it and the joint would be dropped.
        if (&from == &btTypedConstraint::getFixedBody()) return &btTypedConstraint::getFixedBody();
        auto it = bodies_.find(&from);
        return it == bodies_.end() ? nullptr : btRigidBody::upcast(it->second.object.get());
    }

    void SyncJoint(btTypedConstraint& from) {
        btRigidBody* a = Mirrored(from.getRigidBodyA());
        btRigidBody* b = Mirrored(from.getRigidBodyB());
        // A joint whose body is not mirrored is left unstamped, so a copy from an earlier Sync is
        // swept.
        if (!a || !b) return;
        auto it = joints_.find(&from);
        // A constraint cannot be moved to other bodies, so a different pair means a new one.
        if (it != joints_.end() && (it->second.a != a || it->second.b != b)) {
            world_.removeConstraint(it->second.constraint.get());
            joints_.erase(it);
            it = joints_.end();
        }
        if (it == joints_.end()) {
            Joint j;
            j.a = a;
            j.b = b;
            j.constraint = MakeJoint(from, *a, *b);
            if (!j.constraint) return;
            // Whether linked bodies collide is recorded on the bodies, not on the constraint. If
            // the source pair ignores each other, collide is false and addConstraint gets true,
            // which disables their collisions here too.
            const bool collide = from.getRigidBodyA().checkCollideWith(&from.getRigidBodyB());
            world_.addConstraint(j.constraint.get(), !collide);
            it = joints_.emplace(&from, std::move(j)).first;
        }
        it->second.seen = stamp_;
        btTypedConstraint& to = *it->second.constraint;
        // Bullet disables a joint whose impulse passes its breaking threshold, so this also
        // restores one that broke in the mirror but still holds in the source.
        to.setEnabled(from.isEnabled());
        to.setBreakingImpulseThreshold(from.getBreakingImpulseThreshold());
        to.setOverrideNumSolverIterations(from.getOverrideNumSolverIterations());
        if (from.getConstraintType() == D6_SPRING_2_CONSTRAINT_TYPE) {
            auto& s = static_cast<btGeneric6DofSpring2Constraint&>(from);
            auto& d = static_cast<btGeneric6DofSpring2Constraint&>(to);
            for (int i = 0; i < 3; ++i) *d.getRotationalLimitMotor(i) = *s.getRotationalLimitMotor(i);
            *d.getTranslationalLimitMotor() = *s.getTranslationalLimitMotor();
            // These bits say which ERP and CFM values belong to the joint; without them the solver
            // would use its global values in place of those copied with the motors.
            d.*SixDof::kFlags = s.*SixDof::kFlags;
        } else if (from.getConstraintType() == POINT2POINT_CONSTRAINT_TYPE) {
            auto& s = static_cast<btPoint2PointConstraint&>(from);
            auto& d = static_cast<btPoint2PointConstraint&>(to);
            d.setPivotA(s.getPivotInA());
            d.setPivotB(s.getPivotInB());
            d.m_setting = s.m_setting;
            // setParam also marks the value as the joint's own, so it is called just for values
            // the source has set; the others keep following the solver's settings.
            if (s.getFlags() & BT_P2P_FLAGS_ERP) d.setParam(BT_CONSTRAINT_ERP, s.getParam(BT_CONSTRAINT_ERP));
            if (s.getFlags() & BT_P2P_FLAGS_CFM) d.setParam(BT_CONSTRAINT_CFM, s.getParam(BT_CONSTRAINT_CFM));
        }
    }

    // Frames and rotation order of a six-axis joint are set here and not touched by later syncs,
    // while the pivots of a point joint are refreshed each time.
    static std::unique_ptr<btTypedConstraint> MakeJoint(btTypedConstraint& from, btRigidBody& a, btRigidBody& b) {
        if (from.getConstraintType() == D6_SPRING_2_CONSTRAINT_TYPE) {
            auto& s = static_cast<btGeneric6DofSpring2Constraint&>(from);
            return std::make_unique<btGeneric6DofSpring2Constraint>(a, b, s.getFrameOffsetA(), s.getFrameOffsetB(),
                                                                    s.getRotationOrder());
        }
        if (from.getConstraintType() == POINT2POINT_CONSTRAINT_TYPE) {
            auto& s = static_cast<btPoint2PointConstraint&>(from);
            if (&b == &btTypedConstraint::getFixedBody()) {
                auto p = std::make_unique<btPoint2PointConstraint>(a, s.getPivotInA());
                // The one-body constructor derives this pivot from where the body is now: pivot
                // (0, 1, 0) on an unrotated body at (0, 5, 0) gives (0, 6, 0). The source's anchor
                // may differ, so it is put back.
                p->setPivotB(s.getPivotInB());
                return p;
            }
            return std::make_unique<btPoint2PointConstraint>(a, b, s.getPivotInA(), s.getPivotInB());
        }
        return nullptr;  // a kind this game does not make
    }

    // Held by reference, and its shapes are shared, so the source must outlive the mirror's use of
    // it.
    const btDiscreteDynamicsWorld& source_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    // The keys serve for lookup and are not dereferenced in the sweep, so an entry can be removed
    // after its source object has been deleted.
    std::unordered_map<const btCollisionObject*, Body> bodies_;
    std::unordered_map<const btTypedConstraint*, Joint> joints_;
    long stamp_ = 0;
};

}  // namespace lf::bench
