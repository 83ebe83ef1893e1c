#pragma once
// Where the game keeps its files: the per-user data folder (saved state) and cache folder
// (throw-away files such as a shared screenshot). Both follow the XDG base directory rules.

#include <filesystem>

namespace lf::platform {

// $XDG_DATA_HOME/limbfall, else ~/.local/share/limbfall. Created on demand; the path is
// returned even when it cannot be created (the caller's open then reports the failure).
std::filesystem::path DataFolder();

// $XDG_CACHE_HOME/limbfall, else ~/.cache/limbfall. Created on demand, as above.
std::filesystem::path CacheFolder();

}  // namespace lf::platform
