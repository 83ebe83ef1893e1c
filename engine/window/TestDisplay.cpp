// Re-execution of a display test under xvfb-run when no X server is set.
#include "engine/window/TestDisplay.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
// Display tests run under LeakSanitizer in CI. The GL driver, its compiler and the desktop bus
// keep allocations for the life of the process (and the driver is unloaded before the leak
// check, hiding its name), which LeakSanitizer would report as our leaks. The libraries stay
// loaded so their frames have names, and allocations made inside them are not reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libGL.so\n"
           "leak:libglapi.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libSDL2\n";
}
#endif

namespace lf {

namespace {
void PinGraphicsLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    static const char* const kLibs[] = {"libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libGLdispatch.so.0",
                                        "libglapi.so.0", "libLLVM-15.so.1",
                                        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libdbus-1.so.3"};
    for (const char* lib : kLibs) dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
#endif
}
}  // namespace

void EnsureDisplayOrReexecUnderXvfb() {
    PinGraphicsLibraries();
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
