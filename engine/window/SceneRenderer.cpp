// Scene drawing: background, arena shapes, then sorted lines, sprites and particles.
#include "engine/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/BackgroundPicture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Art.h"
#include "engine/window/SceneShaders.h"

namespace lf {

namespace {

using VA = gl::VertexArray;

// Cube vertex: position, normal, face uv and the two local axes the uv runs along.
struct CubeVertex {
    glm::vec3 pos, normal;
    glm::vec2 uv;
    glm::vec3 axisU, axisV;
};

void BuildCube(std::vector<CubeVertex>& verts, std::vector<uint16_t>& idx) {
    const glm::vec3 e[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (int s = -1; s <= 1; s += 2) {
            const glm::vec3 n = e[a] * static_cast<float>(s);
            // Side faces run v up the world's y; top and bottom run u along z and v along x.
            const glm::vec3 u = a == 1 ? e[2] : (a == 0 ? e[2] : e[0]);
            const glm::vec3 v = a == 1 ? e[0] : e[1];
            const auto base = static_cast<uint16_t>(verts.size());
            const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            for (const glm::vec2& c : corners)
                verts.push_back({n * 0.5f + u * c.x + v * c.y, n, c + glm::vec2(0.5f), u, v});
            for (uint16_t k : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<uint16_t>(base + k));
        }
}

}  // namespace

bool SceneRenderer::Init() {
    ready_ = false;
    if (!background_.Build("background", shaders::kBackgroundVs, shaders::kBackgroundFs)) return false;
    if (!blur_.Build("blur", shaders::kBlurVs, shaders::kBlurFs)) return false;
    if (!present_.Build("present", shaders::kBlurVs, shaders::kPresentFs)) return false;
    if (!box_.Build("box", shaders::kBoxVs, shaders::kBoxFs)) return false;
    if (!line_.Build("line", shaders::kLineVs, shaders::kLineFs)) return false;
    if (!sprite_.Build("sprite", shaders::kSpriteVs, shaders::kSpriteFs)) return false;
    if (!particle_.Build("particle", shaders::kParticleVs, shaders::kParticleFs)) return false;
    if (!Art::Get().ready() && !Art::Get().Init()) return false;

    // Full-screen triangle for the background.
    const float tri[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
    bgVao_.Create();
    bgVao_.Bind();
    bgVbo_.Create(GL_ARRAY_BUFFER, GL_STATIC_DRAW);
    bgVbo_.Upload(tri, sizeof tri);
    VA::Attribute(0, 2, 2 * sizeof(float), 0);

    // Unit cube, instanced per shape.
    std::vector<CubeVertex> cube;
    std::vector<uint16_t> cubeIdx;
    BuildCube(cube, cubeIdx);
    boxVao_.Create();
    boxVao_.Bind();
    cubeVbo_.Create(GL_ARRAY_BUFFER, GL_STATIC_DRAW);
    cubeVbo_.Upload(cube.data(), cube.size() * sizeof(CubeVertex));
    VA::Attribute(0, 3, sizeof(CubeVertex), offsetof(CubeVertex, pos));
    VA::Attribute(1, 3, sizeof(CubeVertex), offsetof(CubeVertex, normal));
    VA::Attribute(2, 2, sizeof(CubeVertex), offsetof(CubeVertex, uv));
    VA::Attribute(3, 3, sizeof(CubeVertex), offsetof(CubeVertex, axisU));
    VA::Attribute(4, 3, sizeof(CubeVertex), offsetof(CubeVertex, axisV));
    cubeIbo_.Create(GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW);
    cubeIbo_.Upload(cubeIdx.data(), cubeIdx.size() * sizeof(uint16_t));
    boxInst_.Create(GL_ARRAY_BUFFER);

    // Shared corner quad (x in 0..1 or -1..1 as each shader reads it) for the instanced quads.
    const float quad[] = {0.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 0.0f, -1.0f, 1.0f, 1.0f, 0.0f, 1.0f};
    const float quadSym[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    quadVbo_.Create(GL_ARRAY_BUFFER, GL_STATIC_DRAW);
    std::vector<float> both(quad, quad + 12);
    both.insert(both.end(), quadSym, quadSym + 12);
    quadVbo_.Upload(both.data(), both.size() * sizeof(float));
    for (gl::VertexArray* vao : {&lineVao_, &spriteVao_, &particleVao_}) {
        vao->Create();
        vao->Bind();
        quadVbo_.Bind();
        VA::Attribute(0, 2, 2 * sizeof(float), vao == &lineVao_ ? 0 : 12 * sizeof(float));
    }
    lineInst_.Create(GL_ARRAY_BUFFER);
    spriteInst_.Create(GL_ARRAY_BUFFER);
    particleInst_.Create(GL_ARRAY_BUFFER);
    VA::Unbind();
    if (gl::IsSoftwareRenderer())
        SetTarget(kSoftwareScale, 0);
    else
        SetTarget(1.0f, 4);
    ready_ = gl::CheckError("scene renderer init");
    return ready_;
}

void SceneRenderer::SetTarget(float scale, int samples) {
    scale_ = std::clamp(scale, 0.1f, 1.0f);
    samples_ = std::max(0, samples);
    if (scale_ < 1.0f) samples_ = 0;  // a multisampled picture resolves only at its own size
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::min(samples_, static_cast<int>(most));
}

SceneRenderer::Projected SceneRenderer::Project(const glm::vec3& world) const {
    const glm::vec4 clip = viewProj_ * glm::vec4(world, 1.0f);
    Projected p{};
    p.visible = clip.w > 1e-3f;
    if (!p.visible) return p;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    p.px = (glm::vec2(ndc) * 0.5f + 0.5f) * viewport_;
    p.depth = ndc.z;
    p.pxPerUnit = projY_ * viewport_.y * 0.5f / clip.w;
    return p;
}

void SceneRenderer::Push(Kind kind, int before) {
    const int after = kind == Kind::Line       ? static_cast<int>(lines_.size())
                      : kind == Kind::Sprite   ? static_cast<int>(sprites_.size())
                                               : static_cast<int>(particles_.size());
    if (after == before) return;
    if (!commands_.empty() && commands_.back().kind == kind && commands_.back().first + commands_.back().count == before)
        commands_.back().count += after - before;
    else
        commands_.push_back({kind, before, after - before});
}

void SceneRenderer::AddLine(const LineRenderer& line) {
    const int n = line.positionCount();
    if (n < 2) return;
    const bool glow = line.style == LineStyle::Glow;
    const int before = static_cast<int>(lines_.size());
    // Solid lines get a darker outline pass under them so limbs read against any background.
    // The outline's width is the framebuffer's pixels: in a smaller picture it is as much smaller.
    const float outline = lineOutlinePixels * static_cast<float>(drawable_.y) / static_cast<float>(std::max(1, fullHeight_));
    for (int pass = (glow || lineOutlinePixels <= 0.0f) ? 1 : 0; pass < 2; ++pass) {
        for (int i = 0; i + 1 < n; ++i) {
            const Projected a = Project(line.WorldPosition(i));
            const Projected b = Project(line.WorldPosition(i + 1));
            if (!a.visible || !b.visible) continue;
            const float ta = static_cast<float>(i) / static_cast<float>(n - 1);
            const float tb = static_cast<float>(i + 1) / static_cast<float>(n - 1);
            LineInstance li;
            li.seg = glm::vec4(a.px, b.px);
            li.depth = glm::vec2(a.depth, b.depth);
            const float wa = line.startWidth + (line.endWidth - line.startWidth) * ta;
            const float wb = line.startWidth + (line.endWidth - line.startWidth) * tb;
            li.radius = glm::vec2(std::max(wa * 0.5f * a.pxPerUnit, 0.5f), std::max(wb * 0.5f * b.pxPerUnit, 0.5f));
            li.colA = glm::mix(line.startColor, line.endColor, ta);
            li.colB = glm::mix(line.startColor, line.endColor, tb);
            if (pass == 0) {
                li.radius += glm::vec2(outline);
                li.colA = Color(glm::vec3(li.colA) * 0.42f, li.colA.a);
                li.colB = Color(glm::vec3(li.colB) * 0.42f, li.colB.a);
            }
            li.style = glow ? 1.0f : 0.0f;
            lines_.push_back(li);
        }
    }
    stats_.lineSegments += static_cast<int>(lines_.size()) - before;
    Push(Kind::Line, before);
}

void SceneRenderer::AddSprite(const SpriteRenderer& s) {
    if (s.sprite.empty()) return;
    const SpriteInfo* info = Art::Get().Find(s.sprite);
    if (!info) return;
    const Transform& t = s.transform();
    const Projected c = Project(t.position());
    if (!c.visible) return;
    const glm::vec3 scale = t.lossyScale();
    const glm::vec2 halfPx = s.size * glm::abs(glm::vec2(scale)) * 0.5f * c.pxPerUnit;
    // Roll: the object's up as seen on screen.
    const glm::vec3 up = t.up();
    const glm::vec2 upS(glm::dot(up, camRight_), glm::dot(up, camUp_));
    const float roll = glm::length(upS) > 0.2f ? std::atan2(-upS.x, upS.y) : 0.0f;
    const glm::vec2 ax(std::cos(roll), std::sin(roll));
    const glm::vec2 ay(-ax.y, ax.x);
    // Mirrored when the object faces away from the screen's right, has a negative x scale, or flipX.
    const float facing = glm::dot(t.right(), camRight_);
    const bool mirrored = ((facing < -0.01f) != (scale.x < 0.0f)) != s.flipX;
    const glm::vec2 right = ax * halfPx.x * (mirrored ? -1.0f : 1.0f);
    const glm::vec2 upAxis = ay * halfPx.y;
    // Pivot: the object's position sits at `pivot` of the quad (0,0 bottom-left of the picture).
    const glm::vec2 shift = (glm::vec2(0.5f) - s.pivot) * 2.0f;
    SpriteInstance si;
    si.center = glm::vec3(c.px + right * shift.x + upAxis * shift.y, c.depth);
    si.axes = glm::vec4(right, upAxis);
    si.uv = info->uv;
    si.color = s.color;
    const int before = static_cast<int>(sprites_.size());
    sprites_.push_back(si);
    ++stats_.sprites;
    Push(Kind::Sprite, before);
}

void SceneRenderer::AddParticles(const ParticleSystem& ps) {
    const int before = static_cast<int>(particles_.size());
    const ParticleStyleDef& d = ps.def();
    for (int i = 0; i < ps.particleCount(); ++i) {
        const glm::vec3 w = ps.ParticleWorldPosition(i);
        const Projected p = Project(w);
        if (!p.visible) continue;
        ParticleInstance pi;
        pi.pos = glm::vec3(p.px, p.depth);
        glm::vec2 stretch(0.0f);
        if (d.look == ParticleLook::Spark) {
            const Projected q = Project(w + ps.particle(i).velocity * 0.035f);
            if (q.visible) stretch = q.px - p.px;
        }
        pi.shape = glm::vec4(std::max(ps.ParticleSize(i) * p.pxPerUnit, 1.0f), ps.particle(i).rotation, stretch);
        pi.color = ps.ParticleColor(i);
        pi.look = glm::vec2(static_cast<float>(d.look), d.additive ? 1.0f : 0.0f);
        particles_.push_back(pi);
    }
    stats_.particles += static_cast<int>(particles_.size()) - before;
    Push(Kind::Particle, before);
}

void SceneRenderer::ShadeBackground(const gl::Texture& tex) {
    const float ta = static_cast<float>(tex.width()) / static_cast<float>(tex.height());
    const float sa = viewport_.x / viewport_.y;
    const glm::vec2 cover = sa > ta ? glm::vec2(1.0f, ta / sa) : glm::vec2(sa / ta, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    background_.Use();
    background_.Set("uCoverScale", cover);
    background_.Set("uTex", 0);
    tex.Bind(0);
    bgVao_.Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void SceneRenderer::DrawBackground(const Scene& scene, const Camera&) {
    const BackgroundPicture* pic = nullptr;
    scene.ForEachObjectOfType<BackgroundPicture>([&pic](const BackgroundPicture* b) {
        if (!pic && b->enabled()) pic = b;
    });
    const gl::Texture* tex = pic ? Art::Get().Background(pic->id) : nullptr;
    if (!tex) return;
    // The picture does not move on screen: into a picture of our own without multisampling it
    // is copied from the one shaded when the picture or the size last changed (a plain copy of
    // texels instead of a filtered, vignetted read per pixel, which a software rasteriser pays
    // dearly for).
    if (copyBackdrop_) {
        if (backdropTexture_ != tex->id() || backdrop_.size() != drawable_) {
            backdropTexture_ = 0;
            if (backdrop_.Ensure(drawable_.x, drawable_.y, 0, false, false)) {
                glBindFramebuffer(GL_FRAMEBUFFER, backdrop_.id());
                ShadeBackground(*tex);
                backdropTexture_ = tex->id();
            }
            glBindFramebuffer(GL_FRAMEBUFFER, drawInto_);
        }
        if (backdropTexture_ != 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, backdrop_.id());
            glBlitFramebuffer(0, 0, drawable_.x, drawable_.y, 0, 0, drawable_.x, drawable_.y, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, drawInto_);
            return;
        }
    }
    ShadeBackground(*tex);
}

void SceneRenderer::DrawShapes(const Scene& scene) {
    boxes_.clear();
    scene.ForEachObjectOfType<ShapeRenderer>([this](const ShapeRenderer* s) {
        if (!s->enabled()) return;
        const Transform& t = s->transform();
        const glm::vec3 scale = t.lossyScale();
        glm::mat4 m = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
        m = glm::scale(m, scale);
        m = glm::translate(m, s->center);
        m = glm::scale(m, s->size);
        boxes_.push_back({m, s->color, glm::vec4(glm::vec3(s->outlineColor), s->outlineWidth),
                          glm::vec4(glm::abs(scale * s->size), static_cast<float>(s->kind))});
    });
    stats_.shapes = static_cast<int>(boxes_.size());
    if (boxes_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    box_.Use();
    box_.Set("uViewProj", viewProj_);
    box_.Set("uLightDir", glm::normalize(glm::vec3(-0.55f, 0.8f, 0.25f)));
    boxVao_.Bind();
    boxInst_.Upload(boxes_.data(), boxes_.size() * sizeof(BoxInstance));
    const size_t st = sizeof(BoxInstance);
    for (GLuint c = 0; c < 4; ++c)
        VA::Attribute(5 + c, 4, st, offsetof(BoxInstance, model) + c * sizeof(glm::vec4), true);
    VA::Attribute(9, 4, st, offsetof(BoxInstance, color), true);
    VA::Attribute(10, 4, st, offsetof(BoxInstance, outline), true);
    VA::Attribute(11, 4, st, offsetof(BoxInstance, sizeKind), true);
    glDrawElementsInstanced(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(boxes_.size()));
    ++stats_.drawCalls;
}

void SceneRenderer::DrawTransparent() {
    if (commands_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!lines_.empty()) lineInst_.Upload(lines_.data(), lines_.size() * sizeof(LineInstance));
    if (!sprites_.empty()) spriteInst_.Upload(sprites_.data(), sprites_.size() * sizeof(SpriteInstance));
    if (!particles_.empty()) particleInst_.Upload(particles_.data(), particles_.size() * sizeof(ParticleInstance));
    for (const Command& cmd : commands_) {
        // GLES 3.0 has no base instance: the per-instance attributes are pointed at the first one.
        switch (cmd.kind) {
            case Kind::Line: {
                line_.Use();
                line_.Set("uViewport", viewport_);
                lineVao_.Bind();
                lineInst_.Bind();
                const size_t st = sizeof(LineInstance), o = static_cast<size_t>(cmd.first) * st;
                VA::Attribute(1, 4, st, o + offsetof(LineInstance, seg), true);
                VA::Attribute(2, 2, st, o + offsetof(LineInstance, depth), true);
                VA::Attribute(3, 2, st, o + offsetof(LineInstance, radius), true);
                VA::Attribute(4, 4, st, o + offsetof(LineInstance, colA), true);
                VA::Attribute(5, 4, st, o + offsetof(LineInstance, colB), true);
                VA::Attribute(6, 1, st, o + offsetof(LineInstance, style), true);
                break;
            }
            case Kind::Sprite: {
                sprite_.Use();
                sprite_.Set("uViewport", viewport_);
                sprite_.Set("uAtlas", 0);
                Art::Get().atlas().Bind(0);
                spriteVao_.Bind();
                spriteInst_.Bind();
                const size_t st = sizeof(SpriteInstance), o = static_cast<size_t>(cmd.first) * st;
                VA::Attribute(1, 3, st, o + offsetof(SpriteInstance, center), true);
                VA::Attribute(2, 4, st, o + offsetof(SpriteInstance, axes), true);
                VA::Attribute(3, 4, st, o + offsetof(SpriteInstance, uv), true);
                VA::Attribute(4, 4, st, o + offsetof(SpriteInstance, color), true);
                break;
            }
            case Kind::Particle: {
                particle_.Use();
                particle_.Set("uViewport", viewport_);
                particleVao_.Bind();
                particleInst_.Bind();
                const size_t st = sizeof(ParticleInstance), o = static_cast<size_t>(cmd.first) * st;
                VA::Attribute(1, 3, st, o + offsetof(ParticleInstance, pos), true);
                VA::Attribute(2, 4, st, o + offsetof(ParticleInstance, shape), true);
                VA::Attribute(3, 4, st, o + offsetof(ParticleInstance, color), true);
                VA::Attribute(4, 2, st, o + offsetof(ParticleInstance, look), true);
                break;
            }
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, cmd.count);
        ++stats_.drawCalls;
    }
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Draw(const Scene& scene, glm::ivec2 drawable) {
    const Camera* cam = Camera::Main(scene);
    // The first use of each way of drawing makes a software rasteriser build its code for it,
    // tens of milliseconds on the frame that needs it. On the second frame with a camera every
    // way is used once: the blurred picture is drawn first (this frame's own picture then covers
    // the whole framebuffer), and one invisible thing of each transparent kind is drawn.
    if (cam && ready_ && !warmedUp_ && ++cameraFrames_ >= 2) {
        warmedUp_ = true;
        if (!cam->blur) DrawPicture(scene, drawable, cam, true);
        warmTransparent_ = true;
    }
    DrawPicture(scene, drawable, cam, cam && cam->blur);
}

void SceneRenderer::WarmTransparent() {
    // Transparent (each shader discards it) and a pixel in size.
    lines_.assign(1, LineInstance{glm::vec4(0.0f, 0.0f, 1.0f, 0.0f), glm::vec2(0.0f), glm::vec2(0.5f), Color(0.0f),
                                  Color(0.0f), 0.0f});
    sprites_.assign(1, SpriteInstance{glm::vec3(0.0f), glm::vec4(0.5f, 0.0f, 0.0f, 0.5f), glm::vec4(0.0f), Color(0.0f)});
    particles_.assign(1, ParticleInstance{glm::vec3(0.0f), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f), Color(0.0f), glm::vec2(0.0f)});
    commands_ = {{Kind::Line, 0, 1}, {Kind::Sprite, 0, 1}, {Kind::Particle, 0, 1}};
    DrawTransparent();
}

void SceneRenderer::DrawPicture(const Scene& scene, glm::ivec2 drawable, const Camera* cam, bool blur) {
    stats_ = RenderStats{};
    if (!ready_ || drawable.x <= 0 || drawable.y <= 0) return;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * scale_)), glm::ivec2(1));
    // A blurred picture loses its detail anyway: where pixels are dear (a smaller picture) it is
    // drawn at a quarter of the window's size each way.
    const glm::ivec2 blurSize = scale_ < 1.0f ? glm::max(drawable / 4, glm::ivec2(1)) : size;
    const bool blurred = cam && blur && offscreen_.Ensure(blurSize.x, blurSize.y);
    // Without a camera there is only the clear colour: straight into the framebuffer.
    const bool scaled = cam && !blurred && (size != drawable || samples_ > 0) &&
                        target_.Ensure(size.x, size.y, samples_, false);
    drawInto_ = blurred ? offscreen_.id() : scaled ? target_.id() : static_cast<GLuint>(target);
    glBindFramebuffer(GL_FRAMEBUFFER, drawInto_);
    copyBackdrop_ = blurred || (scaled && target_.samples() == 0);
    drawable_ = blurred ? blurSize : scaled ? size : drawable;
    fullHeight_ = drawable.y;
    glViewport(0, 0, drawable_.x, drawable_.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    const Color clear = cam ? cam->backgroundColor : Color(0.08f, 0.09f, 0.12f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cam) DrawScene(scene, *cam);
    VA::Unbind();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (scaled && target_.samples() > 0) {
        // Resolved into the framebuffer it was asked for (the same size).
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // A framebuffer whose format the resolve does not accept (GLES asks for identical ones):
        // from the next frame on the scene is drawn straight into it.
        if (!gl::CheckError("multisampled scene resolve")) SetTarget(1.0f, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, drawable.x, drawable.y);
        return;
    }
    if (!blurred && !scaled) return;
    const gl::Framebuffer* shown = &target_;
    if (blurred) {
        // The blur is worked out at a quarter of the window's size each way (it has no detail to
        // lose), then scaled up like a smaller picture: at full size its taps were the frame's
        // whole cost on a software rasteriser.
        const glm::ivec2 small = glm::max(drawable / 4, glm::ivec2(1));
        if (blurTarget_.Ensure(small.x, small.y, 0, false)) {
            glBindFramebuffer(GL_FRAMEBUFFER, blurTarget_.id());
            glViewport(0, 0, small.x, small.y);
            shown = &blurTarget_;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            glViewport(0, 0, drawable.x, drawable.y);
            shown = nullptr;
        }
        offscreen_.color().Bind(0);
        glGenerateMipmap(GL_TEXTURE_2D);
        blur_.Use();
        blur_.Set("uTex", 0);
        blur_.Set("uTexel", glm::vec2(1.0f) / glm::vec2(drawable));
        // Its mip levels are read as they would be in a picture of the renderer's own size.
        blur_.Set("uLodShift", std::log2(static_cast<float>(blurSize.x) / static_cast<float>(size.x)));
        bgVao_.Bind();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        if (!shown) {
            VA::Unbind();
            return;
        }
    }
    // The smaller picture (or the blur) scaled up over the whole framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, drawable.x, drawable.y);
    shown->color().Bind(0);
    // A picture of exactly half the size each way is shown with each of its pixels doubled
    // (crisper and cheaper than filtering); any other size, and the blur, filtered.
    const GLint filter = shown == &target_ && size * 2 == drawable ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    present_.Use();
    present_.Set("uTex", 0);
    bgVao_.Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    VA::Unbind();
}

void SceneRenderer::DrawScene(const Scene& scene, const Camera& cam) {
    viewport_ = glm::vec2(drawable_);
    viewProj_ = cam.ViewProjection(drawable_.x, drawable_.y);
    projY_ = cam.ProjectionMatrix(viewport_.x / viewport_.y)[1][1];
    camRight_ = cam.screenRight();
    camUp_ = cam.screenUp();

    DrawBackground(scene, cam);
    DrawShapes(scene);

    // Transparent things in sorting order: layer, order, then lines before sprites before
    // particles (so a head covers its neck), each kind in creation order.
    items_.clear();
    int seq = 0;
    scene.ForEachObjectOfType<LineRenderer>([&](const LineRenderer* l) {
        if (l->enabled()) items_.push_back({SortingKey(l->sortingLayerName, l->sortingOrder), seq++, l, Kind::Line});
    });
    scene.ForEachObjectOfType<SpriteRenderer>([&](const SpriteRenderer* s) {
        if (s->enabled()) items_.push_back({SortingKey(s->sortingLayerName, s->sortingOrder), seq++, s, Kind::Sprite});
    });
    const long long effects = SortingKey("Effects", 0);
    scene.ForEachObjectOfType<ParticleSystem>([&](const ParticleSystem* p) {
        if (p->enabled() && p->particleCount() > 0) items_.push_back({effects, seq++, p, Kind::Particle});
    });
    std::sort(items_.begin(), items_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });
    lines_.clear();
    sprites_.clear();
    particles_.clear();
    commands_.clear();
    for (const DrawItem& it : items_) {
        switch (it.kind) {
            case Kind::Line: AddLine(*static_cast<const LineRenderer*>(it.c)); break;
            case Kind::Sprite: AddSprite(*static_cast<const SpriteRenderer*>(it.c)); break;
            case Kind::Particle: AddParticles(*static_cast<const ParticleSystem*>(it.c)); break;
        }
    }
    DrawTransparent();
    if (warmTransparent_) {
        warmTransparent_ = false;
        WarmTransparent();
    }
}

}  // namespace lf
