#pragma once
// The preference store: typed values (32-bit int, 32-bit float, string) under string keys, kept
// in an SQLite file. Every write is committed before it returns, so a value survives the process
// being killed right after the call. The store keeps a copy of every row in memory, loaded when
// it opens and changed only after a write has committed, so reads never touch the file (and
// build no strings for a key: the frame reads settings freely) and always agree with it. The
// store is the file's only writer while it is open; a change made to the file by anything else
// is seen when the file is next opened.
//
// Opening never fails: a file SQLite cannot open or finds corrupt is moved aside (renamed to
// "NAME.broken-YYYYMMDD-HHMMSS", never deleted), one log line says where it went, and a fresh
// store is made at the original path. If no file can be used at all (the folder cannot be
// written, another process holds the file locked) the store lives in memory for this run and
// a log line says so.
//
// Single-threaded: call from the game's main thread only.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace lf {

class Prefs {
public:
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens (or creates) the store at `path`, creating missing parent folders; see above for
    // broken files. Never returns null.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& path);
    // A store that keeps nothing past the process (the fallback, and handy for tools).
    static std::unique_ptr<Prefs> OpenInMemory();

    // The store file used when the command line names none: DataFolder()/prefs.sqlite3.
    static std::filesystem::path DefaultPath();
    // The process-wide store the game's facades read and write. Opened at DefaultPath() on
    // first use unless SetCurrent gave one before.
    static Prefs& Current();
    // Makes `store` the current one (null: the next Current() opens DefaultPath() again).
    // Returns the previous current store, which the caller may keep or drop.
    static std::unique_ptr<Prefs> SetCurrent(std::unique_ptr<Prefs> store);

    // Each read returns `fallback` when the key is absent or holds a value of another type.
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    bool HasKey(std::string_view key) const;

    // Each write replaces the key's value (whatever its type was) and commits at once. A write
    // the file refuses (disk full, read-only file) is logged and leaves the old value. Writing
    // the value already stored (same type, same bits) leaves the file alone.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The file behind the store; empty for a store in memory.
    const std::filesystem::path& path() const { return path_; }
    bool persistent() const { return !path_.empty(); }

private:
    // The type column's codes.
    enum class ValueType : int { Int = 0, Float = 1, String = 2 };
    using Value = std::variant<int, float, std::string>;
    Prefs() = default;

    // Opens `file` (":memory:" for none) and makes the schema and statements; on failure
    // returns the SQLite result code and leaves nothing open.
    int Connect(const std::string& file);
    void Disconnect();
    // Fills values_ from the file; returns the SQLite result code.
    int LoadValues();
    // The value of `key` when it is held as a T, else null.
    template <class T>
    const T* Find(std::string_view key) const;
    // Stores `value`, a T stored as `type` and bound to the write statement at ?3 by `bind`,
    // under `key` unless it is the value already held; values_ changes only once the write has
    // committed.
    template <class T, class V, class Bind>
    void Write(std::string_view key, ValueType type, const V& value, Bind bind);
    // Binds key and type to the write statement and runs it with the value already bound at ?3;
    // true when the write committed.
    bool RunWrite(std::string_view key, ValueType type);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    // Every row of the file by key; std::less<> finds a string_view key without a copy.
    std::map<std::string, Value, std::less<>> values_;
    bool lastWriteFailed_ = false;
};

}  // namespace lf
