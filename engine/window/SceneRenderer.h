#pragma once
// Draws a scene through its main camera: the background picture, arena shapes (lit, outlined),
// then lines, sprites and particles in sorting order (layer, then order). Each kind is drawn
// instanced from one buffer per frame. Needs the Window's GL context; single-threaded.

#include <vector>

#include <glm/glm.hpp>

#include "engine/window/Gl.h"

namespace lf {

class Camera;
class Component;
class LineRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;

struct RenderStats {
    int shapes = 0;
    int lineSegments = 0;
    int sprites = 0;
    int particles = 0;
    int drawCalls = 0;
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the shaders and buffers and makes sure the art is drawn. False when a shader fails.
    bool Init();
    bool ready() const { return ready_; }

    // Draws the scene into the bound framebuffer of `drawable` pixels (viewport set here).
    // Without an active camera only the clear colour is drawn. A camera with `blur` set is drawn
    // offscreen first and shown blurred.
    void Draw(const Scene& scene, glm::ivec2 drawable);

    // Where the scene is drawn before it reaches the framebuffer: `scale` of its size in each
    // direction, scaled up when presented (below 1 where pixels are dear), and `samples` of
    // multisampling (0: none). Init chooses: full size with 4 samples on a GPU, kSoftwareScale
    // without multisampling on a software rasteriser. A target that cannot be made falls back to
    // drawing straight into the framebuffer.
    static constexpr float kSoftwareScale = 0.5f;
    void SetTarget(float scale, int samples);
    float targetScale() const { return scale_; }
    int targetSamples() const { return samples_; }

    const RenderStats& stats() const { return stats_; }

    // Outline drawn around every limb line, in pixels (0 for none).
    float lineOutlinePixels = 1.6f;

private:
    struct LineInstance {
        glm::vec4 seg;
        glm::vec2 depth;
        glm::vec2 radius;
        glm::vec4 colA;
        glm::vec4 colB;
        float style;
    };
    struct SpriteInstance {
        glm::vec3 center;
        glm::vec4 axes;
        glm::vec4 uv;
        glm::vec4 color;
    };
    struct ParticleInstance {
        glm::vec3 pos;
        glm::vec4 shape;
        glm::vec4 color;
        glm::vec2 look;
    };
    struct BoxInstance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 outline;
        glm::vec4 sizeKind;
    };
    enum class Kind { Line, Sprite, Particle };
    struct Command {
        Kind kind;
        int first;
        int count;
    };
    // One transparent thing to draw, sorted by key, then by seq (gathering order).
    struct DrawItem {
        long long key;
        int seq;
        const Component* c;
        Kind kind;
    };
    // One projected point: pixels (origin bottom-left), NDC depth, pixels per world unit there.
    struct Projected {
        glm::vec2 px;
        float depth;
        float pxPerUnit;
        bool visible;
    };

    Projected Project(const glm::vec3& world) const;
    void AddLine(const LineRenderer& line);
    void AddSprite(const SpriteRenderer& sprite);
    void AddParticles(const ParticleSystem& ps);
    void Push(Kind kind, int before);
    void DrawBackground(const Scene& scene, const Camera& cam);
    void ShadeBackground(const gl::Texture& tex);
    void DrawShapes(const Scene& scene);
    void DrawTransparent();
    void DrawScene(const Scene& scene, const Camera& cam);
    void DrawPicture(const Scene& scene, glm::ivec2 drawable, const Camera* cam, bool blur);
    void WarmTransparent();

    bool ready_ = false;
    int cameraFrames_ = 0;  // frames drawn through a camera, until the warm-up
    bool warmedUp_ = false;
    bool warmTransparent_ = false;  // this frame draws one of each transparent kind
    gl::Program background_, blur_, present_, box_, line_, sprite_, particle_;
    gl::Framebuffer offscreen_;  // the scene's picture while the camera is blurred
    gl::Framebuffer target_;     // the scene's picture when scaled or multisampled
    gl::Framebuffer blurTarget_;  // the blurred picture, before it is scaled up
    gl::Framebuffer backdrop_;    // the background picture as shaded at the picture's size
    GLuint backdropTexture_ = 0;  // the background texture it holds (0: none)
    float scale_ = 1.0f;
    int samples_ = 0;
    gl::VertexArray bgVao_, boxVao_, lineVao_, spriteVao_, particleVao_;
    gl::Buffer bgVbo_, cubeVbo_, cubeIbo_, quadVbo_, boxInst_, lineInst_, spriteInst_, particleInst_;

    // Per-frame state.
    glm::mat4 viewProj_{1.0f};
    glm::ivec2 drawable_{1, 1};  // the picture drawn now, in pixels
    GLuint drawInto_ = 0;         // the framebuffer it is drawn into
    bool copyBackdrop_ = false;   // that framebuffer takes the backdrop as a copy
    int fullHeight_ = 1;          // the framebuffer's height it is shown at
    glm::vec2 viewport_{1.0f};
    float projY_ = 1.0f;  // projection [1][1]: pixels per unit = projY * height / 2 / distance
    glm::vec3 camRight_{1, 0, 0}, camUp_{0, 1, 0};
    std::vector<LineInstance> lines_;
    std::vector<SpriteInstance> sprites_;
    std::vector<ParticleInstance> particles_;
    std::vector<BoxInstance> boxes_;
    std::vector<Command> commands_;
    std::vector<DrawItem> items_;
    RenderStats stats_;
};

}  // namespace lf
