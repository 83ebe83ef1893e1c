// Touch hazards.
#include "game/character/TouchMeAndTakeDamage.h"

#include "engine/core/GameObject.h"
#include "game/character/CharacterPart.h"

namespace lf {

// Contact damage goes to the CharacterPart on the touched object, with no shooter and no push;
// objects without that component are ignored.
void TouchMeAndTakeDamage::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    if (CharacterPart* part = collision.gameObject->GetComponent<CharacterPart>())
        part->TakeDamage(DamageInfomation::Hit(damage, {}, DamageCause::Hazard), glm::vec3(0.0f));
}

void TouchMeAndTakeDamage::OnCollisionStay(const Collision& collision) {
    if (!collision.gameObject) return;
    // Scaling by the step length keeps the rate independent of it: damage 10 costs 20 per second.
    if (CharacterPart* part = collision.gameObject->GetComponent<CharacterPart>())
        part->TakeDamage(DamageInfomation::Hit(damage * 2.0f * time().fixedDeltaTime, {}, DamageCause::Hazard),
                         glm::vec3(0.0f));
}

}  // namespace lf
