#pragma once
// The log: plain lines, no levels. Headless runs print to stderr; tests may capture lines.

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace lf {

// Writes one line to the log (a newline is added).
void Log(std::string_view line);

// Formats with fmt and writes one line.
template <class... Args>
void Logf(fmt::format_string<Args...> format, Args&&... args) {
    Log(fmt::format(format, std::forward<Args>(args)...));
}

// Replaces where lines go; an empty function restores the default (stderr). Returns the previous sink.
using LogSink = std::function<void(std::string_view)>;
LogSink SetLogSink(LogSink sink);

}  // namespace lf
