// "Show Graph" on 32767 points with its render to a 1920 x 1080 picture, against the floor:
// the same two series given straight to a bare QCustomPlot of that size and rendered the same
// way. Runs the chart with QCustomPlot's adaptive sampling on (as the program draws) and off,
// then prints the times and the ratios.

#include "chart.h"
#include "forms.h"
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <qcustomplot.h>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 32767;
const QSize kPicture(1920, 1080);

// Curves that look like the program's data: two damped oscillations in ohms.
void fillPoints(PointTable& t) {
    t.npoints = kPoints;
    t.xvalues.assign(kPoints + 1, 0.0f);
    t.series1.assign(kPoints + 1, 0.0f);
    t.series2.assign(kPoints + 1, 0.0f);
    for (int k = 1; k <= kPoints; ++k) {
        const double d = k * 2.0 / kPoints;
        t.xvalues[k] = float(d);
        t.series1[k] = float(73.1 * std::cos(6.2832 * d) / (1.0 + 3.0 * d));
        t.series2[k] = float(-42.5 * std::sin(6.2832 * d) / (1.0 + 3.0 * d));
    }
}

void showGraphAndRender(benchmark::State& state, bool adaptiveSampling) {
    Form1& form = Forms::get<Form1>();
    form.Graph1->setAdaptiveSampling(adaptiveSampling);
    for (auto _ : state) {
        form.Command1_Click();
        QPixmap picture = form.Graph1->render(kPicture);
        benchmark::DoNotOptimize(picture);
    }
    form.Graph1->setAdaptiveSampling(true);
}

void BM_showGraph(benchmark::State& state) {
    showGraphAndRender(state, true);
}
void BM_showGraph_noAdaptiveSampling(benchmark::State& state) {
    showGraphAndRender(state, false);
}

void BM_bareQCustomPlot(benchmark::State& state) {
    const PointTable& t = Module1::points;
    QCustomPlot plot;
    plot.resize(kPicture);
    QCPGraph* graphs[2] = {plot.addGraph(), plot.addGraph()};
    graphs[1]->setPen(QPen(Qt::red));
    plot.xAxis->setRange(1, kPoints);
    plot.yAxis->setRange(-40, 80);
    for (auto _ : state) {
        const std::vector<float>* series[2] = {&t.series1, &t.series2};
        for (int s = 0; s < 2; ++s) {
            QVector<QCPGraphData> data(kPoints);
            for (int i = 0; i < kPoints; ++i)
                data[i] = QCPGraphData(i + 1, (*series[s])[std::size_t(i) + 1]);
            graphs[s]->data()->set(data, true);
        }
        QPixmap picture = plot.toPixmap(kPicture.width(), kPicture.height());
        benchmark::DoNotOptimize(picture);
    }
}

// Medians of repetitions in random order (main), so that a slow spell of the machine falls on
// all three alike.
BENCHMARK(BM_showGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_showGraph_noAdaptiveSampling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bareQCustomPlot)->Unit(benchmark::kMillisecond);

// The console table, and the median real time per iteration of each benchmark (in
// milliseconds, the unit of every benchmark here) for the summary.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> millis;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred)
                millis[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fillPoints(Module1::points);
    Forms::load<Form1>();

    // Options given on the command line come after these and win.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=15";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.2";
    args.insert(args.begin() + 1, {repetitions, interleave, aggregates, minTime});
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Forms::unloadAll();

    const double draw = reporter.millis["BM_showGraph"];
    const double plain = reporter.millis["BM_showGraph_noAdaptiveSampling"];
    const double floor = reporter.millis["BM_bareQCustomPlot"];
    std::printf("\n%d points, picture %d x %d\n", kPoints, kPicture.width(), kPicture.height());
    std::printf("time show-graph+render %.2f ms median (adaptive sampling on)\n", draw);
    std::printf("time show-graph+render %.2f ms median (adaptive sampling off)\n", plain);
    std::printf("time bare-qcustomplot %.2f ms median\n", floor);
    if (floor > 0) {
        std::printf("ratio draw-vs-floor %.2f goal <= 1.25\n", draw / floor);
        std::printf("ratio draw-without-adaptive-sampling-vs-floor %.2f\n", plain / floor);
    }
    return 0;
}
