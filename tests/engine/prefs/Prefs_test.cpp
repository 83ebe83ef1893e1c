// The preference store: typed values, durability across a kill, and broken files.
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "tests/engine/prefs/TempStore.h"

namespace lf {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Collects log lines for the lifetime of the object.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = SetLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { SetLogSink(std::move(previous)); }
};

// A second SQLite connection to a store file, as another process would have.
struct OtherConnection {
    sqlite3* db = nullptr;
    explicit OtherConnection(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db); }
    ~OtherConnection() { sqlite3_close(db); }
    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    // Changes whenever another connection commits to the file.
    int DataVersion() {
        int version = -1;
        sqlite3_exec(
            db, "PRAGMA data_version",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = std::atoi(values[0]);
                return 0;
            },
            &version, nullptr);
        return version;
    }
};

TEST(Prefs, TypedValuesWithDefaultsAndTypeMismatch) {
    test::TempStore t;
    Prefs& p = t.store();
    EXPECT_EQ(p.GetInt("absent", 7), 7);
    EXPECT_EQ(p.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(p.GetString("absent", "dflt"), "dflt");
    EXPECT_FALSE(p.HasKey("absent"));

    p.SetInt("i", std::numeric_limits<int>::min());
    p.SetFloat("f", 0.1f);
    p.SetString("s", "关卡 a:b\n");
    EXPECT_EQ(p.GetInt("i", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(p.GetFloat("f", 0), 0.1f);  // exactly the float written
    EXPECT_EQ(p.GetString("s", ""), "关卡 a:b\n");

    // A value under another type reads as the default of the type asked for.
    EXPECT_EQ(p.GetFloat("i", -2.f), -2.f);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_EQ(p.GetInt("f", 3), 3);
    EXPECT_EQ(p.GetInt("s", 4), 4);

    // A write of another type replaces the value.
    p.SetString("i", "now text");
    EXPECT_EQ(p.GetInt("i", 9), 9);
    EXPECT_EQ(p.GetString("i", ""), "now text");
}

TEST(Prefs, KeysAndValuesAreDataNotSql) {
    test::TempStore t;
    const std::string key = "x'); DROP TABLE prefs; --";
    t.store().SetString(key, "'; DELETE FROM prefs; --");
    t.store().SetInt("other", 1);
    EXPECT_EQ(t.store().GetString(key, ""), "'; DELETE FROM prefs; --");
    EXPECT_EQ(t.store().GetInt("other", 0), 1);
    EXPECT_EQ(t.store().GetInt("Weapon3 ", -1), -1);  // keys are exact: no trimming
}

// Each float reads back with the same bits from the running store and after a reopen (a NaN of
// any payload as a NaN).
TEST(Prefs, SpecialFloatsRoundTrip) {
    const float kFloats[] = {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                             -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::quiet_NaN(),
                             std::bit_cast<float>(0xFFC00123u)};
    test::TempStore t;
    for (size_t i = 0; i < std::size(kFloats); ++i) t.store().SetFloat(fmt::format("f{}", i), kFloats[i]);
    for (int reopened = 0; reopened < 2; ++reopened) {
        for (size_t i = 0; i < std::size(kFloats); ++i) {
            SCOPED_TRACE(fmt::format("f{} reopened {}", i, reopened));
            const float got = t.store().GetFloat(fmt::format("f{}", i), 1);
            if (std::isnan(kFloats[i]))
                EXPECT_TRUE(std::isnan(got));
            else
                EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(kFloats[i]));
        }
        t.Reopen();
    }
}

// A write the file refuses (another process holds the write lock) leaves the old value for the
// running store's reads as in the file; the next write that commits is read at once.
TEST(Prefs, RefusedWriteLeavesTheOldValue) {
    test::TempStore t;
    t.store().SetInt("UserCoin", 120);
    {
        OtherConnection other(t.file());
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        LogCapture log;
        t.store().SetInt("UserCoin", 999);
        t.store().SetString("Fresh", "x");
        EXPECT_EQ(t.store().GetInt("UserCoin", 0), 120);
        EXPECT_FALSE(t.store().HasKey("Fresh"));
        EXPECT_EQ(log.lines.size(), 1u);
        other.Exec("ROLLBACK");
    }
    t.store().SetInt("UserCoin", 130);
    EXPECT_EQ(t.store().GetInt("UserCoin", 0), 130);
    t.Reopen();
    EXPECT_EQ(t.store().GetInt("UserCoin", 0), 130);
    EXPECT_FALSE(t.store().HasKey("Fresh"));
}

// Writing the value already held commits nothing; a write that only looks alike (another
// type with the same bits, -0 over 0, a shorter text) is stored.
TEST(Prefs, OnlyChangedValuesAreWritten) {
    test::TempStore t;
    t.store().SetInt("i", 0);
    t.store().SetFloat("f", 0.0f);
    t.store().SetString("s", "abc");
    OtherConnection other(t.file());
    const int version = other.DataVersion();
    t.store().SetInt("i", 0);
    t.store().SetFloat("f", 0.0f);
    t.store().SetString("s", "abc");
    EXPECT_EQ(other.DataVersion(), version);

    t.store().SetFloat("i", 0.0f);
    EXPECT_NE(other.DataVersion(), version);
    t.store().SetFloat("f", -0.0f);
    t.store().SetString("s", "ab");
    for (int reopened = 0; reopened < 2; ++reopened) {
        SCOPED_TRACE(reopened);
        EXPECT_EQ(t.store().GetInt("i", 7), 7);
        EXPECT_EQ(t.store().GetFloat("i", 7), 0.0f);
        EXPECT_TRUE(std::signbit(t.store().GetFloat("f", 1)));
        EXPECT_EQ(t.store().GetString("s", ""), "ab");
        t.Reopen();
    }
}

TEST(Prefs, ValuesSurviveReopen) {
    test::TempStore t;
    t.store().SetInt("UserCoin", 120);
    t.store().SetString("MissionDay", "5:3:2026");
    t.Reopen();
    EXPECT_TRUE(t.store().persistent());
    EXPECT_EQ(t.store().GetInt("UserCoin", 0), 120);
    EXPECT_EQ(t.store().GetString("MissionDay", ""), "5:3:2026");
}

// Texts from empty to far larger than a page (overflow pages, SQLite's buffers grown and
// released through its allocator), each then replaced by one of another size.
TEST(Prefs, TextsOfEverySizeRoundTrip) {
    const size_t kSizes[] = {0, 1, 15, 16, 1000, 4096, 5000, 70000, 300000};
    const auto text = [](size_t size, char seed) {
        std::string t(size, ' ');
        for (size_t i = 0; i < size; ++i) t[i] = static_cast<char>('a' + (i * 7 + static_cast<size_t>(seed)) % 26);
        return t;
    };
    const size_t n = std::size(kSizes);
    test::TempStore t;
    for (size_t i = 0; i < n; ++i) t.store().SetString(fmt::format("t{}", i), text(kSizes[i], 'x'));
    for (size_t i = 0; i < n; ++i) t.store().SetString(fmt::format("t{}", i), text(kSizes[n - 1 - i], 'y'));
    for (int reopened = 0; reopened < 2; ++reopened) {
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(t.store().GetString(fmt::format("t{}", i), "-"), text(kSizes[n - 1 - i], 'y')) << i;
        t.Reopen();
    }
}

// A child writes and is killed with SIGKILL the moment the write returns; the value must be in
// the file. The loop makes the last of many quick writes the one that must have landed.
TEST(Prefs, WriteSurvivesSigkillRightAfterItReturns) {
    test::TempFolder dir;
    const std::filesystem::path file = dir.path() / "killed.sqlite3";
    for (int round = 0; round < 3; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = Prefs::Open(file);
            for (int i = 0; i <= 200; ++i) store->SetInt("counter", round * 1000 + i);
            store->SetString("last", "written");
            kill(getpid(), SIGKILL);
            _exit(3);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_EQ(WTERMSIG(status), SIGKILL);

        auto reopened = Prefs::Open(file);
        EXPECT_EQ(reopened->GetInt("counter", -1), round * 1000 + 200);
        EXPECT_EQ(reopened->GetString("last", ""), "written");
        reopened->SetString("last", "reset");
    }
}

// A healthy multi-page store whose bytes the case then damages.
std::string HealthyStoreBytes(const std::filesystem::path& file) {
    {
        auto store = Prefs::Open(file);
        for (int i = 0; i < 400; ++i) store->SetString(fmt::format("Key{}", i), std::string(40, 'v'));
    }
    return ReadFile(file);
}

struct BrokenCase {
    const char* name;
    std::string (*damage)(std::string healthy);
};

const BrokenCase kBrokenCases[] = {
    {"text file", [](std::string) { return std::string("coins=999999\nthis is not a database\n"); }},
    {"header overwritten", [](std::string b) { return b.replace(0, 16, "NOT SQLITE AT AL"); }},
    {"table pages scribbled",
     [](std::string b) {
         for (size_t i = 4096 + 100; i < b.size(); i += 7) b[i] = static_cast<char>(0xA5);
         return b;
     }},
};

TEST(Prefs, BrokenFileIsMovedAsideAndAFreshStoreStarts) {
    platform::SetClockForTests([] { return platform::LocalDateTime{{2026, 3, 5}, 9, 7, 4}; });
    for (const BrokenCase& c : kBrokenCases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const std::filesystem::path file = dir.path() / "prefs.sqlite3";
        const std::string broken = c.damage(HealthyStoreBytes(file));
        WriteFile(file, broken);

        LogCapture log;
        auto store = Prefs::Open(file);
        const std::filesystem::path aside = dir.path() / "prefs.sqlite3.broken-20260305-090704";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(ReadFile(aside), broken);  // kept byte for byte, never deleted
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(aside.string()), std::string::npos) << log.lines[0];

        EXPECT_EQ(store->GetString("Key1", "default"), "default");
        EXPECT_EQ(store->path(), file);
        store->SetInt("UserCoin", 5);
        store.reset();
        EXPECT_EQ(Prefs::Open(file)->GetInt("UserCoin", 0), 5);
    }
    platform::SetClockForTests(nullptr);
}

TEST(Prefs, SecondBreakInTheSameSecondKeepsTheFirstBrokenFile) {
    platform::SetClockForTests([] { return platform::LocalDateTime{{2026, 3, 5}, 9, 7, 4}; });
    test::TempFolder dir;
    const std::filesystem::path file = dir.path() / "p";
    LogCapture log;
    WriteFile(file, "first broken file, long enough to not be a database header");
    Prefs::Open(file);
    WriteFile(file, "second broken file, long enough to not be a database header");
    Prefs::Open(file);
    EXPECT_EQ(ReadFile(dir.path() / "p.broken-20260305-090704").substr(0, 5), "first");
    EXPECT_EQ(ReadFile(dir.path() / "p.broken-20260305-090704-2").substr(0, 6), "second");
    platform::SetClockForTests(nullptr);
}

TEST(Prefs, UnusableLocationFallsBackToMemory) {
    test::TempFolder dir;
    WriteFile(dir.path() / "plain-file", "x");
    LogCapture log;
    auto store = Prefs::Open(dir.path() / "plain-file" / "prefs.sqlite3");  // parent is a file
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("memory"), std::string::npos);
    store->SetInt("k", 2);  // still a working store for this run
    EXPECT_EQ(store->GetInt("k", 0), 2);
    EXPECT_EQ(ReadFile(dir.path() / "plain-file"), "x");
}

TEST(Prefs, CurrentOpensTheDefaultFileInTheDataFolder) {
    test::TempFolder dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    auto previous = Prefs::SetCurrent(nullptr);

    EXPECT_EQ(Prefs::DefaultPath(), dir.path() / "limbfall" / "prefs.sqlite3");
    Prefs::Current().SetInt("Sound", 0);
    EXPECT_EQ(Prefs::Current().path(), Prefs::DefaultPath());
    EXPECT_EQ(Prefs::Open(Prefs::DefaultPath())->GetInt("Sound", 1), 0);

    Prefs::SetCurrent(std::move(previous));
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace lf
