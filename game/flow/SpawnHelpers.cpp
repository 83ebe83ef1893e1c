// Weapons, projectiles and whole-stickman moves for the director.
#include "game/flow/SpawnHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/PositionTween.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/Bullet.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Weapon.h"

namespace lf::spawn {

Weapon* Resolve(const Ref<Weapon>& ref) { return ref.Get(); }
Ref<Weapon> RefTo(Weapon* weapon) { return Ref<Weapon>(weapon); }
int WeaponId(const Weapon& weapon) { return weapon.id; }
bool HasOwner(const Weapon& weapon) { return static_cast<bool>(weapon.owner); }

Weapon* MakeWeapon(Scene& scene, const std::vector<Template<Weapon>>& pool, int weaponID, const glm::vec3& position,
                   int level, std::vector<ReadyStock<Weapon>>* stock) {
    // The index matters as well as the template: stock[i] holds ready instances of pool[i], so
    // both vectors must keep the same order.
    for (size_t i = 0; i < pool.size(); ++i) {
        const Template<Weapon>& t = pool[i];
        if (!t.definition || t.definition->id != weaponID) continue;
        // A missing stock, or one shorter than the pool, falls back to building a new instance.
        Weapon* weapon = stock && i < stock->size() ? (*stock)[i].Take(scene, t) : t.Instantiate(scene);
        // A failed build ends the search, even if a later template carries the same id.
        if (!weapon) return nullptr;
        weapon->transform().SetPositionAndRotation(position, EulerToQuat(glm::vec3(0.0f, 90.0f, 0.0f)));
        weapon->SetLevel(level);
        return weapon;
    }
    return nullptr;
}

void FillWeaponStock(Scene& scene, const std::vector<Template<Weapon>>& pool, std::vector<ReadyStock<Weapon>>& stock,
                     size_t count) {
    // Resizing comes first so that stock[i] exists for each template. Entries already there are
    // kept, so a repeated call tops them up.
    stock.resize(pool.size());
    for (size_t i = 0; i < pool.size(); ++i) stock[i].Fill(scene, pool[i], count);
}

void PickUp(CharacterInformation& holder, Weapon& weapon, bool forcePick) {
    if (CharacterFighting* f = holder.GetComponent<CharacterFighting>()) f->PickupWeapon(&weapon, forcePick);
}

void Tumble(Weapon& weapon) {
    // As an acceleration the spin does not depend on the weapon's mass. A weapon without a body is
    // left alone.
    if (Rigidbody* body = weapon.body()) body->AddTorque(glm::vec3(1000000.0f, 0.0f, 0.0f), ForceMode::Acceleration);
}

void DropWeapon(CharacterInformation& info) {
    if (CharacterFighting* f = info.GetComponent<CharacterFighting>()) f->DropWeapon();
}

void DestroyWeapon(Scene& scene, Weapon* weapon) {
    if (weapon) scene.Destroy(weapon->gameObject());
}

void DestroyProjectiles(Scene& scene) {
    // A pooled projectile goes back to its pool (idle ones stay there) so the next round fires
    // it again instead of building new ones; others are destroyed.
    for (Bullet* b : scene.FindObjectsOfType<Bullet>(true)) {
        if (b->pooled()) b->Retire();
        else scene.Destroy(b->gameObject());
    }
}

Transform& TweenTransform(CharacterInformation& info) {
    if (Component* t = info.tweener.Get()) return t->transform();
    return info.transform();
}

void SlideTo(CharacterInformation& info, const glm::vec3& hipTarget, float seconds) {
    Transform& moved = TweenTransform(info);
    glm::vec3 hipLocal(0.0f);
    // The inverse transform divides the scale out, and multiplying by localScale puts it back.
    // With scale 2 and no rotation, a hip 3 units to the right reads as 1.5 and becomes 3 again.
    // Without a hip body the offset stays zero and the moved transform itself goes to the target.
    if (Rigidbody* hip = info.mainRig.Get()) hipLocal = moved.InverseTransformPoint(hip->transform().position()) * moved.localScale();
    // The object stops short of the target by the hip's offset: for a hip target of x = 10 and an
    // offset of 3 it ends at 7.
    const glm::vec3 target = hipTarget - hipLocal;
    // The stickman's own tween is preferred, then one already on the moved object, and only then
    // is one added, so repeated slides reuse the same component.
    PositionTween* tween = dynamic_cast<PositionTween*>(info.tweener.Get());
    if (!tween) tween = moved.gameObject()->GetComponent<PositionTween>();
    if (!tween) tween = moved.gameObject()->AddComponent<PositionTween>();
    // Starting from the present position keeps the stickman from jumping when the slide begins.
    tween->from = moved.localPosition();
    tween->to = target;
    tween->duration = seconds;
    // The tween may have run before, so it is rewound with the new end points before it plays.
    tween->ResetToBeginning();
    tween->PlayForward();
}

}  // namespace lf::spawn
