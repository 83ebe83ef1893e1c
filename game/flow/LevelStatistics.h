#pragma once
// Counts what happens in the director's levels, for the headless runner's report and its
// checks: deaths by cause, shots and kills by firing kind, pick-ups, box rains, crates blown and
// chained, revives, slow-motion round changes, and the stickmen's bodies staying finite and on
// the play plane. Listens to the director's, the stickmen's and the weapons' events; changes
// nothing in the game.
//
// A death's cause is the one its hit carries when the dealer gave one; otherwise it is read from
// the hit and the scene at that moment: a hit of 1000 or more without an attacker is a kill
// wall, 3 without an attacker a laser turret, a touch hazard's amount without an attacker a
// hazard; a punch under way by an unarmed attacker a punch; a straight or bouncing bullet within
// reach of the victim a bullet or a bounce; a blast that went off within its radius an
// explosion. A death by a kill wall, a hazard or a laser with no killer credited is an
// unforced fall.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/character/DamageCause.h"

namespace lf {

class BombCrate;
class CharacterInformation;
class Game;
class Weapon;
struct HitReport;

inline constexpr int kFiringKindCount = 5;
// "Single", "Multiple", "Burst", "Grenade", "Bounce".
const char* FiringKindName(int kind);

struct LevelRecord {
    int level = 0;  // 0-based, before any raise
    bool ended = false;
    bool won = false;
    int rounds = 0;
    int kills = 0, headshots = 0;
    float damage = 0.0f;
    std::array<int, kDamageCauseCount> deaths{};  // by DamageCause
    std::array<int, kFiringKindCount> shots{};
    std::array<int, kFiringKindCount> killsByKind{};
    // Deaths into a kill wall, a touch hazard or a laser turret that nobody is credited for (no
    // hit by another stickman within the credit window): stickmen that left on their own.
    int unforcedFalls = 0;
    int enemyUnforcedFalls = 0;  // of them, the computer opponents'
    int stuckFrees = 0;  // times a stickman stuck where it was was stood up clear (CharacterReseat)
    int jointMends = 0;  // joints of a limb caught in the arena put back together (CharacterReseat)
    int enemyShots = 0;    // shots fired by the computer opponents
    int pickups = 0;       // weapons taken by touching them
    int enemyPickups = 0;
    int boxRains = 0;
    int cratesBlown = 0;
    int crateChains = 0;   // crates set off by another crate's blast
    int revives = 0;
    int reviveOffers = 0;
    int slowmoRounds = 0;  // round changes that ran at 0.5 and 1/120 s and came back to 1 and 1/60 s
    int paceErrors = 0;    // round changes that did not
    double gameSeconds = 0.0;
    float maxAbsX = 0.0f;  // largest |x| of a stickman's hip seen (its place on the play plane)
    bool nonFinite = false;
};

class LevelStatistics : public Component {
public:
    Ref<Game> game;
    std::vector<LevelRecord> levels;  // one per level started

    // The level being played (or the last one), null before the first.
    LevelRecord* current() { return levels.empty() ? nullptr : &levels.back(); }

    // Checks the stickmen's bodies; call after a whole frame (the plane lock runs late in it).
    void SampleAfterFrame();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BeginLevel();
    void WatchStickmen();
    void OnDeath(const HitReport& report);
    DamageCause Classify(CharacterInformation* victim, CharacterInformation* attacker, float damage, bool known);
    int KindOf(CharacterInformation* stickman) const;
    void OnShot(Weapon* weapon);
    void OnBlown(BombCrate* crate, CharacterInformation* shooter);
    bool InLevel() const;

    struct Watched {
        Ref<CharacterInformation> info;
        int lastKind = -1;        // firing kind of its last shot
        int lastBulletKind = -1;  // of its last Single, Multiple or Burst shot
    };
    std::vector<Watched> watched_;
    double lastCrateTime_ = -1.0;
    int spawnedIntoHands_ = 0;
    bool roundChangePending_ = false;
    uint64_t shotSub_ = 0, blownSub_ = 0;
    std::vector<uint64_t> gameSubs_;
};

}  // namespace lf
