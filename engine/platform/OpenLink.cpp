// xdg-open through posix_spawnp; finished openers are reaped on later calls so none linger.
// In the browser a link opens in a new tab instead.
#include "engine/platform/OpenLink.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
// Checks a link, rewrites it for the desktop, then starts an opener through the installed spawner
// or the platform's default. OpenLink runs these steps in order, so a refused link reaches no
// spawner. The spawner and the list of running openers are function-local statics that last
// between calls. A true result means the opener started, not that the page was shown.
extern char** environ;
#endif

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
// A new tab that cannot reach back into the game's page; false when the browser blocked it.
EM_JS(int, lf_open_tab, (const char* url), {
  if (typeof window === "undefined") return 0;
  const tab = window.open(UTF8ToString(url), "_blank");
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});
#endif

namespace lf::platform {
namespace {

// Starts empty, and empty selects the default opener.
LinkSpawner& Spawner() {
    static LinkSpawner spawner;
    return spawner;
}

#ifndef __EMSCRIPTEN__
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinished() {
    auto& kids = Children();
    for (size_t i = 0; i < kids.size();) {
        int status = 0;
        // WNOHANG gives 0 while the child still runs. Its pid (now reaped) or -1 (no such child)
        // both end the tracking.
        if (waitpid(kids[i], &status, WNOHANG) != 0) {
            // Order does not matter, so the last entry fills the gap; `i` stays put to check it
            // next.
            kids[i] = kids.back();
            kids.pop_back();
        } else {
            ++i;
        }
    }
}

bool SpawnDetached(const std::vector<std::string>& args) {
    ReapFinished();
    std::vector<char*> argv;
    // These pointers borrow from `args`, which must outlive the spawn call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    Children().push_back(pid);
    return true;
}
#endif

// ASCII only, so the result does not depend on the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

void SetLinkSpawner(LinkSpawner spawner) { Spawner() = std::move(spawner); }

bool IsAllowedLink(const std::string& url) {
    // Unsigned, so bytes from 0x80 up pass instead of comparing as negative where char is signed.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    const size_t colon = url.find(':');
    // "https:" alone is refused: its colon is the last character.
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    return scheme == "https" || scheme == "http" || scheme == "market";
}

std::string DesktopLinkFor(const std::string& url) {
    const std::string prefix = "market://details?id=";
    if (Lower(url.substr(0, prefix.size())) == prefix)
        return "https://play.google.com/store/apps/details?id=" + url.substr(prefix.size());
    return url;
}

bool OpenLink(const std::string& url) {
    if (!IsAllowedLink(url)) {
        Log("open link: refused a link that is not https, http or market");
        return false;
    }
    const std::vector<std::string> argv{"xdg-open", DesktopLinkFor(url)};
#ifdef __EMSCRIPTEN__
    // The tab opener needs only the link, argv[1]; an installed spawner gets the full vector here
    // as well.
    const bool started = Spawner() ? Spawner()(argv) : lf_open_tab(argv[1].c_str()) != 0;
    if (!started) Log("open link: the browser did not open a tab");
#else
    // When an installed spawner returns false, the default is not tried.
    const bool started = Spawner() ? Spawner()(argv) : SpawnDetached(argv);
    if (!started) Log("open link: could not start xdg-open");
#endif
    return started;
}

}  // namespace lf::platform
