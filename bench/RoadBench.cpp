// A new player's start on the road: section 1 of every course in 10 seeds, each game played in
// the real "Main" scene headless by two scripted players who answer every question right 3 s
// after it appears; one steers around the obstacles it sees a few metres ahead, the other never
// steers (tests/support/RoadPlayers.h). Distances are the measure, printed as a table with the
// worst of each course against its goal; the time a game takes to simulate is printed beside.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchReport.h"
#include "tests/support/RoadPlayers.h"

namespace {

constexpr int kSeeds = 10;

struct Cell {
    LevelType course;
    int seed;
    roadplay::Run steering, straight;
};

std::vector<Cell> g_cells;
double g_secondsPerGame = 0.0;

void BM_RoadNewPlayer(benchmark::State& state) {
    for (auto _ : state) {
        g_cells.clear();
        const auto start = std::chrono::steady_clock::now();
        for (LevelType course : roadplay::courses())
            for (int seed = 1; seed <= kSeeds; ++seed) {
                const auto s = static_cast<std::uint64_t>(seed);
                g_cells.push_back({course, seed, roadplay::play(course, s, roadplay::kSteering, roadplay::themeOfSeed(s)),
                                   roadplay::play(course, s, roadplay::kStraight, roadplay::themeOfSeed(s))});
            }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        g_secondsPerGame = seconds / static_cast<double>(2 * g_cells.size());
    }
}
// One pass is the whole measure: the games are seeded, so a second pass plays them again.
BENCHMARK(BM_RoadNewPlayer)->Iterations(1)->Unit(benchmark::kSecond);

std::string describe(const roadplay::Run& r) {
    if (!r.problem.empty()) return r.problem;
    char text[48];
    if (r.firstHitZ >= 0.0f)
        std::snprintf(text, sizeof text, "%6.1f m, %d hit%s, first at %5.1f m", r.distance, r.hits, r.hits == 1 ? "" : "s",
                      r.firstHitZ);
    else
        std::snprintf(text, sizeof text, "%6.1f m, no hit", r.distance);
    return text;
}

const bool g_report = addBenchReport([](const RatioReporter&) {
    if (g_cells.empty()) {
        std::printf("road new player: n/a\n");
        return;
    }
    std::printf("road new player, section 1, every question right after 3 s:\n");
    std::printf("  %-10s %4s %-7s %-34s %s\n", "course", "seed", "theme", "steers", "never steers");
    std::map<LevelType, std::pair<float, float>> worst;
    int steeringMet = 0, straightMet = 0;
    for (const Cell& c : g_cells) {
        std::printf("  %-10s %4d %-7s %-34s %s\n", engine::enumName(c.course).c_str(), c.seed, c.steering.theme.c_str(),
                    describe(c.steering).c_str(), describe(c.straight).c_str());
        auto [it, fresh] = worst.try_emplace(c.course, c.steering.distance, c.straight.distance);
        it->second.first = std::min(it->second.first, c.steering.distance);
        it->second.second = std::min(it->second.second, c.straight.distance);
        steeringMet += c.steering.problem.empty() && c.steering.distance >= roadplay::kSteeringGoal;
        straightMet += c.straight.problem.empty() && c.straight.distance >= roadplay::kStraightGoal;
    }
    for (const auto& [course, w] : worst)
        std::printf("road worst of %d seeds, %s: steers %.1f m (goal >= %.0f), never steers %.1f m (goal >= %.0f)\n",
                    kSeeds, engine::enumName(course).c_str(), w.first, roadplay::kSteeringGoal, w.second,
                    roadplay::kStraightGoal);
    std::printf("road games reaching the goal: steers %d/%zu, never steers %d/%zu (%.2f s to simulate a game)\n",
                steeringMet, g_cells.size(), straightMet, g_cells.size(), g_secondsPerGame);
});

}  // namespace
