// Display tests of the window, the GL helpers and frame capture (under Xvfb when no display).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/window/Gl.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TestDisplay.h"
#include "engine/window/Window.h"

namespace {

const bool kDisplay = (lf::EnsureDisplayOrReexecUnderXvfb(), true);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        lf::WindowConfig cfg;
        cfg.title = "gl test";
        cfg.width = 320;
        cfg.height = 180;
        cfg.vsync = false;
        ASSERT_TRUE(kDisplay);
        ASSERT_TRUE(window.Open(cfg)) << "no window/GL context";
    }
    lf::Window window;
};

TEST_F(WindowTest, ClearedFrameIsCapturedTopRowFirst) {
    const glm::ivec2 size = window.drawableSize();
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Top half red through a scissored clear: the capture must show red at the top.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, size.y / 2, size.x, size.y - size.y / 2);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const lf::Image img = lf::CaptureFrame();
    ASSERT_EQ(img.width, size.x);
    ASSERT_EQ(img.height, size.y);
    EXPECT_EQ(img.At(5, 5), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(img.At(5, size.y - 5), glm::u8vec4(0, 0, 255, 255));
    const std::string path = LIMBFALL_BINARY_DIR "/gl_test_clear.png";
    EXPECT_TRUE(lf::WritePng(path, img));
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    EXPECT_FALSE(lf::WritePng("/nonexistent-dir/x.png", img));
}

TEST_F(WindowTest, ProgramBuildsAndDrawsATriangleFromABuffer) {
    lf::gl::Program prog;
    ASSERT_TRUE(prog.Build("triangle",
                           "layout(location = 0) in vec2 aPos;\n"
                           "void main() { gl_Position = vec4(aPos, 0.0, 1.0); }\n",
                           "uniform vec4 uColor;\nout vec4 fragColor;\n"
                           "void main() { fragColor = uColor; }\n"));
    lf::gl::Program broken;
    EXPECT_FALSE(broken.Build("broken", "void main() { nonsense; }", "void main() {}"));
    EXPECT_FALSE(broken.valid());

    const float verts[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};  // covers the whole screen
    lf::gl::VertexArray vao;
    vao.Create();
    vao.Bind();
    lf::gl::Buffer vbo;
    vbo.Create(GL_ARRAY_BUFFER);
    vbo.Upload(verts, sizeof verts);
    lf::gl::VertexArray::Attribute(0, 2, 2 * sizeof(float), 0);
    const glm::ivec2 size = window.drawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    prog.Use();
    prog.Set("uColor", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_TRUE(lf::gl::CheckError("triangle draw"));
    const lf::Image img = lf::CaptureFrame();
    EXPECT_EQ(img.At(size.x / 2, size.y / 2), glm::u8vec4(0, 255, 0, 255));

    // A texture round trip through the helper: an R8 texture is accepted and updated in place.
    lf::gl::Texture tex;
    const uint8_t texels[4] = {0, 64, 128, 255};
    tex.Create(2, 2, lf::gl::TextureFormat::R8, texels);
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
    const glm::vec2 centre = w.WindowToReference(glm::vec2(w.windowSize()) * 0.5f);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    const glm::vec2 topLeft = w.WindowToReference(glm::vec2(0.0f));
    EXPECT_NEAR(topLeft.x, -640.0f, 1e-2f);
    EXPECT_NEAR(topLeft.y, 360.0f, 1e-2f);
}

}  // namespace
