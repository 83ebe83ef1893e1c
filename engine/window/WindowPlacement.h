#pragma once
// The game window's placement, remembered between runs in the preference store: its size and
// position while it was last an ordinary window (neither fullscreen, maximised nor minimised),
// and whether it was fullscreen or maximised. The next run opens the window the same way.
//
// Changes are written as the window reports them, held in the store's memory (Commit::Soon) so
// that dragging or resizing never waits for the file; they reach it with the store's next
// commit, when the window loses focus (the game checkpoints the store then) and when the keeper
// ends with the window.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace lf {

class Prefs;
class Window;
struct WindowConfig;

inline constexpr std::string_view kWindowXKey = "WindowX";
inline constexpr std::string_view kWindowYKey = "WindowY";
inline constexpr std::string_view kWindowWidthKey = "WindowWidth";
inline constexpr std::string_view kWindowHeightKey = "WindowHeight";
inline constexpr std::string_view kWindowFullscreenKey = "WindowFullscreen";
inline constexpr std::string_view kWindowMaximisedKey = "WindowMaximised";

// The smallest window the store gives back (a smaller stored size reads as none).
inline constexpr glm::ivec2 kMinWindowSize{320, 180};

// Sets `config`'s size, position, fullscreen and maximised from what `store` remembers; values
// it lacks (or holds out of range) leave the config as it was. With `keepSize` the config's size
// stays (the command line asked for one).
void RestoreWindowPlacement(const Prefs& store, WindowConfig& config, bool keepSize = false);

// A rectangle in desktop coordinates (a display's usable area, or a window).
struct DesktopRect {
    glm::ivec2 pos{0, 0};
    glm::ivec2 size{0, 0};
};

// Where a window remembered at `wanted` goes on the displays there are now: at its position when
// enough of it, its top edge included, lies on one display (the one holding most of it), shrunk
// to that display's area; when none holds enough (that display is gone, or the desktop shrank)
// no position (centred) and the size shrunk to the first display. No displays: `wanted` as is.
struct FittedPlacement {
    std::optional<glm::ivec2> pos;
    glm::ivec2 size{0, 0};
};
FittedPlacement FitOnDisplays(const DesktopRect& wanted, const std::vector<DesktopRect>& displays);

// Follows one window's placement into the store while it is open (see the top of this file).
class WindowPlacementKeeper {
public:
    WindowPlacementKeeper(Window& window, Prefs& store);
    // Notes the window's placement once more and commits what its changes left waiting.
    ~WindowPlacementKeeper();
    WindowPlacementKeeper(const WindowPlacementKeeper&) = delete;
    WindowPlacementKeeper& operator=(const WindowPlacementKeeper&) = delete;

    // Reads the window's placement now and writes what changed (also called on its events).
    void Note();

private:
    Window& window_;
    Prefs& store_;
    uint64_t eventListener_ = 0;
    uint64_t resizeListener_ = 0;
};

}  // namespace lf
