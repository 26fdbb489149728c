#pragma once
// The floor of a file operation: the same bytes read, decoded and split into
// lines, or encoded and written atomically, with nothing of the program's
// own between. A benchmark program that measures an open or a save beside its
// floor runs through FloorRatios::run, which prints, after Google
// Benchmark's own table, each measured time as a ratio to its floor taken in
// the same run (medians over --benchmark_repetitions).

#include "platform/Big5Text.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace FloorRatios {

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
    // Wall time per iteration of every repetition, by name.
    std::map<std::string, std::vector<double>> seconds;
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0) continue;
            const double perIteration = r.real_accumulated_time / double(r.iterations);
            if (r.run_type == Run::RT_Iteration)
                seconds[r.run_name.str()].push_back(perIteration);
            else if (r.aggregate_name == "median")   // --benchmark_report_aggregates_only
                medians[r.run_name.str()] = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median over the repetitions; 0 when the benchmark did not run.
    double median(const std::string& name) const
    {
        if (const auto m = medians.find(name); m != medians.end()) return m->second;
        const auto it = seconds.find(name);
        if (it == seconds.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
};

// (measured benchmark, its floor), by full benchmark name.
using Pairs = std::vector<std::pair<std::string, std::string>>;

inline int run(int argc, char** argv, const Pairs& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-34s %-26s %10s %10s %7s\n", "measured", "floor", "ms", "floor ms", "ratio");
    for (const auto& [measured, floor] : pairs) {
        const double m = reporter.median(measured);
        const double f = reporter.median(floor);
        if (m <= 0 || f <= 0) continue;
        std::printf("%-34s %-26s %10.2f %10.2f %6.2fx\n", measured.c_str(), floor.c_str(),
                    m * 1e3, f * 1e3, m / f);
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace FloorRatios
