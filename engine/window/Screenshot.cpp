// Back-buffer capture and PNG writing.
#include "engine/window/Screenshot.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <SDL.h>
#include <png.h>

#include "engine/core/Log.h"
#include "engine/window/Gl.h"

namespace lf {

glm::u8vec4 Image::At(int x, int y) const {
    if (empty()) return glm::u8vec4(0);
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return glm::u8vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}

Image CaptureFrame() {
    Image img;
    SDL_Window* win = SDL_GL_GetCurrentWindow();
    if (!win) return img;
    SDL_GL_GetDrawableSize(win, &img.width, &img.height);
    if (img.empty()) return img;
    const size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(img.height));
    GLint readFbo = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
#ifndef LIMBFALL_GL_ES
    glReadBuffer(GL_BACK);
#endif
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
    // GL rows start at the bottom; pictures start at the top.
    img.rgba.resize(bottomUp.size());
    for (int y = 0; y < img.height; ++y)
        std::copy_n(bottomUp.data() + static_cast<size_t>(img.height - 1 - y) * row, row,
                    img.rgba.data() + static_cast<size_t>(y) * row);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

namespace {
// libpng reports errors by longjmp back here; nothing in this frame is changed after setjmp.
bool WritePngRows(png_structp png, png_infop info, FILE* f, const Image& image) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.rgba.data() + static_cast<size_t>(y) * row));
    png_write_end(png, nullptr);
    return true;
}
}  // namespace

bool WritePng(const std::string& path, const Image& image) {
    if (image.empty()) {
        Logf("screenshot: nothing to write to {}", path);
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Logf("screenshot: cannot open {} for writing", path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && WritePngRows(png, info, f, image);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (std::fclose(f) != 0) ok = false;
    if (!ok) Logf("screenshot: writing {} failed", path);
    return ok;
}

bool CaptureFramePng(const std::string& path) { return WritePng(path, CaptureFrame()); }

namespace {
std::vector<std::string>& Queue() {
    static std::vector<std::string> q;
    return q;
}
}  // namespace

void RequestFrameCapture(std::string path) { Queue().push_back(std::move(path)); }

int RunQueuedCaptures() {
    if (Queue().empty()) return 0;
    std::vector<std::string> paths;
    paths.swap(Queue());
    const Image img = CaptureFrame();
    int written = 0;
    for (const std::string& p : paths)
        if (WritePng(p, img)) ++written;
    return written;
}

}  // namespace lf
