/*
 * Serves one connection at a time on a background thread: it reads a request, stores a copy, asks
 * the handler for a reply, sends it and closes the connection. The test thread builds URLs from
 * the port the system picked and reads the stored requests under a mutex. An atomic flag ends the
 * server's waits when the object is destroyed. PollUntil drives the client from the test thread
 * while the server works beside it.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, run on its own thread inside the test
// process. It answers each request through a handler and records what it received.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Http.h"

namespace lf::testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    // Begins with the request line and stops before the blank line that ends the headers.
    std::string headers;  // the raw header block
    std::string body;
};

struct CannedResponse {
    CannedResponse(int status_ = 200, std::string body_ = {}, std::string contentType_ = "application/json",
                   int delayMs_ = 0, std::string location_ = {})
        : status(status_), body(std::move(body_)), contentType(std::move(contentType_)), delayMs(delayMs_),
          location(std::move(location_)) {}
    int status;
    std::string body;
    std::string contentType;  // empty: no Content-Type header
    int delayMs;              // wait before answering (to provoke time-outs)
    std::string location;     // a Location header (for redirects); empty: none
};

class LoopbackServer {
public:
    using Handler = std::function<CannedResponse(const ReceivedRequest&)>;

    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one.
        addr.sin_port = 0;
        if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listenFd_, 16) != 0)
            std::abort();
        socklen_t len = sizeof addr;
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the socket already listens and mutex_ and received_, declared after
        // thread_, exist.
        thread_ = std::thread([this] { Run(); });
    }
    // The join must come before the close, since Run still polls the descriptor until it sees the
    // flag. It also waits for a handler that is still running, so a handler must return.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(listenFd_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    // Returns a copy, because the server thread may append at any moment. A request is stored
    // before its reply is sent, so a client that has the reply finds it here.
    std::vector<ReceivedRequest> Received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

private:
    void Run() {
        while (!stop_) {
            pollfd p{listenFd_, POLLIN, 0};
            // The 20 ms limit brings the loop back to check stop_ even when nobody connects.
            if (poll(&p, 1, 20) <= 0) continue;
            const int fd = accept(listenFd_, nullptr, nullptr);
            if (fd < 0) continue;
            Serve(fd);
            close(fd);
        }
    }
    // Appends one chunk of up to 4096 bytes. False means the peer closed, an error, a stop, or
    // about 3 seconds of silence (150 waits of 20 ms); the count starts anew with each call.
    bool ReadSome(int fd, std::string& into) {
        for (int waited = 0; waited < 3000 && !stop_; waited += 20) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return false;
            into.append(buf, static_cast<size_t>(n));
            return true;
        }
        return false;
    }
    // A request that does not arrive whole is neither recorded nor answered; the connection just
    // closes.
    void Serve(int fd) {
        std::string data;
        size_t headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
            if (!ReadSome(fd, data)) return;
        ReceivedRequest req;
        req.headers = data.substr(0, headerEnd);
        const size_t sp1 = req.headers.find(' ');
        const size_t sp2 = req.headers.find(' ', sp1 + 1);
        req.method = req.headers.substr(0, sp1);
        // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 6 - 3 - 1 = 2
        // characters from index 4.
        req.path = req.headers.substr(sp1 + 1, sp2 - sp1 - 1);
        size_t contentLength = 0;
        const size_t cl = req.headers.find("Content-Length: ");
        if (cl != std::string::npos) contentLength = std::strtoul(req.headers.c_str() + cl + 16, nullptr, 10);
        // Body bytes may have arrived along with the headers, so the total is compared: with
        // headerEnd 50 and length 10, reading goes on until 64 bytes are held.
        while (data.size() < headerEnd + 4 + contentLength)
            if (!ReadSome(fd, data)) return;
        req.body = data.substr(headerEnd + 4, contentLength);
        {
            // The lock is dropped before the handler runs, so a handler may call Received()
            // without deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            received_.push_back(req);
        }
        const CannedResponse res = handler_(req);
        // Slept in 10 ms steps so that destruction need not wait out a long delay.
        for (int waited = 0; waited < res.delayMs && !stop_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string out = "HTTP/1.1 " + std::to_string(res.status) + " X\r\n";
        if (!res.contentType.empty()) out += "Content-Type: " + res.contentType + "\r\n";
        if (!res.location.empty()) out += "Location: " + res.location + "\r\n";
        out += "Content-Length: " + std::to_string(res.body.size()) + "\r\nConnection: close\r\n\r\n" + res.body;
        size_t sent = 0;
        while (sent < out.size() && !stop_) {
            // A client that gave up yields an error here instead of a SIGPIPE that would end the
            // test process. One call may take only part of the reply, hence the loop.
            const ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
};

// Polls the process-wide client until `done` or `seconds` of wall time passed (tests only).
template <class Done>
bool PollUntil(Done done, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // a poll.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        lf::platform::Http::Instance().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace lf::testing
