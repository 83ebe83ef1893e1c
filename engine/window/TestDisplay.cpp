// Re-execution of a display test under xvfb-run when no X server is set.
#include "engine/window/TestDisplay.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace lf {

void EnsureDisplayOrReexecUnderXvfb() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return;
    if (std::getenv("LIMBFALL_UNDER_XVFB")) return;  // xvfb-run started but gave no display: give up
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (size_t start = 0; start < raw.size();) {
        const size_t end = raw.find('\0', start);
        args.push_back(raw.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    for (const std::string& a : args)
        if (a.rfind("--gtest_list_tests", 0) == 0) return;
    if (args.empty()) return;
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) args[0].assign(exe, static_cast<size_t>(n));
    // Start the server search at a number of our own so parallel test programs rarely collide.
    const std::string serverNum = std::to_string(100 + static_cast<int>(getpid() % 800));
    std::vector<std::string> cmd = {"xvfb-run", "-a", "-n", serverNum, "-s", "-screen 0 1280x720x24"};
    cmd.insert(cmd.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : cmd) argv.push_back(s.data());
    argv.push_back(nullptr);
    setenv("LIMBFALL_UNDER_XVFB", "1", 1);
    execvp("xvfb-run", argv.data());
    Log("display test: no DISPLAY and xvfb-run could not be started");
}

}  // namespace lf
