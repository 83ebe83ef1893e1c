// PNG writing: the file decodes to the same pixels, is replaced whole, and bad sizes are refused.
#include "engine/platform/SavePng.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "tests/engine/platform/ReadPng.h"

namespace lf::platform {
namespace {

using lf::testing::ReadPng;

// Red follows the column and green the row, so swapped axes or shifted rows change the pixels;
// blue tells whole images apart.
RgbImage Gradient(int w, int h, uint8_t blue) {
    RgbImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 3))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are packed without padding, three bytes a pixel: at width 33, pixel (2, 1)
            // starts at (33 + 2) * 3 = 105 and holds 14, 11 and blue.
            uint8_t* p = &img.rgb[static_cast<size_t>((y * w + x) * 3)];
            p[0] = static_cast<uint8_t>(x * 7);
            // Wraps above 255: row 39 gives 429, stored as 173.
            p[1] = static_cast<uint8_t>(y * 11);
            p[2] = blue;
        }
    return img;
}

TEST(SavePng, WritesDecodablePixelsAndReplacesAnEarlierFile) {
    const auto dir = std::filesystem::temp_directory_path() / "limbfall_savepng";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    // A row of 33 pixels takes 99 bytes, not a multiple of four, so any row padding would show up
    // in the comparison.
    const RgbImage first = Gradient(33, 17, 10);
    ASSERT_TRUE(SavePng(path, first));
    EXPECT_EQ(ReadPng(path).rgb, first.rgb);

    // Both the size and the blue value differ, so leftovers of the first picture cannot pass for
    // the second.
    const RgbImage second = Gradient(20, 40, 200);
    ASSERT_TRUE(SavePng(path, second));
    const RgbImage back = ReadPng(path);
    EXPECT_EQ(back.width, 20);
    EXPECT_EQ(back.height, 40);
    EXPECT_EQ(back.rgb, second.rgb);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove_all(dir);
}

// The temporary file is made new: a link planted under its name (in a cache folder others can
// write) is replaced, never written through, whether it points at a file or at nothing yet.
TEST(SavePng, NeverWritesThroughALinkPlantedAtTheTemporaryName) {
    const auto dir = std::filesystem::temp_directory_path() / "limbfall_savepng_link";
    // Clears what an interrupted run may have left, since create_symlink throws when the name is
    // taken.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto victim = dir / "victim.txt";
    { std::FILE* f = std::fopen(victim.c_str(), "w"); std::fputs("keep me", f); std::fclose(f); }
    const auto absent = dir / "absent.txt";
    struct Case {
        const char* what;
        std::filesystem::path target;  // empty: a stale regular file instead of a link
    };
    const Case cases[] = {{"link to a file", victim}, {"dangling link", absent}, {"stale file", {}}};
    const RgbImage img = Gradient(8, 6, 99);
    // The cases share one folder and one target name, so from the second on an earlier PNG is
    // replaced too. Each also relies on the one before having left no ".part" entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir / "shared img.png").string();
        const std::filesystem::path part = path + ".part";
        if (c.target.empty()) {
            std::FILE* f = std::fopen(part.c_str(), "w");
            std::fclose(f);
        } else {
            std::filesystem::create_symlink(c.target, part);
        }
        ASSERT_TRUE(SavePng(path, img));
        EXPECT_EQ(ReadPng(path).rgb, img.rgb);
        // Both checks are needed: exists follows links and reports a dangling one as absent, while
        // is_symlink looks at the link itself.
        EXPECT_FALSE(std::filesystem::is_symlink(part) || std::filesystem::exists(part));
        // "keep me" is 7 bytes; opening the link for writing would have truncated or overwritten
        // it.
        EXPECT_EQ(std::filesystem::file_size(victim), 7u) << "the linked file is untouched";
        EXPECT_FALSE(std::filesystem::exists(absent)) << "nothing is created where a link points";
    }
    std::filesystem::remove_all(dir);
}

TEST(SavePng, RefusesBadSizesAndUnwritablePaths) {
    RgbImage wrong = Gradient(4, 4, 0);
    // Leaves 47 bytes where 4 * 4 * 3 = 48 are needed.
    wrong.rgb.pop_back();
    EXPECT_FALSE(SavePng("/tmp/limbfall_never.png", wrong));
    EXPECT_FALSE(SavePng("/tmp/limbfall_never.png", RgbImage{}));
    // The image is valid here, so the refusal comes from the missing folder.
    EXPECT_FALSE(SavePng("/nonexistent-dir/x.png", Gradient(2, 2, 0)));
    // A refused image must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists("/tmp/limbfall_never.png"));
}

}  // namespace
}  // namespace lf::platform
