// libcurl multi-handle client: transfers progress only inside Poll(), so the frame never waits.
// The browser build has its own client on the page's fetch (web/HttpFetch.cpp).
#ifndef __EMSCRIPTEN__
#include "engine/platform/Http.h"

#include <algorithm>

#include <curl/curl.h>
#include <fmt/format.h>

namespace lf::platform {
namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    CURLU* u = curl_url();
    const bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    curl_url_cleanup(u);
    return ok;
}

Http& Http::Instance() {
    static Http http;
    return http;
}

Http::Http() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

Http::~Http() {
    for (auto& r : running_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r->easy_));
        curl_easy_cleanup(static_cast<CURL*>(r->easy_));
        r->easy_ = nullptr;
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string Http::EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        char* k = curl_easy_escape(nullptr, key.data(), static_cast<int>(key.size()));
        char* v = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
        out += k ? k : "";
        out += '=';
        out += v ? v : "";
        curl_free(k);
        curl_free(v);
    }
    return out;
}

size_t Http::OnData(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const size_t n = size * count;
    if (request->body_.size() + n > request->maxBytes_) {
        request->tooLarge_ = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    request->body_.append(data, n);
    return n;
}

HttpRequestPtr Http::Get(const std::string& url, const HttpOptions& options) {
    return Start(url, nullptr, options);
}

HttpRequestPtr Http::PostForm(const std::string& url, const FormFields& fields, const HttpOptions& options) {
    const std::string body = EncodeForm(fields);
    return Start(url, &body, options);
}

HttpRequestPtr Http::Start(const std::string& url, const std::string* postFields, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    request->maxBytes_ = options.maxResponseBytes;
    if (!IsHttpUrl(url)) {
        request->error_ = "only absolute http and https addresses are allowed";
        request->finished_ = true;
        return request;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        request->error_ = "could not create a transfer";
        request->finished_ = true;
        return request;
    }
    const bool secure = StartsWithNoCase(url, "https://");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves TLS once the request started on it.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "limbfall/1.0");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Http::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    if (postFields) {
        request->postFields_ = *postFields;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->postFields_.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->postFields_.size()));
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    request->easy_ = easy;
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->easy_ = nullptr;
        request->error_ = "could not start the transfer";
        request->finished_ = true;
        return request;
    }
    running_.push_back(request);
    return request;
}

void Http::Poll() {
    if (running_.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& r : running_) {
            if (r->easy_ == msg->easy_handle) {
                HttpRequestPtr keep = r;
                Finish(keep, msg->data.result);
                break;
            }
        }
    }
}

void Http::Abort(const HttpRequestPtr& request) {
    if (!request || request->finished_) return;
    Finish(request, -1);
}

void Http::Finish(const HttpRequestPtr& request, int curlCode) {
    CURL* easy = static_cast<CURL*>(request->easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    request->status_ = status;
    if (curlCode == -1) {
        request->error_ = "aborted";
    } else if (request->tooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
        request->error_ = fmt::format("response larger than {} bytes", request->maxBytes_);
    } else if (curlCode != CURLE_OK) {
        request->error_ = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
    if (!request->error_.empty()) request->body_.clear();
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    request->easy_ = nullptr;
    request->finished_ = true;
    running_.erase(std::remove(running_.begin(), running_.end(), request), running_.end());
}

}  // namespace lf::platform

#endif  // __EMSCRIPTEN__
