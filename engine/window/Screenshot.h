#pragma once
// Screen capture: reads the back buffer after a frame has been drawn (before it is presented).
// The PNG encoding is engine/platform's; requests queued through platform::FrameCapture are
// served by the main loop at the end of each drawn frame with the reader installed here.

#include <string>

#include "engine/platform/SavePng.h"

namespace lf {

// Reads the current context's default framebuffer (its back buffer) at drawable size, top row
// first. False when there is no current GL window.
bool CaptureFrame(platform::RgbImage& out);
// CaptureFrame() then PNG. Call it after the frame's drawing and before the swap.
bool CaptureFramePng(const std::string& path);

// Installs (or, with false, removes) the back-buffer reader behind platform::FrameCapture.
void InstallFrameReader(bool on);

}  // namespace lf
