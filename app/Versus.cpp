// Headless versus matches for the command line: every seat a computer player, the director's
// real flow, one report line per match (JSON with --json). Same seed, same output (apart from
// "wall_seconds").
#include <cstdio>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AppOptions.h"
#include "app/ReportJson.h"
#include "app/ScratchPrefs.h"
#include "content/HeadlessMatches.h"
#include "game/control/Difficulty.h"
#include "game/progress/PersistenData.h"

namespace lf::app {
namespace {

// Builds one match's record. The ordered JSON type keeps insertion order, so the order of the
// assignments here is the order of the printed fields.
nlohmann::ordered_json Report(const content::MatchResult& m, const VersusSetup& setup, uint64_t seed, int match) {
    const VersusResults& v = m.results;
    nlohmann::ordered_json j;
    // The seed of the whole run, the same in each record; seed and match index together identify a
    // match. The index starts at 0 here, while the plain text line counts from 1.
    j["seed"] = seed;
    j["match"] = match;
    j["seats"] = setup.FighterCount();
    j["difficulty"] = std::string(DifficultyName(setup.difficulty));
    j["rounds_to_win"] = setup.roundsToWin;
    j["ended"] = m.ended;
    j["winner"] = v.winner;
    j["rounds"] = v.rounds;
    j["round_winners"] = m.roundWinners;
    nlohmann::ordered_json seats = nlohmann::ordered_json::array();
    // Empty seats are left out, but the others keep their index: with seats 0 and 2 taken, the
    // entries carry 0 and 2. The setup and the results are indexed alike.
    for (size_t i = 0; i < setup.seats.size(); ++i) {
        if (setup.seats[i].kind == VersusSeat::Kind::None) continue;
        const VersusSeatResult& s = v.seats[i];
        seats.push_back({{"seat", i},
                         {"rounds_won", s.roundsWon},
                         {"kills", s.kills},
                         {"damage", Rounded(s.damage, 1)},
                         {"headshots", s.headshots}});
    }
    j["seat_results"] = seats;
    j["kills_by_kind"] = ByFiringKind(m.record.killsByKind);
    j["deaths"] = DeathsJson(m.record);
    j["unforced_falls"] = m.record.unforcedFalls;
    j["box_rains"] = m.record.boxRains;
    j["slowmo_rounds"] = m.record.slowmoRounds;
    // Inverted on purpose: true means that no non-finite value was recorded. RunVersus counts the
    // opposite as a failure.
    j["finite"] = !m.record.nonFinite;
    j["game_seconds"] = Rounded(m.gameSeconds, 2);
    j["wall_seconds"] = Rounded(m.wallSeconds, 3);
    return j;
}

// Returns 0 when every match ended with a winner, 1 otherwise.
int RunVersus(const AppOptions& o) {
    // Declared first so that it is destroyed last: the saved data and the matches below both work
    // on the store it provides.
    const ScratchPrefs store(o.prefsPath);
    PersistenData saved(store.store());
    // A negative value means that no difficulty was given. A given one is saved first and read
    // back for the setup, so both cases take the same path.
    if (o.difficulty >= 0) saved.SetDifficulty(o.difficulty);
    const VersusSetup setup = content::ComputerMatch(o.versusSeats, DifficultyFromIndex(saved.Difficulty()));
    int failures = 0;
    {
        // One object plays all the matches in turn on the one seed, so it is created outside the
        // loop.
        content::HeadlessMatches matches(o.seed, 900.0, &store.store());
        for (int i = 0; i < o.matches; ++i) {
            const content::MatchResult m = matches.PlayMatch(setup);
            // A match that ended still counts as failed if its record holds a non-finite value, so
            // the exit code can be 1 although each match has a winner.
            if (!m.ended || m.record.nonFinite) ++failures;
            if (o.json) {
                // Without an indent argument dump() writes no line breaks, which gives one JSON
                // object per line for a reader to split on.
                std::printf("%s\n", Report(m, setup, o.seed, i).dump().c_str());
            } else {
                std::printf("match %d: %s after %d rounds, %.1f s\n", i + 1,
                            !m.ended ? "unfinished" : fmt::format("P{} won", m.results.winner + 1).c_str(),
                            m.results.rounds, m.gameSeconds);
            }
            // Flushed after each match, so a program reading through a pipe gets a report while
            // later matches are still being played.
            std::fflush(stdout);
        }
    }
    return failures == 0 ? 0 : 1;
}

// Enters RunVersus in the runner table during static initialisation, before main chooses a mode.
const bool registered = RegisterRunner(RunMode::Versus, RunVersus);

}  // namespace
}  // namespace lf::app
