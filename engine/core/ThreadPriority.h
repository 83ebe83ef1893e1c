#pragma once
// Puts the calling thread below the game's own threads, whatever their scheduling (a helper that
// draws pictures or makes music must never take a core from a frame).

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#endif

namespace lf {

inline void LowerThisThreadsPriority() {
#if defined(__linux__)
    sched_param normal{};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &normal);  // out of any real-time class
    setpriority(PRIO_PROCESS, 0, 10);                              // this thread only, on Linux
#endif
}

}  // namespace lf
