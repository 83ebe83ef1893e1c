#pragma once
// Bullet side of the physics layer. Included only by engine/physics sources.
//
// The world keeps one slot per registered Rigidbody, Collider and Joint, in creation order (the
// order everything is built, stepped and reported in, so runs are repeatable). Structure
// (shapes, bodies, filters, constraints) is rebuilt lazily: changes mark slots dirty and
// SyncStructure() brings Bullet up to date before a step or a query.

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Collision.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"

namespace lf::physics_detail {

struct BodySlot;
struct ColliderSlot;

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                     static_cast<float>(q.z()));
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) { return btTransform(ToBt(q), ToBt(p)); }

// 1 on the world axes a body may move along (linear) or turn about (angular), 0 where frozen.
inline glm::vec3 LinearFactor(int constraints) {
    return glm::vec3(constraints & kFreezePositionX ? 0 : 1, constraints & kFreezePositionY ? 0 : 1,
                     constraints & kFreezePositionZ ? 0 : 1);
}
inline glm::vec3 AngularFactor(int constraints) {
    return glm::vec3(constraints & kFreezeRotationX ? 0 : 1, constraints & kFreezeRotationY ? 0 : 1,
                     constraints & kFreezeRotationZ ? 0 : 1);
}

// Puts a body at a pose without motion in between (a teleport: a kinematic body gains no velocity).
inline void Place(btRigidBody& b, const btTransform& pose) {
    b.setCenterOfMassTransform(pose);
    b.setInterpolationWorldTransform(pose);
}

// Bullet's dynamics world, except that the list of predictive contact manifolds (made each step
// for the bodies under continuous collision) keeps its storage from step to step: the stock
// world empties it with clear(), which frees it, so every step with a swept body in flight
// allocated it anew.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override {
        for (int i = 0; i < m_predictiveManifolds.size(); ++i) m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
        m_predictiveManifolds.resize(0);  // keeps the capacity
        if (m_nonStaticRigidBodies.size() > 0)
            createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
    }
};

// What every Bullet collision object's user pointer refers to.
struct ObjectTag {
    BodySlot* body = nullptr;              // a rigid body (its colliders are the compound's children)
    ColliderSlot* staticCollider = nullptr;  // or one static collider
};

struct ColliderSlot {
    Collider* collider = nullptr;
    uint32_t id = 0;
    bool effective = false;  // active, enabled and in the simulation
    bool geometryDirty = true;
    BodySlot* owner = nullptr;  // attached body, null when static
    ShapeGeometry geometry;     // scaled
    btCollisionShape* shape = nullptr;  // shared, owned by the world's shape cache
    // Shape frame relative to the owner's Bullet frame (attached) or the world (static).
    btTransform local = btTransform::getIdentity();
    // Static only:
    std::unique_ptr<btCollisionObject> object;
    ObjectTag tag;
    uint64_t poseStamp = 0;
    bool filterDirty = false;
    int group = 1, mask = -1;
};

struct BodySlot {
    Rigidbody* rb = nullptr;
    uint32_t id = 0;
    bool active = false;  // wants to be simulated (object active, component enabled)
    bool inWorld = false;
    bool shapeDirty = true;
    bool filterDirty = false;
    bool hasMassProperties = false;  // computed from colliders at least once
    std::unique_ptr<btRigidBody> body;
    // Bullet's shape is the single collider's own shape, or this compound (child index -> children).
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderSlot*> children;
    btTransform principal = btTransform::getIdentity();  // Bullet frame in the transform frame
    btTransform principalInverse = btTransform::getIdentity();  // kept with `principal`: read every step
    // The transform frame's rotation as last worked out from Bullet's pose, and the Bullet basis it
    // came from: reads of an unchanged pose (behaviours ask many times a step) take it from here.
    mutable glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable btMatrix3x3 rotationOf;
    mutable bool rotationKnown = false;
    btVector3 unitInertia{0.1f, 0.1f, 0.1f};  // principal moments per kg
    glm::vec3 scale{1.0f};
    uint64_t poseStamp = 0;
    int depth = 0;
    int group = 1, mask = -1;
    ObjectTag tag;
};

struct JointSlot {
    Joint* joint = nullptr;
    uint32_t id = 0;
    bool active = false;
    bool dirty = true;
    bool limitsDirty = true;
    bool framesKnown = false;  // frames below were captured (at the first build)
    std::unique_ptr<btTypedConstraint> constraint;
    BodySlot* own = nullptr;        // the body on the joint's object
    BodySlot* connected = nullptr;  // null: the world
    // Joint frames in the transform frames of the joint's own body and of the connected body
    // (world frame without one), kept across rebuilds so the rest placement never drifts.
    btTransform frameOwn = btTransform::getIdentity();
    btTransform frameConnected = btTransform::getIdentity();
};

// A contact point on its way from the manifolds to the pair list.
struct ContactSample {
    uint64_t key;
    uint32_t sequence;
    ColliderSlot* lo;  // lower id
    ColliderSlot* hi;
    ContactPoint point;  // normal toward lo
};

struct ContactPair {
    uint64_t key = 0;
    ColliderSlot* lo = nullptr;  // null once a collider is gone (pair is then skipped)
    ColliderSlot* hi = nullptr;
    int count = 0;
    ContactPoint points[Collision::kMaxContacts];  // normals toward lo
    glm::vec3 velocityLo{0.0f}, velocityHi{0.0f};   // bodies' velocities before the solve
};

struct WorldImpl {
    WorldImpl(PhysicsWorld& owner, const PhysicsSettings& settings);
    ~WorldImpl();

    // Registration, called by the components.
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);  // OnDestroy
    void SetBodyActive(Rigidbody* rb, bool on);
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void SetColliderActive(Collider* c, bool on);
    void AddJoint(Joint* j);
    void RemoveJoint(Joint* j);
    void SetJointActive(Joint* j, bool on);

    void MarkStructure() { structureDirty = true; }
    void MarkAllFilters();
    void SyncStructure();
    bool Built(const Rigidbody* rb) const { return rb->slot_ && rb->slot_->inWorld; }

    // Body operations.
    void ApplyKinematic(BodySlot& s);
    void ApplyCcd(BodySlot& s);
    void ApplyConstraints(BodySlot& s);
    void ApplyMass(BodySlot& s);
    void Teleport(BodySlot& s, const glm::vec3& p, const glm::quat& q);
    glm::vec3 BodyPosition(const BodySlot& s) const;
    glm::quat BodyRotation(const BodySlot& s) const;
    void Explode(Rigidbody* rb, float force, const glm::vec3& center, float radius, float upwards, ForceMode mode);
    btTransform ColliderWorld(const ColliderSlot& c) const;

    // The step.
    void Step(float dt);
    void PreTick(float dt);
    void SyncPoses();
    void UpdateJointsBeforeStep();
    void ProjectJoints();
    void WriteBack();
    void CollectContacts();
    void DeliverContacts();

    // Queries.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask);
    const std::vector<Collider*>& OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask);

    // Structure helpers.
    void AttachColliders();
    void RebuildBody(BodySlot& s);
    // RebuildBody's steps, in the order it takes them.
    struct ChildVolumes {
        float volume = 0.0f;
        glm::vec3 weighted{0.0f};  // sum of each collider's volume times its centre
    };
    // The body's colliders into s.children, their frames into frameScratch.
    ChildVolumes GatherChildren(BodySlot& s, const glm::vec3& bodyPos, const glm::quat& bodyRot);
    // s.principal and s.unitInertia from the colliders at uniform density.
    void UpdateMassProperties(BodySlot& s, const ChildVolumes& volumes, bool single);
    btCollisionShape* SingleShape(BodySlot& s);
    std::unique_ptr<btCompoundShape> CompoundShape(BodySlot& s);
    // Makes the Bullet body with `shape` at `pose`, or gives the existing one the new shape.
    void SetBodyShape(BodySlot& s, btCollisionShape* shape, std::unique_ptr<btCompoundShape> compound,
                      const btTransform& pose);
    void JoinWorld(BodySlot& s);
    void RemoveBodyFromWorld(BodySlot& s);
    void RebuildStatic(ColliderSlot& c);
    void RemoveStatic(ColliderSlot& c);
    void RefreshFilter(btCollisionObject* object, int layer, bool anyCollider);
    void BuildJoint(JointSlot& j);
    void RemoveJointFromWorld(JointSlot& j);
    void ApplyJointLimits(JointSlot& j);
    btCollisionShape* SharedShape(const ShapeGeometry& g);
    // The collider behind a Bullet object (and compound child index), or null.
    static ColliderSlot* ColliderOf(const btCollisionObject* object, int childIndex);
    void ForgetContactsOf(const ColliderSlot* c);
    void MarkJointsOf(const BodySlot* b);

    PhysicsWorld& owner;
    PhysicsSettings settings;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;

    std::vector<std::unique_ptr<BodySlot>> bodies;
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<std::unique_ptr<JointSlot>> joints;
    std::vector<BodySlot*> writeOrder;  // bodies by hierarchy depth, parents first
    std::map<std::tuple<int, int, uint32_t, uint32_t, uint32_t>, std::unique_ptr<btCollisionShape>> shapes;
    uint32_t nextId = 1;
    std::vector<btTransform> frameScratch;  // RebuildBody's child frames
    bool structureDirty = true;
    bool orderDirty = true;

    std::vector<ContactSample> samples;
    std::vector<ContactPair> current, previous;
    long droppedPoints = 0;
    std::vector<Collider*> overlapResult;
};

// A hash of the transform's versions and identities up its parent chain: changes whenever its
// world pose may have changed.
uint64_t PoseStamp(const Transform& t);

// After a change of the layer matrix: every live world refreshes its filters before its next step.
void MarkFiltersInAllWorlds();

}  // namespace lf::physics_detail
