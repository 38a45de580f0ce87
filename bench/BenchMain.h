#pragma once
// This header holds what the benchmark programs share: the statistic of the
// fastest repetition, a reporter that keeps each case's aggregates and the
// start of a run with default flags.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace velquin {

// This gives the fastest repetition, the one least disturbed by other work
// on the machine.
inline double Fastest(const std::vector<double>& times)
{
    return times.empty() ? 0 : *std::min_element(times.begin(), times.end());
}

// This reporter writes the console report and keeps, for each case, the
// median of the wall clock and of the processor time and the fastest
// repetition (the "min" statistic, see Fastest), all in seconds.
class AggregateReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double median = 0;
        double cpuMedian = 0;
        double fastest = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate)
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.aggregate_name == "median") {
                Times& times = m_times[run.run_name.str()];
                times.median = run.GetAdjustedRealTime() / unit;
                times.cpuMedian = run.GetAdjustedCPUTime() / unit;
            } else if (run.aggregate_name == "min") {
                m_times[run.run_name.str()].fastest = run.GetAdjustedRealTime() / unit;
            }
        }
    }

protected:
    // The cases are ordered by name.
    const std::map<std::string, Times>& times() const { return m_times; }

private:
    std::map<std::string, Times> m_times;
};

// The defaults of a run: every case `repetitions` times in random
// interleaved order, so that a case and the one it is compared with meet
// the same load, each repetition at least `minTime` seconds long (as the
// flag writes it, "0.2"), and only the aggregates reported.
struct RunDefaults {
    int repetitions;
    const char* minTime;
};

// This runs the registered cases with `reporter`. The default flags come
// first, so that flags given on the command line win. The result is the
// exit status: 1 for a flag the library does not know, else 0.
inline int RunBenchmarks(int argc, char** argv, RunDefaults defaults, benchmark::BenchmarkReporter& reporter)
{
    std::vector<std::string> flags = {"--benchmark_repetitions=" + std::to_string(defaults.repetitions),
                                      "--benchmark_enable_random_interleaving=true",
                                      "--benchmark_report_aggregates_only=true",
                                      "--benchmark_min_time=" + std::string(defaults.minTime)};
    std::vector<char*> args = {argv[0]};
    for (std::string& flag : flags)
        args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace velquin
