// SQLite behind the preference store. One table, key -> (type, value); the type column makes a
// value stored as one type read as the default under another. The file runs in WAL mode with
// synchronous=NORMAL: a commit is appended to the log before the call returns, which survives
// the process being killed (only a power cut can lose the last commits), and costs no fsync, so
// committing from the frame loop does not stall it. Small pages keep each commit's log frame
// small; the log is folded back into the file whenever it passes kWalLimitBytes.
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/port/BitCast.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"
#include "engine/platform/SaveFiles.h"
#include "engine/prefs/SqliteMemory.h"

namespace lf {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kWrite =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
// Page size of a new file: the whole store is a few hundred bytes, and each commit appends every
// page it changed to the log, so small pages mean few bytes written. An older file keeps its own.
constexpr int kPageSize = 1024;
// The log is folded back into the file once it holds this much, and cut back to it afterwards.
constexpr int kWalLimitBytes = 64 * 1024;
// How long opening waits for another process's brief hold on the file. After the open the store
// never waits: a lock found by a commit sends the run's changes to memory instead.
constexpr int kOpenWaitMs = 100;

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
// Result codes that say the file is not a healthy database: the only ones that move it aside.
bool IsBroken(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

// Resets a statement and clears its bindings when a write is done with it.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Column `i` of the current row as text; NULL gives the empty string.
std::string ColumnText(sqlite3_stmt* stmt, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i))) : std::string();
}

// Whether a write of `value` would store what is already held: the same bits for a float
// (so 0 and -0 differ), equal text for a string.
bool SameValue(int held, int value) { return held == value; }
bool SameValue(float held, float value) {
    return port::BitCast<uint32_t>(held) == port::BitCast<uint32_t>(value);
}
bool SameValue(const std::string& held, std::string_view value) { return held == value; }

std::unique_ptr<Prefs>& CurrentSlot() {
    static std::unique_ptr<Prefs> current;
    return current;
}

// "NAME.broken-YYYYMMDD-HHMMSS" beside `path`; "-2", "-3", ... appended if that name is taken,
// so an earlier broken file is never replaced.
fs::path BrokenName(const fs::path& path) {
    const platform::LocalDateTime t = platform::Now();
    const std::string base = fmt::format("{}.broken-{:04}{:02}{:02}-{:02}{:02}{:02}", path.string(),
                                         t.date.year, t.date.month, t.date.day, t.hour, t.minute,
                                         t.second);
    fs::path name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n) name = fmt::format("{}-{}", base, n);
    return name;
}

// Moves the regular file `path` to a broken name, with its SQLite companion files ("-wal",
// "-shm", "-journal") renamed alongside so the pair stays readable and no stale log is applied
// to the fresh file. Returns the new name, or an empty path when the file could not be moved.
fs::path MoveAside(const fs::path& path) {
    const fs::path target = BrokenName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path from = path.string() + suffix;
        if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, target.string() + suffix, ec);
    }
    return target;
}

// SQLite makes the "-wal" and "-shm" files with the store file's permissions: after a run on a
// read-only store they stay read-only, and a read-only "-shm" makes the store read-only for good.
// Once the store file itself can be written again, its companions are given its permissions.
void MatchCompanionPermissions(const fs::path& file) {
    struct stat st {};
    if (access(file.c_str(), W_OK) != 0 || stat(file.c_str(), &st) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = file.string() + suffix;
        struct stat cs {};
        if (lstat(companion.c_str(), &cs) == 0 && S_ISREG(cs.st_mode) && access(companion.c_str(), W_OK) != 0)
            chmod(companion.c_str(), st.st_mode & 07777);
    }
}

// What a path that is not a regular file is, for the line that refuses it.
std::string KindOf(const fs::file_status& s) {
    switch (s.type()) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::character:
        case fs::file_type::block: return "a device";
        case fs::file_type::fifo: return "a pipe";
        case fs::file_type::socket: return "a socket";
        default: return "not a regular file";
    }
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }


}  // namespace

struct Prefs::Opened {
    std::unique_ptr<Prefs> store;  // null: `problem` says why the path cannot hold a store
    std::string problem;
};

Prefs::~Prefs() {
    Flush();
    Disconnect();
}

int Prefs::Connect(const fs::path& file, std::string& note) {
    prefs_detail::UsePoolForSqlite();
    MatchCompanionPermissions(file);
    // NOFOLLOW: `file` is already the real path; a link planted since must not be followed, and
    // no companion file is made beside anything else.
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    const bool readOnly = rc == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kOpenWaitMs);
        if (!readOnly) {
            Exec(db_, fmt::format("PRAGMA page_size = {}", kPageSize).c_str());  // a new file only
            // Changing the journal mode may be refused (a platform without shared memory); the
            // store then keeps SQLite's default journal, which is as durable.
            rc = Exec(db_, "PRAGMA journal_mode = WAL");
            if (rc == SQLITE_OK) rc = Exec(db_, "PRAGMA synchronous = NORMAL");
        }
    }
    if (rc == SQLITE_OK) {
        // A file that opens can still be damaged inside; the store is small, so check it whole.
        bool healthy = false;
        rc = sqlite3_exec(
            db_, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                *static_cast<bool*>(out) = values[0] && std::string_view(values[0]) == "ok";
                return 1;  // the first row says it all
            },
            &healthy, nullptr);
        if (rc == SQLITE_ABORT) rc = healthy ? SQLITE_OK : SQLITE_CORRUPT;
    }
    if (rc == SQLITE_OK && readOnly) {
        // A file with no table yet reads as empty.
        rc = LoadValues();
        if (rc == SQLITE_ERROR) rc = SQLITE_OK;
        if (rc == SQLITE_OK) note = "is read-only";
    } else if (rc == SQLITE_OK) {
        // Taking the write lock once tells whether another process holds it.
        rc = Exec(db_, "BEGIN IMMEDIATE");
        if (IsBusy(rc)) {
            rc = LoadValues();
            if (rc == SQLITE_ERROR) rc = SQLITE_OK;
            if (rc == SQLITE_OK) note = "is in use by another process";
        } else {
            if (rc == SQLITE_OK) rc = Exec(db_, kSchema);
            if (rc == SQLITE_OK) rc = LoadValues();
            if (rc == SQLITE_OK) rc = Exec(db_, "COMMIT");
            if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        }
    }
    if (rc == SQLITE_OK && note.empty()) {
        sqlite3_busy_timeout(db_, 0);
        const int pageSize = [&] {
            sqlite3_stmt* s = nullptr;
            int size = kPageSize;
            if (sqlite3_prepare_v2(db_, "PRAGMA page_size", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
                size = sqlite3_column_int(s, 0);
            sqlite3_finalize(s);
            return size > 0 ? size : kPageSize;
        }();
        Exec(db_, fmt::format("PRAGMA wal_autocheckpoint = {}", std::max(1, kWalLimitBytes / pageSize)).c_str());
        Exec(db_, fmt::format("PRAGMA journal_size_limit = {}", kWalLimitBytes).c_str());
        rc = sqlite3_prepare_v3(db_, kWrite, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    }
    if (rc != SQLITE_OK || !note.empty()) {
        // Keep the values read (a store in use or read-only is read), drop the connection.
        auto kept = std::move(values_);
        Disconnect();
        if (rc == SQLITE_OK) values_ = std::move(kept);
    }
    return rc;
}

void Prefs::Disconnect() {
    sqlite3_finalize(write_);
    sqlite3_close(db_);
    write_ = nullptr;
    db_ = nullptr;
    values_.clear();
    anyPending_ = false;
}

void Prefs::StayInMemory(const std::string& reason) {
    Logf("prefs: {} {}; this run keeps its changes in memory", path_.string(), reason);
    auto kept = std::move(values_);
    Disconnect();
    values_ = std::move(kept);
}

std::unique_ptr<Prefs> Prefs::OpenInMemory() { return std::unique_ptr<Prefs>(new Prefs()); }

Prefs::Opened Prefs::TryOpen(const fs::path& path) {
    std::error_code ec;
    fs::path file = path;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (fs::is_symlink(link)) {
        const fs::file_status target = fs::status(path, ec);
        if (!fs::exists(target)) return {nullptr, fmt::format("{} is a link to nothing", path.string())};
        file = fs::canonical(path, ec);
        if (!fs::is_regular_file(target))
            return {nullptr, fmt::format("{} is a link to {}, which is {}, not a store file", path.string(),
                                         file.string(), KindOf(target))};
    } else if (fs::exists(link) && !fs::is_regular_file(link)) {
        return {nullptr, fmt::format("{} is {}, not a store file", path.string(), KindOf(link))};
    } else if (!fs::exists(link) && path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);  // a failure shows as the open's error
    }

    std::unique_ptr<Prefs> store(new Prefs());
    store->path_ = path;
    std::string note;
    int rc = store->Connect(file, note);
    std::string moved;
    if (IsBroken(rc) && fs::is_regular_file(fs::symlink_status(file, ec))) {
        const fs::path aside = MoveAside(file);
        if (aside.empty())
            return {nullptr, fmt::format("{} is damaged ({}) and cannot be moved aside", path.string(),
                                         sqlite3_errstr(rc))};
        moved = fmt::format("{} was damaged ({}); moved it to {}", path.string(), sqlite3_errstr(rc),
                            aside.string());
        rc = store->Connect(file, note);
        if (rc != SQLITE_OK)
            return {nullptr, fmt::format("{}, and a fresh store cannot be made there ({})", moved, sqlite3_errstr(rc))};
    }
    if (IsBusy(rc)) {
        // Another process holds the file so that it cannot even be read.
        note = "is in use by another process";
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) return {nullptr, fmt::format("cannot open {} ({})", path.string(), sqlite3_errstr(rc))};
    if (!moved.empty())
        Logf("prefs: {} and started a fresh store", moved);
    if (!note.empty()) Logf("prefs: {} {}; this run keeps its changes in memory", path.string(), note);
    return {std::move(store), {}};
}

std::unique_ptr<Prefs> Prefs::Open(const fs::path& path) {
    Opened o = TryOpen(path);
    if (o.store) return std::move(o.store);
    Logf("prefs: {}; this run keeps its settings in memory", o.problem);
    return OpenInMemory();
}

std::unique_ptr<Prefs> Prefs::OpenChosen(const fs::path& path) {
    Opened o = TryOpen(path);
    if (!o.store) Logf("prefs: {}", o.problem);
    return std::move(o.store);
}

fs::path Prefs::DefaultPath() { return platform::DataFolder() / "prefs.sqlite3"; }

Prefs& Prefs::Current() {
    if (!CurrentSlot()) CurrentSlot() = Open(DefaultPath());
    return *CurrentSlot();
}

std::unique_ptr<Prefs> Prefs::SetCurrent(std::unique_ptr<Prefs> store) {
    std::unique_ptr<Prefs> old = std::move(CurrentSlot());
    CurrentSlot() = std::move(store);
    return old;
}

template <class T>
const T* Prefs::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second.value);
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int Prefs::GetInt(std::string_view key, int fallback) const {
    const int* v = Find<int>(key);
    return v ? *v : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    const float* v = Find<float>(key);
    return v ? *v : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(fallback);
}

int Prefs::GetInt(std::string_view key, int fallback, int min, int max) const {
    const int* v = Find<int>(key);
    if (!v) return fallback;
    if (*v >= min && *v <= max) return *v;
    if (!reported_.contains(key))
        ReportInvalid(key, fmt::format("holds {}, outside {} to {}; it reads as {}", *v, min, max, fallback));
    return fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback, float min, float max) const {
    const float* v = Find<float>(key);
    if (!v) return fallback;
    if (std::isfinite(*v) && *v >= min && *v <= max) return *v;
    if (!reported_.contains(key))
        ReportInvalid(key, fmt::format("holds {}, outside {} to {}; it reads as {}", *v, min, max, fallback));
    return fallback;
}

void Prefs::ReportInvalid(std::string_view key, std::string_view what) const {
    if (reported_.emplace(key).second) Logf("prefs: \"{}\" {}", key, what);
}

template <class T, class V>
void Prefs::Write(std::string_view key, const V& value, Commit when) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{Value(std::in_place_type<T>, value)}).first;
    } else if (T* held = std::get_if<T>(&it->second.value)) {
        if (SameValue(*held, value)) return;
        *held = value;  // a string keeps its buffer when the new text fits
    } else {
        it->second.value.template emplace<T>(value);
    }
    if (!db_) return;  // in memory: nothing to commit
    it->second.pending = true;
    anyPending_ = true;
    if (when == Commit::Now && batches_ == 0) CommitPending();
}

void Prefs::SetInt(std::string_view key, int value, Commit when) {
    Write<int>(key, value, when);
    NotifyWrite(key);
}

void Prefs::SetFloat(std::string_view key, float value, Commit when) {
    // The file keeps every NaN as NULL, read back as the quiet NaN; hold the same.
    Write<float>(key, std::isnan(value) ? std::numeric_limits<float>::quiet_NaN() : value, when);
    NotifyWrite(key);
}

void Prefs::SetString(std::string_view key, std::string_view value, Commit when) {
    Write<std::string>(key, value, when);
    NotifyWrite(key);
}

void Prefs::NotifyWrite(std::string_view key) {
    if (!writes_.Empty()) writes_.Invoke(key);
}

void Prefs::Flush() { CommitPending(); }

void Prefs::Checkpoint() {
    Flush();
    if (!db_) return;
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    platform::KeepSavedFiles();
}

Prefs::Batch::Batch(Prefs& store) : store_(store) { ++store_.batches_; }
Prefs::Batch::~Batch() {
    if (--store_.batches_ == 0) store_.CommitPending();
}

bool Prefs::WriteRow(const std::string& key, const Value& value) {
    StatementReset reset{write_};
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(write_, 2, static_cast<int>(value.index()));  // the variant's order is ValueType's
    if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(write_, 3, *i);
    else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(write_, 3, static_cast<double>(*f));
    else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(write_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return sqlite3_step(write_) == SQLITE_DONE;
}

bool Prefs::CommitPending() {
    if (!anyPending_) return true;
    bool ok = true;
    if (db_) {
        ok = Exec(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
        for (auto& [key, entry] : values_)
            if (ok && entry.pending) ok = WriteRow(key, entry.value);
        if (ok) ok = Exec(db_, "COMMIT") == SQLITE_OK;
        if (!ok) {
            const std::string reason = IsBusy(sqlite3_errcode(db_))
                                           ? std::string("is in use by another process")
                                           : fmt::format("cannot be written ({})", sqlite3_errmsg(db_));
            if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
            StayInMemory(reason);
        } else {
            platform::KeepSavedFiles();
        }
    }
    for (auto& [key, entry] : values_) entry.pending = false;
    anyPending_ = false;
    return ok;
}

int Prefs::LoadValues() {
    values_.clear();
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key = ColumnText(all, 0);
        const int storage = sqlite3_column_type(all, 2);
        // A value that does not fit its type (an integer beyond 32 bits, a number where text
        // belongs) reads as absent, as a type this program does not know does.
        std::optional<Value> value;
        switch (static_cast<ValueType>(sqlite3_column_int(all, 1))) {
            case ValueType::Int:
                if (storage == SQLITE_INTEGER) {
                    const sqlite3_int64 v = sqlite3_column_int64(all, 2);
                    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                        value = Value(static_cast<int>(v));
                }
                break;
            case ValueType::Float:
                // SQLite keeps a NaN as NULL; give it back as a NaN.
                if (storage == SQLITE_NULL) {
                    value = Value(std::numeric_limits<float>::quiet_NaN());
                } else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
                    const double v = sqlite3_column_double(all, 2);
                    if (!std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max())
                        value = Value(static_cast<float>(v));
                }
                break;
            case ValueType::String:
                if (storage == SQLITE_TEXT) value = Value(ColumnText(all, 2));
                break;
            default: break;
        }
        if (value)
            values_.emplace(std::move(key), Entry{std::move(*value)});
        else
            ReportInvalid(key, fmt::format("holds {}, which is not a value of its type; it reads as its default",
                                           ColumnText(all, 2)));
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) values_.clear();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace lf
