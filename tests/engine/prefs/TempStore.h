#pragma once
// Test helpers: a temporary folder removed afterwards, and a fresh store file in one, made the
// process-wide current store for the helper's lifetime.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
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

// Runs `body` in a child process that file permissions bind: as the user "nobody" (65534) when
// the tests run as root, who could write a read-only file, with `folder` handed to that user.
// Returns the child's exit status, or -1 when it could not become that user.
inline int RunUnprivileged(const std::filesystem::path& folder, const std::function<int()>& body) {
    constexpr uid_t kNobody = 65534;
    const bool root = geteuid() == 0;
    if (root && chown(folder.c_str(), kNobody, kNobody) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(255);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

class TempStore {
public:
    TempStore() : previous_(Prefs::SetCurrent(Prefs::Open(file()))) {}
    ~TempStore() { Prefs::SetCurrent(std::move(previous_)); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    Prefs& store() { return Prefs::Current(); }
    std::filesystem::path file() const { return folder_.path() / "prefs.sqlite3"; }
    // Closes and reopens the file, as a restart of the game would.
    void Reopen() {
        Prefs::SetCurrent(nullptr);
        Prefs::SetCurrent(Prefs::Open(file()));
    }

private:
    TempFolder folder_;
    std::unique_ptr<Prefs> previous_;
};

}  // namespace lf::test
