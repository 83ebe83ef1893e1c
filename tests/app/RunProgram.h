/*
 * Starts the program as a child process with both its output streams on one pipe, reads that pipe
 * to its end, then waits for the exit code. Reading comes first because a child blocked on a full
 * pipe would never exit. The code stays -1 if the child could not be started or was ended by a
 * signal.
 */
#pragma once
// Runs the built limbfall program with arguments and collects its exit code and everything it
// printed (stdout and stderr together).

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace lf::test {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

inline ProgramRun RunLimbfall(const std::vector<std::string>& args) {
    ProgramRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> all{LIMBFALL_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, LIMBFALL_EXE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or read would never report the end.
    close(out[1]);
    if (spawned == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<size_t>(n));
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    }
    close(out[0]);
    return run;
}

}  // namespace lf::test
