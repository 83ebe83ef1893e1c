#pragma once
// Screen capture: reads the back buffer after a frame has been drawn (before it is presented)
// and writes it as a PNG with libpng.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace lf {

// An 8-bit RGBA picture, rows stored top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;  // (0, 0) is the top-left pixel; coordinates are clamped
};

// Reads the current context's default framebuffer (its back buffer) at drawable size, opaque.
Image CaptureFrame();
// Writes an image as an 8-bit RGBA PNG; false (and a log line) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
// CaptureFrame() then WritePng(). Call it after the frame's drawing and before the swap.
bool CaptureFramePng(const std::string& path);

// Queues a capture the main loop takes after the next frame has been drawn, just before present.
void RequestFrameCapture(std::string path);
// Takes the queued captures (the main loop calls this); returns how many were written.
int RunQueuedCaptures();

}  // namespace lf
