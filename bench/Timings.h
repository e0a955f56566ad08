// The time of every benchmark, by name, for the figures and ratios a benchmark prints at its end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Shows the runs on the console and keeps, of each benchmark, its least disturbed repetition:
// the lowest time of its runs, in the benchmark's unit (the machine is shared). A benchmark is
// named "function/arguments", as "Poll/2000" or "Load/long:1"; a run that failed is not kept.
class Timings : public benchmark::ConsoleReporter {
public:
    enum class Clock { Real, Cpu };
    enum class Shown { EveryRun, AggregatesOnly };  // what the console shows of a benchmark's runs

    explicit Timings(Clock clock = Clock::Real, Shown shown = Shown::EveryRun) : clock_(clock), shown_(shown) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        std::vector<Run> aggregates;
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate) {
                aggregates.push_back(run);
                continue;
            }
            if (run.error_occurred)
                continue;
            const std::string &args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            const double t = clock_ == Clock::Cpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
            const auto [it, added] = least_.try_emplace(name, t);
            if (!added)
                it->second = std::min(it->second, t);
        }
        if (shown_ == Shown::EveryRun)
            ConsoleReporter::ReportRuns(runs);
        else if (!aggregates.empty())
            ConsoleReporter::ReportRuns(aggregates);
    }

    // The time of a benchmark, 0 when it did not run.
    double operator()(const std::string &name) const
    {
        const auto it = least_.find(name);
        return it == least_.end() ? 0.0 : it->second;
    }

private:
    Clock clock_;
    Shown shown_;
    std::map<std::string, double> least_;
};
