// Throughput of the data file reader on a file of 32767 points (about 1 MB), against a bare
// std::from_chars loop over the same bytes (the floor) and an std::istringstream loop (what a
// quick program would do). After the table it prints the three rates and the two ratios.

#include "datafile.h"
#include "goals.h"
#include "repetitions.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 32767;

struct Sample {
    QString path;      // the generated file
    std::string bytes; // the same bytes in memory
    QString hugePath;  // 2 GB, of which only the first 10 points are read
};

Sample* g_sample = nullptr;

// Points that look like the program's files: a spacing and two values in ohms.
std::string makeFileText(int points) {
    std::string text = std::to_string(points) + "\r\n";
    char line[96];
    for (int k = 1; k <= points; ++k) {
        const double d = k * 0.0005;
        const double r = 73.1 * std::cos(6.2832 * d) / (1.0 + 3.0 * d);
        const double x = -42.5 * std::sin(6.2832 * d) / (1.0 + 3.0 * d);
        const int n = std::snprintf(line, sizeof line, "%.6f, %.6f, %.6f\r\n", d, r, x);
        text.append(line, std::size_t(n));
    }
    return text;
}

bool writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

class NoWait : public WaitIndicator {
public:
    void on() override {}
    void off() override {}
};

void readFile(benchmark::State& state, const QString& path, qint64 bytesPerRead) {
    NoWait wait;
    PointTable table;
    const auto tellUser = [](const QString&) {};
    for (auto _ : state) {
        const ReadOutcome outcome = readdatafile(path, wait, table, tellUser);
        if (!outcome.loaded()) {
            state.SkipWithError("the generated file did not read");
            break;
        }
        benchmark::DoNotOptimize(table.series2.data());
    }
    if (bytesPerRead > 0)
        state.SetBytesProcessed(state.iterations() * bytesPerRead);
}

void BM_readdatafile(benchmark::State& state) {
    readFile(state, g_sample->path, qint64(g_sample->bytes.size()));
}

// A 2 GB file that announces 10 points: only its first chunk is read, so the time per read
// is what counts here (no rate: the bytes after the points are never touched).
void BM_readdatafile_2GB_10points(benchmark::State& state) {
    readFile(state, g_sample->hugePath, 0);
}

bool isSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void BM_fromchars(benchmark::State& state) {
    const std::string& bytes = g_sample->bytes;
    std::vector<float> values(std::size_t(3 * kPoints + 1));
    for (auto _ : state) {
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        std::size_t i = 0;
        while (p < end && i < values.size()) {
            while (p < end && isSeparator(*p))
                ++p;
            const auto result = std::from_chars(p, end, values[i++]);
            p = result.ptr == p ? p + 1 : result.ptr;
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetBytesProcessed(state.iterations() * qint64(bytes.size()));
}

void BM_istringstream(benchmark::State& state) {
    const std::string& bytes = g_sample->bytes;
    std::vector<float> x(kPoints + 1), s1(kPoints + 1), s2(kPoints + 1);
    for (auto _ : state) {
        std::istringstream in(bytes);
        int count = 0;
        char comma = 0;
        in >> count;
        for (int k = 1; k <= count && in; ++k)
            in >> x[std::size_t(k)] >> comma >> s1[std::size_t(k)] >> comma >> s2[std::size_t(k)];
        benchmark::DoNotOptimize(s2.data());
    }
    state.SetBytesProcessed(state.iterations() * qint64(bytes.size()));
}

BENCHMARK(BM_readdatafile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_fromchars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_istringstream)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_readdatafile_2GB_10points)->Unit(benchmark::kMicrosecond);

// The console table, and the bytes per second of each benchmark kept for the summary.
class RateReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> rates;

    RateReporter() : ConsoleReporter(OO_Tabular) {} // no colour codes in saved output

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find("bytes_per_second");
            // The median of the repetitions: one run alone moves with whatever else the
            // machine is doing.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred && found != run.counters.end())
                rates[run.run_name.function_name] = found->second.value;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    Sample sample;
    sample.path = dir.filePath(QStringLiteral("points.txt"));
    sample.bytes = makeFileText(kPoints);
    sample.hugePath = dir.filePath(QStringLiteral("huge.txt"));
    if (!writeFile(sample.path, sample.bytes) || !writeFile(sample.hugePath, makeFileText(10)) ||
        !QFile(sample.hugePath).resize(qint64(2) << 30)) // sparse: takes no disk space
        return 1;
    g_sample = &sample;

    RateReporter reporter;
    runRepetitions(argc, argv, reporter);

    const double mb = 1e6;
    const double read = reporter.rates["BM_readdatafile"];
    const double floor = reporter.rates["BM_fromchars"];
    const double stream = reporter.rates["BM_istringstream"];
    std::printf("\nfile %zu bytes, %d points\n", sample.bytes.size(), kPoints);
    std::printf("throughput readdatafile %.1f MB/s\n", read / mb);
    std::printf("throughput fromchars %.1f MB/s\n", floor / mb);
    std::printf("throughput stream %.1f MB/s\n", stream / mb);
    if (floor > 0 && stream > 0) {
        printFigure("read-vs-fromchars", read / floor);
        printFigure("read-vs-stream", read / stream, 1);
    }
    return 0;
}
