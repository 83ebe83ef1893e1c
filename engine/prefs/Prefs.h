#pragma once
// The preference store: typed values (32-bit int, 32-bit float, string) under string keys, kept
// in an SQLite file. The store keeps a copy of every row in memory, loaded when it opens, so
// reads never touch the file (and build no strings for a key: the frame reads settings freely).
// A write changes the copy at once, so every later read sees it, and reaches the file when it is
// committed:
// - a write made with Commit::Now (the default) is committed before it returns, so it survives
//   the process being killed right after the call;
// - a write made with Commit::Soon (for counters fed many times a second) waits for the next
//   commit: the next Commit::Now write, Flush(), the end of a Batch, or closing the store.
// Each commit is one transaction: after a kill the file holds either all of a commit or none.
// Writing the value already held changes nothing and commits nothing.
//
// Where the store lives:
// - Open(path) never fails: a regular file SQLite finds is not a database, or corrupt, is moved
//   aside (renamed to "NAME.broken-YYYYMMDD-HHMMSS", never deleted) and a fresh store is made in
//   its place; a path that cannot hold a store (a folder, a device, a link to one or to nothing,
//   a folder that cannot be written) leaves the store in memory. One log line says which.
// - OpenChosen(path) is Open for a path the user named: a path that cannot hold a store gives
//   null (after the same one line) instead of a store in memory.
// - A file that is read-only, or whose write lock another process holds (seen at open or on the
//   first commit that finds it), is read, and this run's changes stay in memory: the frame is
//   never held up waiting for the file. One log line says so; the next open tries the file again.
//   Any other commit the file refuses (disk full, I/O error) does the same.
//
// The file's write-ahead log is kept small: it is folded back into the file every few dozen
// kilobytes, at Checkpoint() and when the store closes, so the store runs on a nearly full disk.
//
// Single-threaded: call from the game's main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Event.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lf {

class Prefs {
public:
    enum class Commit { Now, Soon };

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens (or creates) the store at `path`, creating missing parent folders; see above.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& path);
    // As Open, but null when `path` cannot hold a store (the reason is logged).
    static std::unique_ptr<Prefs> OpenChosen(const std::filesystem::path& path);
    // A store that keeps nothing past the process (the fallback, and handy for tools).
    static std::unique_ptr<Prefs> OpenInMemory();

    // The store file used when the command line names none: DataFolder()/prefs.sqlite3.
    static std::filesystem::path DefaultPath();
    // The store this process runs on: the one the command line chose (main() sets it), else
    // opened at DefaultPath() on first use. Only the program's entry points use it (main, the
    // windowed app, the browser page's hooks, which the page calls with no scene to ask); a scene
    // and everything in it reach their store through Scene::prefs().
    static Prefs& Current();
    // Makes `store` the current one (null: the next Current() opens DefaultPath() again).
    // Returns the previous current store, which the caller may keep or drop.
    static std::unique_ptr<Prefs> SetCurrent(std::unique_ptr<Prefs> store);

    // Each read returns `fallback` when the key is absent or holds a value of another type.
    int GetInt(std::string_view key, int fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    bool HasKey(std::string_view key) const;
    // Reads held to a valid range [min, max] (a float also finite): a stored value outside it
    // reads as `fallback`, and the first such read of a key logs one line.
    int GetInt(std::string_view key, int fallback, int min, int max) const;
    float GetFloat(std::string_view key, float fallback, float min, float max) const;
    // Logs "prefs: "KEY" WHAT" the first time it is called for `key`: for readers that check a
    // stored value themselves (a record in a string), saying what is wrong and what is read.
    void ReportInvalid(std::string_view key, std::string_view what) const;

    // Each write replaces the key's value (whatever its type was); see above for when it is
    // committed. A NaN is kept as the quiet NaN.
    void SetInt(std::string_view key, int value, Commit when = Commit::Now);
    void SetFloat(std::string_view key, float value, Commit when = Commit::Now);
    void SetString(std::string_view key, std::string_view value, Commit when = Commit::Now);

    // Raised with the key after every Set call (the new value is held by then, whether or not
    // it differed): for listeners that show a saved value, e.g. the coin counter.
    Event<std::string_view>& writes() { return writes_; }

    // Commits every write still waiting.
    void Flush();
    // Flush, then folds the write-ahead log into the file and empties it.
    void Checkpoint();

    // While a Batch lives, every write on its store waits; when the last one ends, they are
    // committed together as one transaction (a level's coins and level number, say).
    class Batch {
    public:
        explicit Batch(Prefs& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& store_;
    };

    // The file the values were read from; empty for a store that began in memory.
    const std::filesystem::path& path() const { return path_; }
    // True while writes reach the file.
    bool persistent() const { return db_ != nullptr; }

private:
    // The type column's codes.
    enum class ValueType : int { Int = 0, Float = 1, String = 2 };
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        bool pending = false;  // changed since the last commit
    };
    // How an open went: a store, or the reason the path cannot hold one.
    struct Opened;

    Prefs() = default;

    static Opened TryOpen(const std::filesystem::path& path);
    // Opens the regular file (or the place for a new one) at `file`, loads it and takes the
    // write lock once to see whether another process holds it; returns the SQLite result code
    // and leaves nothing open on failure. `note` receives a line to log when the file opened
    // but cannot be written.
    int Connect(const std::filesystem::path& file, std::string& note);
    void Disconnect();
    // Fills values_ from the file; returns the SQLite result code.
    int LoadValues();
    // Keeps this run's changes in memory from now on, with one log line giving `reason`.
    void StayInMemory(const std::string& reason);
    // The value of `key` when it is held as a T, else null.
    template <class T>
    const T* Find(std::string_view key) const;
    template <class T, class V>
    void Write(std::string_view key, const V& value, Commit when);
    // Tells the listeners of writes (none most of the time: a frame's writes cost no call then).
    void NotifyWrite(std::string_view key);
    // Writes every pending entry in one transaction; true when it committed (or nothing waited).
    bool CommitPending();
    bool WriteRow(const std::string& key, const Value& value);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    // Every row by key; std::less<> finds a string_view key without a copy.
    std::map<std::string, Entry, std::less<>> values_;
    bool anyPending_ = false;
    int batches_ = 0;
    // Keys whose stored value was reported invalid (mutable: reads report).
    mutable std::set<std::string, std::less<>> reported_;
    Event<std::string_view> writes_;
};

}  // namespace lf
