// The stickman hub: ground state, timers, sounds, freeze and immortality.
#include "game/character/CharacterInformation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterParticles.h"
#include "game/character/CharacterRenderer.h"
#include "game/character/DirectorLink.h"
#include "game/character/PartCheckCollision.h"
#include "game/combat/AimHelper.h"
#include "game/progress/PersistenData.h"
#include "game/ui/MenuVisualEffectController.h"

namespace lf {

namespace {
// CharacterPart::Start sets 30 on the body beside a part, so for such a body the Start that runs
// last decides the limit.
constexpr float kBodyMaxAngularVelocity = 20.0f;  // rad/s, set on every body at Start
constexpr float kGroundLockout = 0.2f;            // s after a jump start the stickman is never grounded
// A hip moving at 5 units/s adds 5 / 250 = 0.02 to the mission in one frame.
constexpr float kRunMissionScale = 1.0f / 250.0f; // mission Run progress per unit of hip speed per frame
constexpr float kDeadFallen = -10.0f;
}  // namespace

// Two switches can silence a clip: the menu controller's veto, then the player's sound setting. A
// stickman without a menu controller skips the first.
void CharacterInformation::PlayClip(const audio::AudioClipPtr& clip) {
    if (const MenuVisualEffectController* menu = menuVisual.Get(); menu && !menu->CanPlaySound()) return;
    if (!PersistenData::Of(*this).Sound()) return;
    if (AudioSource* s = source.Get()) s->PlayOneShot(clip, 1.0f);
}

void CharacterInformation::Awake() {
    if (!source) {
        AudioSource* s = gameObject()->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = false;
        source = MakeRef(s);
    }
    if (!aimHelper) aimHelper = MakeRef(GetComponentInChildren<AimHelper>());
    // Gathered in Awake because Start already walks this list to cap the spin. Clearing first
    // keeps a second run from listing a body twice.
    rigidbodies.clear();
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>()) rigidbodies.push_back(MakeRef(rb));
}

void CharacterInformation::Start() {
    groundCheckers.clear();
    for (PartCheckCollision* c : gameObject()->GetComponentsInChildren<PartCheckCollision>())
        groundCheckers.push_back(MakeRef(c));
    for (const Ref<Rigidbody>& ref : rigidbodies)
        if (Rigidbody* rb = ref.Get()) rb->SetMaxAngularVelocity(kBodyMaxAngularVelocity);
}

void CharacterInformation::Update() {
    const float dt = time().deltaTime;
    // The reset comes before the increment below, so a dead stickman's timer never climbs: with a
    // 0.02 s frame it reads -9.98 after every Update. CharacterHealth::Respawn puts it back to 0.
    if (!isAlive) isFallen = kDeadFallen;
    // Runs before the timers advance: it tests sinceJumped as the previous frame left it, and
    // sinceGrounded below needs this frame's isGrounded.
    CheckIfGrounded();
    isFallen += dt;
    sinceJumped += dt;
    sinceWall += dt;
    sinceGrounded = isGrounded ? 0.0f : sinceGrounded + dt;
    if (DirectorLink* d = director)
        if (const Rigidbody* hip = mainRig.Get())
            d->AddMissionProgress(*this, MissionType::Run, glm::length(hip->velocity()) * kRunMissionScale);
}

// Picks, among the touching checkers, the contact nearest the head. With no checker touching, the
// distance and landPosition keep their last values while isGrounded goes false.
void CharacterInformation::CheckIfGrounded() {
    isGrounded = false;
    const Transform* h = head();
    for (const Ref<PartCheckCollision>& ref : groundCheckers) {
        const PartCheckCollision* checker = ref.Get();
        if (!checker || !checker->isGrounded) continue;
        const float d = h ? glm::distance(h->position(), checker->collisionPosition) : 0.0f;
        // While isGrounded is still false, a contact is taken whatever its distance, which throws
        // away last frame's value. With 1.0 left over and contacts at 1.6 and then 1.4, the first
        // replaces 1.0 and the second wins as the nearer, giving 1.4.
        if (d < shortestDistanceFromHeadToGround || !isGrounded) {
            shortestDistanceFromHeadToGround = d;
            landPosition = checker->collisionPosition;
        }
        // Feet can still touch the floor just after take-off, so contacts in that window update
        // the distance and landing point without grounding the stickman.
        if (sinceJumped > kGroundLockout) isGrounded = true;
    }
}

void CharacterInformation::SetOutFit(const OutfitData& od) {
    // Kept whole because its modifiers are read later: hpModifier by
    // CharacterHealth::SetMaxHealth, speedModifier by CharacterMovement::Move. Changing the outfit
    // does not recompute maxHealth by itself.
    activeOutfit = od;
    // The index in OutfitSet is the outfit id, so the order of the list matters. An id outside the
    // list switches every model off.
    for (size_t i = 0; i < OutfitSet.size(); ++i)
        if (GameObject* o = OutfitSet[i].Get()) o->SetActive(static_cast<int>(i) == od.id);
}

void CharacterInformation::SetColor(const Color& c) {
    if (CharacterRenderer* r = characterRenderer.Get()) r->SetColor(c, true);
    if (CharacterParticles* p = particles()) p->SetParticleColors(c);
}

// Refills health to the current maximum, with or without a particle component. It leaves isAlive
// alone, so it does not revive a dead stickman.
void CharacterInformation::Heal() {
    CharacterHealth* h = health();
    if (CharacterParticles* p = particles()) {
        const Rigidbody* hip = mainRig.Get();
        p->PlayHealthEffect(hip ? hip->position() : transform().position());
    }
    if (h) {
        h->currentHealth = h->maxHealth;
        h->ShowHealthBar();
    }
}

void CharacterInformation::Immortal(float duration) {
    // The old routine must stop first, or its ending would make the stickman vulnerable in the
    // middle of the new period. Immortal(2) followed one second later by Immortal(3) ends at
    // second 4, not at second 2. The new duration replaces what was left, so a shorter one ends
    // the immortality sooner.
    if (cImmo.Running()) StopCoroutine(cImmo);
    cImmo = StartCoroutine(coroImmortal(duration));
}

// Clears CanTakeDamage, waits, then sets it again. Meanwhile CharacterHealth still reports hits as
// felt but not landed, so they sound without costing health. Both components are looked up again
// after the wait instead of keeping pointers across it.
Routine CharacterInformation::coroImmortal(float duration) {
    if (CharacterParticles* p = particles()) p->PlayImmoEffect();
    if (CharacterHealth* h = health()) h->CanTakeDamage = false;
    co_await WaitSeconds(duration);
    if (CharacterParticles* p = particles()) p->StopImmoEffect();
    if (CharacterHealth* h = health()) h->CanTakeDamage = true;
}

// Kinematic bodies no longer answer to forces or gravity, so the figure holds its pose. The
// argument decides whether the frozen bodies can still be touched; DeFreeze turns the colliders on
// again whichever was chosen.
void CharacterInformation::Freeze(bool enableCollider) {
    freeze = true;
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* rb = ref.Get();
        if (!rb) continue;
        rb->SetIsKinematic(true);
        if (Collider* c = rb->GetComponent<Collider>()) c->SetEnabled(enableCollider);
    }
}

void CharacterInformation::DeFreeze() {
    freeze = false;
    // Whatever froze it, a thawed stickman loses the iced look and its flakes stop falling.
    if (CharacterRenderer* look = characterRenderer.Get()) look->SetFrozenLook(false);
    if (CharacterParticles* fx = particles()) fx->StopFreezeEffect();
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* rb = ref.Get();
        if (!rb) continue;
        rb->SetIsKinematic(false);
        if (Collider* c = rb->GetComponent<Collider>()) c->SetEnabled(true);
    }
}

void CharacterInformation::ShowHit() {
    if (CharacterRenderer* r = characterRenderer.Get()) r->FlashColorOnHit();
}

// Subscribed by CharacterHealth::Awake and called after the loss is applied, so the redrawn bar
// shows the new health. A hit on an immortal stickman only sounds, and a death through
// CharacterHealth::Die arrives neither felt nor landed, so it plays the die sound alone.
void CharacterInformation::FeelHit(const HitReport& report) {
    if (report.felt) PlayGetHit();
    if (report.landed) {
        ShowHit();
        if (CharacterHealth* h = health()) h->ShowHealthBar();
    }
    if (report.died) PlayDie();
}

CharacterHealth* CharacterInformation::health() const { return GetComponent<CharacterHealth>(); }
CharacterParticles* CharacterInformation::particles() const { return GetComponent<CharacterParticles>(); }
Transform* CharacterInformation::head() const {
    GameObject* h = headTransform.Get();
    return h ? &h->transform() : nullptr;
}

glm::vec3 CharacterInformation::HipPosition() const {
    if (Rigidbody* hip = mainRig.Get()) return hip->transform().position();
    return transform().position();
}

}  // namespace lf
