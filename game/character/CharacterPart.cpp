// Body parts. TODO(character): push and contact rules once physics lands.
#include "game/character/CharacterPart.h"

#include "game/character/CharacterHealth.h"

namespace lf {

bool FallOutAngles(const std::string& wallName, glm::vec3& e) {
    if (wallName == "Left") e = glm::vec3(180, 0, 0);
    else if (wallName == "Right") e = glm::vec3(0, 0, 0);
    else if (wallName == "Top") e = glm::vec3(90, 0, 0);
    else if (wallName == "Bottom") e = glm::vec3(-90, 0, 0);
    else return false;
    return true;
}

void CharacterPart::TakeDamage(float damage, CharacterInformation* attacker, const glm::vec3&) {
    if (CharacterHealth* h = health.Get()) h->TakeDamage(damage, attacker, isHead);
}
void CharacterPart::Start() { Resolve(); }
void CharacterPart::Resolve() {
    if (!health) health = MakeRef(GetComponentInParent<CharacterHealth>());
}
void CharacterPart::OnCollisionEnter(const Collision&) {}

}  // namespace lf
