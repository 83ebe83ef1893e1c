// OpenGL helpers: shader programs, buffers, vertex arrays, textures.
#include "engine/window/Gl.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// WebGL names itself "WebKit WebGL"; the driver underneath is told by the debug extension, where
// the browser offers it (Chromium's software GL reads "... SwiftShader ...").
EM_JS(int, lf_webgl_is_software, (), {
  const gl = GL.currentContext && GL.currentContext.GLctx;
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
  return /SwiftShader|llvmpipe|softpipe|Software/.test(name) ? 1 : 0;
});
#endif

namespace lf::gl {

// Builds shader programs and wraps GL objects in small owning classes, in which an id of 0 means
// nothing is held, so releasing an empty object does nothing. A shader source gets its prelude, is
// compiled per stage and is linked by Program::Build; vertex data goes through Buffer into
// attributes recorded in a VertexArray; Framebuffer reuses Texture for its colour. Much of this
// works through GL's global binding state, so order matters: Create before Upload or Update, Use
// before Set, and vertex array and buffer bound before describing attributes. Uploading or
// creating leaves the object bound, replacing whatever was bound there.
std::string_view VersionLine() {
#ifdef LIMBFALL_GL_ES
    return "#version 300 es\n";
#else
    return "#version 330 core\n";
#endif
}

// The version line has to come first, since GLSL allows nothing but comments and blanks before it.
// Any stage other than GL_VERTEX_SHADER gets the fragment define.
std::string StagePrelude(GLenum stage, ShaderDialect dialect) {
#ifdef LIMBFALL_GL_ES
    (void)dialect;
    const bool es = true;
#else
    const bool es = dialect == ShaderDialect::Es300;
#endif
    std::string s(es ? "#version 300 es\n" : VersionLine());
    // GLSL ES gives fragment shaders no default float precision, so a source declaring plain
    // floats would not compile without this. Desktop GLSL 3.30 needs none of these lines.
    if (es) s += "precision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
    s += stage == GL_VERTEX_SHADER ? "#define LF_VERTEX 1\n" : "#define LF_FRAGMENT 1\n";
    return s;
}

// Reads until GL_NO_ERROR because GL can hold several error flags, and one left behind would be
// blamed on a later caller. Errors raised before the checked code are therefore reported under
// `where` too.
bool CheckError(std::string_view where) {
    bool ok = true;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Logf("gl: error 0x{:04x} in {}", static_cast<unsigned>(e), where);
        ok = false;
    }
    return ok;
}

namespace {

// The info log of a shader or program (getIv/getLog: glGetShaderiv/glGetShaderInfoLog or the program pair).
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // A length of 0 or 1 means no text beyond the terminator; the string still gets one byte, so
    // there is a buffer to pass. The terminator GL writes stays inside the returned string.
    std::string log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    getLog(object, len, nullptr, log.data());
    return log;
}

// Returns a shader the caller must delete, or 0 after logging the compiler's output and deleting
// the failed object.
GLuint CompileStage(std::string_view name, GLenum stage, std::string_view source, ShaderDialect dialect) {
    const std::string prelude = StagePrelude(stage, dialect);
    const char* parts[2] = {prelude.data(), source.data()};
    // Explicit lengths are required because a string_view need not end in a zero byte. GL joins
    // the two parts itself, so the source is not copied into a combined string first.
    const GLint lengths[2] = {static_cast<GLint>(prelude.size()), static_cast<GLint>(source.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Logf("gl: {} shader of '{}' failed to compile:\n{}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
             name, InfoLog(shader, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// ---- Program

Program::~Program() { Release(); }

// Zeroing the source's id passes ownership on; otherwise both destructors would delete the same GL
// program.
Program::Program(Program&& other) noexcept
    : id_(std::exchange(other.id_, 0)), name_(std::move(other.name_)), uniforms_(std::move(other.uniforms_)) {}

Program& Program::operator=(Program&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
        name_ = std::move(other.name_);
        uniforms_ = std::move(other.uniforms_);
    }
    return *this;
}

// The cached locations go with the program, because a newly linked one may place the same uniform
// names elsewhere.
void Program::Release() {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = 0;
    uniforms_.clear();
}

// The old program is released before compiling, so a failed rebuild leaves nothing to draw with
// rather than the previous version.
bool Program::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                    ShaderDialect dialect) {
    Release();
    name_ = std::string(name);
    GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexSource, dialect);
    // The fragment stage is not tried once the vertex stage has failed, so the log then shows only
    // the vertex errors.
    GLuint fs = vs ? CompileStage(name, GL_FRAGMENT_SHADER, fragmentSource, dialect) : 0;
    if (vs == 0 || fs == 0) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A deleted shader lives on while attached to a program. Detaching first lets both go now,
    // whether or not the link succeeded, and the linked program no longer needs them.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Logf("gl: program '{}' failed to link:\n{}", name, InfoLog(program, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

void Program::Use() const { glUseProgram(id_); }

GLint Program::Uniform(const char* name) const {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = id_ ? glGetUniformLocation(id_, name) : -1;
    // A result of -1 is cached as well, so a uniform the compiler dropped costs one GL query and
    // not one per call. GL silently ignores writes to location -1, so the Set overloads need no
    // check.
    uniforms_.emplace(name, loc);
    return loc;
}

// glUniform calls write to the program in use, not to this object, so Use must come before any
// Set.
void Program::Set(const char* name, int v) const { glUniform1i(Uniform(name), v); }
void Program::Set(const char* name, float v) const { glUniform1f(Uniform(name), v); }
void Program::Set(const char* name, const glm::vec2& v) const { glUniform2fv(Uniform(name), 1, glm::value_ptr(v)); }
void Program::Set(const char* name, const glm::vec3& v) const { glUniform3fv(Uniform(name), 1, glm::value_ptr(v)); }
void Program::Set(const char* name, const glm::vec4& v) const { glUniform4fv(Uniform(name), 1, glm::value_ptr(v)); }
void Program::Set(const char* name, const glm::mat4& m) const {
    // No transpose is asked for, as glm stores matrices by column just as GL expects.
    glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// ---- Buffer

Buffer::~Buffer() { Release(); }

// Capacity is cleared together with the id, so a moved-from buffer that is created again allocates
// its store on the first Upload.
Buffer::Buffer(Buffer&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      target_(other.target_),
      usage_(other.usage_),
      capacity_(std::exchange(other.capacity_, 0)) {}

Buffer& Buffer::operator=(Buffer&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
        target_ = other.target_;
        usage_ = other.usage_;
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void Buffer::Release() {
    if (id_ != 0) glDeleteBuffers(1, &id_);
    id_ = 0;
    capacity_ = 0;
}

// Only makes the name; the store is allocated by the first Upload that has bytes, as capacity is 0
// after Release.
void Buffer::Create(GLenum target, GLenum usage) {
    Release();
    target_ = target;
    usage_ = usage;
    glGenBuffers(1, &id_);
}

void Buffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(target_, id_);
    if (bytes > capacity_) {
        // Grow by half again so a slowly rising count does not reallocate every frame.
        size_t cap = capacity_ + capacity_ / 2;
        // From a capacity of 1000, asking for 1100 bytes allocates 1500, while asking for 4000
        // allocates exactly 4000. The first upload starts at 0 and so gets just what it needs.
        if (cap < bytes) cap = bytes;
        // This discards the old contents, which is fine because the whole new data is written
        // below. The capacity never shrinks on a smaller upload, and bytes past the new data keep
        // their old values.
        glBufferData(target_, static_cast<GLsizeiptr>(cap), nullptr, usage_);
        capacity_ = cap;
    }
    if (bytes > 0) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
}

// For GL_ELEMENT_ARRAY_BUFFER this binding is stored in the current vertex array, so binding an
// index buffer while another vertex array is bound changes that one. Upload binds in the same way.
void Buffer::Bind() const { glBindBuffer(target_, id_); }

// ---- VertexArray

VertexArray::~VertexArray() { Release(); }

VertexArray::VertexArray(VertexArray&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

VertexArray& VertexArray::operator=(VertexArray&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void VertexArray::Release() {
    if (id_ != 0) glDeleteVertexArrays(1, &id_);
    id_ = 0;
}

void VertexArray::Create() {
    Release();
    glGenVertexArrays(1, &id_);
}

void VertexArray::Bind() const { glBindVertexArray(id_); }
void VertexArray::Unbind() { glBindVertexArray(0); }

// The pointer call records which GL_ARRAY_BUFFER is bound at that moment, so later binds of that
// target do not disturb the attribute. The pointer argument carries a byte offset, not an address.
void VertexArray::Attribute(GLuint location, int components, size_t stride, size_t offset, bool perInstance) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

// Normalising maps 0..255 to 0.0..1.0, so a byte of 128 reaches the shader as about 0.502.
void VertexArray::AttributeU8Norm(GLuint location, int components, size_t stride, size_t offset, bool perInstance) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_UNSIGNED_BYTE, GL_TRUE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

// ---- Texture

Texture::~Texture() { Release(); }

Texture::Texture(Texture&& other) noexcept
    : id_(std::exchange(other.id_, 0)),
      width_(other.width_),
      height_(other.height_),
      format_(other.format_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
        format_ = other.format_;
    }
    return *this;
}

void Texture::Release() {
    if (id_ != 0) glDeleteTextures(1, &id_);
    id_ = 0;
}

namespace {
struct FormatInfo {
    GLint internal;
    GLenum format;
    int bytesPerTexel;
};
// Gives the sized internal format together with its matching upload format; ES 3.0 accepts only
// certain pairs, so the two must change together.
FormatInfo Info(TextureFormat f) {
    return f == TextureFormat::R8 ? FormatInfo{GL_R8, GL_RED, 1} : FormatInfo{GL_RGBA8, GL_RGBA, 4};
}
}  // namespace

void Texture::Create(int width, int height, TextureFormat format, const void* pixels, bool mipmaps) {
    Release();
    width_ = width;
    height_ = height;
    format_ = format;
    const FormatInfo fi = Info(format);
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are tightly packed, but GL assumes by default that each starts on a 4-byte boundary. An
    // R8 image 5 texels wide would then be read 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, fi.internal, width, height, 0, fi.format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With null pixels there is nothing to reduce yet, though the filter set above already reads
    // mip levels. Whoever fills level 0 later must generate the chain before sampling.
    if (mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::CreateMipmapped(int width, int height, const std::vector<const uint8_t*>& levels) {
    // Passing false keeps plain linear filtering, so a list of no levels or one level ends here as
    // a complete texture.
    Create(width, height, TextureFormat::Rgba8, levels.empty() ? nullptr : levels[0], false);
    if (levels.size() < 2) return;
    for (size_t i = 1; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, std::max(1, width >> i), std::max(1, height >> i), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, levels[i]);
    // GL otherwise expects a chain down to 1x1 and treats a shorter one as incomplete. For 256x64
    // with four levels the last is 32x8 and the maximum level is 3.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size() - 1));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void Texture::Update(int x, int y, int width, int height, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, Info(format_).format, GL_UNSIGNED_BYTE, pixels);
}

// ---- Framebuffer

bool IsSoftwareRenderer() {
#ifdef __EMSCRIPTEN__
    return lf_webgl_is_software() != 0;
#endif
    // glGetString returns null when there is no current context, which counts here as not
    // software.
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!r) return false;
    const std::string_view name(r);
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
           name.find("Software") != std::string_view::npos;
}

Sampler::~Sampler() {
    if (id_ != 0) glDeleteSamplers(1, &id_);
}

void Sampler::Create(GLint minFilter, GLint magFilter) {
    // The sampler is reused when it exists, so calling Create again just changes the filters.
    if (id_ == 0) glGenSamplers(1, &id_);
    glSamplerParameteri(id_, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(id_, GL_TEXTURE_MAG_FILTER, magFilter);
    glSamplerParameteri(id_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(id_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Takes the plain unit index, not GL_TEXTURE0 + unit. The sampler stays on that unit for every
// texture bound there until Unbind.
void Sampler::Bind(int unit) const { glBindSampler(static_cast<GLuint>(unit), id_); }

void Sampler::Unbind(int unit) { glBindSampler(static_cast<GLuint>(unit), 0); }

Framebuffer::~Framebuffer() { Release(); }

void Framebuffer::Release() {
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    if (multisampled_ != 0) glDeleteRenderbuffers(1, &multisampled_);
    if (id_ != 0) glDeleteFramebuffers(1, &id_);
    depth_ = multisampled_ = id_ = 0;
    // Assigning an empty Texture makes the old one delete its GL object.
    color_ = Texture();
    size_ = {0, 0};
    samples_ = 0;
    mipmaps_ = true;
}

bool Framebuffer::Ensure(int width, int height, int samples, bool mipmaps, bool depth) {
    // Cheap to call every frame: with the same settings no GL call is made and bindings stay as
    // they were. A rebuild loses the old picture and ends with framebuffer 0 bound.
    if (id_ != 0 && size_ == glm::ivec2(width, height) && samples_ == samples && mipmaps_ == mipmaps &&
        withDepth_ == depth)
        return true;
    Release();
    glGenFramebuffers(1, &id_);
    glBindFramebuffer(GL_FRAMEBUFFER, id_);
    if (samples > 0) {
        glGenRenderbuffers(1, &multisampled_);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampled_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, multisampled_);
    } else {
        color_.Create(width, height, TextureFormat::Rgba8, nullptr, mipmaps);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.id(), 0);
    }
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // The depth buffer must have as many samples as the colour buffer or the framebuffer is
        // incomplete. With 0 samples this call allocates ordinary single-sample storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = {width, height};
    samples_ = samples;
    mipmaps_ = mipmaps;
    withDepth_ = depth;
    if (!ok) {
        Log("gl: offscreen framebuffer incomplete");
        // Runs after the fields are stored so that it clears them again; with the id back at 0,
        // the next Ensure tries afresh.
        Release();
    }
    return ok;
}

void Texture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace lf::gl
