// libcurl multi handle on a worker thread: the frame thread only queues transfers and collects
// the finished ones under a lock, so no network wait (name lookup, connect, loading the CA bundle
// for the first TLS connection, the answer) ever lands on the frame.
// The browser build has its own client on the page's fetch (web/HttpFetch.cpp).
#ifndef __EMSCRIPTEN__
#include "engine/platform/Http.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/platform/NativeMessage.h"

namespace lf::platform {
namespace {

// Carries HTTP requests from the calling thread to a curl worker thread and back. Start() checks
// the address, sets up a transfer and queues it; Run() drives the queued transfers and passes each
// finished one to Completed(), which follows a redirect or records the outcome through Done().
// Poll() then moves the results into the caller's request. One mutex covers the two queues, the
// stop flag and the handover of results, while the active list and the submitted curl handles
// belong to the worker. The request list in Http has no lock, so its methods must be called from
// one thread.
constexpr long kMaxRedirects = 3;

// Only s is lowered, so the prefix has to be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "scheme://host:port" of an absolute URL (the port filled in when implied); empty if unreadable.
std::string OriginOf(const std::string& url, std::string* hostOut = nullptr) {
    CURLU* u = curl_url();
    std::string origin;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        // The default-port flag makes an https URL without a port yield 443, so it compares equal
        // to the same URL with :443 written out.
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            origin = Lower(scheme) + "://" + Lower(host) + ":" + port;
            if (hostOut) *hostOut = host;
        }
        // A failed lookup may leave some of these null, which curl_free accepts.
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return origin;
}

// application/json, or a structured type application/...+json; parameters (charset) ignored.
bool IsJsonType(const std::string& contentType) {
    std::string type = Lower(contentType.substr(0, contentType.find(';')));
    while (!type.empty() && (type.back() == ' ' || type.back() == '\t')) type.pop_back();
    while (!type.empty() && (type.front() == ' ' || type.front() == '\t')) type.erase(type.begin());
    if (type == "application/json") return true;
    // "application/" has 12 characters and "+json" 5, so more than 17 means there is a name
    // between them: application/x+json (18) passes, application/+json (17) does not.
    return type.rfind("application/", 0) == 0 && type.size() > 17 && type.compare(type.size() - 5, 5, "+json") == 0;
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
    // Unsigned matters here: as a signed char, a byte of 0x80 or above would be negative and fail
    // the <= 0x20 test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    size_t rest;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // The character after the slashes must begin the host, so a bare scheme or one followed
    // directly by a path, query or fragment is refused.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    CURLU* u = curl_url();
    const bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    curl_url_cleanup(u);
    return ok;
}

// One transfer as the worker sees it. `status`, `body`, `error` and `done` are written by the
// worker and read by the frame thread only once `done` is set, both under the worker's lock.
struct HttpTransfer {
    CURL* easy = nullptr;
    std::string url;      // the address being fetched (changes on a followed redirect)
    std::string origin;   // origin of the first address: redirects may not leave it
    // curl keeps only a pointer to this text, so it must stay unchanged for as long as the handle
    // may send it.
    std::string postFields;
    bool post = false;
    bool expectJson = false;
    long redirects = 0;
    std::size_t maxBytes = 0;
    // Set by OnData so that Completed can report the size limit and not curl's general write
    // error.
    bool tooLarge = false;
    curl_slist* headers = nullptr;
    bool done = false;
    long status = 0;
    std::string body;
    std::string error;

    ~HttpTransfer() {
        // The handle goes first because it still points at the header list.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

class HttpWorker {
public:
    using TransferPtr = std::shared_ptr<HttpTransfer>;

    HttpWorker() : multi_(curl_multi_init()), thread_([this] { Run(); }) {}
    ~HttpWorker() {
        {
            // Setting the flag under the lock and then waking the thread ends its poll early.
            // After the join no other thread uses active_, so the handles can be detached without
            // the lock, as they must be before the multi handle is cleaned up.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        for (const TransferPtr& t : active_) curl_multi_remove_handle(multi_, t->easy);
        active_.clear();
        curl_multi_cleanup(multi_);
    }

    void Submit(TransferPtr t) { Queue(toAdd_, std::move(t)); }
    void Cancel(TransferPtr t) { Queue(toCancel_, std::move(t)); }

    // The results of a finished transfer, moved out; false while it runs.
    bool TakeResult(HttpTransfer& t, long& status, std::string& body, std::string& error) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!t.done) return false;
        status = t.status;
        // Moving empties the transfer's copy, so a result can be taken once; Poll() lets go of the
        // transfer right after.
        body = std::move(t.body);
        error = std::move(t.error);
        return true;
    }

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<HttpTransfer*>(user);
        const std::size_t n = size * count;
        // Counts the bytes received, so the cap holds even when the server announces no length.
        // With a cap of 65536, exactly 65536 bytes pass and one more fails. No lock is needed,
        // since the frame thread does not read body until done is set.
        if (t->body.size() + n > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // makes curl stop the transfer with a write error
        }
        t->body.append(data, n);
        return n;
    }

private:
    void Queue(std::vector<TransferPtr>& queue, TransferPtr t) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue.push_back(std::move(t));
        }
        // Called after the lock is released, so the woken thread does not run straight into it.
        // This is the one multi call that curl allows from another thread.
        curl_multi_wakeup(multi_);
    }

    void Done(HttpTransfer& t, long status, std::string error) {
        std::lock_guard<std::mutex> lock(mutex_);
        t.status = status;
        t.error = std::move(error);
        // A failed transfer hands over no partial body.
        if (!t.error.empty()) t.body.clear();
        t.done = true;
    }

    void Run() {
        std::vector<TransferPtr> adding, cancelling;
        while (true) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (stop_) return;
                // Swapping with the emptied local lists keeps the lock short, and no curl call
                // runs while it is held.
                adding.swap(toAdd_);
                cancelling.swap(toCancel_);
            }
            // Adding comes before cancelling: a transfer submitted and aborted between two rounds
            // is in active_ by the time its cancel is looked up. The other way round, the cancel
            // would find nothing and the transfer would run on.
            for (TransferPtr& t : adding) Add(std::move(t));
            adding.clear();
            for (const TransferPtr& t : cancelling) {
                const auto it = std::find(active_.begin(), active_.end(), t);
                // It finished or failed to start before the cancel arrived, so Done() has already
                // run.
                if (it == active_.end()) continue;
                curl_multi_remove_handle(multi_, t->easy);
                active_.erase(it);
                Done(*t, 0, "aborted");
            }
            cancelling.clear();

            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                const auto it = std::find_if(active_.begin(), active_.end(),
                                             [&](const TransferPtr& t) { return t->easy == msg->easy_handle; });
                if (it == active_.end()) continue;
                // This copy keeps the transfer alive once its entry in active_ is erased.
                TransferPtr t = *it;
                // Read before the handle is removed, because removal invalidates msg.
                const CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi_, t->easy);
                active_.erase(it);
                Completed(std::move(t), code);
            }
            // Waits at most a second; socket activity, curl's own timers or a wakeup from Queue()
            // or the destructor end it sooner.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    void Add(TransferPtr t) {
        if (curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
            Done(*t, 0, "could not start the transfer");
            return;
        }
        active_.push_back(std::move(t));
    }

    // A finished exchange: an answer, a redirect to follow or refuse, or a failure.
    void Completed(TransferPtr t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        // Checked before the general code test, as a stop from OnData also arrives as an error
        // code.
        if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return Done(*t, status, fmt::format("response larger than {} bytes", t->maxBytes));
        if (code != CURLE_OK) return Done(*t, status, curl_easy_strerror(code));
        char* location = nullptr;
        // With curl's own following switched off, this gives the absolute address it would have
        // gone to, with a relative Location already resolved.
        curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
        if (status >= 300 && status <= 399 && location) {
            // Copied because the string belongs to the easy handle, which is about to be reused.
            const std::string next = location;
            std::string host;
            if (OriginOf(next, &host) != t->origin)
                return Done(*t, status, fmt::format("refused a redirect to another address ({})", LoggableText(host, 64)));
            // The count starts at 0 and the limit is 3, so three redirects are followed and a
            // fourth fails.
            if (t->redirects >= kMaxRedirects) return Done(*t, status, "too many redirects");
            ++t->redirects;
            t->url = next;
            // Otherwise the redirect's own text would stand before the final answer and count
            // towards the cap.
            t->body.clear();
            curl_easy_setopt(t->easy, CURLOPT_URL, t->url.c_str());
            // 301, 302 and 303 turn a POST into a GET; 307 and 308 send the same form again.
            if (t->post && status != 307 && status != 308) {
                curl_easy_setopt(t->easy, CURLOPT_HTTPGET, 1L);
                t->post = false;
            }
            // The handle can be added again because Run() took it out of the multi handle before
            // calling here.
            return Add(std::move(t));
        }
        char* type = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_TYPE, &type);
        // Only 2xx answers need the JSON type, so an HTML 404 page still ends with its status and
        // body. A missing Content-Type counts as empty and is refused.
        if (t->expectJson && status >= 200 && status <= 299 && !IsJsonType(type ? type : ""))
            return Done(*t, status,
                        fmt::format("the answer is not JSON (Content-Type \"{}\")", LoggableText(type ? type : "", 64)));
        Done(*t, status, "");
    }

    // Used by the worker thread alone, apart from creation, wakeups and the clean-up after the
    // join.
    CURLM* multi_;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<TransferPtr> toAdd_, toCancel_;  // from the frame thread, under the lock
    std::vector<TransferPtr> active_;            // the worker's own
    std::thread thread_;                         // last: starts once everything above is made
};

Http& Http::Instance() {
    static Http http;
    return http;
}

Http::Http() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Made here and not in an initialiser, since curl's global set-up must come before the first
    // handle and the thread.
    worker_ = std::make_unique<HttpWorker>();
}

// Defined here because unique_ptr needs the complete HttpWorker to delete it.
Http::~Http() = default;

std::string Http::EncodeForm(const FormFields& fields) {
    std::string out;
    // The fields {a, "x y"} and {b, "1&2"} become a=x%20y&b=1%262: a space is written %20, and an
    // & inside a value cannot be taken for a separator.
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
    // The request comes back already finished and never enters running_, so the caller handles it
    // like any other failure, with status 0.
    const auto fail = [&](const char* error) {
        request->error_ = error;
        request->finished_ = true;
        return request;
    };
    if (!IsHttpUrl(url)) return fail("only absolute http and https addresses are allowed");
    auto t = std::make_shared<HttpTransfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return fail("could not create a transfer");
    t->url = url;
    t->origin = OriginOf(url);
    t->maxBytes = options.maxResponseBytes;
    t->expectJson = options.expectJson;
    CURL* easy = t->easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by the worker, and only within the origin (see Completed).
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for time-outs, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Lets curl refuse early when the announced length is over the cap; OnData covers the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "limbfall/1.0");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpWorker::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    if (options.expectJson) {
        t->headers = curl_slist_append(nullptr, "Accept: application/json");
        // curl does not copy the list, so the transfer owns it until its destructor.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
    }
    if (postFields) {
        t->post = true;
        t->postFields = *postFields;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postFields.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postFields.size()));
    }
    request->transfer_ = t;
    // This reference keeps the request going to its end even if the caller drops its own pointer.
    running_.push_back(request);
    worker_->Submit(std::move(t));
    return request;
}

void Http::Poll() {
    for (size_t i = 0; i < running_.size();) {
        HttpRequest& r = *running_[i];
        if (!worker_->TakeResult(*r.transfer_, r.status_, r.body_, r.error_)) {
            ++i;
            continue;
        }
        r.transfer_.reset();
        r.finished_ = true;
        // The next request moves into slot i, so i stays put. This may release the last reference
        // to r, so r must not be used after it.
        running_.erase(running_.begin() + static_cast<long>(i));
    }
}

void Http::Abort(const HttpRequestPtr& request) {
    if (!request || request->finished_) return;
    // The worker gets the last reference held here. What it later records goes unread, because the
    // request is marked finished right away without waiting.
    if (request->transfer_) worker_->Cancel(std::move(request->transfer_));
    request->transfer_.reset();
    request->error_ = "aborted";
    request->body_.clear();
    request->finished_ = true;
    running_.erase(std::remove(running_.begin(), running_.end(), request), running_.end());
}

}  // namespace lf::platform

#endif  // __EMSCRIPTEN__
