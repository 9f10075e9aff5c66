// "Show Graph" on 32767 points with its render to a picture of 1920 x 1080, and of 3840 x 2160
// (a chart grown to fill a 4k screen), against the floor: the same two series given straight to
// a bare QCustomPlot of that size and rendered the same way. Runs the chart with QCustomPlot's
// adaptive sampling on (as the program draws) and, at 1920 x 1080, off; then prints the times
// and the ratios.

#include "chart.h"
#include "chartbench.h"
#include "chartview.h"
#include "forms.h"
#include "goals.h"
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <cstdio>
#include <qcustomplot.h>

namespace {

// Takes width and height from a benchmark's two Args, so each registration below must pass both,
// in that order.
QSize sizeOf(const benchmark::State& state) {
    return QSize(int(state.range(0)), int(state.range(1)));
}

// Times the click and the render together: each pass draws the graph anew before making its
// picture, at the size asked for rather than the widget's own.
void showGraphAndRender(benchmark::State& state, bool adaptiveSampling) {
    const QSize size = sizeOf(state);
    Form1& form = Forms::load<Form1>();
    form.Graph1->view().setAdaptiveSampling(adaptiveSampling);
    for (auto _ : state) {
        form.Command1_Click();
        QPixmap picture = form.Graph1->view().toPixmap(size.width(), size.height());
        benchmark::DoNotOptimize(picture);
    }
    // The view belongs to the form, not to this run, so the setting would otherwise outlast it.
    form.Graph1->view().setAdaptiveSampling(true);
}

void BM_showGraph(benchmark::State& state) {
    showGraphAndRender(state, true);
}
void BM_showGraph_noAdaptiveSampling(benchmark::State& state) {
    showGraphAndRender(state, false);
}

// The plot, pens and ranges are set up once, untimed, but the points are copied from the table on
// every pass, so the floor pays for filling the graphs as well as for rendering.
void BM_bareQCustomPlot(benchmark::State& state) {
    const QSize size = sizeOf(state);
    const PointTable& t = Module1::points;
    QCustomPlot plot;
    plot.resize(size);
    QCPGraph* graphs[2] = {plot.addGraph(), plot.addGraph()};
    graphs[1]->setPen(QPen(Qt::red));
    plot.xAxis->setRange(1, kPoints);
    plot.yAxis->setRange(-40, 80);
    for (auto _ : state) {
        const std::vector<float>* series[2] = {&t.series1, &t.series2};
        for (int s = 0; s < 2; ++s) {
            QVector<QCPGraphData> data(kPoints);
            // The table counts points from 1: i = 0 takes element 1 with key 1, and the last pass
            // takes element kPoints. Element 0 is never read.
            for (int i = 0; i < kPoints; ++i)
                data[i] = QCPGraphData(i + 1, (*series[s])[std::size_t(i) + 1]);
            // True promises QCustomPlot that the keys are already sorted, which i + 1 guarantees,
            // so no sort is timed.
            graphs[s]->data()->set(data, true);
        }
        QPixmap picture = plot.toPixmap(size.width(), size.height());
        benchmark::DoNotOptimize(picture);
    }
}

BENCHMARK(BM_showGraph)
    ->Args({kPicture.width(), kPicture.height()})
    ->Args({kPicture4k.width(), kPicture4k.height()})
    ->Unit(benchmark::kMillisecond);
// Registered at the smaller size only, which is why main() looks up this name for kPicture alone.
BENCHMARK(BM_showGraph_noAdaptiveSampling)
    ->Args({kPicture.width(), kPicture.height()})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bareQCustomPlot)
    ->Args({kPicture.width(), kPicture.height()})
    ->Args({kPicture4k.width(), kPicture4k.height()})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, double> millis =
        *runOnPlotWindow(argc, argv, [](Form1&) { return true; });

    std::printf("\n%d points\n", kPoints);
    for (const QSize size : {kPicture, kPicture4k}) {
        // Looking up a name that has no result yields 0, so the time prints as 0.00 and the floor
        // checks below keep it from being a divisor.
        const double draw = millis[sizedName("BM_showGraph", size)];
        const double floor = millis[sizedName("BM_bareQCustomPlot", size)];
        std::printf("picture %d x %d:\n", size.width(), size.height());
        std::printf("time show-graph+render %.2f ms median (adaptive sampling on)\n", draw);
        if (size == kPicture)
            std::printf("time show-graph+render %.2f ms median (adaptive sampling off)\n",
                        millis[sizedName("BM_showGraph_noAdaptiveSampling", size)]);
        std::printf("time bare-qcustomplot %.2f ms median\n", floor);
        if (floor > 0)
            printFigure(figureName("draw-vs-floor", size).c_str(), draw / floor);
        if (floor > 0 && size == kPicture)
            std::printf("ratio draw-without-adaptive-sampling-vs-floor %.2f\n",
                        millis[sizedName("BM_showGraph_noAdaptiveSampling", size)] / floor);
    }
    return 0;
}
