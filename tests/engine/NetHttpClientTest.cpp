// The HTTP client against a tiny HTTP/1.1 server on 127.0.0.1: statuses, headers, form posts,
// streamed bodies, limits, time-outs, refused schemes and redirects, and the main-thread hand-off.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackHttps.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using Clock = std::chrono::steady_clock;

namespace {

// A canned answer for one path. The tests build it with positional braces, so the order status,
// headers, body, mode is part of its use: moving a field breaks every Route{...} below.
struct Route {
    enum class Mode {
        Normal,        // Content-Length body
        Chunked,       // chunked transfer encoding, no length
        Hang,          // reads the request, never answers
        HeadThenHang,  // the head and part of the body, then nothing
    };
    int status = 200;
    // A list of pairs rather than a map, so that one name can be sent twice and the order on the
    // wire is the order given here; /hello depends on that for X-Multi.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Mode mode = Mode::Normal;
};

// One request as serve() parsed it. It is stored once the whole body has arrived, so a request cut
// off halfway does not show up in requests().
struct Recorded {
    std::string method;
    std::string target;
    // If a name is repeated in a request, the last value replaces the earlier ones.
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
};

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which a plain char above 0x7F can be.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// send() may take only part of the data, so the loop drops what went out and tries again with the
// rest. MSG_NOSIGNAL turns a write to a client that has hung up, as the stopped streams do, into a
// false return instead of a SIGPIPE that would end the test process.
bool sendAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// One thread accepts; each connection gets its own thread so a hanging route blocks nobody.
class TestServer {
public:
    // If the socket cannot be created, bound or listened on, the constructor returns early with
    // the port still 0 and no acceptor thread. SetUp() checks for that 0.
    TestServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, which getsockname() reads back below, so test
        // runs side by side do not fight over a fixed number.
        address.sin_port = 0;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 16) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last: the thread polls m_listen, and m_port is read without a lock, so both must
        // be final before a second thread exists.
        m_acceptor = std::thread([this] { acceptLoop(); });
    }

    // The order matters. Raising m_stop ends the polling loops within about 20 ms, joining the
    // acceptor ensures that no further connection thread is added, and the listening socket is
    // closed after the last thread that could use it has gone.
    ~TestServer() {
        m_stop = true;
        if (m_acceptor.joinable()) m_acceptor.join();
        // The threads are moved out under the lock and joined without it. serve() takes the same
        // mutex to record its request, so joining while holding it could deadlock.
        std::vector<std::thread> connections;
        {
            std::lock_guard lock(m_mutex);
            connections.swap(m_connections);
        }
        for (auto& connection : connections) connection.join();
        if (m_listen >= 0) ::close(m_listen);
    }

    // Stays 0 when the constructor could not set up the listening socket.
    int port() const { return m_port; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Adds a path or replaces its answer, also while the server is running. The path must be given
    // without a query string, because serve() cuts the query off before the lookup.
    void route(const std::string& path, Route route) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(route);
    }

    // Returns a copy taken under the lock, so a test can inspect it while connection threads go on
    // appending.
    std::vector<Recorded> requests() const {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    // Counts accepted TCP connections, including those that never send a full HTTP request. That
    // makes 0 a stronger statement than an empty requests(): nobody even connected.
    int connections() const { return m_accepted.load(); }

private:
    void acceptLoop() {
        while (!m_stop) {
            pollfd pfd{m_listen, POLLIN, 0};
            // The 20 ms limit is what lets the loop notice m_stop; a blocking accept() would keep
            // the destructor waiting for a client.
            if (::poll(&pfd, 1, 20) <= 0) continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            if (fd < 0) continue;
            // Counted before the connection is served, so a client that has its answer can rely on
            // its own connection being included.
            ++m_accepted;
            // The new thread may reach its own lock before emplace_back() returns; it then simply
            // waits. Finished threads stay in the list until the destructor joins them.
            std::lock_guard lock(m_mutex);
            m_connections.emplace_back([this, fd] {
                serve(fd);
                ::close(fd);
            });
        }
    }

    // Waits for readable data, the peer closing, or the server stopping; false on the latter two.
    bool waitReadable(int fd, Clock::time_point deadline) {
        // Waits in slices of 20 ms rather than up to the deadline in one go, so that a stopping
        // server is not held up by an idle connection.
        while (!m_stop && Clock::now() < deadline) {
            pollfd pfd{fd, POLLIN, 0};
            const int ready = ::poll(&pfd, 1, 20);
            // A close by the peer also makes poll() report the socket as ready. Callers therefore
            // still have to treat a recv() result of 0 as the end.
            if (ready > 0) return true;
            if (ready < 0) return false;
        }
        return false;
    }

    // Holds the connection open without answering until the client gives up.
    void hang(int fd) {
        // Longer than the total time-out of the requests in these tests, so it is the client that
        // gives up first; the limit just keeps the thread from lingering.
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        char scratch[256];
        while (waitReadable(fd, deadline)) {
            if (::recv(fd, scratch, sizeof scratch, 0) <= 0) return;
        }
    }

    // Handles one request per connection: read the head, parse it, read the body, record the
    // request, then answer as the route's mode says. Each early return leaves the closing of fd to
    // the lambda in acceptLoop().
    void serve(int fd) {
        // One deadline for head and body together, not a fresh one for each read.
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        std::string data;
        std::size_t headEnd = std::string::npos;
        char buffer[4096];
        // The search covers everything received so far, because the blank line may be split across
        // two reads. The last read may also bring the first bytes of the body, which are picked up
        // further down.
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!waitReadable(fd, deadline)) return;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            data.append(buffer, static_cast<std::size_t>(got));
        }

        Recorded request;
        const std::string head = data.substr(0, headEnd);
        std::size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const auto space1 = requestLine.find(' ');
        const auto space2 = requestLine.find(' ', space1 + 1);
        request.method = requestLine.substr(0, space1);
        // For "GET /hello?x=1&y=2 HTTP/1.1" the spaces are at 3 and 18, so the target starts at 4
        // and has 18 - 3 - 1 = 14 characters, query included.
        request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
        // lineEnd is the CRLF that ends the previous line, so the next line starts 2 further on.
        // The head was cut before its blank line, hence the last header has no CRLF: find() gives
        // npos, substr() takes the rest and the loop ends.
        while (lineEnd != std::string::npos && lineEnd < head.size()) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const auto colon = line.find(':');
            // Safe to skip ahead here because lineEnd has already moved on to the end of this
            // line.
            if (colon == std::string::npos) continue;
            std::string value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.erase(0, 1);
            // Names are stored in lower case so that tests can look them up whatever case the
            // client sent.
            request.headers[lower(line.substr(0, colon))] = value;
        }
        // Stays 0 when the header is absent, as for a GET without a body, and the body loop below
        // is then skipped.
        std::size_t contentLength = 0;
        if (auto it = request.headers.find("content-length"); it != request.headers.end())
            contentLength = static_cast<std::size_t>(std::stoul(it->second));
        // The 4 skips the CRLF CRLF itself; what follows are body bytes that came along with the
        // head.
        request.body = data.substr(headEnd + 4);
        while (request.body.size() < contentLength) {
            if (!waitReadable(fd, deadline)) return;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.body.append(buffer, static_cast<std::size_t>(got));
        }

        // The route is copied under the lock and used after it is released. A hanging or slow
        // answer would otherwise block route(), requests() and every other connection.
        Route route;
        {
            std::lock_guard lock(m_mutex);
            // Recorded before a byte of the answer goes out, so once the client call has returned
            // with an answer, requests() is sure to contain the request.
            m_requests.push_back(request);
            // Without a '?' find() returns npos and substr() keeps the whole target, so one line
            // serves both cases.
            const std::string path = request.target.substr(0, request.target.find('?'));
            if (auto it = m_routes.find(path); it != m_routes.end())
                route = it->second;
            else
                route = Route{404, {}, "not found", Route::Mode::Normal};
        }

        // The request has been recorded by now, so a test can see that it arrived although no
        // answer follows.
        if (route.mode == Route::Mode::Hang) return hang(fd);

        // "Connection: close" tells the client what serve() does: one answer, then the socket is
        // closed. A followed redirect thus needs a new connection.
        std::string reply = "HTTP/1.1 " + std::to_string(route.status) + " Canned\r\nConnection: close\r\n";
        for (const auto& [name, value] : route.headers) reply += name + ": " + value + "\r\n";
        if (route.mode == Route::Mode::Chunked) {
            reply += "Transfer-Encoding: chunked\r\n\r\n";
            if (!sendAll(fd, reply)) return;
            // Pieces of 300 bytes: a body of 1000 goes out as 300, 300, 300 and 100, with the
            // hexadecimal sizes 12c, 12c, 12c and 64. An empty body skips the loop, since a piece
            // of size 0 would mean the end.
            for (std::size_t at = 0; at < route.body.size(); at += 300) {
                const std::string piece = route.body.substr(at, 300);
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
                // A failed send is expected here when the client stops reading early, as it does
                // for a limit or a receiver that returns false.
                if (!sendAll(fd, std::string(size) + piece + "\r\n")) return;
            }
            // The zero-sized chunk marks the end of the body; without it the client would see the
            // close as a transfer cut short.
            sendAll(fd, "0\r\n\r\n");
            return;
        }
        if (route.mode == Route::Mode::HeadThenHang) {
            // The length promises 1000 bytes more than are sent. For "partial" that is 1007
            // against 7, so the client has a status and some body but must keep waiting.
            reply += "Content-Length: " + std::to_string(route.body.size() + 1000) + "\r\n\r\n" + route.body;
            if (sendAll(fd, reply)) hang(fd);
            return;
        }
        reply += "Content-Length: " + std::to_string(route.body.size()) + "\r\n\r\n" + route.body;
        sendAll(fd, reply);
    }

    int m_listen = -1;
    int m_port = 0;
    // Atomic because the acceptor and the connection threads read it without taking m_mutex.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::thread m_acceptor;
    // Guards the three containers below. It is mutable so that the const requests() can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    std::map<std::string, Route> m_routes;
    std::vector<Recorded> m_requests;
};

// Repeatable letters in which each row of 26 starts one letter later: index 0 gives 'a', 1 gives
// 'h', and 26 gives (182 + 1) % 26 = 1, 'b'. The text repeats every 676 bytes instead of every 26,
// so dropped or swapped pieces are likely to show in a comparison.
std::string pattern(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return text;
}

// The time-outs of every request here: a fault shows as a failure, not as a stuck run.
constexpr long kConnectTimeoutMs = 2000;
// Kept below the 5 seconds for which hang() holds a connection open.
constexpr long kTotalTimeoutMs = 3000;

// libcurl's own wait for a "100 Continue" before it sends a body anyway
// (CURLOPT_EXPECT_100_TIMEOUT_MS, left at its default); the test server never sends one.
constexpr long kCurlExpectContinueWaitMs = 1000;

// Fills in the URL and the two time-outs and leaves the rest of the request at its defaults; a
// test that needs a shorter time-out overwrites it afterwards.
HttpRequest requestFor(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.totalTimeoutMs = kTotalTimeoutMs;
    return request;
}

// Pumps the hand-off the way frames would, until `done` holds or the time runs out.
template <class Pred>
bool pumpUntil(Pred done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    // The predicate is tested right after each dispatch, so a callback that has just run ends the
    // wait at once. Callbacks run on the thread that calls this function, which lets tests use
    // plain variables in them.
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        HttpClient::dispatchCompleted();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Cuts off fractions of a millisecond. The steady clock keeps the result independent of changes to
// the system time.
long elapsedMs(Clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// googletest builds a new fixture for each test, so each gets its own server with a fresh port, no
// recorded requests and a connection count of 0. The exact counts in the tests rely on that.
class NetHttpClient : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, while no server thread of this fixture exists
    // yet; changing the environment is not safe alongside threads that read it.
    static void SetUpTestSuite() {
        // Loopback only: no proxy may stand between the client and the test server.
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
    }

    void SetUp() override {
        // Stops the test here if the server did not start, instead of letting each request fail
        // with a misleading connection error.
        ASSERT_NE(server.port(), 0);
        // X-Multi appears twice on purpose; the header test expects the two values to come back as
        // one, "a, b".
        server.route("/hello", Route{200, {{"X-Custom", "abc"}, {"X-Multi", "a"}, {"X-Multi", "b"},
                                           {"Content-Type", "text/plain"}},
                                     "hello", Route::Mode::Normal});
        server.route("/created", Route{201, {}, "made", Route::Mode::Normal});
        server.route("/teapot", Route{418, {}, "short and stout", Route::Mode::Normal});
        server.route("/error", Route{500, {}, "oops", Route::Mode::Normal});
        server.route("/empty", Route{204, {}, "", Route::Mode::Normal});
        HttpClient::dispatchCompleted();  // nothing left over from an earlier test
    }

    TestServer server;
};

TEST_F(NetHttpClient, StatusesBodiesAndOkFollowTheAnswer) {
    struct Case {
        std::string path;
        long status;
        std::string body;
        bool ok;
    };
    // "/missing" has no route and so gets the server's 404. The last case shows that the query
    // reaches the server in the target but plays no part in choosing the route.
    const std::vector<Case> cases = {
        {"/hello", 200, "hello", true},
        {"/created", 201, "made", true},
        {"/empty", 204, "", true},
        {"/missing", 404, "not found", false},
        {"/teapot", 418, "short and stout", false},
        {"/error", 500, "oops", false},
        {"/hello?x=1&y=2", 200, "hello", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = HttpClient::get(requestFor(server.url(c.path)));
        EXPECT_EQ(response.error, "");  // an error status is an answer, not a transport error
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        EXPECT_EQ(response.ok(), c.ok);
    }
    const auto seen = server.requests();
    // One request per case: none was retried and none was left out.
    ASSERT_EQ(seen.size(), cases.size());
    EXPECT_EQ(seen.back().method, "GET");
    EXPECT_EQ(seen.back().target, "/hello?x=1&y=2");
    EXPECT_EQ(seen.back().body, "");
}

TEST_F(NetHttpClient, ResponseHeadersHaveLowerCaseNamesAndRepeatsJoined) {
    const HttpResponse response = HttpClient::get(requestFor(server.url("/hello")));
    ASSERT_TRUE(response.ok()) << response.error;
    // content-length and connection are not part of the route; serve() adds them, with 5 being the
    // length of "hello".
    const std::map<std::string, std::string> expected = {
        {"x-custom", "abc"}, {"x-multi", "a, b"}, {"content-type", "text/plain"}, {"content-length", "5"},
        {"connection", "close"}};
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        auto it = response.headers.find(name);
        ASSERT_NE(it, response.headers.end());
        EXPECT_EQ(it->second, value);
    }
    for (const auto& [name, value] : response.headers) EXPECT_EQ(name, lower(name));
}

TEST_F(NetHttpClient, PostSendsUrlEncodedFormAndCustomHeaders) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> form;
        std::string body;
    };
    // What the encoding must do: a space becomes %20 and not '+', "a&b=c" becomes a%26b%3Dc so
    // that it cannot split the form, and the two UTF-8 bytes C3 A9 are escaped one by one. Empty
    // names and values keep their '='. The body of over a million bytes is there because libcurl,
    // left to itself, adds an Expect header to large posts.
    const std::vector<Case> cases = {
        {{{"name", "Ann Lee"}, {"q", "a&b=c"}}, "name=Ann%20Lee&q=a%26b%3Dc"},
        {{{"word", "caf\xC3\xA9"}, {"sym", "+/?#%"}}, "word=caf%C3%A9&sym=%2B%2F%3F%23%25"},
        {{{"empty", ""}, {"", "v"}}, "empty=&=v"},
        {{{"safe", "AZaz09-._~"}}, "safe=AZaz09-._~"},
        {{}, ""},
        {{{"long", std::string(1100000, 'x')}}, "long=" + std::string(1100000, 'x')},  // no Expect wait
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        HttpRequest request = requestFor(server.url("/created"));
        request.form = cases[i].form;
        // libcurl takes a custom header with nothing after its colon as a wish to leave that
        // header out, so X-Empty checks that an empty value is really sent.
        request.headers = {{"X-Token", "secret-1"}, {"X-Empty", ""}, {"Accept", "text/plain"}};
        // The post has to finish in under 1000 * 9 / 10 = 900 ms, less than libcurl's wait of 1000
        // ms, so a hidden wait cannot pass.
        const auto started = Clock::now();
        const HttpResponse response = HttpClient::post(request);
        EXPECT_TRUE(response.ok()) << response.error;
        EXPECT_EQ(response.status, 201);
        EXPECT_EQ(response.body, "made");
        // A post that asked for "100 Continue" sits out the whole wait before its body goes.
        EXPECT_LT(elapsedMs(started), kCurlExpectContinueWaitMs * 9 / 10);

        const auto seen = server.requests();
        // The server keeps the requests of all earlier cases, so after case i there must be
        // exactly i + 1.
        ASSERT_EQ(seen.size(), i + 1);
        const Recorded& got = seen.back();
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.body, cases[i].body);
        EXPECT_EQ(got.headers.at("content-type"), "application/x-www-form-urlencoded");
        // The length is that of the encoded body, not of the raw form values; for the empty form
        // it must still be sent, as "0".
        EXPECT_EQ(got.headers.at("content-length"), std::to_string(cases[i].body.size()));
        EXPECT_EQ(got.headers.at("x-token"), "secret-1");
        // Checked first because at() would throw if the header were missing.
        ASSERT_TRUE(got.headers.count("x-empty"));
        EXPECT_EQ(got.headers.at("x-empty"), "");
        EXPECT_EQ(got.headers.at("accept"), "text/plain");
        EXPECT_FALSE(got.headers.count("expect"));
    }
}

TEST_F(NetHttpClient, GetSendsCustomHeadersAndNoBody) {
    HttpRequest request = requestFor(server.url("/hello"));
    request.headers = {{"Authorization", "Bearer abc.def"}, {"X-Client", "game"}};
    // A form belongs to a post. Setting it here shows that get() sends neither a body nor an error
    // because of it.
    request.form = {{"ignored", "yes"}};
    ASSERT_TRUE(HttpClient::get(request).ok());
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[0].headers.at("authorization"), "Bearer abc.def");
    EXPECT_EQ(seen[0].headers.at("x-client"), "game");
}

TEST_F(NetHttpClient, InvalidRequestHeadersAreRefusedWithoutARequest) {
    // Values with a line break could start a header of their own. The NUL case passes the length 8
    // (6 + 1 + 1), as a string built from the bare literal would end at the NUL. Among the names,
    // a colon would move the end of the name, and a semicolon is what libcurl uses to mark an
    // empty header.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"X-A\r\nX-Injected", "s3cr3t"},
        {"X-A", "s3cr3t\r\nX-Injected: 1"},
        {"X-A", "s3cr3t\nX-Injected: 1"},
        {"X-A", std::string("s3cr3t\0w", 8)},
        {"", "s3cr3t"},
        {"Bad Name", "s3cr3t"},
        {"Bad:Name", "s3cr3t"},
        {"Bad;Name", "s3cr3t"},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        HttpRequest request = requestFor(server.url("/hello"));
        // A valid header goes first, to show that one bad entry refuses the whole request rather
        // than just being dropped.
        request.headers = {{"X-Fine", "1"}, {name, value}};
        // Both calls are made while the list is built, before the loop body runs for the first
        // time.
        for (const HttpResponse& response : {HttpClient::get(request), HttpClient::post(request)}) {
            EXPECT_FALSE(response.error.empty());
            EXPECT_EQ(response.error.find("s3cr3t"), std::string::npos);  // values may be credentials
            EXPECT_EQ(response.status, 0);
            EXPECT_FALSE(response.ok());
        }
    }
    EXPECT_EQ(server.connections(), 0);
    // Connections are accepted in the order they were made: once a later request is answered,
    // any refused one that had connected would be counted.
    ASSERT_TRUE(HttpClient::get(requestFor(server.url("/hello"))).ok());
    // Exactly the one request made just above.
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(NetHttpClient, StreamedBodyArrivesInChunksAndStopsWhenAsked) {
    // libcurl hands over at most 16 KiB per write, so this body takes at least 13 writes. Stopping
    // after 3 has therefore seen at most 49152 bytes, and data is sure to be left.
    const std::string big = pattern(200'000);  // far above libcurl's largest single write
    server.route("/stream", Route{200, {}, big, Route::Mode::Normal});
    server.route("/stream-chunked", Route{200, {}, big, Route::Mode::Chunked});

    struct Case {
        std::string path;
        int stopAfter;  // 0: never stop
    };
    const std::vector<Case> cases = {
        {"/stream", 0}, {"/stream-chunked", 0}, {"/stream", 1}, {"/stream", 3}, {"/stream-chunked", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " stop after " + std::to_string(c.stopAfter));
        std::string received;
        int calls = 0;
        HttpRequest request = requestFor(server.url(c.path));
        // Counts first, then decides: with stopAfter 3 the calls 1 and 2 return true and the third
        // returns false. The captured locals outlive the receiver's use because get() blocks until
        // the transfer is over.
        request.onChunk = [&](std::string_view chunk) {
            EXPECT_FALSE(chunk.empty());
            received.append(chunk);
            ++calls;
            return c.stopAfter == 0 || calls < c.stopAfter;
        };
        const HttpResponse response = HttpClient::get(request);
        // Stopping early is the caller's choice, so it must leave the error empty and the status
        // intact, unlike a transfer that broke.
        EXPECT_EQ(response.error, "");
        EXPECT_EQ(response.status, 200);
        EXPECT_TRUE(response.body.empty());  // streamed, not stored
        if (c.stopAfter == 0) {
            // A single call would mean that the whole body had been gathered first.
            EXPECT_GT(calls, 1);
            EXPECT_EQ(received, big);
        } else {
            EXPECT_EQ(calls, c.stopAfter);
            EXPECT_LT(received.size(), big.size());
            // Where the pieces are cut is not fixed, so the test asks for an exact beginning of
            // the body instead of a certain length.
            EXPECT_EQ(received, big.substr(0, received.size()));
        }
    }
}

TEST_F(NetHttpClient, ThrowingChunkReceiverBecomesAnError) {
    server.route("/stream", Route{200, {}, pattern(50'000), Route::Mode::Normal});
    HttpRequest request = requestFor(server.url("/stream"));
    // The receiver runs beneath libcurl's C code, which an exception must not unwind through. The
    // test expects its message to come back in the response error instead.
    request.onChunk = [](std::string_view) -> bool { throw std::runtime_error("disk full"); };
    const HttpResponse response = HttpClient::get(request);
    EXPECT_NE(response.error.find("disk full"), std::string::npos) << response.error;
    EXPECT_FALSE(response.ok());
}

TEST_F(NetHttpClient, BodyOverTheLimitIsAnError) {
    const std::string body = pattern(1000);
    server.route("/sized", Route{200, {}, body, Route::Mode::Normal});
    server.route("/unsized", Route{200, {}, body, Route::Mode::Chunked});
    struct Case {
        std::string path;
        std::size_t limit;
        bool streamed;
        bool ok;
    };
    // The limit is inclusive: 1000 bytes pass with 1000 and fail with 999. "/sized" announces its
    // length up front, while "/unsized" is chunked and can be judged only by counting what
    // arrives, so both ways are covered, stored and streamed.
    const std::vector<Case> cases = {
        {"/sized", 1000, false, true},   {"/sized", 999, false, false},   {"/sized", 0, false, false},
        {"/unsized", 1000, false, true}, {"/unsized", 999, false, false}, {"/unsized", 10, false, false},
        {"/sized", 999, true, false},    {"/unsized", 999, true, false},  {"/unsized", 1000, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit) + (c.streamed ? " streamed" : ""));
        HttpRequest request = requestFor(server.url(c.path));
        request.maxBodyBytes = c.limit;
        std::size_t streamed = 0;
        if (c.streamed) request.onChunk = [&](std::string_view chunk) { streamed += chunk.size(); return true; };
        const HttpResponse response = HttpClient::get(request);
        EXPECT_EQ(response.ok(), c.ok) << response.error;
        EXPECT_EQ(response.error.empty(), c.ok);
        // A streamed body may have been delivered in part before the error, but the receiver must
        // not get more than the limit. For stored bodies the count stays 0.
        EXPECT_LE(streamed, c.limit);
        if (c.ok) {
            EXPECT_EQ(c.streamed ? streamed : response.body.size(), body.size());
        } else {
            EXPECT_TRUE(response.body.empty());  // no partial body passed off as the answer
        }
    }
}

TEST_F(NetHttpClient, SilentServerTimesOutWithinTheSetTime) {
    server.route("/hang", Route{200, {}, "", Route::Mode::Hang});
    server.route("/stall", Route{200, {}, "partial", Route::Mode::HeadThenHang});
    struct Case {
        std::string path;
        long status;  // what had arrived before the silence
    };
    // "/hang" sends nothing, so no status is known. "/stall" has sent its head, so 200 is reported
    // next to the error, and the 7 bytes of "partial" must not appear as the body.
    for (const auto& c : std::vector<Case>{{"/hang", 0}, {"/stall", 200}}) {
        SCOPED_TRACE(c.path);
        // The bounds below come to 300 * 5 / 6 = 250 ms and 300 * 5 = 1500 ms.
        constexpr long kTimeoutMs = 300;
        HttpRequest request = requestFor(server.url(c.path));
        request.totalTimeoutMs = kTimeoutMs;
        const auto started = Clock::now();
        const HttpResponse response = HttpClient::get(request);
        const long took = elapsedMs(started);
        EXPECT_FALSE(response.error.empty());
        EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
        EXPECT_EQ(response.status, c.status);
        EXPECT_FALSE(response.ok());
        EXPECT_TRUE(response.body.empty());
        // Not before most of the set time, and within a few times it however busy the machine.
        EXPECT_GE(took, kTimeoutMs * 5 / 6);
        EXPECT_LT(took, kTimeoutMs * 5);
    }
}

TEST_F(NetHttpClient, ClosedPortIsAConnectionError) {
    int closedPort = 0;
    {
        // Bind an ephemeral port, then release it: nothing listens there afterwards.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The braces leave the port at 0, so bind() picks a free one, as in TestServer.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        closedPort = ntohs(address.sin_port);
        ::close(fd);
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort) + "/hello";
    // One clock for both requests: together they must stay under 2000 * 3 / 4 = 1500 ms, less than
    // a single connect time-out.
    const auto started = Clock::now();
    for (const HttpResponse& response : {HttpClient::get(requestFor(url)), HttpClient::post(requestFor(url))}) {
        EXPECT_FALSE(response.error.empty());
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.ok());
    }
    // A refused connection is an answer: neither request waited for its connect time-out.
    EXPECT_LT(elapsedMs(started), kConnectTimeoutMs * 3 / 4);
}

TEST_F(NetHttpClient, OnlyHttpAndHttpsSchemesAreUsed) {
    const std::string port = std::to_string(server.port());
    struct Case {
        std::string url;
        bool allowed;
    };
    // Most of these name the test server's own port, so a client that tried the scheme after all
    // would show up as a connection. "httpx" catches a check that compares only the beginning of
    // the scheme.
    const std::vector<Case> refused = {
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1:" + port + "/hello", false},
        {"dict://127.0.0.1:" + port + "/hello", false},
        {"gopher://127.0.0.1:" + port + "/hello", false},
        {"telnet://127.0.0.1:" + port, false},
        {"httpx://127.0.0.1:" + port + "/hello", false},
        {"127.0.0.1:" + port + "/hello", false},  // no scheme: no guessing
        {" http://127.0.0.1:" + port + "/hello", false},
        {"", false},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.url);
        for (const HttpResponse& response : {HttpClient::get(requestFor(c.url)), HttpClient::post(requestFor(c.url))}) {
            EXPECT_FALSE(response.error.empty());
            EXPECT_EQ(response.status, 0);
            EXPECT_TRUE(response.body.empty());
        }
    }
    // Looked at again after the next request, since a connection still waiting to be accepted
    // would not be counted here yet.
    EXPECT_EQ(server.connections(), 0);

    // Scheme names are case-insensitive. Once this one is answered, a refused request that had
    // connected before it would be counted too.
    EXPECT_TRUE(HttpClient::get(requestFor("HTTP://127.0.0.1:" + port + "/hello")).ok());
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(NetHttpClient, RedirectsAreFollowedAtMostFiveTimesAndOnlyToHttp) {
    const std::string port = std::to_string(server.port());
    // 302 with an empty body; the target may be a path or a full URL, and "/r1" leads through one
    // of each.
    auto redirect = [](std::string to) { return Route{302, {{"Location", std::move(to)}}, "", Route::Mode::Normal}; };
    server.route("/r1", redirect("/r2"));
    server.route("/r2", redirect(server.url("/hello")));
    server.route("/loop", redirect("/loop"));
    server.route("/to-ftp", redirect("ftp://127.0.0.1:" + port + "/hello"));
    server.route("/to-file", redirect("file:///etc/passwd"));
    // chain1 leads to chain2 and so on up to chain5, which leads to "/hello": five redirects,
    // hence six requests.
    for (int i = 1; i <= 5; ++i)
        server.route("/chain" + std::to_string(i), redirect(i == 5 ? "/hello" : "/chain" + std::to_string(i + 1)));

    struct Case {
        std::string path;
        bool ok;
        std::size_t requests;  // what reached the server
    };
    // The count includes the first request. "/r1" takes 3: itself, "/r2" and "/hello". "/loop"
    // takes 1 + 5 = 6 before the client refuses to go on. A redirect to ftp or file ends after the
    // first.
    const std::vector<Case> cases = {
        {"/r1", true, 3},
        {"/chain1", true, 6},  // five redirects: the most allowed
        {"/loop", false, 6},   // the sixth redirect is refused
        {"/to-ftp", false, 1},
        {"/to-file", false, 1},
    };
    // The server's list keeps growing over the cases, so each one is judged by the difference.
    std::size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = HttpClient::get(requestFor(server.url(c.path)));
        EXPECT_EQ(response.ok(), c.ok) << response.error;
        EXPECT_EQ(response.error.empty(), c.ok);
        if (c.ok) {
            EXPECT_EQ(response.body, "hello");
            EXPECT_EQ(response.effectiveUrl, server.url("/hello"));
            EXPECT_EQ(response.headers.count("location"), 0u);  // the final answer's headers only
            EXPECT_EQ(response.headers.at("x-custom"), "abc");
        }
        const std::size_t now = server.requests().size();
        EXPECT_EQ(now - before, c.requests);
        before = now;
    }
}

// A hostile or compromised https host must not be able to pull the request, its credential
// headers or its body onto plain http, nor send credentials anywhere else.
TEST_F(NetHttpClient, HttpsIsNeverRedirectedToHttpAndCredentialsFollowNoRedirect) {
    lexitest::LoopbackHttps secure;
    const std::string plainAddress = server.url("/hello");
    // 307 is used because it keeps the method and the body: if a client followed it with a post,
    // the body would be sent again to the new address.
    secure.setRoutes(R"({"/to-plain": {"status": 307, "headers": {"Location": ")" + plainAddress + R"("}},
                         "/to-secure": {"status": 307, "headers": {"Location": "/final"}},
                         "/final": {"status": 200, "body": "final"}})");
    struct Case {
        const char* name;
        std::string path;
        bool post;
        bool withHeaders;
        // The plain GET leaves this open: its redirect is refused with an error, and the test does
        // not settle which status goes with that.
        long status;  // -1: not checked
        bool transportError;
        std::string effective;  // path on the https server; empty: not checked
    };
    // Three outcomes. A GET without custom headers follows the redirect, which works towards https
    // and is an error towards http. Custom headers or a POST make the client stop at the redirect
    // and return the 307 itself as the answer, without an error, even when the target is on the
    // same https server.
    const std::vector<Case> cases = {
        {"plain GET", "/to-plain", false, false, -1, true, ""},
        {"GET with credentials", "/to-plain", false, true, 307, false, "/to-plain"},
        {"POST", "/to-plain", true, false, 307, false, "/to-plain"},
        {"POST with credentials", "/to-plain", true, true, 307, false, "/to-plain"},
        {"https to https", "/to-secure", false, false, 200, false, "/final"},
        {"https to https with credentials", "/to-secure", false, true, 307, false, "/to-secure"},
        {"https to https, POST", "/to-secure", true, false, 307, false, "/to-secure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = requestFor(secure.base() + c.path);
        request.caFile = secure.caFile();
        // Set for the GET cases too.
        request.body = "secret=body";
        if (c.withHeaders) request.headers = {{"X-Api-Key", "s3cr3t"}};
        const HttpResponse response = c.post ? HttpClient::post(request) : HttpClient::get(request);
        if (c.status >= 0) {
            EXPECT_EQ(response.status, c.status) << response.error;
        }
        EXPECT_EQ(!response.error.empty(), c.transportError) << response.error;
        // True for the one case that ends at "/final"; neither a 307 nor a transport error counts
        // as ok.
        EXPECT_EQ(response.ok(), c.status == 200);
        if (!c.effective.empty()) {
            EXPECT_EQ(response.effectiveUrl, secure.base() + c.effective);
        }
        if (c.status == 200) {
            EXPECT_EQ(response.body, "final");
        }
    }
    // Once a request of its own is answered, any earlier connection to the plain server counts.
    ASSERT_TRUE(HttpClient::get(requestFor(plainAddress)).ok());
    EXPECT_EQ(server.connections(), 1) << "the plain server was reached";
    // Every case reached the https server once; only the redirect without credentials went on.
    EXPECT_EQ(secure.requests().size(), cases.size() + 1);
}

TEST_F(NetHttpClient, PlainRequestsWithCredentialsFollowNoRedirect) {
    // A relative target on the same server: even that is not followed once a custom header is set.
    server.route("/moved", Route{302, {{"Location", "/hello"}}, "", Route::Mode::Normal});
    HttpRequest request = requestFor(server.url("/moved"));
    request.headers = {{"Authorization", "Bearer abc.def"}};
    for (const HttpResponse& response : {HttpClient::get(request), HttpClient::post(request)}) {
        EXPECT_EQ(response.error, "");
        EXPECT_EQ(response.status, 302);
        EXPECT_FALSE(response.ok());
        EXPECT_EQ(response.effectiveUrl, server.url("/moved"));
    }
    // Two requests to "/moved", one GET and one POST; a followed redirect would have added
    // "/hello".
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(NetHttpClient, AsyncGetCompletesOnlyThroughDispatch) {
    EXPECT_EQ(HttpClient::dispatchCompleted(), 0u);
    const auto mainThread = std::this_thread::get_id();
    std::optional<HttpResponse> result;
    int calls = 0;
    std::thread::id calledOn;
    // The callback writes to plain locals without a lock. That works because it runs on this
    // thread, inside dispatchCompleted(), which calledOn verifies below.
    HttpClient::getAsync(requestFor(server.url("/hello")), [&](HttpResponse response) {
        ++calls;
        calledOn = std::this_thread::get_id();
        result = std::move(response);
    });
    // The answer is surely back by now, yet without a dispatch nothing has run.
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    // The request is recorded before its answer is sent, so this loop proves just that it arrived.
    // The sleep afterwards gives the answer time to come back.
    while (server.requests().empty() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(calls, 0);

    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, mainThread);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok()) << result->error;
    EXPECT_EQ(result->body, "hello");
    EXPECT_EQ(result->headers.at("x-custom"), "abc");
    EXPECT_EQ(HttpClient::dispatchCompleted(), 0u);  // delivered once
    EXPECT_EQ(calls, 1);
}

TEST_F(NetHttpClient, AsyncRequestsEachDeliverTheirOwnResultOnce) {
    server.route("/hang", Route{200, {}, "", Route::Mode::Hang});
    struct Case {
        std::string url;
        bool post;
        long status;
        std::string body;
        bool error;
    };
    const std::vector<Case> cases = {
        {server.url("/hello"), false, 200, "hello", false},
        {server.url("/created"), true, 201, "made", false},
        {server.url("/missing"), false, 404, "not found", false},
        {server.url("/teapot"), true, 418, "short and stout", false},
        {server.url("/hang"), false, 0, "", true},
        {"file:///etc/passwd", false, 0, "", true},  // refused, yet still handed back through dispatch
        {"ftp://127.0.0.1/", true, 0, "", true},
    };
    // One counter per request, so a lost result shows as 0 and a double one as 2, even if the
    // total happened to be right.
    std::vector<int> calls(cases.size(), 0);
    std::vector<HttpResponse> results(cases.size());
    const auto mainThread = std::this_thread::get_id();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        HttpRequest request = requestFor(cases[i].url);
        // Lets the request to "/hang" fail well within the 3000 ms that pumpUntil() waits.
        request.totalTimeoutMs = 300;
        request.form = {{"i", std::to_string(i)}};
        // The index is captured by value, since the loop variable changes before the callback
        // runs; the vectors are captured by reference and already have their final size.
        auto done = [&, i](HttpResponse response) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++calls[i];
            results[i] = std::move(response);
        };
        if (cases[i].post)
            HttpClient::postAsync(std::move(request), done);
        else
            HttpClient::getAsync(std::move(request), done);
    }
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 0), static_cast<long>(cases.size()));  // none ran inline

    // Waits until no counter is 0. A counter of 2 would satisfy this too, so one more dispatch
    // follows and each counter is then compared with 1.
    ASSERT_TRUE(pumpUntil([&] { return std::count(calls.begin(), calls.end(), 0) == 0; }));
    HttpClient::dispatchCompleted();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_EQ(calls[i], 1);
        EXPECT_EQ(results[i].status, cases[i].status);
        EXPECT_EQ(results[i].body, cases[i].body);
        EXPECT_EQ(results[i].error.empty(), !cases[i].error) << results[i].error;
    }
    // The requests may reach the server in any order, so they are not matched with the cases by
    // position. The form set on the GET requests is not expected to be sent.
    for (const auto& seen : server.requests()) {
        if (seen.method == "POST") {
            EXPECT_TRUE(seen.body.starts_with("i=")) << seen.body;
        }
    }
}

TEST_F(NetHttpClient, DispatchWithNothingPendingRunsNothing) {
    // Called twice to show that an idle dispatch reports 0 and leaves nothing behind for the next
    // one.
    EXPECT_EQ(HttpClient::dispatchCompleted(), 0u);
    EXPECT_EQ(HttpClient::dispatchCompleted(), 0u);
}

}  // namespace
