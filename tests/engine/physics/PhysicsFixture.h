#pragma once
// A physics world with a floor (top face at y = 0), helpers to make bodies, Step(seconds), and a
// component that records the contact callbacks of its object.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace lf::test {

constexpr float kDt = 1.0f / 60.0f;

// What one contact callback reported (copied: the pointers of a Collision die with the callback).
struct ContactEvent {
    char phase;  // 'E'nter, 'S'tay, 'X' exit
    long step;
    std::string other;       // the other object's name (Collision::gameObject)
    std::string thisCollider;  // name of the object of our collider of the pair
    bool otherHasBody;
    glm::vec3 point, normal, relativeVelocity;
    float relativeSpeed;
    int contactCount;
};

struct ContactRecorder : Component {
    std::vector<ContactEvent> events;

    void Record(char phase, const Collision& c) {
        events.push_back({phase, time().fixedStepCount, c.gameObject->name, c.thisCollider->gameObject()->name,
                          c.rigidbody != nullptr, c.point, c.normal, c.relativeVelocity, c.relativeSpeed,
                          c.contactCount});
    }
    void OnCollisionEnter(const Collision& c) override { Record('E', c); }
    void OnCollisionStay(const Collision& c) override { Record('S', c); }
    void OnCollisionExit(const Collision& c) override { Record('X', c); }

    int Count(char phase, const std::string& other = "") const {
        int n = 0;
        for (const auto& e : events) n += e.phase == phase && (other.empty() || e.other == other) ? 1 : 0;
        return n;
    }
    const ContactEvent* First(char phase) const {
        for (const auto& e : events)
            if (e.phase == phase) return &e;
        return nullptr;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Physics::ResetLayerCollisions();
        floor = StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    }
    ~PhysicsTest() override {
        scene.Clear();
        Physics::ResetLayerCollisions();
    }

    void Step(double seconds) { scene.RunFor(seconds); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) scene.StepFixed();
    }

    GameObject* Object(const std::string& name, const glm::vec3& pos, Transform* parent = nullptr) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform().SetPosition(pos);
        return o;
    }
    GameObject* StaticBox(const std::string& name, const glm::vec3& pos, const glm::vec3& size) {
        GameObject* o = Object(name, pos);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    Rigidbody* Ball(const std::string& name, const glm::vec3& pos, float radius = 0.5f, float mass = 1.0f) {
        GameObject* o = Object(name, pos);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        Rigidbody* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    Rigidbody* Capsule(const std::string& name, const glm::vec3& pos, float radius, float height, float mass = 1.0f) {
        GameObject* o = Object(name, pos);
        CapsuleCollider* c = o->AddComponent<CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        Rigidbody* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
    // A body that no force but ours moves: no gravity, no drag.
    static Rigidbody* Floating(Rigidbody* rb) {
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0);
        rb->SetMaxAngularVelocity(1e4f);
        return rb;
    }
    template <class T = ContactRecorder>
    static T* Recorder(GameObject* o) {
        return o->AddComponent<T>();
    }

    Scene scene;
    PhysicsWorld world{scene};
    GameObject* floor = nullptr;
};

}  // namespace lf::test
