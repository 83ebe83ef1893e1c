// Mission kinds' rules and the slot's saved values.
#include "game/progress/Mission.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/progress/LangMgr.h"

namespace lf {
namespace {

// Per kind: target = Range(minDraw, maxDraw) x scale; prize = target x prizeFactor.
struct KindRule {
    // Inclusive, so Kill's 18 and 30 give targets from 18 to 29.
    int minDraw;
    int maxDraw;  // exclusive
    // Gives round targets: Shoot draws 4 to 6 and becomes 400, 500 or 600.
    int scale;
    // Coins per unit of the scaled target, not of the draw: 500 bullets x 1.5 pays 750.
    float prizeFactor;
    // A key of the word table, which must match an entry there exactly; otherwise getWord returns
    // "" and the mission has no text.
    const char* description;
};

// Indexed by the int value of MissionType, so the rows must stay in enum order. Amount checks
// saved targets against these ranges too, so narrowing one also affects missions already stored.
constexpr KindRule kRules[kMissionTypeCount] = {
    {18, 30, 1, 50.0f, "Kill {0} enemies"},
    {4, 7, 100, 1.5f, "Shoot {0} bullets"},
    {5, 12, 1, 150.0f, "Completed {0} levels"},
    {6, 10, 1000, 0.12f, "Deal {0} damage"},
    {18, 30, 100, 0.5f, "Move {0} units"},
    {15, 31, 1, 30.0f, "Pickup {0} weapons"},
    {30, 60, 1, 25.0f, "Perform {0} headshots"},
};

// Null for a value outside the enum, which a cast from int can produce; callers must test for it.
const KindRule* RuleOf(MissionType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kMissionTypeCount ? &kRules[i] : nullptr;
}

// The search resumes after the inserted text, so a replacement that contains `from` isn't replaced
// again. `from` must not be empty, since an empty pattern matches everywhere and the loop would
// never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

Mission::Mission(Prefs& store, int order, MissionType kind) : missionOrder(order), type(kind), store_(&store) {
    // Comes first because the setters below write through these keys. They overwrite what the
    // slot's previous mission left, including its collected mark.
    MakeKeys();
    SetCurrentProgress(0);
    SetIntType(static_cast<int>(kind));
    SetAmount(DrawAmount(kind));
    store_->SetInt(PrefKeyCollect(), 0);
}

// Kill only fills the field until the keys exist; the real kind is read through the type key,
// which is made from missionOrder.
Mission::Mission(Prefs& store, int order) : missionOrder(order), type(MissionType::Kill), store_(&store) {
    MakeKeys();
    type = static_cast<MissionType>(IntType());
}

float Mission::DrawAmount(MissionType kind) {
    const KindRule* rule = RuleOf(kind);
    if (!rule) return 0;
    return static_cast<float>(Rng().Range(rule->minDraw, rule->maxDraw) * rule->scale);
}

void Mission::MakeKeys() {
    keyType_ = fmt::format("DailyMissionType{}", missionOrder);
    keyAmount_ = fmt::format("DailyMissionAmount{}", missionOrder);
    keyProgress_ = fmt::format("DailyMissionProgress{}", missionOrder);
    keyCollect_ = fmt::format("DailyMissionCollect{}", missionOrder);
}

int Mission::IntType() const { return store_->GetInt(PrefKeyType(), 0, 0, kMissionTypeCount - 1); }
void Mission::SetIntType(int kind) const { store_->SetInt(PrefKeyType(), kind); }

float Mission::Amount() const {
    const KindRule* rule = RuleOf(type);
    if (!rule) return store_->GetFloat(PrefKeyAmount(), 0, 0, std::numeric_limits<float>::max());
    // The limits follow from `type`, which must be set first. For Shoot they are 400 and 600; only
    // the range is checked, so 450 would pass although it can't be drawn.
    return store_->GetFloat(PrefKeyAmount(), 0, static_cast<float>(rule->minDraw * rule->scale),
                            static_cast<float>((rule->maxDraw - 1) * rule->scale));
}
void Mission::SetAmount(float amount) const { store_->SetFloat(PrefKeyAmount(), amount); }

float Mission::CurrentProgress() const {
    return store_->GetFloat(PrefKeyProgress(), 0, 0, std::numeric_limits<float>::max());
}
void Mission::SetCurrentProgress(float progress, Prefs::Commit when) const {
    store_->SetFloat(PrefKeyProgress(), progress, when);
}

bool Mission::Collected() const { return store_->GetInt(PrefKeyCollect(), 0) == 1; }
// Clearing is unconditional, but marking an unfinished mission is silently ignored.
void Mission::SetCollected(bool collected) const {
    if (!collected)
        store_->SetInt(PrefKeyCollect(), 0);
    else if (IsDone())
        store_->SetInt(PrefKeyCollect(), 1);
}

bool Mission::IsDone() const { return CurrentProgress() >= Amount(); }

int Mission::Reward() const {
    const KindRule* rule = RuleOf(type);
    // Rounded, not cut off, because a factor like 0.12 has no exact float: 7000 damage must pay
    // 840, not 839.
    return rule ? RoundHalfEven(Amount() * rule->prizeFactor) : 0;
}

std::string Mission::Description() const {
    const KindRule* rule = RuleOf(type);
    if (!rule) return {};
    const float amount = Amount();
    const std::string shown = type == MissionType::Run ? fmt::format("{}", RoundHalfEven(amount))
                                                       : fmt::format("{}", amount);
    // Translate first, then fill in the number: the table's key contains the literal {0}, so a
    // filled text would not be found.
    std::string text = LangMgr::Instance().getWord(rule->description);
    ReplaceAll(text, "{0}", shown);
    return text;
}

}  // namespace lf
