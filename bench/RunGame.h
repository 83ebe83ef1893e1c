#pragma once
// Starts the game program for the benchmarks that measure it from outside: with its saved state
// in a scratch folder, extra environment and arguments, and its output (stdout and stderr)
// collected. The program is this build's limbfall unless LIMBFALL_GAME names another build.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace lf::bench {

inline long long SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline std::string GamePath() {
    const char* other = std::getenv("LIMBFALL_GAME");
    return other && *other ? other : LIMBFALL_GAME_PATH;
}

// A scratch data folder for the game's saved state, removed with the object.
struct ScratchHome {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("limbfall-bench-" + std::to_string(getpid()));
    ScratchHome() { std::filesystem::create_directories(path); }
    ~ScratchHome() { std::filesystem::remove_all(path); }
};

struct GameRun {
    bool started = false;
    long long startNs = 0;  // steady clock, just before the program was started
    std::string output;     // stdout and stderr
};

inline GameRun RunGame(const ScratchHome& home, const std::vector<std::string>& args,
                       const std::vector<std::string>& extraEnv = {}) {
    GameRun run;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*e, "XDG_CACHE_HOME=", 15) != 0)
            env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + home.path.string());
    env.push_back("XDG_CACHE_HOME=" + (home.path / "cache").string());
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string game = GamePath();
    std::vector<std::string> argStore{game};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    run.startNs = SteadyNowNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc == 0) {
        char buf[4096];
        ssize_t n = 0;
        while ((n = read(out[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        run.started = true;
    }
    close(out[0]);
    return run;
}

// The number after `key` in `text`, or `fallback` when the key is not there.
inline double NumberAfter(const std::string& text, const std::string& key, double fallback = -1.0) {
    const size_t at = text.find(key);
    return at == std::string::npos ? fallback : std::atof(text.c_str() + at + key.size());
}

}  // namespace lf::bench
