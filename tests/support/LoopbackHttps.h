/*
 * Runs a Python server script as a child process and talks to it only through files in a private
 * temporary directory: routes go in, the port and the request log come out. The constructor
 * prepares the certificates and routes, spawns the child and returns once its port is known, so a
 * constructed object can be used at once. The destructor ends the child before deleting the
 * directory.
 */
#pragma once
// An HTTPS server on 127.0.0.1 for tests, with a certificate from a CA made for the run
// (openssl), so clients verify it through their CA-file setting. Routes are rewritten at will;
// every request the server saw can be read back. With Tls::Off it is the same server over
// plain HTTP (no certificates).

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace lexitest {

class LoopbackHttps {
public:
    enum class Tls { On, Off };

    explicit LoopbackHttps(Tls tls = Tls::On) : m_tls(tls == Tls::On) {
        // The process id keeps parallel test runs apart, the counter keeps servers within one
        // process apart.
        m_dir = std::filesystem::temp_directory_path() /
                ("lexi-https-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        // A directory left behind under a reused process id could hold an old port file, which the
        // wait below would take for the new server's.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        if (m_tls) makeCertificates();
        setRoutes("{}");
        const std::string script = std::string(LEXI_TEST_SUPPORT) + "/https_server.py";
        const std::string portFile = (m_dir / "port").string();
        // A "-" in the certificate's place selects plain HTTP; the key path is passed either way.
        std::vector<std::string> args = {"python3", "-B", script, m_tls ? (m_dir / "server.pem").string() : "-",
                                         (m_dir / "server.key").string(), routesPath(), portFile, logPath()};
        // These pointers lead into the strings of args, which must stay unchanged until the spawn
        // returns.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, "python3", nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("could not start the HTTPS test server");
        // Waits at most 200 x 25 ms = 5 s for the port file to appear.
        for (int i = 0; i < 200 && !std::filesystem::exists(portFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::ifstream in(portFile);
        if (!(in >> m_port)) throw std::runtime_error("the HTTPS test server did not start");
    }
    ~LoopbackHttps() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            // Waiting reaps the child, so it no longer uses the directory removed next.
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    LoopbackHttps(const LoopbackHttps&) = delete;
    LoopbackHttps& operator=(const LoopbackHttps&) = delete;

    int port() const { return m_port; }
    std::string base() const { return (m_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_port); }
    std::string caFile() const { return (m_dir / "ca.pem").string(); }
    const std::filesystem::path& dir() const { return m_dir; }
    // A JSON object of routes (see https_server.py).
    void setRoutes(const std::string& json) const {
        // The temporary stream closes at the end of its statement, so the rename swaps in a
        // complete file.
        const std::string tmp = routesPath() + ".tmp";
        std::ofstream(tmp) << json;
        std::filesystem::rename(tmp, routesPath());
    }
    // The requests seen so far, one JSON object per line.
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath());
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::string routesPath() const { return (m_dir / "routes.json").string(); }
    std::string logPath() const { return (m_dir / "requests.log").string(); }
    void run(const std::string& command) const {
        if (std::system(("cd '" + m_dir.string() + "' && " + command + " >/dev/null 2>&1").c_str()) != 0)
            throw std::runtime_error("openssl failed: " + command);
    }
    void makeCertificates() const {
        // The CA comes first, since its key signs the server's request below.
        run("openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj /CN=lexi-test-ca");
        run("openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=127.0.0.1");
        // Clients connecting by address match it against this IP entry.
        std::ofstream(m_dir / "ext.cnf") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
        run("openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 "
            "-extfile ext.cnf");
    }

    bool m_tls = true;
    std::filesystem::path m_dir;
    // Stays -1 until the spawn; kill with -1 would signal every process it may.
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace lexitest
