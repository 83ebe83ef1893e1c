#pragma once
// For display tests: makes sure an X server is there. When DISPLAY is empty the running program
// replaces itself by the same command line under `xvfb-run -a -s "-screen 0 1280x720x24"`
// (Mesa's llvmpipe then draws). Listing tests (--gtest_list_tests) never re-executes.

namespace lf {

// Call before any window opens, e.g. from a static initializer of the test program. Returns
// normally when a display is present (or the re-exec failed; the tests then skip or fail).
void EnsureDisplayOrReexecUnderXvfb();

}  // namespace lf
