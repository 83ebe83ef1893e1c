#pragma once
// The preference store: typed values (32-bit int, 32-bit float, string) under string keys, kept
// in an SQLite file. Every write is committed before it returns, so a value survives the process
// being killed right after the call. Reads always ask the file; nothing is cached here.
//
// Opening never fails: a file SQLite cannot open or finds corrupt is moved aside (renamed to
// "NAME.broken-YYYYMMDD-HHMMSS", never deleted), one log line says where it went, and a fresh
// store is made at the original path. If no file can be used at all (the folder cannot be
// written, another process holds the file locked) the store lives in memory for this run and
// a log line says so.
//
// Single-threaded: call from the game's main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
    // the file refuses (disk full, read-only file) is logged and leaves the old value.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // The file behind the store; empty for a store in memory.
    const std::filesystem::path& path() const { return path_; }
    bool persistent() const { return !path_.empty(); }

private:
    enum class ValueType : int { Int = 0, Float = 1, String = 2 };
    Prefs() = default;

    // Opens `file` (":memory:" for none) and makes the schema and statements; on failure
    // returns the SQLite result code and leaves nothing open.
    int Connect(const std::string& file);
    void Disconnect();
    // Binds key and type to the write statement, runs it with the value already bound at ?3.
    void RunWrite(std::string_view key, ValueType type);
    // Steps the read statement for `key`; true when a row of `type` is ready for reading.
    bool FindValue(std::string_view key, ValueType type) const;

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    bool lastWriteFailed_ = false;
};

}  // namespace lf
