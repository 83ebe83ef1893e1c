#pragma once
// A Bullet world with none of our code around it: the reference the physics benchmarks measure
// their own world against. Owns its shapes, bodies and constraints and takes them out of the
// world before it goes.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace lf::bench {

class BareBullet {
public:
    // Gravity along -y and a static box floor of `floorHalfExtents` whose top is at y = 0.
    explicit BareBullet(const btVector3& floorHalfExtents) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        shapes_.push_back(std::make_unique<btBoxShape>(floorHalfExtents));
        bodies_.push_back(std::make_unique<btRigidBody>(0, nullptr, shapes_.back().get()));
        bodies_.back()->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0, -floorHalfExtents.y(), 0)));
        world_.addRigidBody(bodies_.back().get());
    }
    ~BareBullet() {
        for (auto& j : joints_) world_.removeConstraint(j.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    BareBullet(const BareBullet&) = delete;
    BareBullet& operator=(const BareBullet&) = delete;

    // A dynamic body that never sleeps and collides with everything but its own `group`.
    btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& position, int group,
                         float friction, float damping) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
        info.m_friction = friction;
        info.m_linearDamping = damping;
        info.m_angularDamping = damping;
        shapes_.push_back(std::move(shape));
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies_.back();
        body.forceActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(&body, group, ~group);
        return body;
    }

    // Joins `child` to `parent` at the world point `pivot`: positions locked, rotations (in
    // `order`) held within [low, high] radians per axis; the two bodies do not collide.
    void AddJoint(btRigidBody& child, btRigidBody& parent, const btVector3& pivot, const btVector3& low,
                  const btVector3& high, RotateOrder order = RO_XYZ) {
        const btTransform inChild(btQuaternion::getIdentity(), pivot - child.getCenterOfMassPosition());
        const btTransform inParent(btQuaternion::getIdentity(), pivot - parent.getCenterOfMassPosition());
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(child, parent, inChild, inParent, order);
        c->setAngularLowerLimit(low);
        c->setAngularUpperLimit(high);
        world_.addConstraint(c.get(), true);
        joints_.push_back(std::move(c));
    }

    // Every body so far, the floor first.
    size_t bodyCount() const { return bodies_.size(); }
    btRigidBody& body(size_t i) { return *bodies_[i]; }

    // One step of `dt` seconds, no substeps.
    void Step(float dt) { world_.stepSimulation(dt, 1, dt); }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
};

}  // namespace lf::bench
