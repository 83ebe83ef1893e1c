// Share and rate: the capture lands in the cache folder at the screen's size, a second share
// replaces it, the text reaches the clipboard with a notice, and rate opens only allowed links.
#include "game/services/KivSO.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/engine/platform/ReadPng.h"

#include "engine/platform/Clipboard.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/OpenLink.h"
#include "engine/platform/ShareSheet.h"
#include "tests/game/services/ServicesFixture.h"

namespace lf {
namespace {

// Keeps the text in a member, so the tests never touch the desktop's real clipboard.
struct FakeClipboard : platform::Clipboard {
    std::string text;
    void SetText(const std::string& t) override { text = t; }
    std::string GetText() const override { return text; }
};

using lf::testing::ReadPng;

// Sharing takes several frames: the component asks for a capture, the frame's end serves it, and
// the written file is then announced through OnShared. The fixture supplies both ends, a made-up
// screen of one shade and a list of the notices received. The cache folder carries the process id,
// so test processes running side by side do not share files.
struct ShareFixture : ::testing::Test {
    testing::LogCapture log;
    std::filesystem::path cache = std::filesystem::temp_directory_path() / ("limbfall_share_" + std::to_string(getpid()));
    FakeClipboard clipboard;
    Scene scene;
    KivSO* so = nullptr;
    int screenW = 64, screenH = 36;
    uint8_t shade = 10;
    std::vector<platform::ShareRequest> notices;
    Event<const platform::ShareRequest&>::Id noticeId = 0;

    void SetUp() override {
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        platform::SetClipboard(&clipboard);
        noticeId = platform::ShareSheet::OnShared.Add([this](const platform::ShareRequest& r) { notices.push_back(r); });
        so = scene.CreateObject("Share")->AddComponent<KivSO>();
    }
    // The notice handler and the screen reader capture this fixture, and the clipboard is one of
    // its members, so all three are taken out of the global hooks before the fixture is destroyed.
    void TearDown() override {
        platform::ShareSheet::OnShared.Remove(noticeId);
        platform::SetClipboard(nullptr);
        platform::FrameCapture::SetReader(nullptr);
        unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(cache);
    }
    void InstallScreen() {
        // Size and shade are read when a capture is served, not when the reader is installed, so a
        // test can change the screen by setting the members.
        platform::FrameCapture::SetReader([this](platform::RgbImage& out) {
            out.width = screenW;
            out.height = screenH;
            // Three bytes for each pixel, so 64 by 36 gives 6912 bytes.
            out.rgb.assign(static_cast<size_t>(screenW * screenH * 3), shade);
            return true;
        });
    }
    // One frame of the windowed loop: the scene's frame, then the renderer serves captures.
    void Frame() {
        scene.StepFixed();
        platform::FrameCapture::FulfilPending();
    }
    std::string SharedPath() const { return (cache / "limbfall" / "shared img.png").string(); }
};

TEST_F(ShareFixture, ShareWritesTheScreenAndSharingAgainReplacesIt) {
    InstallScreen();
    so->Share();
    for (int i = 0; i < 3; ++i) Frame();
    platform::RgbImage first = ReadPng(SharedPath());
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 36);
    EXPECT_EQ(first.rgb.front(), 10);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].filePath, SharedPath());
    EXPECT_EQ(notices[0].subject, "I'm playing this awesome game!");
    EXPECT_EQ(notices[0].text, so->url);
    EXPECT_EQ(clipboard.text, so->url);

    // The installed reader picks these up at the next capture. A new size as well as a new shade
    // shows that the old picture was fully replaced.
    screenW = 80, screenH = 45, shade = 200;  // the window was resized and the scene changed
    so->Share();
    for (int i = 0; i < 3; ++i) Frame();
    platform::RgbImage second = ReadPng(SharedPath());
    EXPECT_EQ(second.width, 80);
    EXPECT_EQ(second.height, 45);
    EXPECT_EQ(second.rgb.front(), 200);
    EXPECT_EQ(notices.size(), 2u);
    // One entry in the folder: the second share used the same name and left no temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache / "limbfall"), {}), 1);
}

TEST_F(ShareFixture, WithoutAScreenNothingIsWrittenOrShared) {
    // No reader is installed yet, which is a different case from the reader below that is present
    // but fails. Each has its own log line.
    so->Share();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(std::filesystem::exists(SharedPath()));
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(log.Count("share: no screen to capture"), 1);

    platform::FrameCapture::SetReader([](platform::RgbImage&) { return false; });  // a failed read
    so->Share();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(std::filesystem::exists(SharedPath()));
    EXPECT_EQ(log.Count("share: the screen was not captured"), 1);
}

TEST_F(ShareFixture, RateOpensTheStoreLinkAndRefusesOtherSchemes) {
    std::vector<std::vector<std::string>> opened;
    // Takes the place of starting a real program and records the argument list, where the link is
    // the second entry.
    platform::SetLinkSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv);
        return true;
    });
    so->url = "market://details?id=com.example.limbfall";
    so->Rate();
    // A file address is refused before anything is started, so the list keeps its single entry.
    so->url = "file:///etc/passwd";
    so->Rate();
    // Taken out before the checks, because the spawner refers to a local list and a failed ASSERT
    // would leave the test early.
    platform::SetLinkSpawner(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0][1], "https://play.google.com/store/apps/details?id=com.example.limbfall");
}

}  // namespace
}  // namespace lf
