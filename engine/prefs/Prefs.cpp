// SQLite behind the preference store. One table, key -> (type, value); the type column makes a
// value stored as one type read as the default under another. The file runs in WAL mode with
// synchronous=NORMAL: each write is an autocommit transaction appended to the log before the
// call returns, which survives the process being killed (only a power cut can lose the last
// writes), and costs no fsync per write, so writing from the frame loop does not stall it.
#include "engine/prefs/Prefs.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"
#include "engine/prefs/SqliteMemory.h"

namespace lf {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";
constexpr const char* kWrite =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
// How long a write waits for another process that holds the file locked. A second running
// copy of the game is the only such case; the wait is short so the frame is not held up.
constexpr int kBusyTimeoutMs = 100;

// Result codes that say the file itself is unusable as our store (as opposed to being busy).
bool IsBusy(int rc) { return rc == SQLITE_BUSY || rc == SQLITE_LOCKED; }

// Resets a statement and clears its bindings when a read or write is done with it.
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
    return std::bit_cast<uint32_t>(held) == std::bit_cast<uint32_t>(value);
}
bool SameValue(const std::string& held, std::string_view value) { return held == value; }

std::unique_ptr<Prefs>& CurrentSlot() {
    static std::unique_ptr<Prefs> current;
    return current;
}

// "NAME.broken-YYYYMMDD-HHMMSS" beside `path`; "-2", "-3", ... appended if that name is taken,
// so an earlier broken file is never replaced.
std::filesystem::path BrokenName(const std::filesystem::path& path) {
    const platform::LocalDateTime t = platform::Now();
    const std::string base = fmt::format("{}.broken-{:04}{:02}{:02}-{:02}{:02}{:02}", path.string(),
                                         t.date.year, t.date.month, t.date.day, t.hour, t.minute,
                                         t.second);
    std::filesystem::path name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = fmt::format("{}-{}", base, n);
    return name;
}

// Moves `path` to a broken name, with its SQLite companion files ("-wal", "-shm", "-journal")
// renamed alongside so the pair stays readable and no stale log is applied to the fresh file.
// Returns the new name, or an empty path when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& path) {
    const std::filesystem::path target = BrokenName(path);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = path.string() + suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)))
            std::filesystem::rename(from, target.string() + suffix, ec);
    }
    return target;
}

}  // namespace

Prefs::~Prefs() { Disconnect(); }

int Prefs::Connect(const std::string& file) {
    prefs_detail::UsePoolForSqlite();
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Changing the journal mode may be refused (read-only file, a platform without shared
        // memory); the store then keeps SQLite's default journal, which is as durable.
        rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT && !IsBusy(rc))
            rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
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
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = LoadValues();
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, kWrite, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr);
    if (rc != SQLITE_OK) Disconnect();
    return rc;
}

void Prefs::Disconnect() {
    sqlite3_finalize(write_);
    sqlite3_close(db_);
    write_ = nullptr;
    db_ = nullptr;
    values_.clear();
}

std::unique_ptr<Prefs> Prefs::OpenInMemory() {
    std::unique_ptr<Prefs> store(new Prefs());
    const int rc = store->Connect(":memory:");
    if (rc != SQLITE_OK) Logf("prefs: cannot open a store in memory ({})", sqlite3_errstr(rc));
    return store;
}

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    std::unique_ptr<Prefs> store(new Prefs());
    const int rc = store->Connect(path.string());
    if (rc == SQLITE_OK) {
        store->path_ = path;
        if (sqlite3_db_readonly(store->db_, "main") == 1)
            Logf("prefs: {} is read-only; changes made in this run will not be kept", path.string());
        return store;
    }
    const std::string reason = sqlite3_errstr(rc);
    if (IsBusy(rc)) {
        Logf("prefs: {} is in use by another process ({}); this run keeps its settings in memory",
             path.string(), reason);
        return OpenInMemory();
    }
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        Logf("prefs: cannot create {} ({}); this run keeps its settings in memory", path.string(),
             reason);
        return OpenInMemory();
    }
    const std::filesystem::path moved = MoveAside(path);
    if (moved.empty()) {
        Logf("prefs: {} is unusable ({}) and cannot be moved aside; this run keeps its settings in "
             "memory",
             path.string(), reason);
        return OpenInMemory();
    }
    const int again = store->Connect(path.string());
    if (again != SQLITE_OK) {
        Logf("prefs: {} was unusable ({}), moved it to {}; a fresh store cannot be made there ({}); "
             "this run keeps its settings in memory",
             path.string(), reason, moved.string(), sqlite3_errstr(again));
        return OpenInMemory();
    }
    store->path_ = path;
    Logf("prefs: {} was unusable ({}); moved it to {} and started a fresh store", path.string(),
         reason, moved.string());
    return store;
}

std::filesystem::path Prefs::DefaultPath() { return platform::DataFolder() / "prefs.sqlite3"; }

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
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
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

template <class T, class V, class Bind>
void Prefs::Write(std::string_view key, ValueType type, const V& value, Bind bind) {
    if (!write_) return;
    const auto it = values_.find(key);
    T* held = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    if (held && SameValue(*held, value)) return;
    bind();
    if (!RunWrite(key, type)) return;
    if (held)
        *held = value;  // a string keeps its buffer when the new text fits
    else if (it != values_.end())
        it->second.template emplace<T>(value);
    else
        values_.emplace(std::string(key), Value(std::in_place_type<T>, value));
}

void Prefs::SetInt(std::string_view key, int value) {
    Write<int>(key, ValueType::Int, value, [&] { sqlite3_bind_int(write_, 3, value); });
}

void Prefs::SetFloat(std::string_view key, float value) {
    // The file keeps every NaN as NULL, read back as the quiet NaN; hold the same.
    const float kept = std::isnan(value) ? std::numeric_limits<float>::quiet_NaN() : value;
    Write<float>(key, ValueType::Float, kept, [&] { sqlite3_bind_double(write_, 3, static_cast<double>(kept)); });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Write<std::string>(key, ValueType::String, value, [&] {
        sqlite3_bind_text(write_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    });
}

bool Prefs::RunWrite(std::string_view key, ValueType type) {
    StatementReset reset{write_};
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(write_, 2, static_cast<int>(type));
    const bool failed = sqlite3_step(write_) != SQLITE_DONE;
    // One line per run of failures, so a write made every frame does not flood the log.
    if (failed && !lastWriteFailed_)
        Logf("prefs: writing \"{}\" failed ({}); the old value stays", key, sqlite3_errmsg(db_));
    lastWriteFailed_ = failed;
    return !failed;
}

int Prefs::LoadValues() {
    values_.clear();
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        const std::string key = ColumnText(all, 0);
        switch (static_cast<ValueType>(sqlite3_column_int(all, 1))) {
            case ValueType::Int: values_.emplace(key, sqlite3_column_int(all, 2)); break;
            case ValueType::Float:
                // SQLite keeps a NaN as NULL; give it back as a NaN.
                values_.emplace(key, sqlite3_column_type(all, 2) == SQLITE_NULL
                                         ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(sqlite3_column_double(all, 2)));
                break;
            case ValueType::String: values_.emplace(key, ColumnText(all, 2)); break;
            default: break;  // a type this program does not know reads as absent
        }
        rc = SQLITE_OK;
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) values_.clear();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace lf
