// Data and cache folders follow the XDG rules and are created on demand.
#include "engine/platform/Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/engine/prefs/TempStore.h"

namespace lf {
namespace {

// Sets environment variables for one scope and restores them.
class EnvOverride {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~EnvOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Folders, XdgVariablesWhenAbsoluteElseHome) {
    test::TempFolder dir;
    const std::string root = dir.path().string();
    EnvOverride env;
    env.Set("HOME", (root + "/home").c_str());

    env.Set("XDG_DATA_HOME", (root + "/data").c_str());
    env.Set("XDG_CACHE_HOME", (root + "/cache").c_str());
    EXPECT_EQ(platform::DataFolder(), dir.path() / "data" / "limbfall");
    EXPECT_EQ(platform::CacheFolder(), dir.path() / "cache" / "limbfall");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "data" / "limbfall"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "cache" / "limbfall"));

    // Unset or relative values fall back to the home folder.
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("XDG_CACHE_HOME", "relative/cache");
    EXPECT_EQ(platform::DataFolder(), dir.path() / "home" / ".local/share" / "limbfall");
    EXPECT_EQ(platform::CacheFolder(), dir.path() / "home" / ".cache" / "limbfall");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "home" / ".cache" / "limbfall"));
}

}  // namespace
}  // namespace lf
