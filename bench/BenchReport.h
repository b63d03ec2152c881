#pragma once
// What every benchmark file shares: the reporter that keeps each benchmark's time per
// iteration for the ratios, the ratio line, and extra report lines a file registers to be
// printed after the run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The console report as usual, plus each benchmark's time per iteration in seconds, averaged
// over repetitions, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto& [sum, n] = m_times[run.run_name.function_name];
            sum += seconds;
            ++n;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    bool seconds(const std::string& name, double& out) const {
        auto it = m_times.find(name);
        if (it == m_times.end() || it->second.second == 0) return false;
        out = it->second.first / it->second.second;
        return true;
    }

private:
    std::map<std::string, std::pair<double, int>> m_times;
};

inline void printRatio(const RatioReporter& reporter, const char* label, const char* measured, const char* baseline,
                double target) {
    double m = 0.0;
    double b = 0.0;
    if (!reporter.seconds(measured, m) || !reporter.seconds(baseline, b) || b <= 0.0) {
        std::printf("ratio %s: n/a (target <= %g)\n", label, target);
        return;
    }
    std::printf("ratio %s: %.2f (target <= %g)\n", label, m / b, target);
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
