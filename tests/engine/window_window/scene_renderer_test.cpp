// Display test of the scene renderer: draws a small scene and the full showcase, captures the
// frames and checks what is on them (not blank, the line colour present, mirrored layout).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/SavePng.h"
#include "engine/render/BackgroundPicture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Gl.h"
#include "engine/window/RenderShowcase.h"
#include "engine/window/SceneShaders.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/TestDisplay.h"
#include "engine/window/Window.h"

namespace {

// Builds scenes in code, draws them into a real window and judges the captured pixels by counts,
// colours and tolerances, not against stored pictures. The fixture's DrawAndCapture draws, reads
// the frame back and keeps a PNG for looking at; tests then change the camera, a component or the
// render target and compare with thresholds or another capture. The display has to be there before
// the first window opens, so this constant ensures one during static initialisation.
const bool kDisplay = (lf::EnsureDisplayOrReexecUnderXvfb(), true);

// Rows run top down. The result is in signed ints, the type that Near compares.
glm::ivec3 Px(const lf::platform::RgbImage& img, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 3;
    return glm::ivec3(img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]);
}

// The tolerance is per channel and inclusive: with 3, a red of 29 matches 26 and a red of 30 does
// not.
bool Near(glm::ivec3 a, glm::ivec3 b, int tol) {
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

// The renderer is declared after the window, so it is destroyed first, while the window and its GL
// context still exist. Keep that order.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kDisplay);
        lf::WindowConfig cfg;
        cfg.title = "scene renderer test";
        cfg.vsync = false;
        ASSERT_TRUE(window.Open(cfg));
        // Needs the GL context that Open has just made, so it cannot come earlier.
        ASSERT_TRUE(renderer.Init());
    }
    // A failed capture is reported but does not stop the test, because a fatal assertion cannot be
    // used in a function that returns a value. Callers that index the picture must be ready for an
    // empty one. The PNG is only for people to look at, so its result is ignored, and a repeated
    // name replaces the earlier file.
    lf::platform::RgbImage DrawAndCapture(const lf::Scene& scene, const std::string& png) {
        renderer.Draw(scene, window.drawableSize());
        lf::platform::RgbImage img;
        EXPECT_TRUE(lf::CaptureFrame(img));
        lf::platform::SavePng(std::string(LIMBFALL_BINARY_DIR "/") + png, img);
        return img;
    }
    lf::Window window;
    lf::SceneRenderer renderer;
};

// A floor box, a pure red line on the screen's right half (world -z) and a blue head sprite on
// the left half, seen by a camera looking along world +x.
lf::Camera* BuildSmallScene(lf::Scene& scene) {
    lf::GameObject* camObj = scene.CreateObject("cam");
    camObj->transform().SetPosition({-10, 1, 0});
    // A yaw of 90 turns the view from world +z to +x, towards the objects at x = 0, ten units
    // ahead.
    camObj->transform().SetRotation(lf::EulerToQuat({0, 90, 0}));
    auto* cam = camObj->AddComponent<lf::Camera>();
    // As bytes this is about (26, 26, 38), the clear colour that the small scene's test looks for
    // at pixel (200, 40).
    cam->backgroundColor = lf::Color(0.1f, 0.1f, 0.15f, 1);
    lf::GameObject* floor = scene.CreateObject("floor");
    floor->transform().SetPosition({0, -1, 0});
    auto* box = floor->AddComponent<lf::ShapeRenderer>();
    box->kind = lf::ShapeKind::Platform;
    box->size = {2, 1, 12};
    box->color = lf::Color(0.5f, 0.55f, 0.65f, 1);
    auto* line = scene.CreateObject("line")->AddComponent<lf::LineRenderer>();
    // All three points have negative z, so the whole line stays on the right half, and any red on
    // the left means a mirrored view.
    line->SetPositions({{0, 0.5f, -2}, {0, 2.5f, -3}, {0, 0.5f, -4}});
    line->SetColors(lf::Color(1, 0, 0, 1), lf::Color(1, 0, 0, 1));
    line->SetWidth(0.3f, 0.3f);
    lf::GameObject* head = scene.CreateObject("head");
    head->transform().SetPosition({0, 1.5f, 3});
    auto* sprite = head->AddComponent<lf::SpriteRenderer>();
    sprite->sprite = "head";
    sprite->color = lf::Color(0, 0, 1, 1);
    // The scene owns the camera; the pointer is for changing settings such as blur while the scene
    // lives.
    return cam;
}

// Looks at every second pixel in both directions, so the result is about a quarter of the red
// area. Compare it only with counts taken at the same step.
int CountRed(const lf::platform::RgbImage& img) {
    int n = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const glm::ivec3 c = Px(img, x, y);
            n += c.r > 200 && c.g < 40 && c.b < 40;
        }
    return n;
}

TEST_F(SceneRendererTest, SmallSceneShowsFloorLineAndSpriteWhereTheCameraPutsThem) {
    lf::Scene scene;
    BuildSmallScene(scene);
    const lf::platform::RgbImage img = DrawAndCapture(scene, "scene_small.png");
    ASSERT_FALSE(img.rgb.empty());
    std::set<int> colours;
    int redRight = 0, redLeft = 0, blueLeft = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const glm::ivec3 c = Px(img, x, y);
            // Keeps the top four bits of each channel, so small shading differences do not count
            // as new colours: (26, 26, 38) becomes 1, 1, 2, packed as 0x112.
            colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
            const bool red = c.r > 200 && c.g < 40 && c.b < 40;
            const bool blue = c.b > 150 && c.r < 60 && c.g < 60;
            // The conditional picks one of the two counters and the increment applies to that one.
            // The middle column counts as left.
            if (red) (x > img.width / 2 ? redRight : redLeft)++;
            if (blue && x < img.width / 2) ++blueLeft;
        }
    EXPECT_GT(colours.size(), 6u) << "frame looks blank";
    EXPECT_GT(redRight, 100) << "line colour missing where world -z should be";
    EXPECT_EQ(redLeft, 0);
    EXPECT_GT(blueLeft, 100) << "sprite missing on the left";
    // The floor's top edge: below the centre the floor colour shows, above it the clear colour.
    EXPECT_TRUE(Near(Px(img, 200, 40), glm::ivec3(26, 26, 38), 3));
    EXPECT_GT(renderer.stats().drawCalls, 1);
    // The floor is the scene's only shape; the line and the head must not be counted as shapes.
    EXPECT_EQ(renderer.stats().shapes, 1);
}

TEST_F(SceneRendererTest, ShowcaseDrawsEveryKindForEachBackground) {
    for (int bg = 0; bg < 6; bg += 1) {
        lf::Scene scene;
        lf::BuildRenderShowcase(scene, bg);
        const lf::platform::RgbImage img = DrawAndCapture(scene, "scene_showcase_" + std::to_string(bg) + ".png");
        const lf::RenderStats& st = renderer.stats();
        // Lower bounds, so the showcase can gain objects without breaking this test, while a kind
        // that stops being drawn still shows up.
        EXPECT_GE(st.shapes, 6);
        EXPECT_GE(st.lineSegments, 40);
        EXPECT_GE(st.sprites, 8);
        EXPECT_GE(st.particles, 30);
        std::set<int> colours;
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4) {
                const glm::ivec3 c = Px(img, x, y);
                colours.insert((c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16));
            }
        EXPECT_GT(colours.size(), 60u) << bg;
    }
}

TEST_F(SceneRendererTest, BlurredCameraSoftensAndDimsThePicture) {
    lf::Scene scene;
    lf::Camera* cam = BuildSmallScene(scene);
    // Taken before blur is switched on, as the same scene and camera serve both pictures.
    const int sharpRed = CountRed(DrawAndCapture(scene, "scene_small.png"));
    cam->blur = true;
    const lf::platform::RgbImage blurred = DrawAndCapture(scene, "scene_small_blurred.png");
    EXPECT_GT(sharpRed, 100);
    // Blurring mixes the line with its dark surroundings, which pushes its pixels below the red
    // limit of 200. With 400 sharp samples, fewer than 40 may remain.
    EXPECT_LT(CountRed(blurred), sharpRed / 10);  // no crisp full-red line any more
    int reddish = 0;
    for (int y = 0; y < blurred.height; y += 2)
        for (int x = blurred.width / 2; x < blurred.width; x += 2) {
            const glm::ivec3 c = Px(blurred, x, y);
            // Asks only that red leads the other channels by more than 30: (90, 40, 50) counts
            // here though CountRed rejects it, and the clear colour does not.
            reddish += c.r > c.g + 30 && c.r > c.b + 30;
        }
    EXPECT_GT(reddish, 100);  // but its colour is still there, spread out
}

// Drawn straight into the window, through a multisampled picture or through a smaller one scaled
// up, the scene is the same picture: the same way up, over the whole window, the same colours to
// within the smaller picture's softness.
TEST_F(SceneRendererTest, EveryTargetShowsTheSamePicture) {
    lf::Scene scene;
    BuildSmallScene(scene);
    // One picture pixel per window pixel and no multisampling: the reference for the cases below.
    renderer.SetTarget(1.0f, 0);
    const lf::platform::RgbImage direct = DrawAndCapture(scene, "scene_target_direct.png");
    struct Case {
        float scale;
        int samples;
        double meanDifference;  // per channel, 0..255
    };
    for (const Case& c : {Case{1.0f, 4, 2.0}, Case{0.6f, 0, 6.0}, Case{lf::SceneRenderer::kSoftwareScale, 0, 8.0}}) {
        renderer.SetTarget(c.scale, c.samples);
        const lf::platform::RgbImage img = DrawAndCapture(scene, "scene_target.png");
        // The capture has the window's size even when the scene was drawn smaller. The check also
        // guards the loop below, which indexes both pictures with one counter.
        ASSERT_EQ(img.rgb.size(), direct.rgb.size());
        double sum = 0.0;
        for (size_t i = 0; i < img.rgb.size(); ++i) sum += std::abs(int(img.rgb[i]) - int(direct.rgb[i]));
        // Averaging over every channel forgives soft edges but would also hide a small misplaced
        // part, hence the checks of the line and of single points that follow.
        EXPECT_LT(sum / static_cast<double>(img.rgb.size()), c.meanDifference) << c.scale << " x " << c.samples;
        EXPECT_GT(CountRed(img), CountRed(direct) / 2) << c.scale;  // the line, where it was
        // Two opposite corners and a spot of clear colour. A picture that does not reach over the
        // whole window would show at the corners.
        for (const glm::ivec2 p : {glm::ivec2(3, 3), glm::ivec2(img.width - 4, img.height - 4), glm::ivec2(200, 40)})
            EXPECT_TRUE(Near(Px(img, p.x, p.y), Px(direct, p.x, p.y), 6)) << c.scale << " at " << p.x << ", " << p.y;
    }
}

// The background is kept between frames as drawn at the picture's size: after the picture or the
// size changes, a frame shows exactly what a renderer drawing that frame first shows.
TEST_F(SceneRendererTest, AKeptBackgroundFollowsThePictureAndTheSize) {
    lf::Scene scene;
    lf::BuildRenderShowcase(scene, 0);
    lf::BackgroundPicture* pic = scene.FindObjectOfType<lf::BackgroundPicture>();
    ASSERT_NE(pic, nullptr);
    struct Step {
        int picture;
        float scale;
    };
    // The first draw leaves a background of picture 0 at this scale in the renderer, so the steps
    // below start from something that can be out of date.
    renderer.SetTarget(lf::SceneRenderer::kSoftwareScale, 0);
    DrawAndCapture(scene, "scene_backdrop_first.png");
    // The steps change the picture alone, then the size alone, then the picture again. The last
    // returns to picture 0 at a new size, so the background from the first draw would be wrong
    // there.
    for (const Step& step : {Step{3, lf::SceneRenderer::kSoftwareScale}, Step{3, 0.6f}, Step{0, 0.6f}}) {
        pic->id = step.picture;
        renderer.SetTarget(step.scale, 0);
        const lf::platform::RgbImage kept = DrawAndCapture(scene, "scene_backdrop_kept.png");
        // This renderer has kept nothing from earlier frames. It draws directly because
        // DrawAndCapture uses the fixture's renderer, and it needs the same target scale set.
        lf::SceneRenderer fresh;
        ASSERT_TRUE(fresh.Init());
        fresh.SetTarget(step.scale, 0);
        fresh.Draw(scene, window.drawableSize());
        lf::platform::RgbImage first;
        ASSERT_TRUE(lf::CaptureFrame(first));
        ASSERT_EQ(kept.rgb.size(), first.rgb.size());
        size_t differing = 0;
        // Nothing advances the scene between the two draws, so the bytes must match exactly and no
        // tolerance is needed.
        for (size_t i = 0; i < kept.rgb.size(); ++i) differing += kept.rgb[i] != first.rgb[i];
        EXPECT_EQ(differing, 0u) << "picture " << step.picture << " at " << step.scale;
    }
}

TEST_F(SceneRendererTest, EveryShaderAlsoBuildsAsGlslEs300) {
    // Each row is a name for the failure message, a vertex shader and a fragment shader. The
    // present row shares the blur's vertex shader, so a change to that one affects both.
    const char* const pairs[][3] = {{"background", lf::shaders::kBackgroundVs, lf::shaders::kBackgroundFs},
                                    {"blur", lf::shaders::kBlurVs, lf::shaders::kBlurFs},
                                    {"present", lf::shaders::kBlurVs, lf::shaders::kPresentFs},
                                    {"box", lf::shaders::kBoxVs, lf::shaders::kBoxFs},
                                    {"line", lf::shaders::kLineVs, lf::shaders::kLineFs},
                                    {"sprite", lf::shaders::kSpriteVs, lf::shaders::kSpriteFs},
                                    {"particle", lf::shaders::kParticleVs, lf::shaders::kParticleFs}};
    for (const auto& p : pairs) {
        lf::gl::Program prog;
        // Only compiles and links; nothing is drawn. The fixture is still needed for its GL
        // context.
        EXPECT_TRUE(prog.Build(p[0], p[1], p[2], lf::gl::ShaderDialect::Es300)) << p[0];
    }
}

// Mean x of the dark (eye) pixels of a big head drawn at the screen centre, minus the centre.
float EyeSide(const lf::platform::RgbImage& img) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const glm::ivec3 c = Px(img, x, y);
            if (c.r < 50 && c.g < 50 && c.b < 50) {
                sum += x;
                ++n;
            }
        }
    // Positive means right of the centre: a mean x of 700 in a picture 1280 wide gives 60. Without
    // dark pixels the result is 0, which the caller's minimum distance rejects.
    return n > 0 ? static_cast<float>(sum / n) - static_cast<float>(img.width) / 2.0f : 0.0f;
}

TEST_F(SceneRendererTest, HeadSpriteFacesAlongItsObjectsXAxisAndMirrorsWithNegativeScale) {
    lf::Scene scene;
    lf::GameObject* camObj = scene.CreateObject("cam");
    camObj->transform().SetPosition({-10, 0, 0});
    camObj->transform().SetRotation(lf::EulerToQuat({0, 90, 0}));
    // The light grey, about 230 per channel, keeps the background out of EyeSide's search for
    // pixels darker than 50.
    camObj->AddComponent<lf::Camera>()->backgroundColor = lf::Color(0.9f, 0.9f, 0.9f, 1);
    lf::GameObject* slot = scene.CreateObject("headSlot");
    // The head is a child of the slot, so the yaw and the mirroring scale sit on different objects
    // and reach the sprite only through the combined transform.
    lf::GameObject* head = scene.CreateObject("head", &slot->transform());
    auto* sprite = head->AddComponent<lf::SpriteRenderer>();
    sprite->sprite = "head";
    sprite->size = glm::vec2(4.0f);
    struct Case {
        float yaw;     // head object's yaw: its x axis points to world -z (90), +z (-90) or depth (0)
        float scaleX;  // the slot's x scale (the facing flip)
        bool flipX;
        bool eyesRight;  // eyes on the screen's right half
    };
    // The camera looks along world x, so the slot's x scale acts along the view and does not by
    // itself move the eyes sideways at a yaw of 90 or -90. The renderer has to treat the negative
    // scale as a mirroring: at yaw -90 the eyes are left with scale 1 and right with -1. The last
    // case reverses the first through flipX alone.
    const Case cases[] = {{90, 1, false, true}, {-90, 1, false, false}, {-90, -1, false, true},
                          {0, 1, false, true},  {0, -1, false, false},  {90, 1, true, false}};
    for (const Case& c : cases) {
        head->transform().SetLocalRotation(lf::EulerToQuat({0, c.yaw, 0}));
        slot->transform().SetLocalScale({c.scaleX, 1, 1});
        sprite->flipX = c.flipX;
        const float side = EyeSide(DrawAndCapture(scene, "scene_head.png"));
        EXPECT_EQ(side > 0.0f, c.eyesRight) << "yaw " << c.yaw << " scale " << c.scaleX << " flip " << c.flipX;
        // More than 10 pixels off centre, so a result near zero cannot pass by its sign alone.
        EXPECT_GT(std::abs(side), 10.0f);
    }
}

TEST_F(SceneRendererTest, NoCameraClearsOnly) {
    lf::Scene scene;
    scene.CreateObject("floor")->AddComponent<lf::ShapeRenderer>();
    const lf::platform::RgbImage img = DrawAndCapture(scene, "scene_nocamera.png");
    // The scene has a shape, yet without a camera no draw call may be made for it.
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    // The centre and a corner match when the frame holds nothing but the clear colour.
    EXPECT_EQ(Px(img, img.width / 2, img.height / 2), Px(img, 3, 3));
}

}  // namespace
