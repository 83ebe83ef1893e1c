#pragma once
// A physics world with a floor (top at y = 0), stand-in stickmen made of simple bodies with
// body parts, health and a fighting rig, and recorders of the hits they take.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Weapons.h"
#include "content/WeaponsFighting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterPart.h"
#include "game/character/DamageCause.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Weapon.h"

namespace lf::test {

// One accepted hit, as the health reported it.
struct Hit {
    CharacterInformation* attacker;
    float amount;
    DamageCause cause;  // the cause the dealer gave
    int kind;           // the firing kind the dealer gave, -1 for none
};

// Bodies of a stand-in stickman. Kinematic ones stay where they are put; dynamic ones float
// (no gravity) unless asked otherwise.
struct Dummy {
    GameObject* root = nullptr;
    CharacterInformation* info = nullptr;
    CharacterHealth* health = nullptr;
    CharacterFighting* fighting = nullptr;
    Rigidbody* hip = nullptr;
    Rigidbody* torso = nullptr;
    Rigidbody* head = nullptr;
    Rigidbody* leftHand = nullptr;
    Rigidbody* rightHand = nullptr;
    Rigidbody* leftKnee = nullptr;
    std::shared_ptr<std::vector<Hit>> hits = std::make_shared<std::vector<Hit>>();

    float Total() const {
        float t = 0.0f;
        for (const Hit& h : *hits) t += h.amount;
        return t;
    }
};

class CombatTest : public PhysicsTest {
protected:
    CombatTest() {
        scene.SetPrefs(*store);
        floor->tag = "Ground";
    }
    // The scene's objects go before the store they use.
    ~CombatTest() override { scene.Clear(); }

    // A floating body (no gravity, no drag) with a sphere or capsule collider.
    Rigidbody* Body(const std::string& name, const glm::vec3& pos, float radius, float height, float mass,
                    Transform* parent = nullptr) {
        GameObject* o = Object(name, pos, parent);
        if (height > 0.0f) {
            CapsuleCollider* c = o->AddComponent<CapsuleCollider>();
            c->SetRadius(radius);
            c->SetHeight(height);
        } else {
            o->AddComponent<SphereCollider>()->SetRadius(radius);
        }
        Rigidbody* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.0f);
        return rb;
    }

    // The hub and health (1000, past its spawn protection) on d.root, recording accepted hits.
    static void AddHub(Dummy& d) {
        d.info = d.root->AddComponent<CharacterInformation>();
        d.info->mainRig = MakeRef(d.hip);
        d.health = d.root->AddComponent<CharacterHealth>();
        d.health->info = MakeRef(d.info);
        d.health->Respawn(1000.0f);
        d.health->sinceSpawn = 100.0f;
        d.health->sinceDamage = 100.0f;
        auto hits = d.hits;
        d.health->OnStickmanHit.Add([hits](const HitReport& r) {
            if (r.landed) hits->push_back({r.hit.attacker.Get(), r.damage, r.hit.cause, r.hit.weaponKind});
        });
    }

    // A stand-in stickman standing at `feet` on its own layer (its parts ignore each other),
    // with health 1000 past its spawn protection and a fighting rig.
    Dummy MakeDummy(const std::string& name, const glm::vec3& feet, int layer, bool kinematic = true) {
        Physics::IgnoreLayerCollision(layer, layer, true);
        Dummy d;
        d.root = Object(name, feet);
        d.root->SetLayer(layer);
        Transform* r = &d.root->transform();
        d.hip = Body("Hip", feet + glm::vec3(0, 1.2f, 0), 0.15f, 0.0f, 40.0f, r);
        d.torso = Body("Torso", feet + glm::vec3(0, 1.75f, 0), 0.11f, 0.6f, 60.0f, r);
        d.head = Body("Head", feet + glm::vec3(0, 2.3f, 0), 0.2f, 0.0f, 25.0f, r);
        d.leftHand = Body("HandLeft", feet + glm::vec3(0, 1.6f, -0.3f), 0.07f, 0.0f, 4.0f, r);
        d.rightHand = Body("HandRight", feet + glm::vec3(0, 1.6f, 0.3f), 0.07f, 0.0f, 4.0f, r);
        d.leftKnee = Body("KneeLeft", feet + glm::vec3(0, 0.45f, -0.1f), 0.07f, 0.6f, 4.0f, r);
        for (Rigidbody* b : {d.hip, d.torso, d.head, d.leftHand, d.rightHand, d.leftKnee}) {
            b->gameObject()->SetLayer(layer);
            b->SetIsKinematic(kinematic);
            CharacterPart* part = b->gameObject()->AddComponent<CharacterPart>();
            part->isHead = b == d.head;
        }
        AddHub(d);
        content::FightingLimbs limbs;
        limbs.leftHand = d.leftHand;
        limbs.rightHand = d.rightHand;
        limbs.leftKnee = d.leftKnee;
        limbs.torso = d.torso;
        d.fighting = content::AddFighting(scene, d.root, d.info, limbs);
        return d;
    }

    // A one-part target (a kinematic ball with a body part) with health 1000, for exact hits.
    Dummy MakeTarget(const std::string& name, const glm::vec3& pos, int layer, float radius = 0.3f) {
        Dummy d;
        d.root = Object(name, pos);
        d.root->SetLayer(layer);
        d.hip = Body("Part", pos, radius, 0.0f, 40.0f, &d.root->transform());
        d.hip->gameObject()->SetLayer(layer);
        d.hip->SetIsKinematic(true);
        d.hip->gameObject()->AddComponent<CharacterPart>();
        AddHub(d);
        return d;
    }

    // Projectile p put at `pos` flying along `dir` and armed with `damage`, as a muzzle would.
    template <class T>
    static T* Launch(T* p, const glm::vec3& pos, const glm::vec3& dir, float damage,
                     CharacterInformation* from = nullptr) {
        p->transform().SetPositionAndRotation(pos, LookRotation(dir));
        p->SetBullet(damage, from);
        return p;
    }

    // A weapon of the table at `pos`, loose.
    Weapon* MakeWeapon(int id, const glm::vec3& pos) {
        Weapon* w = content::BuildWeapon(scene, id);
        w->transform().SetPosition(pos);
        return w;
    }

    std::unique_ptr<Prefs> store = Prefs::OpenInMemory();
};

}  // namespace lf::test
