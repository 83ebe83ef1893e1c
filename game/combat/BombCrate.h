#pragma once
// An exploding crate: blown by a bullet, a grenade, a blast or its own countdown, it sets off its
// Explosion child (credited to whoever blew it) and vanishes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace lf {

class CharacterInformation;
class Explosion;

class BombCrate : public Component {
public:
    Ref<Explosion> explode;    // the first Explosion among the children, found at Start
    float damage = 75.0f;      // blast damage at the centre (set at Start)
    bool auto_ = false;        // counts down and explodes by itself ("auto")
    float explodeAfter = 0.0f; // s left of that countdown

    static constexpr float kDamage = 75.0f;
    static constexpr float kRadius = 6.0f;

    // Sets the crate off, crediting `shooter` (may be none). A crate blows once.
    void Blow(CharacterInformation* shooter);

    // Every crate that blows, with who blew it (statistics and presentation).
    static Event<BombCrate*, CharacterInformation*>& OnAnyBlown();

    void Start() override;
    void Update() override;

private:
    bool blown_ = false;
};

}  // namespace lf
