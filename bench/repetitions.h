#pragma once

#include <benchmark/benchmark.h>
#include <vector>

// Runs every registered benchmark in 15 repetitions in random order, so that a slow spell of
// the machine falls on all of them alike, each repetition at least 0.2 s; options given on
// the command line come after these and win.
inline void runRepetitions(int argc, char** argv, benchmark::BenchmarkReporter& reporter) {
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=15";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.2";
    args.insert(args.begin() + 1, {repetitions, interleave, aggregates, minTime});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
