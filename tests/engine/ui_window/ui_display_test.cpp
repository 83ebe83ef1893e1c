// Display tests of the 2D layer: real fonts (Latin and the CJK fallback), glyph pixels on screen,
// filled bars, scroll view clipping and sliced sprites (under Xvfb when no display).
#include <gtest/gtest.h>

#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/UIRoot.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TestDisplay.h"
#include "engine/window/Window.h"
#include "engine/window/ui/UiRenderer.h"

namespace lf {
namespace {

const bool kDisplay = (EnsureDisplayOrReexecUnderXvfb(), true);

TEST(FontSystem, ShapesLatinAndFallsBackToTheCjkFont) {
    FontSystem fonts;
    ASSERT_TRUE(fonts.Init());
    ASSERT_EQ(fonts.faceCount(), 2) << "needs fonts-dejavu-core and fonts-wqy-microhei";
    EXPECT_NE(fonts.facePath(0).find("DejaVuSans"), std::string::npos);
    EXPECT_NE(fonts.facePath(1).find("wqy-microhei"), std::string::npos);

    const FontSystem::ShapedRun& latin = fonts.Shape("Level 3", 32);
    ASSERT_EQ(latin.glyphs.size(), 7u);
    for (const auto& g : latin.glyphs) {
        EXPECT_EQ(g.face, 0);
        EXPECT_NE(g.glyph, 0u);
    }
    const FontSystem::ShapedRun& cjk = fonts.Shape("关卡3", 32);
    ASSERT_EQ(cjk.glyphs.size(), 3u);
    EXPECT_EQ(cjk.glyphs[0].face, 1);
    EXPECT_EQ(cjk.glyphs[1].face, 1);
    EXPECT_EQ(cjk.glyphs[2].face, 0);  // the digit stays in the Latin font
    for (const auto& g : cjk.glyphs) EXPECT_NE(g.glyph, 0u);
    // An ideograph is about one em wide; glyph positions only grow.
    EXPECT_NEAR(cjk.glyphs[1].x - cjk.glyphs[0].x, 32.f, 2.f);
    EXPECT_LT(cjk.glyphs[1].x, cjk.glyphs[2].x);

    // Layout units follow the UI scale: twice the pixels per unit, the same width in units.
    const float w1 = fonts.Advance("Level 3", 30.f);
    const uint64_t rev = fonts.revision();
    fonts.SetPixelsPerUnit(2.f);
    EXPECT_NE(fonts.revision(), rev);
    EXPECT_NEAR(fonts.Advance("Level 3", 30.f), w1, 0.05f * w1);
    const FontMetrics m = fonts.Metrics(30.f);
    EXPECT_GT(m.ascent, 15.f);
    EXPECT_GT(m.lineHeight, m.ascent);
}

class UiDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kDisplay);
        WindowConfig cfg;
        cfg.title = "ui display test";
        cfg.width = 1280;
        cfg.height = 720;
        cfg.hidden = true;
        cfg.vsync = false;
        cfg.msaaSamples = 0;
        ASSERT_TRUE(window.Open(cfg)) << "no window/GL context";
        ASSERT_TRUE(ui.Init());
        // An 8 x 4 atlas: a red sprite in columns 0-1, and in columns 2-7 a frame with a one-pixel blue
        // border around a green centre, sliced by that border.
        std::vector<uint8_t> px(8 * 4 * 4, 0);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = &px[static_cast<size_t>((y * 8 + x) * 4)];
                const bool border = x == 2 || x == 7 || y == 0 || y == 3;
                p[0] = x < 2 ? 255 : 0;
                p[1] = x >= 2 && !border ? 255 : 0;
                p[2] = x >= 2 && border ? 255 : 0;
                p[3] = 255;
            }
        }
        atlas.Create(8, 4, gl::TextureFormat::Rgba8, px.data());
        red.uv = {0.f, 0.f, 2.f / 8, 1.f};
        red.size = {2, 4};
        frame.uv = {2.f / 8, 0.f, 1.f, 1.f};
        frame.size = {6, 4};
        frame.border = {1.f, 1.f, 1.f, 1.f};
        ui.SetSpriteAtlas(&atlas, [this](std::string_view n) -> const SpriteInfo* {
            if (n == "red") return &red;
            if (n == "frame") return &frame;
            return nullptr;
        });
    }
    platform::RgbImage Render() {
        glViewport(0, 0, window.drawableSize().x, window.drawableSize().y);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
        root.Frame(0.f, 0.f);
        ui.Draw(root, window.drawableSize());
        platform::RgbImage img;
        EXPECT_TRUE(CaptureFrame(img));
        return img;
    }
    glm::u8vec3 Pixel(const platform::RgbImage& img, glm::vec2 p) const {
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3;
        return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
    }
    // Bright pixels inside a layout rectangle.
    int LitPixels(const platform::RgbImage& img, const Rect& layout) const {
        const glm::vec2 a = root.LayoutToScreen({layout.min.x, layout.max.y});
        const glm::vec2 b = root.LayoutToScreen({layout.max.x, layout.min.y});
        int n = 0;
        for (int y = std::max(0, static_cast<int>(a.y)); y < std::min(img.height, static_cast<int>(b.y)); ++y)
            for (int x = std::max(0, static_cast<int>(a.x)); x < std::min(img.width, static_cast<int>(b.x)); ++x)
                if (Pixel(img, {x, y}).r > 128) ++n;
        return n;
    }
    Window window;
    UiRenderer ui;
    gl::Texture atlas;
    SpriteInfo red, frame;
    UIRoot root;
};

TEST_F(UiDisplayTest, LevelCaptionsDrawGlyphPixelsInLatinAndChinese) {
    Label* latin = root.AddChild<Label>("latin", "Level 3");
    latin->SetLocalPosition({-300.f, 150.f});
    latin->SetFontSize(48.f);
    Label* cjk = root.AddChild<Label>("cjk", "关卡3");
    cjk->SetLocalPosition({300.f, 150.f});
    cjk->SetFontSize(48.f);
    const platform::RgbImage img = Render();
    EXPECT_TRUE(CaptureFramePng(LIMBFALL_BINARY_DIR "/ui_display_captions.png"));
    EXPECT_GT(ui.stats().glyphs, 8);  // 6 visible Latin glyphs and 3 in the second caption

    const Rect lr = latin->worldRect(), cr = cjk->worldRect();
    EXPECT_GT(lr.size().x, 120.f);
    EXPECT_GT(cr.size().x, 100.f);
    const int latinLit = LitPixels(img, lr);
    EXPECT_GT(latinLit, 300);
    EXPECT_LT(latinLit, static_cast<int>(lr.size().x * lr.size().y * 0.6f));  // text, not a filled box
    // The two ideographs alone (left two thirds of the caption) light many pixels.
    const Rect ideographs{cr.min, {cr.min.x + cr.size().x * 0.64f, cr.max.y}};
    EXPECT_GT(LitPixels(img, ideographs), 300);
    // Nothing is drawn away from the captions.
    EXPECT_EQ(LitPixels(img, Rect{{-600.f, -300.f}, {600.f, 0.f}}), 0);
}

TEST_F(UiDisplayTest, FilledBarsColoursAndClipping) {
    Sprite* bar = root.AddChild<Sprite>("bar");  // no sprite name: a plain rectangle
    bar->SetSize({400.f, 40.f});
    bar->SetLocalPosition({0.f, 200.f});
    bar->SetColor({0.f, 1.f, 0.f, 1.f});
    bar->type = Sprite::Type::Filled;
    bar->SetFillAmount(0.5f);

    Sprite* tinted = root.AddChild<Sprite>("tinted", "red");
    tinted->SetSize({100.f, 100.f});
    tinted->SetLocalPosition({-400.f, 0.f});
    tinted->SetAlpha(0.5f);

    ScrollView* view = root.AddChild<ScrollView>("view");
    view->SetSize({200.f, 100.f});
    view->SetLocalPosition({300.f, -150.f});
    Sprite* tall = view->AddChild<Sprite>("tall", "red");
    tall->SetSize({100.f, 400.f});

    const platform::RgbImage img = Render();
    EXPECT_TRUE(CaptureFramePng(LIMBFALL_BINARY_DIR "/ui_display_bars.png"));
    const auto at = [&](float x, float y) { return Pixel(img, root.LayoutToScreen({x, y})); };
    EXPECT_EQ(at(-100.f, 200.f), glm::u8vec3(0, 255, 0));  // filled half
    EXPECT_EQ(at(100.f, 200.f), glm::u8vec3(0, 0, 0));     // empty half
    const glm::u8vec3 half = at(-400.f, 0.f);               // red at alpha 0.5 over black
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(at(300.f, -150.f), glm::u8vec3(255, 0, 0));  // inside the clip
    EXPECT_EQ(at(300.f, -50.f + 20.f), glm::u8vec3(0, 0, 0));  // the sprite goes on, the clip cuts it
    EXPECT_EQ(ui.stats().drawCalls, 3);  // the plain bar, the unclipped sprite, then the clipped one
}

TEST_F(UiDisplayTest, SlicedFrameKeepsItsBorderWidth) {
    Sprite* f = root.AddChild<Sprite>("frame", "frame");
    f->SetSize({30.f, 20.f});
    f->SetLocalScale(10.f);  // 300 x 200 on screen; the one-pixel border becomes 10 pixels
    const platform::RgbImage img = Render();
    const auto at = [&](float x, float y) { return Pixel(img, root.LayoutToScreen({x, y})); };
    EXPECT_EQ(at(0.f, 0.f), glm::u8vec3(0, 255, 0));       // centre stretched
    // Linear filtering blends a little across texel edges; what counts is which colour is there.
    const auto blue = [](glm::u8vec3 p) { return p.b > 200 && p.g < 60; };
    const auto green = [](glm::u8vec3 p) { return p.g > 150 && p.b < 100; };
    EXPECT_TRUE(blue(at(-145.f, 0.f)));   // left border, mid-way through its 10 pixels
    EXPECT_TRUE(blue(at(0.f, 95.f)));     // top border
    EXPECT_TRUE(green(at(-120.f, 0.f)));  // a plain stretch would show the blue texel here
    EXPECT_EQ(ui.stats().quads, 9);
}

// The program's own atlas: a small screen of frames, a button, a filled bar and icons, checked for
// the right colours in the right places (catches flipped or shifted atlas coordinates).
TEST_F(UiDisplayTest, ProgramAtlasScreen) {
    ASSERT_TRUE(Art::Get().Init());
    UiRenderer artUi;  // uses Art by default
    ASSERT_TRUE(artUi.Init());
    Sprite* panel = root.AddChild<Sprite>("panel", "panel");
    panel->SetSize({900.f, 560.f});
    Button* play = panel->AddChild<Button>("play", "bt");
    play->SetSize({300.f, 110.f});
    play->SetLocalPosition({0.f, -180.f});
    Label* caption = play->AddChild<Label>("caption", "开始游戏");
    caption->SetFontSize(40.f);
    caption->effect = Label::Effect::Shadow;
    Sprite* back = panel->AddChild<Sprite>("back", "bar_bg");
    back->SetSize({600.f, 40.f});
    back->SetLocalPosition({0.f, 150.f});
    Sprite* fill = back->AddChild<Sprite>("fill", "bar_fill");
    fill->SetSize({600.f, 40.f});
    fill->SetColor(Color32(60, 220, 90));
    fill->type = Sprite::Type::Filled;
    fill->SetFillAmount(0.6f);
    Sprite* white = panel->AddChild<Sprite>("white", "white");
    white->SetSize({60.f, 60.f});
    white->SetLocalPosition({-350.f, 0.f});
    white->SetColor({1.f, 0.f, 0.f, 1.f});
    Sprite* heal = panel->AddChild<Sprite>("heal", "icon_heal");
    ASSERT_TRUE(heal->MakePixelPerfect() || (artUi.Attach(root, window.drawableSize()), heal->MakePixelPerfect()));
    EXPECT_EQ(heal->size(), glm::vec2(128.f));

    glViewport(0, 0, window.drawableSize().x, window.drawableSize().y);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    root.Frame(0.f, 0.f);
    artUi.Draw(root, window.drawableSize());
    platform::RgbImage img;
    ASSERT_TRUE(CaptureFrame(img));
    EXPECT_TRUE(CaptureFramePng(LIMBFALL_BINARY_DIR "/ui_display_art.png"));
    const auto at = [&](float x, float y) { return Pixel(img, root.LayoutToScreen({x, y})); };
    EXPECT_EQ(at(-350.f, 0.f), glm::u8vec3(255, 0, 0));  // tinted white sprite
    const glm::u8vec3 filled = at(-200.f, 145.f), empty = at(200.f, 145.f);
    EXPECT_GT(filled.g, 150);  // the green fill...
    EXPECT_GT(filled.g, filled.r + 60);
    EXPECT_LT(empty.g, 80);    // ...stops at 60 %: dark background beyond
    const glm::u8vec3 button = at(-120.f, -180.f);  // the yellow-orange button face
    EXPECT_GT(button.r, 180);
    EXPECT_LT(button.b, 120);
    EXPECT_GT(LitPixels(img, caption->worldRect()), 100);
    Art::Get().Release();
}

}  // namespace
}  // namespace lf
