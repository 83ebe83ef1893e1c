// Start-up time: from starting the game program to its first menu frame on screen. Each
// iteration starts `limbfall` (the window, the menu; LIMBFALL_STARTUP_PROBE makes it print when
// the first frame was presented and close), with its saved state in a scratch folder, and
// measures from just before the program is started. Needs a display (Xvfb is started when there
// is none). LIMBFALL_GAME=path measures another build of the program.
//
//   taskset -c 12,13 build/bench/bench_window_startup --benchmark_repetitions=10
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/DisplayMain.h"

extern char** environ;

namespace {

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string GamePath() {
    const char* other = std::getenv("LIMBFALL_GAME");
    return other && *other ? other : LIMBFALL_GAME_PATH;
}

// Starts the game once; the seconds from its start to its first frame, or a negative number.
double StartOnce(const std::string& game, const std::string& dataHome) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0)
            env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + dataHome);
    env.push_back("XDG_CACHE_HOME=" + dataHome + "/cache");
    env.push_back("LIMBFALL_STARTUP_PROBE=1");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = game;
    char* argv[] = {arg0.data(), nullptr};

    int out[2];
    if (pipe(out) != 0) return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const long long start = NowNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1.0;
    }
    std::string text;
    char buf[256];
    ssize_t n = 0;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = text.find("first-frame-ns ");
    if (at == std::string::npos) return -1.0;
    const long long frame = std::atoll(text.c_str() + at + 15);
    return static_cast<double>(frame - start) * 1e-9;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    const std::string game = GamePath();
    const std::filesystem::path home = std::filesystem::temp_directory_path() / ("limbfall-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    // The first start makes the saved state; the measured ones open it as a player's would.
    if (StartOnce(game, home.string()) < 0.0) {
        state.SkipWithError(("the game did not show a frame: " + game).c_str());
        return;
    }
    for (auto _ : state) {
        const double s = StartOnce(game, home.string());
        if (s < 0.0) {
            state.SkipWithError("the game did not show a frame");
            break;
        }
        state.SetIterationTime(s);
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return lf::bench::RunOnDisplay(argc, argv); }
