// The battle lobby's frames while a request's connect hangs (a name lookup that never
// answers), against the same lobby with no request under way; and the longest frame of the
// hanging request as a share of a 60 Hz frame (target below 0.5).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "battle/connection/Network_Agent.h"
#include "battle/lobby/BattleControlManager.h"
#include "bench/BenchGame.h"
#include "bench/BenchReport.h"
#include "data/money/QVMoneyManager.h"
#include "engine/net/TcpClient.h"

namespace {

// A lookup that answers only when the benchmark is done with it.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    // Set once and not cleared again, so a lookup that reaches the gate after the release returns
    // without waiting.
    bool open = false;
    void release() {
        {
            // The flag changes under the mutex; otherwise a waiter could find it false, miss the
            // notify and then sleep for good.
            std::lock_guard lock(m);
            open = true;
        }
        cv.notify_all();
    }
};

// Opens the gate on every way out of the owning scope, early returns included, so no lookup stays
// blocked on it.
struct GateGuard {
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    ~GateGuard() { gate->release(); }
};

// Each run's longest frame, in seconds. On a shared machine one run's longest may be a
// preemption; the median over the runs is the figure reported.
std::vector<double> g_longestHanging;
std::vector<double> g_longestIdle;

struct Lobby {
    GateGuard guard;  // released after the game (and its connection) is gone
    BenchGame game{std::make_unique<engine::HeadlessBackend>(1.0 / 60.0), "lobby"};

    // Loads the game, sets up the connection, enters the battle scene and, if hanging is set,
    // presses the request button. On false, why holds the reason and the lobby must not be
    // measured.
    bool open(bool hanging, std::string& why) {
        if (!game.load(why)) return false;
        auto* agent = battle::Network_Agent::Instance();
        auto* money = QVMoneyManager::Instance();
        if (!agent || !money) {
            why = "no connection agent";
            return false;
        }
        engine::TcpClient::Options options;
        // Ten minutes, 600,000 ms, so that the timeout does not end the connect while the frames
        // are being measured.
        options.connectTimeoutMs = 10 * 60 * 1000;
        // The lambda holds its own shared_ptr to the gate, so the mutex and condition variable
        // outlive this Lobby if a lookup is still waking up.
        options.resolver = [g = guard.gate](const std::string&) {
            std::unique_lock lock(g->m);
            g->cv.wait(lock, [&] { return g->open; });
            return engine::TcpResolveResult{};
        };
        agent->SetTransportOptions(options);
        agent->m_Login_IPAddress = "battle.invalid";
        agent->m_isUseLocalServerAgent = false;
        // Spending the whole balance before adding one medal starts each run from the same amount,
        // whatever was loaded.
        money->UseMedal(money->medal());
        money->AddMedal(1);
        game.runtime().scenes().loadScene("Battle");
        for (int i = 0; i < 3; ++i) game.runtime().frame();
        auto* lobby = BattleControlManager::Instance();
        if (!lobby) {
            why = "the lobby did not open";
            return false;
        }
        if (hanging) {
            lobby->OnClick_RequestBattle();
            // The click is given one frame to take effect before the state is checked.
            game.runtime().frame();
            if (lobby->request() != BattleControlManager::Request::Connecting) {
                why = "the request is not connecting";
                return false;
            }
        }
        return true;
    }
};

// Only the frame call is timed; building the lobby and tearing it down stay outside the manual
// time.
void runFrames(benchmark::State& state, bool hanging) {
    Lobby lobby;
    std::string why;
    if (!lobby.open(hanging, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    double longest = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lobby.game.runtime().frame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    // Checked after the loop: had the connect ended partway, some frames would be ordinary ones,
    // so the run's longest frame is not stored.
    if (hanging && BattleControlManager::Instance()->request() != BattleControlManager::Request::Connecting) {
        state.SkipWithError("the connect did not hang throughout");
        return;
    }
    (hanging ? g_longestHanging : g_longestIdle).push_back(longest);
}

void BM_LobbyFrameConnectHanging(benchmark::State& state) { runFrames(state, true); }
void BM_LobbyFrameIdle(benchmark::State& state) { runFrames(state, false); }

const auto configure = [](benchmark::internal::Benchmark* b) {
    // 240 frames at the backend's 1/60 s step are 4 s of game time.
    b->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);
};

const bool g_group = addBenchGroup({{"BM_LobbyFrameConnectHanging", BM_LobbyFrameConnectHanging, configure},
                                    {"BM_LobbyFrameIdle", BM_LobbyFrameIdle, configure}});

const bool g_report = addBenchReport([](const RatioReporter& reporter) {
    printRatio(reporter, "lobby-frame-connect-hanging/lobby-frame-idle", "BM_LobbyFrameConnectHanging",
               "BM_LobbyFrameIdle", 1.5, BenchClock::Wall);
    // Either list stays empty when its runs were skipped or not selected, and the minimum and
    // maximum below need at least one element.
    if (g_longestHanging.empty() || g_longestIdle.empty()) {
        std::printf("lobby request with a hanging connect: longest frame n/a (target below 0.5 of a 60 Hz frame)\n");
        return;
    }
    // Seconds times 60 give the share of a 60 Hz frame: 0.005 s prints as 0.300.
    const auto [lo, hi] = std::minmax_element(g_longestHanging.begin(), g_longestHanging.end());
    std::printf(
        "lobby request with a hanging connect: longest frame %.3f of a 60 Hz frame (target below 0.5; median of %zu "
        "runs, %.3f..%.3f; idle lobby %.3f)\n",
        medianOf(g_longestHanging) * 60.0, g_longestHanging.size(), *lo * 60.0, *hi * 60.0,
        medianOf(g_longestIdle) * 60.0);
});

}  // namespace
