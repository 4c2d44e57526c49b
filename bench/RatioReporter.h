#pragma once
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// The console's report, and each run's real time per iteration kept by
// function name, for the ratios a benchmark prints after its runs. Of a
// benchmark repeated, the fastest repetition counts: the one least disturbed
// by the rest of the machine; the aggregates of the repetitions do not.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            auto [at, first] = times.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            if (!first && run.GetAdjustedRealTime() < at->second) at->second = run.GetAdjustedRealTime();
        }
    }
    // The ratio a / b, or 0 when either did not run.
    double Ratio(const std::string& a, const std::string& b) const {
        auto x = times.find(a), y = times.find(b);
        if (x == times.end() || y == times.end() || y->second <= 0) return 0.0;
        return x->second / y->second;
    }
    std::map<std::string, double> times;
};
