// The computer opponent's balance: whole local battles, 1000 seeds a row, against a scripted
// player who answers every question right after a fixed share f of its seconds
// (tests/support/LocalBattlePlayers.h), in the Kids course and in Basic, whose question seconds
// differ. Printed: the player's win rate against its goal, the mean hits of each side, and the
// player's share of the hits on choice and on letters questions. Two rows answer late: f = 1.2
// never in time, and "12 s" as a player reading at their own pace, whatever the question's
// seconds.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "bench/BenchReport.h"
#include "tests/support/LocalBattlePlayers.h"

namespace {

constexpr int kMatches = 1000;

struct Pace {
    const char* label;
    localplay::Player player;
    double minWin = 0.0, maxWin = 1.0;  // the goal for the player's win rate
};

// Fast players nearly always win, one at half the time most battles, one at four fifths some,
// and the computer beats one who answers at the last moment more often than not; 0.65 lies
// between two goals and has none of its own.
const std::vector<Pace>& paces() {
    static const std::vector<Pace> all = {
        {"0.10", {0.1, 0.0}, 0.95, 1.0}, {"0.30", {0.3, 0.0}, 0.95, 1.0}, {"0.50", {0.5, 0.0}, 0.75, 1.0},
        {"0.65", {0.65, 0.0}},           {"0.80", {0.8, 0.0}, 0.15, 0.65}, {"0.95", {0.95, 0.0}, 0.0, 0.5},
        {"1.20", {1.2, 0.0}, 0.0, 0.0},  {"12 s", {0.0, 12.0}},
    };
    return all;
}

struct Row {
    LevelType course;
    const Pace* pace;
    int wins = 0;
    long userHits = 0, computerHits = 0;
    std::array<localplay::Hits, 2> byKind{};
    int problems = 0;
};

std::vector<Row> g_rows;
double g_secondsPerMatch = 0.0;

void BM_LocalBattleBalance(benchmark::State& state) {
    for (auto _ : state) {
        g_rows.clear();
        const auto start = std::chrono::steady_clock::now();
        int matches = 0;
        for (LevelType course : {LevelType::Kids, LevelType::Basic}) {
            localplay::Arena arena(course, defaultResourcesDir());
            if (!arena.ready()) {
                state.SkipWithError("the course's words did not load");
                return;
            }
            for (const Pace& pace : paces()) {
                Row row{course, &pace};
                for (int seed = 1; seed <= kMatches; ++seed, ++matches) {
                    const localplay::Match m = arena.play(static_cast<std::uint64_t>(seed), pace.player);
                    if (!m.problem.empty()) {
                        ++row.problems;
                        continue;
                    }
                    row.wins += m.victory ? 1 : 0;
                    row.userHits += m.userHits;
                    row.computerHits += m.computerHits;
                    for (std::size_t k = 0; k < row.byKind.size(); ++k) {
                        row.byKind[k].questions += m.byKind[k].questions;
                        row.byKind[k].user += m.byKind[k].user;
                        row.byKind[k].computer += m.byKind[k].computer;
                    }
                }
                g_rows.push_back(row);
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_secondsPerMatch = matches ? seconds / matches : 0.0;
    }
}
// One pass is the whole measure: the battles are seeded, so a second pass plays them again.
BENCHMARK(BM_LocalBattleBalance)->Iterations(1)->Unit(benchmark::kSecond);

std::string share(const localplay::Hits& h) {
    const int hits = h.user + h.computer;
    if (hits == 0) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", 100.0 * h.user / hits);
    return text;
}

const bool g_report = addBenchReport([](const RatioReporter&) {
    if (g_rows.empty()) {
        std::printf("local battle balance: n/a\n");
        return;
    }
    std::printf("local battle against the computer, %d seeded battles a row, every answer right after f of the "
                "question's seconds:\n",
                kMatches);
    std::printf("  %-6s %5s %7s %-9s %-17s %-6s %s\n", "course", "f", "win", "goal", "hits you:computer", "choice",
                "letters (the player's share of the hits)");
    int met = 0, withGoal = 0;
    for (const Row& r : g_rows) {
        const Pace& pace = *r.pace;
        const int played = kMatches - r.problems;
        const double win = played ? static_cast<double>(r.wins) / played : 0.0;
        const bool bounded = pace.minWin > 0.0 || pace.maxWin < 1.0;
        const bool ok = r.problems == 0 && win >= pace.minWin && win <= pace.maxWin;
        withGoal += bounded ? 1 : 0;
        met += bounded && ok ? 1 : 0;
        char goal[24] = "-";
        if (bounded)
            std::snprintf(goal, sizeof goal, "%.0f-%.0f%%%s", pace.minWin * 100, pace.maxWin * 100, ok ? "" : " !");
        const std::string lost = r.problems ? " (" + std::to_string(r.problems) + " without one award)" : "";
        std::printf("  %-6s %5s %6.1f%% %-9s %7.2f : %-7.2f %-6s %s%s\n", engine::enumName(r.course).c_str(),
                    pace.label, 100.0 * win, goal, played ? static_cast<double>(r.userHits) / played : 0.0,
                    played ? static_cast<double>(r.computerHits) / played : 0.0,
                    share(r.byKind[localplay::kChoice]).c_str(), share(r.byKind[localplay::kLetters]).c_str(),
                    lost.c_str());
    }
    std::printf("local battle rows within their goal: %d/%d (%.4f s to simulate a battle)\n", met, withGoal,
                g_secondsPerMatch);
});

}  // namespace
