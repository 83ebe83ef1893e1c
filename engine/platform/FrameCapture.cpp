// The pending capture requests and the renderer's reader.
#include "engine/platform/FrameCapture.h"

#include <vector>

namespace lf::platform {
namespace {
// Keeps one process-wide reader and a queue of callbacks that FulfilPending() empties after a
// frame. Requests enter only while a reader is installed, and removing the reader drops those
// still waiting.
struct State {
    FrameReader reader;
    std::vector<FrameCaptured> pending;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void FrameCapture::SetReader(FrameReader reader) {
    S().reader = std::move(reader);
    if (!S().reader) S().pending.clear();
}

bool FrameCapture::HasReader() { return static_cast<bool>(S().reader); }

bool FrameCapture::Request(FrameCaptured done) {
    if (!S().reader || !done) return false;
    S().pending.push_back(std::move(done));
    return true;
}

void FrameCapture::FulfilPending() {
    if (S().pending.empty() || !S().reader) return;
    std::vector<FrameCaptured> waiting;
    // Emptied before the callbacks run, so one that calls Request() again joins the next batch and
    // leaves the vector being walked unchanged.
    waiting.swap(S().pending);
    RgbImage image;
    if (!S().reader(image)) return;
    for (auto& done : waiting) done(image);
}

bool FrameCapture::Pending() { return !S().pending.empty(); }

}  // namespace lf::platform
