// limbfall: parses the command line and hands over to the runner it asks for.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/AppOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Version.h"
#include "engine/core/port/FromChars.h"
#include "engine/platform/NativeMessage.h"
#include "engine/prefs/Prefs.h"
#include "game/control/Difficulty.h"
#include "game/services/ServicesSetup.h"

namespace lf::app {
namespace {
// The table is a function-local static, built on first use. Runners register from static
// initialisers in other source files, whose relative order is unspecified, so a plain global map
// might not exist yet when the first one arrives.
std::map<RunMode, Runner>& Runners() {
    static std::map<RunMode, Runner> runners;
    return runners;
}

// Which modes are present depends on the runner files linked into the program. A missing one gives
// exit code 2; otherwise the runner's result becomes the exit code.
int Run(RunMode mode, const AppOptions& o) {
    auto it = Runners().find(mode);
    if (it == Runners().end()) {
        Log("limbfall: this build has no runner for that mode");
        return 2;
    }
    return it->second(o);
}

// The whole text as a T (decimal; no sign for unsigned T), or nothing.
template <class T>
std::optional<T> ReadWhole(const std::string& v) {
    T value{};
    const char* end = v.data() + v.size();
    const auto [ptr, ec] = port::FromChars(v.data(), end, value);
    // Parsing must consume the whole text: "12x" stops at the x, so ptr differs from end and the
    // value is refused. Empty text and numbers that do not fit T are refused as well.
    if (v.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A refused value as it is echoed: control characters escaped, long ones cut.
std::string Shown(const std::string& v) { return lf::platform::LoggableText(v, 64); }

// Checks of option values, each returning the one line that says what is wanted (empty: fine).
// A count of `what` ("levels", "matches"): a whole number from 1 up.
CLI::Validator CountOf(const char* what) {
    // CLI11 takes an empty string as acceptance and anything else as the error text. The lambda
    // keeps only the pointer, so the noun has to outlive the validator, as the string literals
    // passed below do.
    return CLI::Validator(
        [what](std::string& v) {
            const auto n = ReadWhole<int>(v);
            // The optional is tested before it is read. "0" parses but fails the range, while
            // "3000000000" does not fit an int and yields nothing; both end in the same message.
            return n && *n >= 1 ? std::string()
                                : fmt::format("the number of {} is a whole number from 1 to {}, not \"{}\"", what,
                                              std::numeric_limits<int>::max(), Shown(v));
        },
        "N>=1");
}
const CLI::Validator kLevelCount = CountOf("levels");
const CLI::Validator kMatchCount = CountOf("matches");

// Both ends are inclusive: "2" and "4" pass, "1" and "5" do not.
const CLI::Validator kSeatCount(
    [](std::string& v) {
        const auto n = ReadWhole<int>(v);
        return n && *n >= 2 && *n <= 4 ? std::string()
                                       : fmt::format("a versus match has 2, 3 or 4 seats, not \"{}\"", Shown(v));
    },
    "2..4");

// 24 * 60 * 60 is 86400, the figure repeated in the validator's label below, so the two have to
// change together.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
const CLI::Validator kSeconds(
    [](std::string& v) {
        const auto s = ReadWhole<double>(v);
        // The finite test turns away "inf" and "nan" if the parser accepts them as numbers. Zero
        // is refused too, so the negative value that stands for a scenario's default length can
        // only come from leaving the option out.
        return s && std::isfinite(*s) && *s > 0.0 && *s <= kMaxSeconds
                   ? std::string()
                   : fmt::format("seconds are a number above 0 and at most {:.0f} (a day), not \"{}\"", kMaxSeconds, Shown(v));
    },
    "0<T<=86400");

const CLI::Validator kSeed(
    [](std::string& v) {
        // Reading as an unsigned 64-bit number refuses "-1" instead of wrapping it to a huge seed,
        // and refuses 2^64, which is one too large.
        return ReadWhole<uint64_t>(v) ? std::string()
                                      : fmt::format("the seed is a whole number from 0 to {}, not \"{}\"",
                                                    std::numeric_limits<uint64_t>::max(), Shown(v));
    },
    "0..2^64-1");

// A check from the game's services ("" when fine) as a validator.
CLI::Validator FromProblem(std::string (*problem)(const std::string&), const char* name) {
    // Adapts a check that returns only the complaint: an empty answer passes through as
    // acceptance, and otherwise the refused value is appended in its loggable form.
    return CLI::Validator(
        [problem](std::string& v) {
            const std::string why = problem(v);
            return why.empty() ? why : fmt::format("{}, not \"{}\"", why, Shown(v));
        },
        name);
}

const CLI::Validator kDifficulty(
    [](std::string& v) {
        // Only tests that the name is known; the result is dropped, and main converts the name
        // again after parsing.
        return lf::DifficultyFromName(v) ? std::string()
                                         : fmt::format("the difficulty is easy, normal or hard, not \"{}\"", Shown(v));
    },
    "easy|normal|hard");

// Refuses only the empty name, which main would otherwise read as no scenario asked for. Whether
// the scenario exists is checked later, in RunScenario.
const CLI::Validator kName([](std::string& v) { return v.empty() ? std::string("a name is needed") : std::string(); },
                           "NAME");

// The browser build answers from the page and never reaches the environment. Elsewhere either an X
// or a Wayland display will do, and a variable that is set but empty counts as absent.
bool HaveDisplay() {
#ifdef __EMSCRIPTEN__
    // A page always has its canvas; node has no display.
    return EM_ASM_INT({ return typeof document !== "undefined" ? 1 : 0; }) != 0;
#endif
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

// A second registration for the same mode replaces the first. The constant true lets a
// namespace-scope variable make the call from its initialiser.
bool RegisterRunner(RunMode mode, Runner runner) {
    Runners()[mode] = std::move(runner);
    return true;
}

}  // namespace lf::app

// The order matters: parse, seed, choose the store, save the given settings into it, then pick one
// runner. Each runner receives the full options and its result is the exit code.
int main(int argc, char** argv) {
    using namespace lf::app;
    CLI::App cli{"Limbfall: a side-on ragdoll stickman fight"};
    // The options below are bound to these fields by reference, so parsing writes straight into
    // them and a field whose option is absent keeps its default.
    AppOptions o;
    cli.set_version_flag("--version", lf::VersionLine(), "print the name and version and exit");
    cli.add_flag("--headless", o.headless, "run without a window");
    cli.add_option("--scenario", o.scenario, "run a physics scenario (stand, walk-left, walk-right, turn, "
                                             "jump, air-jump, run-air-jump, wall-jump, knockdown, shot-hand, "
                                             "punch-head, death, melee)")
        ->check(kName);
    cli.add_option("--seconds", o.seconds, "game seconds a scenario runs (above 0, at most a day)")->check(kSeconds);
    cli.add_option("--seed", o.seed, "random seed (0 to 2^64-1)")->check(kSeed);
    cli.add_option("--trace", o.tracePath, "write a CSV trace of every physics step");
    cli.add_option("--filmstrip", o.filmstripPath, "write a PNG filmstrip of the scenario");
    cli.add_option("--levels", o.levels, "play N quick-play levels headless (N at least 1)")->check(kLevelCount);
    CLI::Option* versusOption =
        cli.add_option("--versus", o.versusSeats,
                       "play headless versus matches of SEATS computer players (2 to 4), one report per match")
            ->check(kSeatCount);
    // The dependency makes --matches without --versus a parse error instead of a silently ignored
    // option.
    cli.add_option("--matches", o.matches, "how many versus matches (N at least 1; default 1)")
        ->check(kMatchCount)
        ->needs(versusOption);
    cli.add_flag("--json", o.json, "print one JSON object per level or match");
    cli.add_option("--prefs", o.prefsPath, "preference store file");
    cli.add_option("--screenshot", o.screenshotPath, "write a PNG of the rendered frame and exit");
    cli.add_option("--after", o.after, "game seconds before the screenshot");
    cli.add_option("--auto-ads", o.autoAds, "answer every rewarded video at once: watch or decline")
        ->check(CLI::IsMember({"watch", "decline"}));
    cli.add_option("--width", o.width, "window width");
    cli.add_option("--height", o.height, "window height");
    cli.add_option("--frame-stats", o.frameStats, "play a level in the window for SECONDS and print frame times");
    cli.add_flag("--dev", o.dev, "developer keys in the window: H kills the three opponents, O hands the player "
                                 "a random weapon");
    // Parsed as text into a local, because the options hold the difficulty as a number; it is
    // converted after parsing.
    std::string difficulty;
    cli.add_option("--difficulty", difficulty,
                   "the computer opponents' difficulty: easy, normal or hard (saved in the store the run uses; "
                   "default: as saved, normal at first)")
        ->check(kDifficulty);
    // The option pointers are kept because an empty value has a meaning here, so the strings alone
    // cannot show whether the option was given.
    std::string switchHost, adsConfigUrl;
    CLI::Option* switchHostOption =
        cli.add_option("--switch-host", switchHost,
                       "host[:port] of the publisher's switch service, saved for later runs (empty: not asked)")
            ->check(FromProblem(&lf::SwitchHostProblem, "HOST"));
    CLI::Option* adsConfigOption =
        cli.add_option("--ads-config", adsConfigUrl,
                       "http(s) address of the remote ad configuration, saved for later runs (empty: not asked)")
            ->check(FromProblem(&lf::AdsConfigUrlProblem, "URL"));
    // A refused value is one line on stderr and a non-zero exit; --help still prints the help.
    cli.failure_message([](const CLI::App*, const CLI::Error& e) { return fmt::format("limbfall: {}\n", e.what()); });
    // The macro returns from main by itself on a parse error, and also after --help or --version,
    // so nothing below runs in those cases.
    CLI11_PARSE(cli, argc, argv);
    // One of the two options is enough to count as a given size.
    o.sizeGiven = cli.count("--width") + cli.count("--height") > 0;
    if (const auto d = lf::DifficultyFromName(difficulty)) o.difficulty = static_cast<int>(*d);

    // Seeds the shared generator before a runner can build a scene and draw from it.
    lf::Rng().Seed(o.seed);
    // The store is chosen, and opened once, before any scene reads a saved value. A path the
    // user named that cannot hold a store ends the run (the store logged why).
    if (!o.prefsPath.empty()) {
        // Opening can fail, in which case nothing replaces the current store and the run ends with
        // code 2, before any setting is saved.
        std::unique_ptr<lf::Prefs> store = lf::Prefs::OpenChosen(o.prefsPath);
        if (!store) return 2;
        lf::Prefs::SetCurrent(std::move(store));
    }
    // Has to follow the choice of store, or the value would be saved in the default one. An option
    // given with an empty value still counts as given and overwrites what was saved.
    if (switchHostOption->count()) lf::Prefs::Current().SetString(lf::kSwitchHostKey, switchHost);
    if (adsConfigOption->count()) lf::Prefs::Current().SetString(lf::kAdsConfigUrlKey, adsConfigUrl);

    // The first match wins from here on. "--scenario jump --screenshot a.png" skips this line and
    // reaches the screenshot runner, unless --versus or --levels is also given; adding --headless
    // runs the scenario here instead.
    if (!o.scenario.empty() && (o.headless || o.screenshotPath.empty())) return Run(RunMode::Scenario, o);
    if (o.versusSeats > 0) return Run(RunMode::Versus, o);
    if (o.levels > 0) return Run(RunMode::Levels, o);
    // Tested before --headless, so a screenshot request is honoured even when both are given.
    if (!o.screenshotPath.empty()) return Run(RunMode::Screenshot, o);
    if (o.headless) return Run(RunMode::Exhibition, o);
    // Asked only once no other mode applies, since just the interactive window needs a display at
    // this point.
    if (!HaveDisplay()) {
        lf::Log("limbfall: no display found; playing a headless exhibition level instead");
        return Run(RunMode::Exhibition, o);
    }
    // The frame statistics and developer keys have no branch of their own; they reach the window
    // runner inside the options.
    return Run(RunMode::Window, o);
}
