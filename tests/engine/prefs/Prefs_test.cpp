// The preference store: typed values, durability across a kill, and broken files.
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Another process holding the file's write lock, seen at open or by the first commit after it
// was taken: the store keeps this run's changes in memory (each read sees them) and goes no more
// to the file, so no write waits on the lock; one line says so; the next open uses the file.
TEST(Prefs, LockedStoreKeepsTheRunsChangesInMemory) {
    for (bool lockedAtOpen : {true, false}) {
        SCOPED_TRACE(lockedAtOpen ? "locked at open" : "locked after open");
        test::TempFolder dir;
        const std::filesystem::path file = dir.path() / "p.sqlite3";
        Prefs::Open(file)->SetInt("UserCoin", 120);
        OtherConnection other(file);
        std::unique_ptr<Prefs> store;
        LogCapture log;
        if (!lockedAtOpen) store = Prefs::Open(file);
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        if (lockedAtOpen) store = Prefs::Open(file);
        EXPECT_EQ(store->GetInt("UserCoin", 0), 120);
        store->SetInt("UserCoin", 999);
        store->SetString("Fresh", "x");
        EXPECT_EQ(store->GetInt("UserCoin", 0), 999);
        EXPECT_EQ(store->GetString("Fresh", ""), "x");
        EXPECT_FALSE(store->persistent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("in use by another process"), std::string::npos) << log.lines[0];

        // Released: the run still keeps to memory (the file is never tried again this run).
        other.Exec("ROLLBACK");
        const int version = other.DataVersion();
        store->SetInt("UserCoin", 130);
        EXPECT_EQ(other.DataVersion(), version);
        EXPECT_EQ(log.lines.size(), 1u);
        store.reset();
        auto reopened = Prefs::Open(file);
        EXPECT_TRUE(reopened->persistent());
        EXPECT_EQ(reopened->GetInt("UserCoin", 0), 120);
        EXPECT_FALSE(reopened->HasKey("Fresh"));
    }
}

// A store made read-only is read, keeps the run's changes in memory with one line, and saves
// again once its file is writable: the "-wal" and "-shm" files SQLite made during the read-only
// run (with the file's permissions) must not keep it read-only.
TEST(Prefs, ReadOnlyStoreRecoversOnceWritable) {
    test::TempFolder dir;
    const std::filesystem::path file = dir.path() / "p.sqlite3";
    const int failed = test::RunUnprivileged(dir.path(), [&] {
        int f = 0;
        Prefs::Open(file)->SetInt("UserCoin", 5);
        chmod(file.c_str(), 0444);
        {
            auto store = Prefs::Open(file);
            if (store->GetInt("UserCoin", 0) != 5) f |= 1;
            store->SetInt("UserCoin", 6);
            if (store->GetInt("UserCoin", 0) != 6 || store->persistent()) f |= 2;
        }
        chmod(file.c_str(), 0644);
        {
            auto store = Prefs::Open(file);
            if (store->GetInt("UserCoin", 0) != 5) f |= 4;
            store->SetInt("UserCoin", 7);
        }
        if (Prefs::Open(file)->GetInt("UserCoin", 0) != 7) f |= 8;
        return f;
    });
    if (failed < 0) GTEST_SKIP() << "cannot run as a user that file permissions bind";
    EXPECT_FALSE(failed & 1) << "the read-only store did not read the saved value";
    EXPECT_FALSE(failed & 2) << "the read-only run did not keep its change in memory";
    EXPECT_FALSE(failed & 4) << "the writable store lost the saved value";
    EXPECT_FALSE(failed & 8) << "a change made once the file was writable again was not saved";
}

// Many commits in a row: the write-ahead log is folded back into the file as it goes, so it
// never holds more than a few dozen kilobytes (a nearly full disk still takes every write).
TEST(Prefs, WriteAheadLogStaysSmall) {
    test::TempStore t;
    const std::filesystem::path wal = t.file().string() + "-wal";
    std::uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        t.store().SetInt(fmt::format("Key{}", i % 40), i);
        std::error_code ec;
        largest = std::max(largest, std::filesystem::file_size(wal, ec) * !ec);
    }
    EXPECT_LE(largest, 96u * 1024) << "the log grew to " << largest << " bytes";
    t.store().SetFloat("Progress", 2.5f, Prefs::Commit::Soon);
    t.store().Checkpoint();  // commits what waits and empties the log
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    t.Reopen();
    EXPECT_EQ(t.store().GetFloat("Progress", 0), 2.5f);
    EXPECT_EQ(t.store().GetInt("Key39", 0), 2999);
}

// Integers another program stored beyond 32 bits, and values under a type they do not fit, read
// as the default (never as their low 32 bits), each with one line.
TEST(Prefs, ValuesThatDoNotFitTheirTypeReadAsTheDefault) {
    test::TempFolder dir;
    const std::filesystem::path file = dir.path() / "p.sqlite3";
    Prefs::Open(file)->SetInt("Ok", 4);
    {
        OtherConnection other(file);
        ASSERT_EQ(other.Exec("INSERT INTO prefs VALUES ('Big', 0, 4294967297), ('Low', 0, -4294967296),"
                             " ('Text', 0, '12'), ('Huge', 1, 1e300), ('Num', 2, 5)"),
                  SQLITE_OK);
    }
    LogCapture log;
    auto store = Prefs::Open(file);
    EXPECT_EQ(store->GetInt("Big", -1), -1);
    EXPECT_EQ(store->GetInt("Low", -1), -1);
    EXPECT_EQ(store->GetInt("Text", -1), -1);
    EXPECT_EQ(store->GetFloat("Huge", -1), -1);
    EXPECT_EQ(store->GetString("Num", "d"), "d");
    EXPECT_EQ(store->GetInt("Ok", -1), 4);
    EXPECT_EQ(log.lines.size(), 5u);
}

// A read held to a range: inside it the value, outside it the fallback and one line per key.
TEST(Prefs, RangedReadsGiveTheFallbackOutsideTheRange) {
    test::TempStore t;
    LogCapture log;
    t.store().SetInt("Weapon3", -5);
    t.store().SetFloat("Progress", std::numeric_limits<float>::infinity());
    t.store().SetInt("Level", 19);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.store().GetInt("Weapon3", -1, -1, 19), -1);
        EXPECT_EQ(t.store().GetFloat("Progress", 0, 0, 1e9f), 0);
        EXPECT_EQ(t.store().GetInt("Level", -1, -1, 19), 19);
        EXPECT_EQ(t.store().GetInt("Absent", 3, 0, 1), 3);  // the fallback need not be in range
    }
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("\"Weapon3\" holds -5, outside -1 to 19; it reads as -1"), std::string::npos)
        << log.lines[0];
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

// A write made to wait is read at once and reaches the file with the next commit; a Batch's
// writes reach it together when the batch ends; closing the store commits what still waits.
TEST(Prefs, WaitingWritesReachTheFileWithTheNextCommit) {
    test::TempStore t;
    OtherConnection other(t.file());
    const auto inFile = [&](const char* key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other.db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        const std::string v = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "-";
        sqlite3_finalize(s);
        return v;
    };
    t.store().SetFloat("Progress", 1.5f, Prefs::Commit::Soon);
    t.store().SetInt("Group", 2, Prefs::Commit::Soon);
    EXPECT_EQ(t.store().GetFloat("Progress", 0), 1.5f);
    EXPECT_EQ(inFile("Progress"), "-");
    t.store().SetInt("UserCoin", 10);
    EXPECT_EQ(inFile("Progress"), "1.5");
    EXPECT_EQ(inFile("Group"), "2");

    t.store().SetFloat("Progress", 2.5f, Prefs::Commit::Soon);
    t.store().Flush();
    EXPECT_EQ(inFile("Progress"), "2.5");

    {
        Prefs::Batch batch(t.store());
        t.store().SetInt("UserCoin", 20);
        {
            Prefs::Batch inner(t.store());
            t.store().SetInt("QuickPlayLevel", 3);
        }
        EXPECT_EQ(inFile("UserCoin"), "10");
        EXPECT_EQ(inFile("QuickPlayLevel"), "-");
        EXPECT_EQ(t.store().GetInt("QuickPlayLevel", 0), 3);
    }
    EXPECT_EQ(inFile("UserCoin"), "20");
    EXPECT_EQ(inFile("QuickPlayLevel"), "3");

    t.store().SetFloat("Progress", 3.5f, Prefs::Commit::Soon);
    t.Reopen();
    EXPECT_EQ(t.store().GetFloat("Progress", 0), 3.5f);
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

// Paths that cannot hold a store are refused and left exactly as they were: nothing is moved
// aside (only a regular file that is not a database is), nothing is made beside a link's
// target. Open gives a store in memory, OpenChosen none; either way one line says why.
TEST(Prefs, PathsThatAreNotRegularFilesAreRefusedUntouched) {
    struct Case {
        const char* name;
        const char* why;  // in the line
        void (*make)(const std::filesystem::path& path, const std::filesystem::path& dir);
    };
    const Case cases[] = {
        {"a folder with files (a home folder)", "is a folder",
         [](const std::filesystem::path& p, const std::filesystem::path&) {
             std::filesystem::create_directory(p);
             WriteFile(p / "notes.txt", "keep me");
         }},
        {"a link to the null device", "which is a device",
         [](const std::filesystem::path& p, const std::filesystem::path&) { std::filesystem::create_symlink("/dev/null", p); }},
        {"a link to a folder", "which is a folder",
         [](const std::filesystem::path& p, const std::filesystem::path& dir) {
             std::filesystem::create_directory(dir / "target");
             std::filesystem::create_directory_symlink(dir / "target", p);
         }},
        {"a link to nothing", "link to nothing",
         [](const std::filesystem::path& p, const std::filesystem::path& dir) {
             std::filesystem::create_symlink(dir / "missing", p);
         }},
        {"a file inside a file", "cannot open",
         [](const std::filesystem::path& p, const std::filesystem::path&) { WriteFile(p.parent_path(), "x"); }},
    };
    const auto listing = [](const std::filesystem::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            names.push_back(e.path().lexically_relative(dir).string());
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const Case& c : cases) {
        for (bool chosen : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {}", c.name, chosen ? "chosen" : "default"));
            test::TempFolder dir;
            const bool nested = std::string_view(c.why) == "cannot open";
            const std::filesystem::path path = nested ? dir.path() / "file" / "prefs" : dir.path() / "prefs";
            c.make(path, dir.path());
            const std::vector<std::string> before = listing(dir.path());
            const bool nullJournal = std::filesystem::exists("/dev/null-journal");  // left by an old build
            LogCapture log;
            std::unique_ptr<Prefs> store = chosen ? Prefs::OpenChosen(path) : Prefs::Open(path);
            EXPECT_EQ(listing(dir.path()), before);
            EXPECT_EQ(std::filesystem::exists("/dev/null-journal"), nullJournal);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
            if (chosen) {
                EXPECT_EQ(store, nullptr);
            } else {
                ASSERT_NE(store, nullptr);
                EXPECT_FALSE(store->persistent());
                EXPECT_NE(log.lines[0].find("memory"), std::string::npos) << log.lines[0];
                store->SetInt("k", 2);  // still a working store for this run
                EXPECT_EQ(store->GetInt("k", 0), 2);
            }
        }
    }
}

// A link to a store file is followed: the store, its companions and a damaged file's move aside
// all happen at the target, and the link stays.
TEST(Prefs, LinkToAStoreFileIsFollowed) {
    platform::SetClockForTests([] { return platform::LocalDateTime{{2026, 3, 5}, 9, 7, 4}; });
    test::TempFolder dir;
    std::filesystem::create_directory(dir.path() / "real");
    const std::filesystem::path target = dir.path() / "real" / "p.sqlite3";
    const std::filesystem::path link = dir.path() / "link";
    Prefs::Open(target)->SetInt("UserCoin", 3);
    std::filesystem::create_symlink(target, link);
    {
        auto store = Prefs::OpenChosen(link);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("UserCoin", 0), 3);
        store->SetInt("UserCoin", 4);
    }
    EXPECT_EQ(Prefs::Open(target)->GetInt("UserCoin", 0), 4);
    WriteFile(target, "this text is not a database, long enough for a header");
    auto fresh = Prefs::OpenChosen(link);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "real" / "p.sqlite3.broken-20260305-090704"));
    EXPECT_TRUE(fresh->persistent());
    platform::SetClockForTests(nullptr);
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
