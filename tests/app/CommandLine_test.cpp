// The command line refuses values it cannot honour with one line and a non-zero exit, before any
// level is played or the store is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/Prefs.h"
#include "game/services/ServicesSetup.h"
#include "tests/app/RunProgram.h"

namespace lf::test {
namespace {

// A folder of its own for the stores a test names, removed afterwards.
struct TempFolder {
    // The process id keeps test programs running at the same time apart; within one program each
    // test removes the folder before the next makes it again.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("limbfall-cli-" + std::to_string(getpid()));
    TempFolder() { std::filesystem::create_directories(dir); }
    ~TempFolder() { std::filesystem::remove_all(dir); }
};

TEST(CommandLine, RefusesValuesItCannotHonourBeforePlayingAnything) {
    struct Case {
        std::vector<std::string> args;
        // The option the error line must name, which need not be the first one in args.
        const char* option;
    };
    // Several rows sit just past a limit: 18446744073709551616 is 2^64, one more than 64 unsigned
    // bits can hold, and the versus rows try 1 and 5 seats. The row with 4 seats must be refused
    // for its 0 matches, not for its seats. The last row gives a match count without --versus.
    const Case cases[] = {
        {{"--levels", "0"}, "--levels"},
        {{"--levels", "-1"}, "--levels"},
        {{"--levels", "99999999999"}, "--levels"},
        {{"--scenario", ""}, "--scenario"},
        {{"--scenario", "stand", "--seconds", "1e18"}, "--seconds"},
        {{"--scenario", "stand", "--seconds", "inf"}, "--seconds"},
        {{"--scenario", "stand", "--seconds", "-5"}, "--seconds"},
        {{"--scenario", "stand", "--seconds", "nan"}, "--seconds"},
        {{"--scenario", "stand", "--seconds", "0"}, "--seconds"},
        {{"--scenario", "stand", "--seed", "-1"}, "--seed"},
        {{"--scenario", "stand", "--seed", "18446744073709551616"}, "--seed"},
        {{"--scenario", "stand", "--switch-host", "evil.example/x?y="}, "--switch-host"},
        {{"--scenario", "stand", "--ads-config", "file:///etc/passwd"}, "--ads-config"},
        {{"--levels", "1", "--difficulty", "Hard"}, "--difficulty"},
        {{"--levels", "1", "--difficulty", ""}, "--difficulty"},
        {{"--versus", "1"}, "--versus"},
        {{"--versus", "5"}, "--versus"},
        {{"--versus", "4", "--matches", "0"}, "--matches"},
        {{"--matches", "2"}, "--matches"},
    };
    const TempFolder temp;
    // One path serves all the cases, since a refused run must not create it; once one does, the
    // later cases fail too.
    const auto store = temp.dir / "refused.sqlite3";
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--prefs", store.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunLimbfall(args);
        const std::string shown = c.args.back();
        EXPECT_NE(run.exitCode, 0) << c.option << " " << shown;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        // rfind from position 0 can match only at the start, so 0 means the output begins with,
        // say, limbfall: --seed.
        EXPECT_EQ(run.output.rfind(std::string("limbfall: ") + c.option, 0), 0u) << run.output;
        EXPECT_FALSE(std::filesystem::exists(store)) << "nothing was played or stored for " << c.option << " " << shown;
    }
}

TEST(CommandLine, AcceptsTheEdgesOfEachRange) {
    const TempFolder temp;
    const auto store = temp.dir / "accepted.sqlite3";
    // The seed is 2^64 - 1, one below the value refused above.
    const ProgramRun run = RunLimbfall({"--headless", "--prefs", store.string(), "--scenario", "stand", "--seconds",
                                        "0.25", "--seed", "18446744073709551615"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scenario stand: 0.25 s"), std::string::npos) << run.output;
}

// Headless versus matches print one JSON object per match, the same for the same seed but for
// the wall-clock time.
TEST(CommandLine, VersusMatchesReportOneLinePerMatchAndReplayForTheSeed) {
    // Checks in here must not be ASSERT ones, which return without a value and so need a void
    // function. A line that is not JSON makes parse throw, which fails the test.
    const auto play = [] {
        const ProgramRun run =
            RunLimbfall({"--headless", "--versus", "2", "--matches", "2", "--seed", "4", "--json", "--difficulty", "easy"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<nlohmann::json> lines;
        std::istringstream in(run.output);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            j.erase("wall_seconds");
            lines.push_back(j);
        }
        return lines;
    };
    const auto first = play();
    ASSERT_EQ(first.size(), 2u);
    for (size_t i = 0; i < first.size(); ++i) {
        const nlohmann::json& m = first[i];
        EXPECT_EQ(m["match"], i);
        EXPECT_EQ(m["seats"], 2);
        EXPECT_EQ(m["difficulty"], "easy");
        EXPECT_TRUE(m["ended"]);
        EXPECT_EQ(m["seat_results"].size(), 2u);
        EXPECT_EQ(m["round_winners"].size(), m["rounds"]);
        EXPECT_TRUE(m["kills_by_kind"].contains("Grenade"));
        EXPECT_GT(m["game_seconds"], 0.0);
    }
    // A second run from seed 4 must equal the first in every remaining field, not just in who won.
    EXPECT_EQ(play(), first);
}

// --version prints the name and the build's version on one line and does nothing else, whatever
// else the line asks for.
TEST(CommandLine, VersionPrintsTheNameAndVersionOnly) {
    const TempFolder temp;
    const auto store = temp.dir / "version.sqlite3";
    // The other options ask for three levels and a store, so the missing file shows that --version
    // came before them.
    const ProgramRun run = RunLimbfall({"--version", "--headless", "--levels", "3", "--prefs", store.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "limbfall " LIMBFALL_PROJECT_VERSION "\n");
    EXPECT_FALSE(std::filesystem::exists(store)) << "no level was played";
}

// The service addresses given on the command line are saved for later runs; empty clears one.
TEST(CommandLine, ServiceAddressesAreSaved) {
    const TempFolder temp;
    const auto store = temp.dir / "addresses.sqlite3";
    // Each call is a process of its own, so what a run saved must come back from the store file.
    // The scenario is cut to 0.1 s because only the saving matters here.
    const auto run = [&](std::vector<std::string> more) {
        std::vector<std::string> args{"--headless", "--prefs", store.string(), "--scenario", "stand", "--seconds", "0.1"};
        args.insert(args.end(), more.begin(), more.end());
        const ProgramRun r = RunLimbfall(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
    };
    run({"--switch-host", "switch.example.org:8443", "--ads-config", "https://cdn.example.org/ads.json"});
    {
        // The inner block ends this handle's life before the next run uses the same file.
        auto saved = Prefs::Open(store);
        // The fallback "-" tells a key that was never stored from one that was.
        EXPECT_EQ(saved->GetString(kSwitchHostKey, "-"), "switch.example.org:8443");
        EXPECT_EQ(saved->GetString(kAdsConfigUrlKey, "-"), "https://cdn.example.org/ads.json");
    }
    run({"--switch-host", ""});
    auto saved = Prefs::Open(store);
    EXPECT_EQ(saved->GetString(kSwitchHostKey, "-"), "");
    // Changing one address must leave the other as it was saved.
    EXPECT_EQ(saved->GetString(kAdsConfigUrlKey, "-"), "https://cdn.example.org/ads.json");
}

}  // namespace
}  // namespace lf::test
