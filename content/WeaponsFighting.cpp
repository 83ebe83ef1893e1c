// Fighting rig of a stickman: aim, hold point, punching limbs and CharacterFighting.
#include "content/WeaponsFighting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterInformation.h"
#include "game/combat/AimHelper.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/CharacterPunch.h"

namespace lf::content {

namespace {
constexpr float kAimDistance = 5.0f;  // the aim target starts this far ahead of the pivot

Ref<Rigidbody> RefOf(Rigidbody* b) { return MakeRef(b); }
}  // namespace

// Builds the aim objects first, then the hold point, then the fighting component that refers to
// both, and last the punch components, which need the aim helper and the fighting component to
// exist already.
CharacterFighting* AddFighting(Scene& scene, GameObject* root, CharacterInformation* info, const FightingLimbs& limbs,
                               const PunchTunables& tunables) {
    // A second call on the same root returns the first component untouched: the new limbs and
    // tunables are ignored, and no second set of child objects is made.
    if (CharacterFighting* existing = root->GetComponent<CharacterFighting>()) return existing;
    const int layer = root->layer();
    auto child = [&](const char* name, GameObject* parent, const glm::vec3& local) {
        GameObject* o = scene.CreateObject(name, &parent->transform());
        o->SetLayer(layer);
        o->transform().SetLocalPosition(local);
        return o;
    };
    GameObject* aimObject = child("AimHelper", root, glm::vec3(0.0f));
    AimHelper* aim = aimObject->AddComponent<AimHelper>();
    if (limbs.torso) {
        aim->follow = MakeRef(limbs.torso->gameObject());
        aim->followOffset = glm::vec3(0.0f, tunables.aimHeight, 0.0f);
        // Set in world space, replacing the zero local offset given at creation. With the torso at
        // height 1.2 and an aimHeight of 0.5, the pivot starts at 1.7. Without a torso it stays at
        // the root's origin and follows nothing.
        aimObject->transform().SetPosition(limbs.torso->transform().position() + aim->followOffset);
    }
    // A child of the pivot on its local z axis, so turning the pivot swings the target around it
    // at a constant local distance.
    aim->aimTarget = MakeRef(child("AimTarget", aimObject, glm::vec3(0.0f, 0.0f, kAimDistance)));
    aim->aimPosition = MakeRef(child("AimPosition", aimObject, glm::vec3(0.0f)));
    if (info) info->aimHelper = MakeRef(aim);

    // Parented to the hand so that it moves with it; null when there is no right hand.
    GameObject* hold = limbs.rightHand ? child("HoldPosition", limbs.rightHand->gameObject(), glm::vec3(0.0f)) : nullptr;

    CharacterFighting* f = root->AddComponent<CharacterFighting>();
    f->aimHelper = MakeRef(aim);
    f->leftHand = RefOf(limbs.leftHand);
    f->rightHand = RefOf(limbs.rightHand);
    f->leftKnee = RefOf(limbs.leftKnee);
    f->rightKnee = RefOf(limbs.rightKnee);
    f->rightElbow = RefOf(limbs.rightElbow);
    f->torso = RefOf(limbs.torso);
    f->rightArm = RefOf(limbs.rightArm);
    f->holdPosition = MakeRef(hold);
    f->info = MakeRef(info);
    f->punchForce = tunables.punchForce;
    f->punchTime = tunables.punchTime;
    f->punchCurve = tunables.punchCurve;
    auto punch = [&](Rigidbody* limb) -> Ref<CharacterPunch> {
        // A missing limb gives an empty reference, so a partial set of limbs still builds.
        if (!limb) return {};
        CharacterPunch* p = limb->gameObject()->AddComponent<CharacterPunch>();
        p->aimHelper = MakeRef(aim);
        p->fighting = MakeRef(f);
        p->info = MakeRef(info);
        return MakeRef(p);
    };
    f->leftHandPunch = punch(limbs.leftHand);
    f->rightHandPunch = punch(limbs.rightHand);
    // The right knee gets no punch component; only its body is stored above.
    f->leftKneePunch = punch(limbs.leftKnee);
    return f;
}

}  // namespace lf::content
