// One process-wide quit flag.
#include "engine/platform/Quit.h"

namespace lf::platform {
namespace {
bool& Flag() {
    static bool flag = false;
    return flag;
}
}  // namespace

void RequestQuit() { Flag() = true; }
bool QuitRequested() { return Flag(); }
void ResetQuitRequest() { Flag() = false; }

}  // namespace lf::platform
