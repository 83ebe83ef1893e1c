#pragma once
// HTTP GET and form POST on libcurl, driven without blocking the frame: requests run inside one
// curl multi handle that Poll() advances (call it once per frame, e.g. from a routine that waits
// on the request). Only http and https URLs are accepted, TLS peers are always verified, and every
// transfer has connect and total time-outs and a cap on the response size.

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
};

class HttpRequest {
public:
    // False while the transfer runs; true once it succeeded or failed.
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
    std::string postFields_;
    std::string body_;
    std::string error_;
    std::size_t maxBytes_ = 0;
    bool tooLarge_ = false;
    bool finished_ = false;
    long status_ = 0;
    void* easy_ = nullptr;
};

using HttpRequestPtr = std::shared_ptr<HttpRequest>;
using FormFields = std::vector<std::pair<std::string, std::string>>;

// True for an absolute http:// or https:// URL with a host and no spaces or control characters.
bool IsHttpUrl(const std::string& url);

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
    // Advances every running transfer without waiting and finishes those that completed.
    void Poll();
    // Stops a running transfer; it finishes with the error "aborted".
    void Abort(const HttpRequestPtr& request);
    std::size_t InFlight() const { return running_.size(); }

    // The body of a form POST: fields percent-encoded and joined with '&' and '='.
    static std::string EncodeForm(const FormFields& fields);

private:
    HttpRequestPtr Start(const std::string& url, const std::string* postFields, const HttpOptions& options);
    void Finish(const HttpRequestPtr& request, int curlCode);
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user);
    void* multi_ = nullptr;
    std::vector<HttpRequestPtr> running_;
};

}  // namespace lf::platform
