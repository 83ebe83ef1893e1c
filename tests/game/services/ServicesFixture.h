#pragma once
// Shared pieces of the services tests: a scene, a recording native layer, captured log lines.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeTransport.h"

namespace lf::testing {

// Records commands and lets the test answer through the listener it was given.
struct RecordingTransport : platform::NativeTransport {
    platform::NativeListener* listener = nullptr;
    std::vector<std::string> commands;
    int setListenerCalls = 0;
    void setListener(platform::NativeListener* l) override {
        listener = l;
        ++setListenerCalls;
    }
    void receiveUnityMessage(const std::string& message) override { commands.push_back(message); }
    void Answer(const std::string& message) { listener->sendToUnity(message); }
};

struct LogCapture {
    std::vector<std::string> lines;
    LogSink previous;
    LogCapture() {
        previous = SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { SetLogSink(std::move(previous)); }
    int Count(const std::string& piece) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.find(piece) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace lf::testing
