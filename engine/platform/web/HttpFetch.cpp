// The HTTP client of the browser build, on the page's fetch: a transfer runs in the browser
// while the frame goes on, and Poll() only collects the ones that finished. The browser adds
// its own rules on top of ours: a page may only read answers its origin is allowed to (CORS),
// the user agent is the browser's, and there is no separate connect time-out (the total one
// covers it). A form POST follows no redirect at all; a GET follows one only within its origin,
// and the answer of one that left it is discarded. Under node without fetch, every request
// fails at once with an error.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/Http.h"

// clang-format off
EM_JS(int, lf_http_start, (const char* url, const char* form, int post, int timeoutMs, int maxBytes, int wantJson), {
  const all = Module.lfHttp || (Module.lfHttp = { next: 1, jobs: new Map() });
  const id = all.next++;
  const job = { done: false, status: 0, error: "", body: null, abort: null };
  all.jobs.set(id, job);
  const target = UTF8ToString(url);
  if (typeof fetch !== "function" || typeof AbortController !== "function") {
    job.error = "this runtime has no fetch";
    job.done = true;
    return id;
  }
  const control = new AbortController();
  job.abort = () => { if (!job.error) job.error = "aborted"; control.abort(); };
  const timer = setTimeout(() => { if (!job.error) job.error = "timed out"; control.abort(); }, timeoutMs);
  const init = { method: post ? "POST" : "GET", signal: control.signal, credentials: "omit", cache: "no-store",
                 redirect: post ? "manual" : "follow", headers: {} };
  if (wantJson) init.headers["Accept"] = "application/json";
  if (post) {
    init.headers["Content-Type"] = "application/x-www-form-urlencoded";
    init.body = UTF8ToString(form);
  }
  fetch(target, init).then(async (r) => {
    if (r.type === "opaqueredirect") throw new Error("the server answered with a redirect");
    if (r.redirected && new URL(r.url).origin !== new URL(target).origin)
      throw new Error("redirected to another host");
    job.status = r.status;
    if (wantJson && r.status >= 200 && r.status <= 299) {
      const type = (r.headers.get("Content-Type") || "").split(";")[0].trim().toLowerCase();
      const json = type === "application/json" ||
                   (type.startsWith("application/") && type.endsWith("+json") && type.indexOf(" ") < 0);
      if (!json)
        throw new Error("the answer is not JSON (" + (type || "no type") + ")");
    }
    const parts = [];
    let size = 0;
    if (r.body) {
      const reader = r.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        if (size > maxBytes) {
          job.error = "response larger than " + maxBytes + " bytes";
          control.abort();
          return;
        }
        parts.push(value);
      }
    }
    const body = new Uint8Array(size);
    let at = 0;
    for (const p of parts) { body.set(p, at); at += p.length; }
    job.body = body;
  }).catch((e) => {
    if (!job.error) job.error = String((e && e.message) || e || "the transfer failed");
  }).finally(() => {
    clearTimeout(timer);
    job.done = true;
  });
  return id;
});

EM_JS(int, lf_http_done, (int id), {
  const job = Module.lfHttp.jobs.get(id);
  return job && job.done ? 1 : 0;
});

EM_JS(int, lf_http_status, (int id), { return Module.lfHttp.jobs.get(id).status; });

EM_JS(int, lf_http_body_size, (int id), {
  const job = Module.lfHttp.jobs.get(id);
  return job.error || !job.body ? 0 : job.body.length;
});

EM_JS(void, lf_http_copy_body, (int id, char* out), {
  HEAPU8.set(Module.lfHttp.jobs.get(id).body, out);
});

EM_JS(int, lf_http_error_size, (int id), { return lengthBytesUTF8(Module.lfHttp.jobs.get(id).error); });

EM_JS(void, lf_http_copy_error, (int id, char* out, int capacity), {
  stringToUTF8(Module.lfHttp.jobs.get(id).error, out, capacity);
});

EM_JS(void, lf_http_drop, (int id), {
  const job = Module.lfHttp.jobs.get(id);
  if (job && !job.done && job.abort) job.abort();
  Module.lfHttp.jobs.delete(id);
});

// An absolute http:// or https:// address whose host follows the two slashes at once, as the
// browser's own URL parser reads it.
EM_JS(int, lf_is_http_url, (const char* url), {
  const text = UTF8ToString(url);
  const lower = text.toLowerCase();
  const rest = lower.startsWith("https://") ? 8 : lower.startsWith("http://") ? 7 : 0;
  if (!rest || rest >= text.length || "/?#".indexOf(text[rest]) >= 0) return 0;
  try {
    return new URL(text).hostname.length > 0 ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

namespace lf::platform {

// Types the desktop client keeps its transfers in; this one keeps them in the page.
struct HttpTransfer {};
class HttpWorker {};

namespace {

struct Job {
    HttpRequestPtr request;
    int id = 0;
};

std::vector<Job>& Jobs() {
    static std::vector<Job> jobs;
    return jobs;
}

// Whether the options ask for a JSON answer (an option only some versions of the options carry).
template <class Options>
bool WantsJson(const Options& o) {
    if constexpr (requires { o.expectJson; })
        return o.expectJson;
    else
        return false;
}

}  // namespace

bool IsHttpUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return lf_is_http_url(url.c_str()) != 0;
}

Http& Http::Instance() {
    static Http http;
    return http;
}

Http::Http() = default;

Http::~Http() {
    for (const Job& j : Jobs()) lf_http_drop(j.id);
    Jobs().clear();
}

std::string Http::EncodeForm(const FormFields& fields) {
    // Every byte but the unreserved ones (letters, digits, - . _ ~) as %XX, as curl escapes them.
    const auto escape = [](const std::string& s, std::string& out) {
        for (unsigned char c : s) {
            const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                               c == '.' || c == '_' || c == '~';
            if (plain)
                out += static_cast<char>(c);
            else
                out += fmt::format("%{:02X}", c);
        }
    };
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        escape(key, out);
        out += '=';
        escape(value, out);
    }
    return out;
}

HttpRequestPtr Http::Get(const std::string& url, const HttpOptions& options) { return Start(url, nullptr, options); }

HttpRequestPtr Http::PostForm(const std::string& url, const FormFields& fields, const HttpOptions& options) {
    const std::string body = EncodeForm(fields);
    return Start(url, &body, options);
}

HttpRequestPtr Http::Start(const std::string& url, const std::string* postFields, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = url;
    if (!IsHttpUrl(url)) {
        request->error_ = "only absolute http and https addresses are allowed";
        request->finished_ = true;
        return request;
    }
    const int maxBytes = static_cast<int>(std::min<std::size_t>(options.maxResponseBytes, 1u << 30));
    const int timeout = static_cast<int>(std::clamp<long>(options.totalTimeoutMs, 1, 1 << 30));
    const int id = lf_http_start(url.c_str(), postFields ? postFields->c_str() : "", postFields ? 1 : 0, timeout,
                                 maxBytes, WantsJson(options) ? 1 : 0);
    Jobs().push_back({request, id});
    running_.push_back(request);
    return request;
}

void Http::Poll() {
    auto& jobs = Jobs();
    for (size_t i = 0; i < jobs.size();) {
        if (!lf_http_done(jobs[i].id)) {
            ++i;
            continue;
        }
        const Job job = jobs[i];
        jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(i));
        HttpRequest& r = *job.request;
        r.status_ = lf_http_status(job.id);
        const int errorSize = lf_http_error_size(job.id);
        if (errorSize > 0) {
            std::string error(static_cast<size_t>(errorSize) + 1, '\0');
            lf_http_copy_error(job.id, error.data(), errorSize + 1);
            error.resize(static_cast<size_t>(errorSize));
            r.error_ = std::move(error);
        } else {
            r.body_.resize(static_cast<size_t>(lf_http_body_size(job.id)));
            if (!r.body_.empty()) lf_http_copy_body(job.id, r.body_.data());
        }
        lf_http_drop(job.id);
        r.finished_ = true;
        running_.erase(std::remove(running_.begin(), running_.end(), job.request), running_.end());
    }
}

void Http::Abort(const HttpRequestPtr& request) {
    if (!request || request->finished_) return;
    auto& jobs = Jobs();
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i].request != request) continue;
        lf_http_drop(jobs[i].id);
        jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    request->error_ = "aborted";
    request->body_.clear();
    request->finished_ = true;
    running_.erase(std::remove(running_.begin(), running_.end(), request), running_.end());
}

}  // namespace lf::platform

#endif  // __EMSCRIPTEN__
