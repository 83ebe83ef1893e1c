// How quick play judges a death.
#include "game/flow/MatchRules.h"

#include "game/character/CharacterInformation.h"
#include "game/flow/Game.h"

namespace lf {

MatchRules::AfterDeath QuickplayRules::JudgeDeath(int victim, int killer) {
    if (victim == 0) return AfterDeath::OfferRevive;
    // An opponent falling while the player is down (waiting for the revive offer, or in it)
    // earns nothing and closes nothing.
    const CharacterInformation* me = game_.player();
    if (!me || !me->isAlive) return AfterDeath::Nothing;
    game_.gameSession->EnemyDie(killer == 0);
    return game_.AlivePlayers() > 1 ? AfterDeath::Nothing : AfterDeath::RoundOver;
}

bool QuickplayRules::MatchOver() const { return game_.gameSession && game_.gameSession->IsCompleted(); }

}  // namespace lf
