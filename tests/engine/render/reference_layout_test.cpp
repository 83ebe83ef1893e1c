// Reference layout: scale and mapping of the 1280 x 720 screen layout to real drawables.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ReferenceLayout.h"

namespace {

TEST(ReferenceLayout, FitsTheReferenceRectangleAndExtendsTheLongerAxis) {
    struct Case {
        int w, h;
        float scale;
        float sizeX, sizeY;
    };
    const Case cases[] = {
        {1280, 720, 1.0f, 1280.0f, 720.0f},   // reference
        {2560, 1440, 2.0f, 1280.0f, 720.0f},  // high-DPI
        {2400, 1080, 1.5f, 1600.0f, 720.0f},  // wide phone: more room sideways
        {1024, 768, 0.8f, 1280.0f, 960.0f},   // 4:3: more room up and down
    };
    for (const Case& c : cases) {
        const lf::ReferenceLayout l = lf::ReferenceLayout::For(c.w, c.h);
        EXPECT_FLOAT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(l.size.x, c.sizeX, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(l.size.y, c.sizeY, 1e-3f) << c.w << "x" << c.h;
    }
    // A minimised window reports 0 x 0: the layout stays finite and positive.
    const lf::ReferenceLayout zero = lf::ReferenceLayout::For(0, 0);
    EXPECT_GT(zero.scale, 0.0f);
    EXPECT_TRUE(std::isfinite(zero.size.x) && std::isfinite(zero.size.y));
}

TEST(ReferenceLayout, PixelsAndReferenceUnitsRoundTrip) {
    const lf::ReferenceLayout l = lf::ReferenceLayout::For(2400, 1080);
    EXPECT_EQ(l.FromPixels({1200.0f, 540.0f}), glm::vec2(0.0f));
    EXPECT_EQ(l.FromPixels({0.0f, 0.0f}), glm::vec2(-800.0f, 360.0f));  // top-left is -x, +y
    const glm::vec2 p = l.ToPixels(l.FromPixels({123.0f, 456.0f}));
    EXPECT_NEAR(p.x, 123.0f, 1e-3f);
    EXPECT_NEAR(p.y, 456.0f, 1e-3f);
    const glm::vec4 clip = l.Projection() * glm::vec4(800.0f, -360.0f, 0.0f, 1.0f);
    EXPECT_NEAR(clip.x, 1.0f, 1e-5f);
    EXPECT_NEAR(clip.y, -1.0f, 1e-5f);
}

}  // namespace
