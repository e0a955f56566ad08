// The real time of every benchmark run, by name, for the ratios a benchmark prints at its end.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Timings : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                micros_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    // The time of one run in its unit, 0 when it did not run.
    double operator()(const std::string &name) const
    {
        const auto it = micros_.find(name);
        return it == micros_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> micros_;
};
