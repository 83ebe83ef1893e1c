#pragma once
// Quitting the application: game code asks, the runner's loop checks after each frame and ends.

namespace lf::platform {

void RequestQuit();
bool QuitRequested();
// Forgets an earlier request (tests, and a runner that starts a new session).
void ResetQuitRequest();

}  // namespace lf::platform
