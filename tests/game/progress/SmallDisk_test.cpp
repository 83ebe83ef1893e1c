// The saved game on a nearly full disk: a filesystem of 256 KB in all still takes every level's
// save (the store's write-ahead log is kept far below that).
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <string>
#include <vector>

#include "content/HeadlessLevels.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/QuickplayMode.h"
#include "game/progress/PersistenData.h"
#include "tests/engine/prefs/TempStore.h"

namespace lf::test {
namespace {

// A tmpfs of `size` mounted on a fresh folder for the object's life; mounted() is false where
// mounting is not allowed (not root, or a container without the right).
class SmallDisk {
public:
    explicit SmallDisk(const char* size)
        : mounted_(mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0) {}
    ~SmallDisk() {
        if (mounted_) umount2(dir_.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempFolder dir_;
    bool mounted_;
};

TEST(SmallDisk, EveryLevelIsSavedOnADiskOf256Kilobytes) {
    SmallDisk disk("256k");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small filesystem here (needs root)";
    const std::filesystem::path file = disk.path() / "prefs.sqlite3";
    std::vector<std::string> log;
    LogSink old = SetLogSink([&](std::string_view l) { log.emplace_back(l); });
    int won = 0, coins = 0;
    {
        std::unique_ptr<Prefs> store = Prefs::Open(file);
        {
            content::HeadlessLevels levels(5, 600.0, store.get());
            for (int i = 0; i < 10; ++i) won += levels.PlayLevel().record.won;
        }
        coins = PersistenData(*store).Coin();
    }
    SetLogSink(std::move(old));
    for (const std::string& l : log) EXPECT_EQ(l.find("prefs:"), std::string::npos) << l;
    ASSERT_GT(won, 0);
    auto reopened = Prefs::Open(file);
    EXPECT_EQ(reopened->GetInt("QuickPlayLevel", 0), won);
    EXPECT_EQ(reopened->GetInt("UserCoin", 0), coins);
    EXPECT_GT(coins, 0);
}

}  // namespace
}  // namespace lf::test
