#pragma once
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// The console's report, and each run's real time per iteration kept by
// function name, for the ratios a benchmark prints after its runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    // The ratio a / b, or 0 when either did not run.
    double Ratio(const std::string& a, const std::string& b) const {
        auto x = times.find(a), y = times.find(b);
        if (x == times.end() || y == times.end() || y->second <= 0) return 0.0;
        return x->second / y->second;
    }
    std::map<std::string, double> times;
};
