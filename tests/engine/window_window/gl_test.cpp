// Display tests of the window, the GL helpers and frame capture (under Xvfb when no display).
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/platform/FrameCapture.h"
#include "engine/window/Gl.h"
#include "engine/window/MainLoop.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TestDisplay.h"
#include "engine/window/Window.h"

namespace {

// Opens real windows and checks what lands on their pixels and what their event handling reports.
// The drawing tests issue GL calls, read the frame back with CaptureFrame and compare single
// pixels; the event tests push made-up SDL events and let PollEvents turn them into pause,
// fullscreen and quit state. A display has to exist before the first window opens, so this
// constant ensures one during static initialisation; the comma operator then makes its value true.
const bool kDisplay = (lf::EnsureDisplayOrReexecUnderXvfb(), true);

// Rows run top down with three packed bytes per pixel: at width 320, pixel (5, 2) starts at byte
// (2 * 320 + 5) * 3 = 1935. The coordinates must lie inside the picture.
glm::u8vec3 Pixel(const lf::platform::RgbImage& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3;
    return glm::u8vec3(img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]);
}

// GoogleTest builds a new fixture for each test, so no window state, listener or pause flag
// carries over from one test to the next.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        lf::WindowConfig cfg;
        cfg.title = "gl test";
        cfg.width = 320;
        cfg.height = 180;
        cfg.vsync = false;
        ASSERT_TRUE(kDisplay);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no GL call runs without
        // a context.
        ASSERT_TRUE(window.Open(cfg)) << "no window/GL context";
    }
    lf::Window window;
};

TEST_F(WindowTest, ClearedFrameIsCapturedTopRowFirst) {
    // The drawable can have more pixels than the 320 x 180 asked for on a high-density display, so
    // the viewport and the expectations use its real size.
    const glm::ivec2 size = window.drawableSize();
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the scissor rectangle, so the test must be off for blue to cover the whole
    // frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Top half red through a scissored clear: the capture must show red at the top.
    glEnable(GL_SCISSOR_TEST);
    // GL counts rows from the bottom, so starting at half height selects the top half. The
    // subtraction keeps the odd row: a height of 181 gives start 90 and height 91.
    glScissor(0, size.y / 2, size.x, size.y - size.y / 2);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    lf::platform::RgbImage img;
    ASSERT_TRUE(lf::CaptureFrame(img));
    ASSERT_EQ(img.width, size.x);
    ASSERT_EQ(img.height, size.y);
    EXPECT_EQ(Pixel(img, 5, 5), glm::u8vec3(255, 0, 0));
    EXPECT_EQ(Pixel(img, 5, size.y - 5), glm::u8vec3(0, 0, 255));
    const std::string path = LIMBFALL_BINARY_DIR "/gl_test_clear.png";
    EXPECT_TRUE(lf::CaptureFramePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    // The directory does not exist, so the failed write has to come back as false.
    EXPECT_FALSE(lf::CaptureFramePng("/nonexistent-dir/x.png"));
    // A capture requested through the platform layer is served by the window's reader.
    int served = 0;
    // The callback runs inside FulfilPending, not here. It holds served by reference, and the
    // count reaches 1 only if it is called once with a picture of the window's width.
    EXPECT_TRUE(lf::platform::FrameCapture::Request([&](const lf::platform::RgbImage& i) {
        served += i.width == size.x ? 1 : 0;
    }));
    lf::platform::FrameCapture::FulfilPending();
    EXPECT_EQ(served, 1);
}

TEST_F(WindowTest, ProgramBuildsAndDrawsATriangleFromABuffer) {
    lf::gl::Program prog;
    // The sources carry no #version line, so Build has to supply what the compiler needs before
    // layout and out are accepted.
    ASSERT_TRUE(prog.Build("triangle",
                           "layout(location = 0) in vec2 aPos;\n"
                           "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n",
                           "uniform vec4 uColor;\nout vec4 fragColor;\n"
                           "void main() { fragColor = uColor; }\n"));
    lf::gl::Program broken;
    EXPECT_FALSE(broken.Build("broken", "void main() { nonsense; }", "void main() {}"));
    EXPECT_FALSE(broken.valid());

    // Clip space spans -1 to 1, and the long edge, x + y = 2, just touches the corner (1, 1), so
    // one triangle fills the view without a diagonal seam.
    const float verts[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};  // covers the whole screen
    lf::gl::VertexArray vao;
    vao.Create();
    vao.Bind();
    lf::gl::Buffer vbo;
    vbo.Create(GL_ARRAY_BUFFER);
    vbo.Upload(verts, sizeof verts);
    // Two floats per vertex, 8 bytes apart, from offset 0. GL records this in the bound vertex
    // array together with the bound buffer, so both have to be bound by now.
    lf::gl::VertexArray::Attribute(0, 2, 2 * sizeof(float), 0);
    const glm::ivec2 size = window.drawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // A uniform is set on the program in use, so Use comes before Set.
    prog.Use();
    prog.Set("uColor", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_TRUE(lf::gl::CheckError("triangle draw"));
    lf::platform::RgbImage img;
    ASSERT_TRUE(lf::CaptureFrame(img));
    EXPECT_EQ(Pixel(img, size.x / 2, size.y / 2), glm::u8vec3(0, 255, 0));

    // A texture round trip through the helper: an R8 texture is accepted and updated in place.
    lf::gl::Texture tex;
    const uint8_t texels[4] = {0, 64, 128, 255};
    tex.Create(2, 2, lf::gl::TextureFormat::R8, texels);
    // Overwrites the texel at (0, 0), which was 0, with 255, the last entry of the array.
    tex.Update(0, 0, 1, 1, texels + 3);
    EXPECT_TRUE(tex.valid());
    EXPECT_TRUE(lf::gl::CheckError("texture"));
}

TEST(ReferenceLayoutOnScreen, WindowCoordinatesMapToReferenceUnits) {
    lf::Window w;
    lf::WindowConfig cfg;
    cfg.width = 640;
    cfg.height = 360;
    cfg.hidden = true;
    ASSERT_TRUE(w.Open(cfg));
    // Takes the window's size, not the drawable's: the mapping starts from window coordinates. The
    // 640 x 360 window covers 1280 x 720 reference units with the origin in the centre and y up,
    // so (0, 0) becomes ((0 - 320) * 2, (180 - 0) * 2) = (-640, 360).
    const glm::vec2 centre = w.WindowToReference(glm::vec2(w.windowSize()) * 0.5f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    const glm::vec2 topLeft = w.WindowToReference(glm::vec2(0.0f));
    EXPECT_NEAR(topLeft.x, -640.0f, 1e-2f);
    EXPECT_NEAR(topLeft.y, 360.0f, 1e-2f);
}

}  // namespace

namespace {

// Carries the window's own ID, as an event from SDL itself would.
SDL_Event WindowEvent(lf::Window& w, Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w.sdl());
    e.window.event = kind;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(WindowTest, FocusLossAndMinimiseRaiseThePauseEventOnce) {
    // Let the events of the window's own mapping (shown, focus) arrive first.
    for (int i = 0; i < 10; ++i) {
        window.PollEvents();
        SDL_Delay(20);
    }
    // Brings the window to a focused state whatever the display did at start-up. The listener is
    // added only afterwards, so seen holds nothing but the changes caused by the four events
    // below.
    SDL_Event gained = WindowEvent(window, SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&gained);
    window.PollEvents();
    std::vector<bool> seen;
    window.onPauseChanged.Add([&](bool p) { seen.push_back(p); });
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED,
                       SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event e = WindowEvent(window, kind);
        SDL_PushEvent(&e);
        window.PollEvents();
    }
    // Paused on focus loss; still paused while minimised even with focus back; resumed on restore.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window.paused());
}

TEST_F(WindowTest, F11AndAltEnterToggleFullscreenAndEveryEventReachesListeners) {
    int forwarded = 0;
    // Counts key presses only. All three must arrive, including the two that the window itself
    // acts on, while the later quit event leaves the count alone.
    window.onEvent.Add([&](const SDL_Event& e) { forwarded += e.type == SDL_KEYDOWN; });
    SDL_Event f11 = Key(SDLK_F11, KMOD_NONE);
    SDL_PushEvent(&f11);
    window.PollEvents();
    EXPECT_TRUE(window.fullscreen());
    SDL_Event altEnter = Key(SDLK_RETURN, KMOD_LALT);
    SDL_PushEvent(&altEnter);
    window.PollEvents();
    EXPECT_FALSE(window.fullscreen());
    // Enter without Alt must not toggle, or confirming something in the game would change the
    // window mode.
    SDL_Event plainEnter = Key(SDLK_RETURN, KMOD_NONE);
    SDL_PushEvent(&plainEnter);
    window.PollEvents();
    EXPECT_FALSE(window.fullscreen());
    EXPECT_EQ(forwarded, 3);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window.PollEvents();
    EXPECT_TRUE(window.quitRequested());
}

}  // namespace

namespace {

TEST_F(WindowTest, MainLoopRunsFramesServesCapturesBeforePresentAndStopsOnQuit) {
    std::vector<float> dts;
    lf::MainLoop loop(window, [&](float dt) {
        dts.push_back(dt);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    loop.SetTargetFrameRate(0);
    glm::u8vec3 seen(0);
    // Requested before the frame runs: green can only be seen if the capture is served after the
    // callback has drawn.
    ASSERT_TRUE(lf::platform::FrameCapture::Request([&](const lf::platform::RgbImage& img) {
        seen = Pixel(img, img.width / 2, img.height / 2);
    }));
    EXPECT_TRUE(loop.RunFrame());
    EXPECT_EQ(seen, glm::u8vec3(0, 255, 0));  // read after the frame's drawing
    // Sleeping 5 ms between the frames gives the second delta a floor. Only a lower bound is
    // checked, as a busy machine can take longer.
    SDL_Delay(5);
    EXPECT_TRUE(loop.RunFrame());
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_EQ(dts[0], 0.0f);  // the first frame has no previous one
    EXPECT_GT(dts[1], 0.004f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit is noticed before the callback would run, so neither the list of deltas nor the
    // frame count grows.
    EXPECT_FALSE(loop.RunFrame());
    EXPECT_EQ(dts.size(), 2u);
    EXPECT_EQ(loop.framesRun(), 2);
}

}  // namespace
