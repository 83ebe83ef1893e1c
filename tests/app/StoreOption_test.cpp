// The store named on the command line, as the built game takes it: a path that cannot hold a
// store ends the run with one line, and each line about the store is printed once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/prefs/TempStore.h"

namespace lf::test {
namespace {

struct Result {
    int exit = -1;
    std::vector<std::string> lines;
};

// Runs the game with `args` (one headless level unless the args say otherwise), stdout and
// stderr together.
Result RunGame(const std::string& args) {
    const std::string command = std::string(LIMBFALL_BINARY_DIR "/app/limbfall ") + args + " 2>&1";
    Result r;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return r;
    char line[4096];
    while (fgets(line, sizeof line, out)) {
        std::string l = line;
        if (!l.empty() && l.back() == '\n') l.pop_back();
        r.lines.push_back(l);
    }
    const int status = pclose(out);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

int CountContaining(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos;
    return n;
}

TEST(StoreOption, PathThatCannotHoldAStoreEndsTheRunWithOneLine) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& p);
    };
    const Case cases[] = {
        {"a folder with files", [](const std::filesystem::path& p) {
             std::filesystem::create_directory(p);
             std::ofstream(p / "keep.txt") << "mine";
         }},
        {"a link to the null device", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); }},
        {"a file under a file", [](const std::filesystem::path& p) { std::ofstream(p) << "x"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::filesystem::path path = dir.path() / "store";
        c.make(path);
        const std::string named = std::string(c.name) == "a file under a file" ? (path / "prefs").string() : path.string();
        const Result r = RunGame("--headless --levels 1 --prefs '" + named + "'");
        EXPECT_NE(r.exit, 0);
        ASSERT_EQ(r.lines.size(), 1u) << (r.lines.empty() ? "" : r.lines.back());
        EXPECT_NE(r.lines[0].find(path.string()), std::string::npos) << r.lines[0];
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"store"}) << "nothing moved aside or made beside it";
    }
}

// A read-only store: the run plays on, and its one line about the store is printed once (the
// store is opened once).
TEST(StoreOption, EachStoreLineIsPrintedOnce) {
    TempFolder dir;
    const std::string file = (dir.path() / "prefs.sqlite3").string();
    const int code = RunUnprivileged(dir.path(), [&] {
        if (RunGame("--headless --levels 1 --prefs " + file).exit != 0) return 1;
        chmod(file.c_str(), 0444);
        const Result second = RunGame("--headless --levels 1 --prefs " + file);
        int failed = second.exit != 0 ? 2 : 0;
        if (CountContaining(second.lines, "prefs:") != 1) failed |= 4;
        if (CountContaining(second.lines, "read-only") != 1) failed |= 8;
        return failed;
    });
    if (code < 0) GTEST_SKIP() << "cannot run as a user that file permissions bind";
    EXPECT_FALSE(code & 1) << "the first run failed";
    EXPECT_FALSE(code & 2) << "the run on the read-only store failed";
    EXPECT_FALSE(code & 4) << "not exactly one line about the store";
    EXPECT_FALSE(code & 8) << "the line does not say the store is read-only";
}

}  // namespace
}  // namespace lf::test
