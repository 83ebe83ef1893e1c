#pragma once
// Thin OpenGL helpers shared by the 3D renderer and the 2D layer: the GL header per target,
// shader programs built from one source per stage, vertex buffers, vertex arrays and textures.
// Everything here is limited to what OpenGL ES 3.0 offers, so the same code and shader sources
// run on the desktop (OpenGL 3.3 core through libepoxy) and in the browser (WebGL 2).
// All functions need a current GL context (the Window makes one) and run on the game thread.

#if defined(__EMSCRIPTEN__) || defined(LIMBFALL_GLES)
#include <GLES3/gl3.h>
#define LIMBFALL_GL_ES 1
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/window/StringMap.h"

namespace lf::gl {

// The first line every shader gets: "#version 330 core" on the desktop, "#version 300 es" on
// the browser and phones. Sources passed to Program never carry a version line of their own.
std::string_view VersionLine();

// Which shading language a program is built in: the target's own, or GLSL ES 3.00 on purpose
// (a desktop context with ES 3 compatibility accepts it, so tests can prove sources stay portable).
enum class ShaderDialect { Native, Es300 };

// The text put in front of a stage's source: the version line, default precisions on GLES and
// LF_VERTEX / LF_FRAGMENT defines (so one file may hold code shared by both stages).
std::string StagePrelude(GLenum stage, ShaderDialect dialect = ShaderDialect::Native);

// Logs and returns false when GL reports an error; `where` names the caller in the log line.
bool CheckError(std::string_view where);

// True when the current context draws on the CPU (Mesa's llvmpipe or softpipe, or a renderer
// that calls itself software), where every pixel drawn costs the frame.
bool IsSoftwareRenderer();

// A linked shader program. Move-only; deletes its GL object when destroyed.
class Program {
public:
    Program() = default;
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&& other) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles both stages (the prelude is added here) and links them. Attribute locations are
    // given in the sources with layout(location = N). On failure the compiler's log is written
    // to the log under `name`, the program stays empty and false is returned.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               ShaderDialect dialect = ShaderDialect::Native);

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    void Use() const;

    // Uniform location, cached by name; -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const;
    void Set(const char* name, int v) const;
    void Set(const char* name, float v) const;
    void Set(const char* name, const glm::vec2& v) const;
    void Set(const char* name, const glm::vec3& v) const;
    void Set(const char* name, const glm::vec4& v) const;
    void Set(const char* name, const glm::mat4& m) const;

private:
    void Release();
    GLuint id_ = 0;
    std::string name_;
    mutable StringMap<GLint> uniforms_;
};

// A GL buffer object (vertex or index data). Move-only. Upload grows the store when needed and
// otherwise rewrites it in place, so a buffer refilled every frame does not reallocate.
class Buffer {
public:
    Buffer() = default;
    ~Buffer();
    Buffer(Buffer&& other) noexcept;
    Buffer& operator=(Buffer&& other) noexcept;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // target: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER; usage: GL_STATIC_DRAW or GL_DYNAMIC_DRAW.
    void Create(GLenum target, GLenum usage = GL_DYNAMIC_DRAW);
    // Binds and replaces the contents with `bytes` bytes from `data`.
    void Upload(const void* data, size_t bytes);
    void Bind() const;

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    size_t capacity() const { return capacity_; }

private:
    void Release();
    GLuint id_ = 0;
    GLenum target_ = GL_ARRAY_BUFFER;
    GLenum usage_ = GL_DYNAMIC_DRAW;
    size_t capacity_ = 0;
};

// A vertex array object. Move-only. Describe attributes while it and the source buffer are bound.
class VertexArray {
public:
    VertexArray() = default;
    ~VertexArray();
    VertexArray(VertexArray&& other) noexcept;
    VertexArray& operator=(VertexArray&& other) noexcept;
    VertexArray(const VertexArray&) = delete;
    VertexArray& operator=(const VertexArray&) = delete;

    void Create();
    void Bind() const;
    static void Unbind();

    // Float attribute `location` with `components` floats, read from the bound GL_ARRAY_BUFFER
    // at byte `offset` within each vertex of `stride` bytes. `perInstance` advances it once per
    // instance instead of once per vertex.
    static void Attribute(GLuint location, int components, size_t stride, size_t offset, bool perInstance = false);
    // Normalised unsigned-byte attribute (colours packed as 4 x uint8).
    static void AttributeU8Norm(GLuint location, int components, size_t stride, size_t offset, bool perInstance = false);

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }

private:
    void Release();
    GLuint id_ = 0;
};

// Pixel layouts a Texture can hold: 8-bit RGBA (sprite atlas, pictures) or one 8-bit channel
// (glyph coverage; sampled as .r).
enum class TextureFormat { Rgba8, R8 };

// A 2D texture with linear filtering and clamped edges. Move-only.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Allocates width x height texels; `pixels` (rows bottom-up as GL reads them, tightly packed)
    // may be null for an uninitialised texture. `mipmaps` builds a mip chain and samples it.
    void Create(int width, int height, TextureFormat format, const void* pixels, bool mipmaps = false);
    // Allocates an RGBA8 texture with a mip chain made elsewhere: levels[0] is width x height,
    // each next level half the size (at least 1) of the one before, down to any level.
    void CreateMipmapped(int width, int height, const std::vector<const uint8_t*>& levels);
    // Replaces a rectangle of texels (tightly packed, same format as created).
    void Update(int x, int y, int width, int height, const void* pixels);
    // Binds to texture unit `unit` (0-based).
    void Bind(int unit = 0) const;

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }

private:
    void Release();
    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
};

// Sampling settings that override a texture's own while bound to a unit. Move is not needed.
class Sampler {
public:
    Sampler() = default;
    ~Sampler();
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;

    // Filters as GL names them, edges clamped.
    void Create(GLint minFilter, GLint magFilter);
    void Bind(int unit) const;
    static void Unbind(int unit);
    bool valid() const { return id_ != 0; }

private:
    GLuint id_ = 0;
};

// An offscreen target: an RGBA8 colour texture, with a mip chain for cheap blurs, or with
// `samples` > 0 a multisampled colour buffer (to be resolved by a blit), and a depth-stencil
// buffer. Move is not needed; one lives inside its user.
class Framebuffer {
public:
    Framebuffer() = default;
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // (Re)creates the target at width x height with `samples` (and a colour texture with or
    // without its mip chain), with or without a depth-stencil buffer, when it differs. False when
    // incomplete (the target is then released).
    bool Ensure(int width, int height, int samples = 0, bool mipmaps = true, bool depth = true);
    void Release();
    GLuint id() const { return id_; }
    const Texture& color() const { return color_; }  // invalid when multisampled
    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }

private:
    GLuint id_ = 0;
    GLuint depth_ = 0;
    GLuint multisampled_ = 0;  // colour renderbuffer when samples_ > 0
    Texture color_;
    glm::ivec2 size_{0, 0};
    int samples_ = 0;
    bool mipmaps_ = true;
    bool withDepth_ = true;
};

}  // namespace lf::gl
