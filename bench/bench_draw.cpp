// "Show Graph" on 32767 points with its render to a 1920 x 1080 picture, against the floor:
// the same two series given straight to a bare QCustomPlot of that size and rendered the same
// way. Runs the chart with QCustomPlot's adaptive sampling on (as the program draws) and off,
// then prints the times and the ratios.

#include "chart.h"
#include "chartbench.h"
#include "chartview.h"
#include "forms.h"
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <cstdio>
#include <qcustomplot.h>

namespace {

void showGraphAndRender(benchmark::State& state, bool adaptiveSampling) {
    Form1& form = Forms::load<Form1>();
    form.Graph1->view().setAdaptiveSampling(adaptiveSampling);
    for (auto _ : state) {
        form.Command1_Click();
        QPixmap picture = form.Graph1->view().toPixmap(kPicture.width(), kPicture.height());
        benchmark::DoNotOptimize(picture);
    }
    form.Graph1->view().setAdaptiveSampling(true);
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

BENCHMARK(BM_showGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_showGraph_noAdaptiveSampling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bareQCustomPlot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, double> millis =
        *runOnPlotWindow(argc, argv, [](Form1&) { return true; });

    const double draw = millis["BM_showGraph"];
    const double plain = millis["BM_showGraph_noAdaptiveSampling"];
    const double floor = millis["BM_bareQCustomPlot"];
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
