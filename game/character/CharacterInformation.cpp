// The stickman hub. TODO(character): body-driven parts (rigid bodies, freeze) once physics lands.
#include "game/character/CharacterInformation.h"

#include "engine/core/GameObject.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterParticles.h"
#include "game/character/CharacterRenderer.h"
#include "game/character/PartCheckCollision.h"

namespace lf {

std::function<void(const CharacterInformation&, const std::string&)>& CharacterInformation::SoundHook() {
    static std::function<void(const CharacterInformation&, const std::string&)> hook;
    return hook;
}

void CharacterInformation::PlayClip(const std::string& clip) {
    if (auto& hook = SoundHook()) hook(*this, clip);
}

void CharacterInformation::SetOutFit(const OutfitData& od) {
    activeOutfit = od;
    for (size_t i = 0; i < OutfitSet.size(); ++i)
        if (GameObject* o = OutfitSet[i].Get()) o->SetActive(static_cast<int>(i) == od.id);
}

void CharacterInformation::SetColor(const Color& c) {
    if (CharacterRenderer* r = characterRenderer.Get()) r->SetColor(c, true);
    if (CharacterParticles* p = particles()) p->SetParticleColors(c);
}

void CharacterInformation::CheckIfGrounded() {}
void CharacterInformation::Heal() {}
void CharacterInformation::Immortal(float) {}
void CharacterInformation::Freeze(bool) {}
void CharacterInformation::DeFreeze() {}

void CharacterInformation::ShowHit() {
    if (CharacterRenderer* r = characterRenderer.Get()) r->FlashColorOnHit();
}

CharacterHealth* CharacterInformation::health() const { return GetComponent<CharacterHealth>(); }
CharacterParticles* CharacterInformation::particles() const { return GetComponent<CharacterParticles>(); }
Transform* CharacterInformation::head() const {
    GameObject* h = headTransform.Get();
    return h ? &h->transform() : nullptr;
}

void CharacterInformation::Awake() {}
void CharacterInformation::Start() {}
void CharacterInformation::Update() {}

Routine CharacterInformation::coroImmortal(float duration) { co_await WaitSeconds(duration); }

}  // namespace lf
