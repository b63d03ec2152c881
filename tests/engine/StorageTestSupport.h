#pragma once
// Helpers for the storage tests: scratch folders, log capture, and running this test binary
// again as a child process (for restart and kill tests).

#include "engine/core/Log.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace storage_test {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        std::random_device rd;
        path_ = fs::temp_directory_path() /
                ("lexi-storage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& rel) const { return path_ / rel; }

private:
    fs::path path_;
};

inline void writeRaw(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readRaw(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every entry name in `folder`, without the filtering the classes under test do.
inline std::vector<std::string> rawNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline bool anyNameContains(const fs::path& folder, std::string_view part) {
    for (const auto& name : rawNames(folder))
        if (name.find(part) != std::string::npos) return true;
    return false;
}

// Records what the engine logs while alive.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(text));
        });
    }
    ~LogCapture() { engine::Log::removeSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines(std::optional<engine::LogLevel> level = std::nullopt) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [l, text] : lines_)
            if (!level || *level == l) out.push_back(text);
        return out;
    }
    std::vector<std::string> errors() const { return lines(engine::LogLevel::Error); }
    bool hasError(std::string_view part) const {
        for (const auto& line : errors())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

// ---- child processes -------------------------------------------------------------------------
// A child is this binary run with --gtest_filter naming one child test; the variables below
// tell it what to do. Child tests skip when the mode variable is absent.

constexpr const char* kChildModeVar = "LEXI_STORAGE_CHILD";
constexpr const char* kChildPathVar = "LEXI_STORAGE_CHILD_PATH";
constexpr const char* kChildFdVar = "LEXI_STORAGE_CHILD_FD";

inline std::string childMode() {
    const char* v = std::getenv(kChildModeVar);
    return v ? v : "";
}
inline fs::path childPath() {
    const char* v = std::getenv(kChildPathVar);
    return v ? v : "";
}

// The parent's environment minus anything that would make the child's gtest shard, write the
// parent's result files, or inherit an earlier child mode.
inline std::vector<std::string> childEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view var = *e;
        if (var.starts_with("GTEST_") || var.starts_with("LEXI_STORAGE_CHILD") ||
            var.starts_with("TEST_PREMATURE_EXIT_FILE=") || var.starts_with("XML_OUTPUT_FILE=") ||
            var.starts_with("TEST_SHARD_") || var.starts_with("TEST_TOTAL_SHARDS="))
            continue;
        env.emplace_back(var);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Starts /proc/self/exe running only `testName`, its standard output going to `output`.
// Returns -1 on failure.
inline pid_t spawnChild(const std::string& testName, const std::vector<std::string>& env, const fs::path& output) {
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + testName;
    std::vector<char*> argv = {exe.data(), filter.data(), nullptr};
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (auto& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Exit code, or -signal when killed.
inline int waitChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1000;
}

// Runs the child to its end; its output is shown only when it fails.
inline int runChild(const std::string& testName, const std::vector<std::string>& extraEnv, const fs::path& output) {
    pid_t pid = spawnChild(testName, childEnvironment(extraEnv), output);
    int status = pid < 0 ? -2000 : waitChild(pid);
    if (status != 0) std::cout << "---- child output ----\n" << readRaw(output) << "----\n";
    return status;
}

// ---- kill tests ------------------------------------------------------------------------------
// The child reports over a pipe: kAlive once started, then each generation it has committed.

constexpr std::uint32_t kAlive = 0xFFFFFFFFu;
constexpr std::uint32_t kChildFailed = 0xFFFFFFFEu;

class ChildReporter {
public:
    ChildReporter() {
        const char* v = std::getenv(kChildFdVar);
        fd_ = v ? std::atoi(v) : -1;
    }
    void send(std::uint32_t value) const {
        // A gone parent means nobody checks any more; stop at once.
        if (fd_ < 0 || ::write(fd_, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) ::_exit(3);
    }

private:
    int fd_ = -1;
};

struct KillRound {
    bool started = false;
    bool childFailed = false;
    int status = 0;  // -SIGKILL when our kill ended it
    std::optional<std::uint32_t> lastCommitted;
};

inline KillRound runAndKill(const std::string& testName, std::vector<std::string> extraEnv,
                            std::chrono::microseconds delay) {
    KillRound round;
    int fds[2];
    if (::pipe(fds) != 0) return round;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    extraEnv.push_back(std::string(kChildFdVar) + "=" + std::to_string(fds[1]));
    pid_t pid = spawnChild(testName, childEnvironment(extraEnv), "/dev/null");
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return round;
    }

    auto handle = [&](std::uint32_t v) {
        if (v == kAlive)
            round.started = true;
        else if (v == kChildFailed)
            round.childFailed = true;
        else
            round.lastCommitted = v;
    };
    auto readOne = [&]() {
        std::uint32_t v = 0;
        ssize_t n = ::read(fds[0], &v, sizeof v);
        if (n == static_cast<ssize_t>(sizeof v)) handle(v);
        return n > 0;
    };

    pollfd pfd{fds[0], POLLIN, 0};
    if (::poll(&pfd, 1, 30000) > 0) readOne();
    if (round.started) std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    round.status = waitChild(pid);
    while (readOne()) {
    }
    ::close(fds[0]);
    return round;
}

struct CrashStats {
    int kills = 0;
    int inFlightCommits = 0;  // commits that landed but were killed before being reported
    std::uint32_t lastGeneration = 0;
    double seconds = 0;
};

// Kills `testName` children at random moments. After each kill `observe` opens the store and
// returns the generation it holds (nullopt after it has recorded a failure). A committed
// generation must never be lost, and at most the one save in flight may appear unreported.
inline CrashStats runCrashLoop(const std::string& testName, const std::vector<std::string>& extraEnv,
                               const std::function<std::optional<std::uint32_t>()>& observe, int maxKills,
                               std::chrono::seconds budget, std::chrono::microseconds maxDelay) {
    CrashStats stats;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<long long> delayDist(0, maxDelay.count());
    const auto start = std::chrono::steady_clock::now();
    std::uint32_t known = 0;  // highest generation known to be committed

    while (stats.kills < maxKills && std::chrono::steady_clock::now() - start < budget) {
        KillRound round = runAndKill(testName, extraEnv, std::chrono::microseconds(delayDist(rng)));
        if (!round.started) {
            ADD_FAILURE() << "child did not start (status " << round.status << ")";
            break;
        }
        if (round.childFailed || round.status != -SIGKILL) {
            ADD_FAILURE() << "child stopped on its own (status " << round.status << ")";
            break;
        }
        ++stats.kills;
        if (round.lastCommitted) known = std::max(known, *round.lastCommitted);
        std::optional<std::uint32_t> seen = observe();
        if (!seen) break;
        if (*seen < known || *seen > known + 1) {
            ADD_FAILURE() << "after kill " << stats.kills << ": store holds generation " << *seen
                          << ", last committed was " << known;
            break;
        }
        if (*seen == known + 1) ++stats.inFlightCommits;
        known = *seen;
    }
    stats.lastGeneration = known;
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return stats;
}

}  // namespace storage_test
