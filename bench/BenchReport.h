#pragma once
// What every benchmark file shares. A ratio compares a measured benchmark with its baseline
// from the same run; measured once each, at different moments, two runs disagreed by a third.
// So the benchmarks of a group are registered round-robin, repetition by repetition (A1 B1 A2
// B2 ...), each ratio is taken within a repetition, and the figure printed is the median of
// those per-repetition ratios. CPU-bound work is compared in the benchmark thread's CPU time
// (Google Benchmark's cpu time), I/O-bound work in wall time.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

enum class BenchClock { Cpu, Wall };

// Repetitions of every group (times its factor); --ratio_repetitions=N changes it (at least 5).
inline int& benchRepetitions() {
    static int reps = 7;
    return reps;
}

inline std::string repName(const std::string& base, int rep) { return base + "/rep:" + std::to_string(rep); }

// The repetitions each grouped benchmark was registered with, by name.
inline std::map<std::string, int>& benchRepetitionsOf() {
    static std::map<std::string, int> reps;
    return reps;
}

inline int repetitionsOf(const std::string& base) {
    auto it = benchRepetitionsOf().find(base);
    return it == benchRepetitionsOf().end() ? 0 : it->second;
}

inline double medianOf(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The console report as usual, and each run's time per iteration in seconds, in CPU and wall
// time, by the name it ran under.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double cpu = 0.0;
        double wall = 0.0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_times[run.run_name.function_name] = {run.GetAdjustedCPUTime() / unit, run.GetAdjustedRealTime() / unit};
            auto ratio = run.counters.find("ratio");
            if (ratio != run.counters.end()) m_pairRatios[run.run_name.function_name] = ratio->second.value;
            auto measured = run.counters.find("measured_s");
            if (measured != run.counters.end()) m_pairMeasured[run.run_name.function_name] = measured->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool times(const std::string& name, Times& out) const {
        auto it = m_times.find(name);
        if (it == m_times.end()) return false;
        out = it->second;
        return true;
    }

    // Seconds per iteration of one repetition, or of a benchmark registered without repetitions.
    bool seconds(const std::string& name, BenchClock clock, double& out) const {
        Times t;
        if (!times(name, t)) return false;
        out = clock == BenchClock::Cpu ? t.cpu : t.wall;
        return true;
    }

    // The median over the repetitions of a grouped benchmark.
    bool medianSeconds(const std::string& base, BenchClock clock, double& out) const {
        std::vector<double> v;
        for (int rep = 0; rep < repetitionsOf(base); ++rep) {
            double s = 0.0;
            if (seconds(repName(base, rep), clock, s)) v.push_back(s);
        }
        if (v.empty()) return false;
        out = medianOf(std::move(v));
        return true;
    }

    // The per-repetition ratios of `measured` to `baseline`, for repetitions where both ran.
    std::vector<double> ratios(const std::string& measured, const std::string& baseline, BenchClock clock) const {
        std::vector<double> v;
        for (int rep = 0; rep < repetitionsOf(measured); ++rep) {
            double m = 0.0;
            double b = 0.0;
            if (seconds(repName(measured, rep), clock, m) && seconds(repName(baseline, rep), clock, b) && b > 0.0)
                v.push_back(m / b);
        }
        return v;
    }

    // The "ratio" counters of a paired benchmark's repetitions.
    std::vector<double> pairRatios(const std::string& base) const {
        std::vector<double> v;
        for (int rep = 0; rep < repetitionsOf(base); ++rep) {
            auto it = m_pairRatios.find(repName(base, rep));
            if (it != m_pairRatios.end()) v.push_back(it->second);
        }
        return v;
    }

    // The median over a paired benchmark's repetitions of its measured side's CPU seconds per
    // iteration.
    bool pairMeasuredSeconds(const std::string& base, double& out) const {
        std::vector<double> v;
        for (int rep = 0; rep < repetitionsOf(base); ++rep) {
            auto it = m_pairMeasured.find(repName(base, rep));
            if (it != m_pairMeasured.end()) v.push_back(it->second);
        }
        if (v.empty()) return false;
        out = medianOf(std::move(v));
        return true;
    }

private:
    std::map<std::string, Times> m_times;
    std::map<std::string, double> m_pairRatios;
    std::map<std::string, double> m_pairMeasured;
};

inline const char* clockName(BenchClock clock) { return clock == BenchClock::Cpu ? "cpu" : "wall"; }

inline void printRatios(const char* label, std::vector<double> v, double target, const char* how) {
    if (v.empty()) {
        std::printf("ratio %s: n/a (target <= %g)\n", label, target);
        return;
    }
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    // A third decimal for ratios below 1, which two would leave too coarse.
    const int digits = medianOf(v) < 1.0 ? 3 : 2;
    std::printf("ratio %s: %.*f (target <= %g; median of %zu, %s, %.*f..%.*f)\n", label, digits, medianOf(v), target,
                v.size(), how, digits, *lo, digits, *hi);
}

// "ratio <label>: <median> (target <= <target>; median of N, <clock> time, <min>..<max>)".
inline void printRatio(const RatioReporter& reporter, const char* label, const char* measured, const char* baseline,
                       double target, BenchClock clock) {
    printRatios(label, reporter.ratios(measured, baseline, clock), target, (std::string(clockName(clock)) + " time").c_str());
}

// The same for a benchmark that ran through runPaired.
inline void printPairedRatio(const RatioReporter& reporter, const char* label, const char* paired, double target) {
    printRatios(label, reporter.pairRatios(paired), target, "cpu time, paired per iteration");
}

inline double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The measured work and its baseline in turn, once each per iteration, each timed in the
// thread's CPU time; their ratio over the repetition becomes the counter "ratio" (and the
// measured side's seconds per iteration the counter "measured_s"). Where the
// machine's speed drifts within seconds, alternating whole repetitions left ratios anywhere
// between 1.1 and 3 for the same code; pairs a millisecond apart see the same machine.
template <class Measured, class Baseline>
void runPaired(benchmark::State& state, Measured&& measured, Baseline&& baseline) {
    double m = 0.0;
    double b = 0.0;
    for (auto _ : state) {
        const double t0 = threadCpuSeconds();
        measured();
        const double t1 = threadCpuSeconds();
        baseline();
        const double t2 = threadCpuSeconds();
        m += t1 - t0;
        b += t2 - t1;
    }
    if (b > 0.0) state.counters["ratio"] = m / b;
    if (state.iterations() > 0) state.counters["measured_s"] = m / static_cast<double>(state.iterations());
}

// One benchmark of a group: its function and its settings (unit, fixed iterations...).
struct GroupedBench {
    std::string name;
    void (*fn)(benchmark::State&);
    std::function<void(benchmark::internal::Benchmark*)> configure;
};

struct BenchGroup {
    std::vector<GroupedBench> benches;
    // Times the common repetitions: short, noisy work alternates more often and takes its
    // median over more repetitions.
    int factor = 1;
};

inline std::vector<BenchGroup>& benchGroups() {
    static std::vector<BenchGroup> groups;
    return groups;
}

// Registers a group at static initialisation: `static const bool g = addBenchGroup({...});`.
inline bool addBenchGroup(std::vector<GroupedBench> benches, int factor = 1) {
    benchGroups().push_back({std::move(benches), factor});
    return true;
}

// Registers every group with Google Benchmark, the repetitions of a group interleaved.
inline void registerBenchGroups() {
    for (const BenchGroup& group : benchGroups()) {
        const int reps = benchRepetitions() * group.factor;
        for (const GroupedBench& b : group.benches) benchRepetitionsOf()[b.name] = reps;
        for (int rep = 0; rep < reps; ++rep)
            for (const GroupedBench& b : group.benches) {
                benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(repName(b.name, rep).c_str(), b.fn);
                if (b.configure) b.configure(registered);
            }
    }
}

using BenchReportFn = std::function<void(const RatioReporter&)>;

inline std::vector<BenchReportFn>& benchReports() {
    static std::vector<BenchReportFn> reports;
    return reports;
}

// Registers a report at static initialisation: `static const bool r = addBenchReport(...);`
inline bool addBenchReport(BenchReportFn fn) {
    benchReports().push_back(std::move(fn));
    return true;
}
