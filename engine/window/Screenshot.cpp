// Back-buffer capture.
#include "engine/window/Screenshot.h"

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/FrameCapture.h"
#include "engine/window/Gl.h"

namespace lf {

// The early returns leave `out` untouched. The last result comes from the GL error check, when
// `out` has already been overwritten, so callers must go by the return value and not by the
// picture's size.
bool CaptureFrame(platform::RgbImage& out) {
    SDL_Window* win = SDL_GL_GetCurrentWindow();
    if (!win) return false;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(win, &w, &h);
    if (w <= 0 || h <= 0) return false;
    // RGBA: the one format GLES 3.0 and WebGL 2 always read from the window (RGB is refused there).
    const size_t rgbaRow = static_cast<size_t>(w) * 4;
    const size_t row = static_cast<size_t>(w) * 3;
    std::vector<uint8_t> bottomUp(rgbaRow * static_cast<size_t>(h));
    // The read binding is saved and put back so that a capture does not disturb code that has a
    // framebuffer of its own bound for reading.
    GLint readFbo = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
#ifndef LIMBFALL_GL_ES
    glReadBuffer(GL_BACK);
#endif
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
    // GL rows start at the bottom; pictures start at the top.
    out.width = w;
    out.height = h;
    out.rgb.resize(row * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Flips the rows: with h = 720, picture row 0 comes from GL row 719. The inner loop steps
        // 4 bytes in and 3 out, which drops the alpha.
        const uint8_t* from = bottomUp.data() + static_cast<size_t>(h - 1 - y) * rgbaRow;
        uint8_t* to = out.rgb.data() + static_cast<size_t>(y) * row;
        for (int x = 0; x < w; ++x, from += 4, to += 3) std::copy_n(from, 3, to);
    }
    return gl::CheckError("capture");
}

bool CaptureFramePng(const std::string& path) {
    platform::RgbImage img;
    if (!CaptureFrame(img)) return false;
    if (!platform::SavePng(path, img)) {
        Logf("screenshot: writing {} failed", path);
        return false;
    }
    return true;
}

void InstallFrameReader(bool on) {
    if (on)
        platform::FrameCapture::SetReader([](platform::RgbImage& out) { return CaptureFrame(out); });
    else
        platform::FrameCapture::SetReader({});
}

}  // namespace lf
