// The scene's physics: the public face of the Bullet world.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace lf {
namespace {
// Ties a scene to its Bullet world and keeps a list of live worlds in creation order, through
// which the newest one serves as the active world and filter changes reach them all. Construction
// adds the world to the list, attaches it to the scene and takes in the components already there;
// destruction undoes the links before the implementation goes. Stepping, queries and settings are
// passed to the implementation.
std::vector<PhysicsWorld*>& LiveWorlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

}  // namespace

namespace physics_detail {
void MarkFiltersInAllWorlds() {
    for (PhysicsWorld* w : LiveWorlds()) w->impl().MarkAllFilters();
}
}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(Scene& scene, const PhysicsSettings& settings)
    : scene_(scene), impl_(std::make_unique<physics_detail::WorldImpl>(*this, settings)) {
    LiveWorlds().push_back(this);
    scene.SetPhysics(this);
    // Components already in the scene join now, in creation order; inactive ones become
    // active through their OnEnable.
    for (Rigidbody* rb : scene.FindObjectsOfType<Rigidbody>(true)) {
        impl_->AddBody(rb);
        // Adding comes first because the active state is set on an entry that must already exist.
        impl_->SetBodyActive(rb, rb->isActiveAndEnabled());
    }
    // Colliders follow the bodies they may belong to, and joints come last because they tie bodies
    // together.
    for (Collider* c : scene.FindObjectsOfType<Collider>(true)) {
        impl_->AddCollider(c);
        impl_->SetColliderActive(c, c->isActiveAndEnabled());
    }
    for (Joint* j : scene.FindObjectsOfType<Joint>(true)) {
        impl_->AddJoint(j);
        impl_->SetJointActive(j, j->isActiveAndEnabled());
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Another world may have taken this one's place in the scene, and its link must be left alone.
    if (scene_.physics() == this) scene_.SetPhysics(nullptr);
    std::erase(LiveWorlds(), this);
    // The world leaves the list first, so MarkFiltersInAllWorlds cannot reach an implementation
    // that is being torn down.
    impl_.reset();
}

// The cast gives null both for a scene without physics and for physics of another type.
PhysicsWorld* PhysicsWorld::Of(const Scene& scene) { return dynamic_cast<PhysicsWorld*>(scene.physics()); }

// The last entry is the newest: with A then B alive B is active, and once B is destroyed A is
// again.
PhysicsWorld* PhysicsWorld::Active() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

void PhysicsWorld::StepSimulation(float dt) { impl_->Step(dt); }

glm::vec3 PhysicsWorld::gravity() const { return impl_->settings.gravity; }
void PhysicsWorld::SetGravity(const glm::vec3& g) { impl_->settings.gravity = g; }
int PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }
void PhysicsWorld::SetSolverIterations(int n) {
    // At least one iteration is kept, so 0 becomes 1 and 1000 becomes 255; the stored setting and
    // Bullet's own value are updated together.
    impl_->settings.solverIterations = std::clamp(n, 1, 255);
    impl_->world.getSolverInfo().m_numIterations = impl_->settings.solverIterations;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           uint32_t layerMask) {
    return impl_->Raycast(origin, direction, maxDistance, hit, layerMask);
}

const std::vector<Collider*>& PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask) {
    return impl_->OverlapSphere(center, radius, layerMask);
}

size_t PhysicsWorld::bodyCount() const {
    size_t n = 0;
    // Bodies that are registered but not currently in the world are left out of the count.
    for (auto& b : impl_->bodies) n += b->inWorld ? 1 : 0;
    return n;
}
size_t PhysicsWorld::contactPairCount() const {
    size_t n = 0;
    // An entry counts only while both of its sides are set.
    for (const auto& p : impl_->previous) n += p.lo && p.hi ? 1 : 0;
    return n;
}
long PhysicsWorld::droppedContactPoints() const { return impl_->droppedPoints; }

}  // namespace lf
