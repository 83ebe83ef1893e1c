// XDG folders. A relative $XDG_* value is ignored, as the XDG rules require; without $HOME the
// password database gives the home folder, and as a last resort the working folder is used.
#include "engine/platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace lf::platform {
namespace {
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return std::filesystem::current_path();
}

// base = $VAR when set to an absolute path, else ~/FALLBACK; then base/limbfall, created.
std::filesystem::path XdgFolder(const char* var, const char* fallback) {
    std::filesystem::path base;
    if (const char* v = std::getenv(var); v && *v && std::filesystem::path(v).is_absolute())
        base = v;
    else
        base = HomeFolder() / fallback;
    std::filesystem::path dir = base / "limbfall";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}
}  // namespace

std::filesystem::path DataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::filesystem::path CacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace lf::platform
