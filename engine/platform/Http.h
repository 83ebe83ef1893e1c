#pragma once
// HTTP GET and form POST on libcurl, kept off the frame: every transfer (name lookup, connection,
// TLS set-up with its certificate store, waiting for the answer) runs on one worker thread of the
// client, and Poll() (call it once per frame, e.g. from a routine that waits on the request) only
// hands over the transfers that finished, without waiting. Only http and https URLs are accepted,
// TLS peers are always verified, every transfer has connect and total time-outs and a cap on the
// response size, and a redirect is followed only to the same origin (scheme, host and port): one
// to another host ends the request as a failure and sends it nothing.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lf::platform {

struct HttpOptions {
    long connectTimeoutMs = 5000;            // time to establish the connection
    long totalTimeoutMs = 10000;             // whole transfer, redirects included
    std::size_t maxResponseBytes = 64 * 1024;  // larger bodies fail the request
    // The answer must say it is JSON (Content-Type application/json or application/...+json);
    // any other type fails the request. Also asks for JSON with an Accept header.
    bool expectJson = false;
};

struct HttpTransfer;

class HttpRequest {
public:
    // False while the transfer runs; true once it succeeded or failed (set by Http::Poll).
    bool Finished() const { return finished_; }
    // Finished with a complete response and an HTTP status in 200..299.
    bool Succeeded() const { return finished_ && error_.empty() && status_ >= 200 && status_ < 300; }
    long Status() const { return status_; }          // HTTP status; 0 when no response arrived
    const std::string& Body() const { return body_; }  // what arrived (capped)
    const std::string& Error() const { return error_; }  // empty when the transport worked
    const std::string& Url() const { return url_; }

private:
    friend class Http;
    std::string url_;
    std::string body_;
    std::string error_;
    bool finished_ = false;
    long status_ = 0;
    std::shared_ptr<HttpTransfer> transfer_;  // shared with the worker while it runs
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

// True for an absolute http:// or https:// URL with a host and no spaces or control characters.
bool IsHttpUrl(const std::string& url);
// True for a bare host: a DNS name, an IPv4 address or a bracketed IPv6 address, optionally
// followed by ":PORT" (1..65535); nothing else (no scheme, user, path, query or fragment).
bool IsHostName(const std::string& hostAndPort);

class HttpWorker;

class Http {
public:
    // The process-wide client.
    static Http& Instance();

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Starts a GET. A URL that is not http/https yields a request already finished with an error.
    HttpRequestPtr Get(const std::string& url, const HttpOptions& options = {});
    // Starts a POST of `fields` as application/x-www-form-urlencoded.
    HttpRequestPtr PostForm(const std::string& url, const FormFields& fields, const HttpOptions& options = {});
    // Finishes the requests whose transfers completed since the last call; never waits.
    void Poll();
    // Stops a running transfer; it finishes with the error "aborted".
    void Abort(const HttpRequestPtr& request);
    std::size_t InFlight() const { return running_.size(); }

    // The body of a form POST: fields percent-encoded and joined with '&' and '='.
    static std::string EncodeForm(const FormFields& fields);

private:
    HttpRequestPtr Start(const std::string& url, const std::string* postFields, const HttpOptions& options);
    std::unique_ptr<HttpWorker> worker_;
    std::vector<HttpRequestPtr> running_;
};

}  // namespace lf::platform
