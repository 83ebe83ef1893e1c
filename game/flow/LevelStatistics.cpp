// What happened in each level, for the headless report.
#include "game/flow/LevelStatistics.h"

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterHealth.h"
#include "game/character/CharacterInformation.h"
#include "game/character/CharacterReseat.h"
#include "game/character/TouchMeAndTakeDamage.h"
#include "game/combat/BombCrate.h"
#include "game/combat/BounceBullet.h"
#include "game/combat/Bullet.h"
#include "game/combat/CharacterFighting.h"
#include "game/combat/Explosion.h"
#include "game/combat/Grenade.h"
#include "game/combat/Laser.h"
#include "game/combat/Weapon.h"
#include "game/flow/Game.h"

namespace lf {
namespace {
// Classify takes an attackerless hit of at least this much for the kill wall, and one of exactly
// kTurretHit for a laser, provided a turret is in the scene.
constexpr float kKillWallHit = 1000.0f;
constexpr float kTurretHit = 3.0f;
constexpr float kProjectileReach = 2.5f;  // a projectile this close to the victim's hip hit it
constexpr double kChainWindow = 0.1;      // s: crates blown this close together are a chain
// These two equal Game::kNormalFixedStep and Game::kSlowFixedStep and are compared exactly. If the
// director's steps change and these do not, good round changes are counted as pace errors.
constexpr float kNormalStep = 0.016666668f;
constexpr float kSlowStep = 0.008333334f;

// The enum's number is used directly as an index into shots and killsByKind, so reordering the
// enum moves the counts to other names.
int KindIndex(Weapon_Attack_Type t) { return static_cast<int>(t); }
}  // namespace

// The names follow the numbers KindIndex gives. A kind outside the table, such as the -1 of a
// stickman that has not fired, reads "None".
const char* FiringKindName(int kind) {
    static const char* names[kFiringKindCount] = {"Single", "Multiple", "Burst", "Grenade", "Bounce"};
    return kind >= 0 && kind < kFiringKindCount ? names[kind] : "None";
}

// The director is still in gameplay during its end sequence, so the record's own ended flag is
// tested too. Shots, deaths and pickups after OnLevelEnded therefore change nothing.
bool LevelStatistics::InLevel() const {
    const Game* g = game.Get();
    return g && g->inGameplay() && !levels.empty() && !levels.back().ended;
}

// Subscribes to the director and to the two global events. OnDestroy removes the director's
// subscriptions by their position in gameSubs_, so a new one must be added in the same place in
// both methods.
void LevelStatistics::Start() {
    Game* g = game.Get();
    if (!g) return;
    gameSubs_.push_back(g->OnLevelStarted.Add([this] { BeginLevel(); }));
    gameSubs_.push_back(g->OnPlayersSpawned.Add([this] { WatchStickmen(); }));
    gameSubs_.push_back(g->OnBoxRainStarted.Add([this] {
        if (InLevel()) ++current()->boxRains;
    }));
    gameSubs_.push_back(g->OnRevived.Add([this] {
        if (InLevel()) ++current()->revives;
    }));
    gameSubs_.push_back(g->OnReviveOffered.Add([this] {
        if (InLevel()) ++current()->reviveOffers;
    }));
    gameSubs_.push_back(g->OnRoundChange.Add([this] {
        if (!InLevel()) return;
        const Time& t = time();
        // Set even when the slow pace is wrong, so that the next OnCountdownFinished still checks
        // the return to normal pace. One round change can thus add two pace errors.
        roundChangePending_ = true;
        if (t.timeScale != 0.5f || t.fixedDeltaTime != kSlowStep) ++current()->paceErrors;
    }));
    gameSubs_.push_back(g->OnCountdownFinished.Add([this] {
        // A level's first countdown follows no round change, so its pace is not judged.
        if (!InLevel() || !roundChangePending_) return;
        roundChangePending_ = false;
        const Time& t = time();
        if (t.timeScale == 1.0f && t.fixedDeltaTime == kNormalStep)
            ++current()->slowmoRounds;
        else
            ++current()->paceErrors;
    }));
    gameSubs_.push_back(g->OnWeaponSpawned.Add([this](Weapon*, CharacterInformation* holder) {
        // Each weapon spawned into a hand leaves one credit, which the OnWeaponChange handler
        // spends instead of counting a pickup.
        if (holder) ++spawnedIntoHands_;
    }));
    gameSubs_.push_back(g->OnLevelEnded.Add([this](bool won) {
        LevelRecord* r = current();
        if (!r || r->ended) return;
        // Closes the record first: from here InLevel is false and a second end report is dropped.
        r->ended = true;
        r->won = won;
        if (CharacterInformation* me = game->player()) {
            r->kills = me->kills;
            r->headshots = me->headShots;
            r->damage = me->damage;
            // waves counts from zero: a level that ends with waves at 2 had 3 rounds.
            r->rounds = me->waves + 1;
        }
        // Summed over the stickmen present at the end; an empty seat adds nothing.
        for (const auto& p : game->players())
            if (const CharacterInformation* info = p.Get())
                if (const auto* reseat = info->GetComponent<CharacterReseat>()) {
                    r->stuckFrees += reseat->frees;
                    r->jointMends += reseat->mends;
                }
    }));
    shotSub_ = Weapon::OnAnyShot().Add([this](Weapon* w) { OnShot(w); });
    blownSub_ = BombCrate::OnAnyBlown().Add([this](BombCrate* c, CharacterInformation* s) { OnBlown(c, s); });
}

void LevelStatistics::OnDestroy() {
    if (Game* g = game.Get()) {
        // The director's lists, in the order subscribed.
        Event<>* plain[] = {&g->OnLevelStarted, &g->OnPlayersSpawned, &g->OnBoxRainStarted, &g->OnRevived,
                            &g->OnReviveOffered, &g->OnRoundChange, &g->OnCountdownFinished};
        // Index i of plain must match index i of gameSubs_. The size checks cover a Start that
        // found no director and stored no ids. The last two events have other signatures, so they
        // are removed by hand at 7 and 8.
        for (size_t i = 0; i < std::size(plain) && i < gameSubs_.size(); ++i) plain[i]->Remove(gameSubs_[i]);
        if (gameSubs_.size() > 7) g->OnWeaponSpawned.Remove(gameSubs_[7]);
        if (gameSubs_.size() > 8) g->OnLevelEnded.Remove(gameSubs_[8]);
    }
    gameSubs_.clear();
    Weapon::OnAnyShot().Remove(shotSub_);
    BombCrate::OnAnyBlown().Remove(blownSub_);
}

// Runs before the new stickmen exist, so the watch list is emptied here and filled by
// WatchStickmen once they are spawned.
void LevelStatistics::BeginLevel() {
    LevelRecord r;
    r.level = QuickplayMode::Level(scene().prefs());
    levels.push_back(r);
    watched_.clear();
    spawnedIntoHands_ = 0;
    roundChangePending_ = false;
}

void LevelStatistics::WatchStickmen() {
    Game* g = game.Get();
    watched_.clear();
    for (size_t slot = 0; slot < g->players().size(); ++slot) {
        CharacterInformation* info = g->players()[slot].Get();
        if (!info) continue;
        // Both kinds start at -1, no shot yet.
        watched_.push_back({MakeRef(info), -1, -1});
        if (CharacterHealth* h = info->health())
            h->OnStickmanHit.Add([this](const HitReport& r) {
                if (r.died) OnDeath(r);
            });
        if (auto* f = info->GetComponent<CharacterFighting>())
            f->OnWeaponChange.Add([this, slot](bool picked) {
                if (!picked || !InLevel()) return;
                if (spawnedIntoHands_ > 0) {  // the director's hand-out, not a pick-up
                    --spawnedIntoHands_;
                    return;
                }
                ++current()->pickups;
                if (slot != 0) ++current()->enemyPickups;
            });
    }
}

// Gives the kind of the stickman's latest shot, or -1 when it is not watched or has not fired.
int LevelStatistics::KindOf(CharacterInformation* stickman) const {
    for (const Watched& w : watched_)
        if (w.info.Get() == stickman) return w.lastKind;
    return -1;
}

void LevelStatistics::OnShot(Weapon* weapon) {
    if (!InLevel() || !weapon) return;
    const int kind = KindIndex(weapon->attackType);
    ++current()->shots[static_cast<size_t>(kind)];
    CharacterInformation* owner = weapon->owner.Get();
    if (owner && owner != game->player()) ++current()->enemyShots;
    for (Watched& w : watched_)
        if (owner && w.info.Get() == owner) {
            w.lastKind = kind;
            // Kept apart from lastKind so that a later grenade does not hide the gun. After a
            // Single shot and then a grenade, lastKind is 3 and lastBulletKind 0, and a bullet
            // still in flight counts as a Single kill.
            if (kind <= KindIndex(Weapon_Attack_Type::Burst)) w.lastBulletKind = kind;
        }
}

void LevelStatistics::OnBlown(BombCrate*, CharacterInformation*) {
    if (!InLevel()) return;
    const double now = time().time;
    ++current()->cratesBlown;
    // Measured from the previous crate, not the first: crates blown at 10.00, 10.05 and 10.12 make
    // two chain links. A negative lastCrateTime_ means no crate has blown yet.
    if (lastCrateTime_ >= 0.0 && now - lastCrateTime_ <= kChainWindow) ++current()->crateChains;
    lastCrateTime_ = now;
}

void LevelStatistics::OnDeath(const HitReport& report) {
    if (!InLevel()) return;
    LevelRecord* r = current();
    CharacterInformation* victim = report.victim;
    CharacterInformation* attacker = report.hit.attacker.Get();
    // A cause named by the hit wins; Classify only works one out from the scene when the hit says
    // Other.
    const DamageCause cause = report.hit.cause != DamageCause::Other
                                  ? report.hit.cause
                                  : Classify(victim, attacker, report.damage, report.felt);
    ++r->deaths[static_cast<size_t>(cause)];
    CharacterInformation* killer = report.killer;
    // A stickman that kills itself earns no credit, so its death can count as an unforced fall.
    const bool credited = killer && killer != victim;
    if (!credited && (cause == DamageCause::KillWall || cause == DamageCause::Hazard || cause == DamageCause::Laser)) {
        ++r->unforcedFalls;
        if (victim != game->player()) ++r->enemyUnforcedFalls;
    }
    if (!credited) return;
    // A kill counts for the firing kind the killer last used of its sort: its last straight shot for
    // a bullet, a grenade for a blast (so a crate blast its grenade set off is a grenade kill).
    int kind = -1;
    if (cause == DamageCause::Bounce) kind = KindIndex(Weapon_Attack_Type::Bounce);
    if (cause == DamageCause::Bullet)
        for (const Watched& w : watched_)
            if (w.info.Get() == killer) kind = w.lastBulletKind;
    // This asks for the latest shot of any sort: a killer who fired a gun after throwing the
    // grenade gets no grenade kill for the blast.
    if (cause == DamageCause::Explosion && KindOf(killer) == KindIndex(Weapon_Attack_Type::Grenade))
        kind = KindIndex(Weapon_Attack_Type::Grenade);
    if (kind >= 0) ++r->killsByKind[static_cast<size_t>(kind)];
}

// Tests run from the firmest evidence to the weakest: telltale damage figures, a swing in
// progress, the nearest projectile, a blast in reach, then a recent punch. The order decides when
// several fit. A null attacker counts as evidence only when known is true.
DamageCause LevelStatistics::Classify(CharacterInformation* victim, CharacterInformation* attacker, float damage,
                                      bool known) {
    if (!victim) return DamageCause::Other;
    if (known && !attacker) {
        if (damage >= kKillWallHit) return DamageCause::KillWall;
        if (damage == kTurretHit && scene().FindObjectOfType<LaserTurret>()) return DamageCause::Laser;
        bool hazard = false;
        scene().ForEachObjectOfType<TouchMeAndTakeDamage>([&](TouchMeAndTakeDamage* t) { hazard |= damage == t->damage; });
        if (hazard) return DamageCause::Hazard;
    }
    if (attacker) {
        const auto* f = attacker->GetComponent<CharacterFighting>();
        if (f && !f->hasWeapon() && f->isSwinging) return DamageCause::Punch;
    }
    const glm::vec3 hip = victim->HipPosition();
    DamageCause nearest = DamageCause::Other;
    // Starts at the reach limit, so the search for the nearest also rejects projectiles farther
    // away.
    float best = kProjectileReach;
    scene().ForEachObjectOfType<Bullet>([&](Bullet* b) {
        // Grenades are visited as bullets too; skipping them leaves their kills to the explosion
        // test below.
        if (dynamic_cast<Grenade*>(b)) return;
        const float d = glm::distance(b->transform().position(), hip);
        if (d < best) {
            best = d;
            nearest = dynamic_cast<BounceBullet*>(b) ? DamageCause::Bounce : DamageCause::Bullet;
        }
    });
    if (nearest != DamageCause::Other) return nearest;
    bool blast = false;
    scene().ForEachObjectOfType<Explosion>([&](Explosion* e) {
        // An explosion still attached to a parent object is not counted as a blast.
        blast |= !e->transform().parent() && glm::distance(e->transform().position(), hip) <= e->radius;
    });
    if (blast) return DamageCause::Explosion;
    if (attacker) {
        const auto* f = attacker->GetComponent<CharacterFighting>();
        // The swing may have ended before the death is reported, so a punch counts for 0.2 s
        // longer: with a punchTime of 0.3, until sincePunch reaches 0.5.
        if (f && !f->hasWeapon() && f->sincePunch < f->punchTime + 0.2f) return DamageCause::Punch;
    }
    return DamageCause::Other;
}

void LevelStatistics::SampleAfterFrame() {
    LevelRecord* r = current();
    if (!r || r->ended) return;
    for (const Watched& w : watched_) {
        const CharacterInformation* info = w.info.Get();
        if (!info) continue;
        // Limbs sit beside the plane by design (legs and arms at small depths); the stickman's
        // place is its hip, which the plane lock puts back at x = 0 late in every frame (its body
        // pose; the transform shows it at the next write-back). Every body must stay finite.
        for (const Ref<Rigidbody>& body : info->rigidbodies)
            if (const Rigidbody* b = body.Get()) {
                const glm::vec3 p = b->transform().position();
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) r->nonFinite = true;
            }
        // A NaN position leaves the maximum as it was, because std::max keeps its first argument
        // when the comparison fails; nonFinite is what reports it.
        if (const Rigidbody* hip = info->mainRig.Get())
            r->maxAbsX = std::max(r->maxAbsX, std::fabs(hip->position().x));
    }
}

void LevelStatistics::LateUpdate() {
    // Countdowns and round changes are included; the end sequence is not, since the record is
    // closed by then.
    if (LevelRecord* r = current(); r && !r->ended) r->gameSeconds += time().deltaTime;
}

}  // namespace lf
