// Opening links: allowed schemes only, one argument vector, no launch in tests.
#include "engine/platform/OpenLink.h"

#include <gtest/gtest.h>

namespace lf::platform {
namespace {

// The spawner captures this, so the object must stay in place while installed; the destructor
// uninstalls it before calls is destroyed.
struct RecordingSpawner {
    std::vector<std::vector<std::string>> calls;
    RecordingSpawner() {
        SetLinkSpawner([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return true;
        });
    }
    ~RecordingSpawner() { SetLinkSpawner(nullptr); }
};

TEST(OpenLink, OpensOnlyHttpsHttpAndMarketLinks) {
    RecordingSpawner spawner;
    struct Case {
        const char* url;
        bool opened;
    };
    // Schemes match in any letter case. The refused links also cover text that an opener could
    // take for an option, a scheme with nothing after it, and white space inside an otherwise good
    // link.
    const Case cases[] = {
        {"https://example.org/page", true},
        {"HTTP://example.org/", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},
        {"-h", false},
        {"", false},
        {"https:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"example.org", false},
    };
    for (const Case& c : cases) {
        spawner.calls.clear();
        EXPECT_EQ(OpenLink(c.url), c.opened) << c.url;
        // The return value alone would not show a launch that happened despite a refusal.
        EXPECT_EQ(spawner.calls.size(), c.opened ? 1u : 0u) << c.url;
    }
}

TEST(OpenLink, PassesTheLinkAsOneArgumentAndMapsStoreLinksToTheWebPage) {
    RecordingSpawner spawner;
    EXPECT_FALSE(OpenLink("https://example.org/?q=1;rm -rf"));  // a space: refused
    ASSERT_TRUE(spawner.calls.empty());
    // Shell characters must arrive unchanged in a single element, with nothing expanded or split.
    ASSERT_TRUE(OpenLink("https://example.org/?q=$(id)&x=`id`"));
    ASSERT_EQ(spawner.calls.size(), 1u);
    EXPECT_EQ(spawner.calls[0], (std::vector<std::string>{"xdg-open", "https://example.org/?q=$(id)&x=`id`"}));
    ASSERT_TRUE(OpenLink("market://details?id=com.example.game"));
    // The calls add up within this test, so index 1 is the second launch, and its element 1 is the
    // link after the program name.
    EXPECT_EQ(spawner.calls[1][1], "https://play.google.com/store/apps/details?id=com.example.game");
}

TEST(OpenLink, ReportsAnOpenerThatCannotStart) {
    // The link itself is acceptable, so the false result can only come from the spawner.
    SetLinkSpawner([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(OpenLink("https://example.org/"));
    SetLinkSpawner(nullptr);
}

}  // namespace
}  // namespace lf::platform
