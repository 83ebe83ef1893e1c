#pragma once
// Test helpers: a temporary folder removed afterwards, and a fresh store file in one, made the
// process-wide current store for the helper's lifetime.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/prefs/Prefs.h"

namespace lf::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "limbfall-test-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TempStore {
public:
    TempStore() : previous_(Prefs::SetCurrent(Prefs::Open(file()))) {}
    ~TempStore() { Prefs::SetCurrent(std::move(previous_)); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    Prefs& store() { return Prefs::Current(); }
    std::filesystem::path file() const { return folder_.path() / "prefs.sqlite3"; }
    // Closes and reopens the file, as a restart of the game would.
    void Reopen() { Prefs::SetCurrent(Prefs::Open(file())); }

private:
    TempFolder folder_;
    std::unique_ptr<Prefs> previous_;
};

}  // namespace lf::test
