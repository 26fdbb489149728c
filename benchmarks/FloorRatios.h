#pragma once
// The floor of a file operation: the same bytes read, decoded and split into
// lines, or encoded and written atomically, with nothing of the program's
// own between. A benchmark program that measures an open or a save beside its
// floor runs through FloorRatios::run, which prints, after Google
// Benchmark's own table, each measured time as a ratio to its floor taken in
// the same run (medians over --benchmark_repetitions), once by wall time and
// once by CPU time, beside the goal the ratio must meet.
//
// The goal holds on CPU time: the write floor's sync to disk is a fixed cost
// of both sides that wall time adds to the measured and the floor alike, so
// the wall-time ratio of a save flatters it. Benchmarks measure the process's
// CPU time (MeasureProcessCPUTime), so work on other threads counts too.

#include "platform/Big5Text.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace FloorRatios {

// The goals, as ratios to the floor by CPU time.
inline constexpr double SaveGoal = 3.0;   // a save or a write
inline constexpr double OpenGoal = 5.0;   // an open or a read
// A ratio shown for reading, with no goal to meet.
inline constexpr double NoGoal = 0;

// Read, decode and split: what any reader of the file must do.
inline QStringList readFloor(const QString& path)
{
    const Big5::RawReadResult raw = Big5::readRawLines(path);
    QStringList lines;
    lines.reserve(raw.lines.size());
    for (const QByteArray& line : raw.lines) lines.append(Big5::decode(line));
    return lines;
}

// Encode and write atomically: what any writer of the file must do.
inline QString writeFloor(const QString& path, const QStringList& lines)
{
    return Big5::writeLines(path, lines);
}

class Reporter : public benchmark::ConsoleReporter {
public:
    // Seconds per iteration, wall and CPU.
    struct Time {
        double real = 0;
        double cpu = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0) continue;
            const double n = double(r.iterations);
            const Time t{r.real_accumulated_time / n, r.cpu_accumulated_time / n};
            // Named without the "/process_time" that the CPU-time choice adds.
            benchmark::BenchmarkName name = r.run_name;
            name.time_type.clear();
            if (r.run_type == Run::RT_Iteration)
                times_[name.str()].push_back(t);
            else if (r.aggregate_name == "median")   // --benchmark_report_aggregates_only
                medians_[name.str()] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The medians over the repetitions; zeros when the benchmark did not run.
    Time median(const std::string& name) const
    {
        if (const auto m = medians_.find(name); m != medians_.end()) return m->second;
        const auto it = times_.find(name);
        if (it == times_.end() || it->second.empty()) return {};
        return {medianOf(it->second, &Time::real), medianOf(it->second, &Time::cpu)};
    }

private:
    static double medianOf(const std::vector<Time>& times, double Time::*part)
    {
        std::vector<double> v;
        for (const Time& t : times) v.push_back(t.*part);
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

    std::map<std::string, std::vector<Time>> times_;
    std::map<std::string, Time> medians_;
};

// A measured benchmark, its floor and the goal of their CPU-time ratio, by
// full benchmark name.
struct Pair {
    std::string measured;
    std::string floor;
    double goal;
};
using Pairs = std::vector<Pair>;

// Runs the registered benchmarks and prints the table of ratios. Returns 0
// whether or not every goal is met: the figures are for reading.
inline int run(int argc, char** argv, const Pairs& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-34s %-26s %9s %9s %7s %9s %9s %7s %6s\n", "measured", "floor", "real ms",
                "floor", "ratio", "cpu ms", "floor", "ratio", "goal");
    for (const Pair& p : pairs) {
        const Reporter::Time m = reporter.median(p.measured);
        const Reporter::Time f = reporter.median(p.floor);
        if (m.real <= 0 || f.real <= 0 || f.cpu <= 0) continue;
        const double cpuRatio = m.cpu / f.cpu;
        std::printf("%-34s %-26s %9.2f %9.2f %6.2fx %9.2f %9.2f %6.2fx ", p.measured.c_str(),
                    p.floor.c_str(), m.real * 1e3, f.real * 1e3, m.real / f.real, m.cpu * 1e3,
                    f.cpu * 1e3, cpuRatio);
        if (p.goal > 0)
            std::printf("%5.1fx %s\n", p.goal, cpuRatio <= p.goal ? "met" : "ABOVE");
        else
            std::printf("%6s\n", "-");
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace FloorRatios
