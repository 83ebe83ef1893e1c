#pragma once
// Screen capture on request: game code asks for the next complete frame, the renderer reads its
// pixels right after drawing (before the buffers swap) and hands the image to every pending request.
// Without a renderer (headless) requests are refused.

#include <functional>

#include "engine/platform/SavePng.h"

namespace lf::platform {

// Reads the frame just drawn into `out` (top row first); false when it cannot.
using FrameReader = std::function<bool(RgbImage& out)>;
using FrameCaptured = std::function<void(const RgbImage& image)>;

class FrameCapture {
public:
    // The renderer installs its reader at start and removes it (empty) when it closes.
    static void SetReader(FrameReader reader);
    static bool HasReader();
    // Queues `done` for the end of the next drawn frame; false (and nothing queued) without a reader.
    static bool Request(FrameCaptured done);
    // Called by the renderer once per frame after drawing: reads once if anything is pending and
    // runs the pending requests in order. A failed read drops them.
    static void FulfilPending();
    static bool Pending();
};

}  // namespace lf::platform
