// What an HTTP request costs the frame: the longest single Poll() while a client's first HTTPS
// request sets up TLS (loading the CA bundle, sending its hello) against a loopback port that
// accepts the connection and never answers, polled every millisecond for 300 ms as a frame loop
// would. Each iteration is a fresh client, so each request is a first one.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/platform/Http.h"

namespace {

// A listening socket on 127.0.0.1: the kernel completes connections to it, nobody answers.
struct SilentPort {
    int fd = -1;
    int port = 0;
    SilentPort() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd, 64);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~SilentPort() { close(fd); }
};

void BM_HttpsFirstRequestLongestPoll(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    SilentPort silent;
    const std::string url = "https://127.0.0.1:" + std::to_string(silent.port) + "/config";
    double longestMs = 0.0, totalLongestMs = 0.0;
    for (auto _ : state) {
        lf::platform::Http client;
        auto request = client.Get(url);
        double longest = 0.0;
        const auto end = Clock::now() + std::chrono::milliseconds(300);
        while (Clock::now() < end && !request->Finished()) {
            const auto t0 = Clock::now();
            client.Poll();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        client.Abort(request);
        longestMs = std::max(longestMs, longest);
        totalLongestMs += longest;
    }
    state.counters["longest_poll_ms"] = longestMs;
    state.counters["mean_longest_poll_ms"] = totalLongestMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HttpsFirstRequestLongestPoll)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
