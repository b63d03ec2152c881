#pragma once
// A small HTTP(S) client over libcurl: blocking calls, plus asynchronous ones whose results are
// handed back on the main thread. Only http and https; TLS peers are always verified; every
// request has finite time-outs. Failures come back in HttpResponse::error, never as exceptions.
// Redirects: an https request follows https ones only; a request that carries credentials (any
// custom header, any POST) follows none, and its 3xx answer is the response.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    long status = 0;  // 0 when no answer came
    std::string body;
    std::map<std::string, std::string> headers;  // lower-case names; repeated ones joined by ", "
    std::string error;                           // empty on success (a transport error, a time-out)
    std::string effectiveUrl;                    // where the answer came from, after redirects
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpRequest {
    std::string url;  // must start with http:// or https://
    std::vector<std::pair<std::string, std::string>> headers;  // name, value
    std::vector<std::pair<std::string, std::string>> form;     // for POST: url-encoded body
    // For POST: sent as it stands instead of `form` (already application/x-www-form-urlencoded).
    std::optional<std::string> body;
    // A PEM file of extra certificate authorities, trusted besides the system's; verification
    // itself cannot be turned off.
    std::string caFile;
    // Zero or negative means the default; there is no "wait forever".
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    // A longer body is an error. Also bounds what onChunk may receive.
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
    // When set, the body goes here as it arrives instead of into HttpResponse::body. Returning
    // false stops the transfer; that is not an error (the response keeps its status). Runs on
    // the thread doing the request; an exception from it becomes the response's error.
    std::function<bool(std::string_view chunk)> onChunk;
};

class HttpClient {
public:
    static HttpResponse get(const HttpRequest& request);   // blocking
    static HttpResponse post(const HttpRequest& request);  // form POST, blocking
    // Blocking; the answer's status and headers only (the body stays empty).
    static HttpResponse head(const HttpRequest& request);

    // Runs on a worker thread; `done` runs on the main thread, inside dispatchCompleted().
    static void getAsync(HttpRequest request, std::function<void(HttpResponse)> done);
    static void postAsync(HttpRequest request, std::function<void(HttpResponse)> done);

    // Runs the `done` callbacks of the asynchronous requests finished so far, on the calling
    // thread (the main thread, once a frame). Returns how many ran.
    static std::size_t dispatchCompleted();
};

}  // namespace engine
