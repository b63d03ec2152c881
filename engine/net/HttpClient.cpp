/*
 * Performs HTTP requests with libcurl, either blocking the caller or on one worker thread per
 * request. Both ways go through perform, which checks the request, sets up a curl handle of its
 * own, runs the transfer and turns the outcome into a response with an error text. Asynchronous
 * results go into a queue guarded by a mutex, and their callbacks run only when dispatchCompleted
 * is called, on the calling thread. A shutdown flag, polled during transfers, makes running
 * workers give up so that they can be joined at exit.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "engine/core/ProcessSignals.h"
#include "engine/core/TextUtil.h"

namespace engine {

namespace {

// The two timeouts stand in when a request's own value is 0 or negative.
constexpr long kDefaultConnectTimeoutMs = 5000;
constexpr long kDefaultTotalTimeoutMs = 15000;
constexpr long kMaxRedirects = 5;
constexpr const char* kAllowedProtocols = "http,https";

// Set at exit so transfers still running on workers give up instead of holding up the exit.
std::atomic<bool> g_shuttingDown{false};

// The first result is kept for good: after a failed initialisation every later request fails with
// the same code, without a retry.
std::once_flag g_initOnce;
CURLcode g_initResult = CURLE_OK;

CURLcode ensureGlobalInit() {
    std::call_once(g_initOnce, [] { g_initResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return g_initResult;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string schemeOf(std::string_view url) {
    const auto end = url.find("://");
    return end == std::string_view::npos ? std::string() : lowerCase(url.substr(0, end));
}

// Checked before curl sees the URL, so a refused scheme never reaches the network.
bool hasAllowedScheme(std::string_view url) {
    const std::string scheme = schemeOf(url);
    return scheme == "http" || scheme == "https";
}

bool isTokenChar(unsigned char c) {
    // strchr also finds the terminating NUL of its string, which is why validHeaderName rules out
    // '\0' before calling this.
    return std::isalnum(c) != 0 || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool validHeaderName(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c != '\0' && isTokenChar(static_cast<unsigned char>(c)); });
}

// A CR or LF would let a value smuggle in further headers.
bool validHeaderValue(std::string_view value) {
    // The explicit length 3 makes the NUL part of the searched set; a plain literal would end
    // before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// What the curl callbacks share with perform. The pointers are borrowed from perform's frame, and
// the flags record why a callback stopped, because curl reports each such stop as the same write
// error.
struct Transfer {
    const HttpRequest* request = nullptr;
    HttpResponse* response = nullptr;
    std::size_t received = 0;
    bool overLimit = false;
    bool stoppedByReceiver = false;
    std::string receiverError;
};

// Returning fewer bytes than were offered makes curl end the transfer with CURLE_WRITE_ERROR. With
// a limit of 10 and 8 bytes received, a chunk of 3 exceeds the remaining 2 and is refused whole.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // received never exceeds the limit, so the subtraction cannot wrap.
    if (bytes > transfer.request->maxBodyBytes - transfer.received) {
        transfer.overLimit = true;
        return 0;
    }
    transfer.received += bytes;
    // With a receiver set, the chunks go to it alone and the response's body stays empty.
    if (!transfer.request->onChunk) {
        transfer.response->body.append(data, bytes);
        return bytes;
    }
    // Exceptions must not unwind through libcurl's C frames.
    try {
        if (!transfer.request->onChunk(std::string_view(data, bytes))) {
            transfer.stoppedByReceiver = true;
            return 0;
        }
    } catch (const std::exception& e) {
        transfer.receiverError = e.what();
        return 0;
    } catch (...) {
        transfer.receiverError = "unknown exception";
        return 0;
    }
    return bytes;
}

// Called by curl for each header line, including status lines and the blank line at the end. Lines
// without a name before a colon are skipped, yet the full count is still returned, since anything
// else would abort the transfer.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::string_view line = trim(std::string_view(data, bytes));
    auto& headers = transfer.response->headers;
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or a 100 Continue): keep only the final one's headers.
        headers.clear();
        return bytes;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return bytes;
    const std::string name = lowerCase(trim(line.substr(0, colon)));
    const std::string_view value = trim(line.substr(colon + 1));
    // Names are stored in lower case, so repeats meet in one entry: "Vary: A" and "vary: B" give
    // "vary" the value "A, B".
    auto [it, inserted] = headers.try_emplace(name, value);
    if (!inserted) {
        it->second += ", ";
        it->second += value;
    }
    return bytes;
}

// Also ends a blocking request on the main thread when the game is asked to quit.
int onProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK; perform then checks the
    // same two conditions to word the error.
    return g_shuttingDown.load(std::memory_order_relaxed) || quitSignalled() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

HttpResponse failure(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

bool escapeInto(CURL* handle, const std::string& text, std::string& out) {
    if (text.empty()) return true;  // a length of 0 would make curl measure with strlen
    // The length must fit an int; perform checks that for every form field before it gets here.
    char* escaped = curl_easy_escape(handle, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) return false;
    out += escaped;
    curl_free(escaped);
    return true;
}

enum class Method { Get, Post, Head };

// Runs on the caller's thread or on a worker. Handle, buffers and header list are local, so
// parallel calls share only the global initialisation and the shutdown flag. Failures come back in
// the response's error field, and the request is checked before curl is initialised.
HttpResponse perform(const HttpRequest& request, Method method) {
    const bool post = method == Method::Post;
    if (!hasAllowedScheme(request.url)) return failure("refused URL: only http and https are allowed");
    for (const auto& [name, value] : request.headers) {
        if (!validHeaderName(name)) return failure("invalid request header name");
        if (!validHeaderValue(value)) return failure("invalid value for request header " + name);
    }
    for (const auto& [key, value] : request.form) {
        if (key.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            value.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            return failure("form field too long");
    }
    if (const CURLcode init = ensureGlobalInit(); init != CURLE_OK)
        return failure(std::string("libcurl initialisation failed: ") + curl_easy_strerror(init));

    std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
    if (!handle) return failure("libcurl could not create a handle");
    CURL* h = handle.get();

    HttpResponse response;
    Transfer transfer;
    transfer.request = &request;
    transfer.response = &response;
    // Zeroed so that an empty first byte later means curl left no detailed message.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Refusing other protocols (also on redirects) is a safety property: fail closed. A redirect
    // never takes an https request down to plain http.
    const bool secure = schemeOf(request.url) == "https";
    if (curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK ||
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : kAllowedProtocols) != CURLE_OK)
        return failure("libcurl refused the protocol restriction");
    if (curl_easy_setopt(h, CURLOPT_URL, request.url.c_str()) != CURLE_OK)
        return failure("invalid URL");

    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // The first option checks the certificate chain, the second that the certificate matches the
    // host name; an https request needs both.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    // libcurl re-sends custom headers and a 307's body to wherever a redirect points, so a
    // request with credentials (they travel in headers or the body) stays where it was sent.
    const bool credentialed = post || !request.headers.empty();
    // Only a GET or HEAD without custom headers follows redirects. Any other request gets the 3xx
    // answer itself as a normal response, for the caller to handle.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, credentialed ? 0L : 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     request.connectTimeoutMs > 0 ? request.connectTimeoutMs : kDefaultConnectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS,
                     request.totalTimeoutMs > 0 ? request.totalTimeoutMs : kDefaultTotalTimeoutMs);
    // curl takes 0 as no limit, so the option is left out then; onBody still refuses the first
    // byte when the limit is 0.
    if (request.maxBodyBytes > 0) {
        // Refuses early when the announced length is already too long; onBody counts the rest.
        const auto limit = static_cast<curl_off_t>(
            std::min<std::size_t>(request.maxBodyBytes, static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max())));
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, limit);
    }
    if (!request.caFile.empty() && curl_easy_setopt(h, CURLOPT_CAINFO, request.caFile.c_str()) != CURLE_OK)
        return failure("libcurl refused the CA file");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    // Progress reporting is off by default, and curl would never call onProgress without this
    // line.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);

    // curl keeps only a pointer to this list, so it must live until the transfer has ended.
    std::unique_ptr<curl_slist, SlistDeleter> headerList;
    bool hasExpect = false;
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure curl returns null and the old list still belongs to headerList. On success
        // the returned head includes the old nodes, so ownership is released before the reset,
        // which would otherwise free them.
        curl_slist* appended = curl_slist_append(headerList.get(), line.c_str());
        if (appended == nullptr) return failure("out of memory");
        (void)headerList.release();
        headerList.reset(appended);
        hasExpect = hasExpect || lowerCase(name) == "expect";
    }

    std::string formBody;
    if (post) {
        // A caller's own Expect header, in any letter case, takes precedence over the suppression.
        if (!hasExpect) {
            // No "Expect: 100-continue" round trip: many servers never answer it.
            curl_slist* appended = curl_slist_append(headerList.get(), "Expect:");
            if (appended == nullptr) return failure("out of memory");
            (void)headerList.release();
            headerList.reset(appended);
        }
        // A raw body wins over form fields, which are then not sent.
        if (request.body) {
            formBody = *request.body;
        } else {
            // Fields a = "1 2" and b = "x&y" become "a=1%202&b=x%26y". Even an empty key and value
            // add "=", so the next field still gets its "&".
            for (const auto& [key, value] : request.form) {
                if (!formBody.empty()) formBody += '&';
                if (!escapeInto(h, key, formBody)) return failure("out of memory");
                formBody += '=';
                if (!escapeInto(h, value, formBody)) return failure("out of memory");
            }
        }
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit size lets a body hold NUL bytes; without it curl would measure the text
        // with strlen.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, formBody.c_str());  // lives until perform returns
    } else if (method == Method::Head) {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }
    if (headerList) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());

    const CURLcode code = curl_easy_perform(h);

    long status = 0;
    // Read before the result is judged, so a failed response can still carry a status and URL, for
    // instance when the body ran over the limit.
    if (curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) response.status = status;
    const char* effective = nullptr;
    if (curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective != nullptr)
        response.effectiveUrl = effective;

    // An HTTP status such as 404 is also CURLE_OK here: error stays empty and the caller has to
    // look at the status.
    if (code == CURLE_OK) return response;
    // A receiver that returned false has what it wanted, so this counts as success, not failure.
    if (code == CURLE_WRITE_ERROR && transfer.stoppedByReceiver) return response;

    // The flag covers a limit hit while counting, the curl code one refused from the announced
    // length.
    if (transfer.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response body longer than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (code == CURLE_WRITE_ERROR && !transfer.receiverError.empty()) {
        response.error = "body receiver failed: " + transfer.receiverError;
    } else if (code == CURLE_ABORTED_BY_CALLBACK && g_shuttingDown.load()) {
        response.error = "cancelled: shutting down";
    } else if (code == CURLE_ABORTED_BY_CALLBACK && quitSignalled()) {
        response.error = "cancelled: the game is quitting";
    } else {
        response.error = errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        if (code == CURLE_OPERATION_TIMEDOUT) response.error = "timed out: " + response.error;
    }
    response.body.clear();  // a partial body is not a body
    return response;
}

// The main-thread hand-off: workers queue finished results; dispatchCompleted runs them.
class AsyncHub {
public:
    // Shared because the thread's function object must be copyable in parts and start still needs
    // the job if no thread can be created.
    struct Job {
        HttpRequest request;
        std::function<void(HttpResponse)> done;
        bool post = false;
    };

    // The flag is set first so that transfers stop early. The joins happen without the lock,
    // because a finishing worker needs it in push and would otherwise deadlock. Results still
    // queued are dropped, and their callbacks never run.
    ~AsyncHub() {
        g_shuttingDown.store(true);
        std::list<Worker> workers;
        {
            std::lock_guard lock(m_mutex);
            workers.swap(m_workers);
        }
        for (auto& worker : workers) worker.thread.join();
    }

    void start(std::shared_ptr<Job> job) {
        // Must come before the lock: reapFinished takes the same mutex, which is not recursive.
        reapFinished();
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard lock(m_mutex);
        try {
            // The list node first: once a thread runs, nothing may throw before it is recorded.
            m_workers.push_back(Worker{std::thread(), finished});
        } catch (const std::bad_alloc&) {
            m_completed.push_back(Completed{std::move(job->done), failure("out of memory")});
            return;
        }
        try {
            m_workers.back().thread = std::thread([this, job, finished] {
                HttpResponse response = perform(job->request, job->post ? Method::Post : Method::Get);
                push(std::move(job->done), std::move(response));
                // Set last, once the result is queued, so joining a worker marked finished waits
                // only for its thread to end.
                finished->store(true);
            });
        } catch (const std::system_error& e) {
            // The thread never ran, so the callback is still in the job and can be queued with the
            // error; the node without a thread must go, as joining it would throw.
            m_workers.pop_back();
            m_completed.push_back(
                Completed{std::move(job->done), failure(std::string("could not start a worker thread: ") + e.what())});
        }
    }

    // Runs at most as many callbacks as were queued on entry, so callbacks that keep starting
    // requests cannot hold up the frame.
    std::size_t dispatch() {
        reapFinished();
        std::size_t budget = 0;
        {
            std::lock_guard lock(m_mutex);
            budget = m_completed.size();  // results arriving meanwhile wait for the next frame
        }
        std::size_t ran = 0;
        while (ran < budget) {
            Completed item;
            {
                std::lock_guard lock(m_mutex);
                // A callback may itself dispatch and empty the queue before this loop has used its
                // budget.
                if (m_completed.empty()) break;
                item = std::move(m_completed.front());
                m_completed.pop_front();
            }
            ++ran;
            // Called without the lock, so the callback may start another request, which locks the
            // mutex again.
            if (item.done) item.done(std::move(item.response));
        }
        return ran;
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    struct Completed {
        std::function<void(HttpResponse)> done;
        HttpResponse response;
    };

    void push(std::function<void(HttpResponse)> done, HttpResponse response) {
        std::lock_guard lock(m_mutex);
        m_completed.push_back(Completed{std::move(done), std::move(response)});
    }

    void reapFinished() {
        std::list<Worker> finished;
        {
            std::lock_guard lock(m_mutex);
            for (auto it = m_workers.begin(); it != m_workers.end();) {
                // Taken before the splice, after which the iterator belongs to the other list and
                // would lead the loop astray.
                auto next = std::next(it);
                if (it->finished->load()) finished.splice(finished.end(), m_workers, it);
                it = next;
            }
        }
        // Joined outside the lock, so other threads can queue results in the meantime.
        for (auto& worker : finished) worker.thread.join();
    }

    std::mutex m_mutex;
    std::deque<Completed> m_completed;
    std::list<Worker> m_workers;
};

// Lets dispatchCompleted tell whether a hub exists without calling hub, which would create it.
std::atomic<bool> g_hubStarted{false};

AsyncHub& hub() {
    // libcurl (and its TLS library) must be initialised first so that, at exit, the hub joins
    // its workers before their clean-up runs.
    ensureGlobalInit();
    static AsyncHub instance;
    g_hubStarted.store(true);
    return instance;
}

void startAsync(HttpRequest request, std::function<void(HttpResponse)> done, bool post) {
    auto job = std::make_shared<AsyncHub::Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    job->post = post;
    hub().start(std::move(job));
}

}  // namespace

HttpResponse HttpClient::get(const HttpRequest& request) { return perform(request, Method::Get); }

HttpResponse HttpClient::post(const HttpRequest& request) { return perform(request, Method::Post); }

HttpResponse HttpClient::head(const HttpRequest& request) { return perform(request, Method::Head); }

// Returns at once. Every outcome, a refused URL or a thread that could not start included, reaches
// the callback through dispatchCompleted, never from within this call.
void HttpClient::getAsync(HttpRequest request, std::function<void(HttpResponse)> done) {
    startAsync(std::move(request), std::move(done), false);
}

void HttpClient::postAsync(HttpRequest request, std::function<void(HttpResponse)> done) {
    startAsync(std::move(request), std::move(done), true);
}

std::size_t HttpClient::dispatchCompleted() {
    if (!g_hubStarted.load()) return 0;  // no request yet: do not initialise libcurl for nothing
    return hub().dispatch();
}

}  // namespace engine
