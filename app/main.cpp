// limbfall: command line entry; picks the windowed or headless runner.
#include <CLI/CLI.hpp>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Limbfall: a side-on ragdoll stickman fight"};
    bool headless = false;
    app.add_flag("--headless", headless, "run without a window");
    CLI11_PARSE(app, argc, argv);
    lf::Log("limbfall: nothing to run yet");
    return 0;
}
