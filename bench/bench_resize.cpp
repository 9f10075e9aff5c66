// One resize step of the plot window with the 32767 points drawn, on the offscreen platform:
// its frame in the main window's area goes from 1920 x 1080 to a little smaller and back, as a
// drag of its corner does, each step laid out, the chart replotted at its new size and all of
// it painted; against one replot of a bare QCustomPlot of 1920 x 1080 with the same two series
// in the chart's pens, painted.

#include "chart.h"
#include "chartbench.h"
#include "chartview.h"
#include "forms.h"
#include "goals.h"
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <cstdio>
#include <qcustomplot.h>

namespace {

Form1* theForm = nullptr;
// A step of a corner drag: the frame's two sizes.
const QSize frameSizes[2] = {kPicture, kPicture - QSize(16, 12)};

// Control back in the event loop: what the step queued runs, and the window is painted.
void settle() {
    QCoreApplication::sendPostedEvents();
}

void BM_resizeStep(benchmark::State& state) {
    QMdiSubWindow* frame = theForm->subWindow();
    ChartView& view = theForm->Graph1->view();
    int replots = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&view, &QCustomPlot::afterReplot, [&replots] { ++replots; });
    // From the first size, so that every step changes the size.
    frame->resize(frameSizes[0]);
    settle();
    int i = 0;
    PaintCount painted(&view);
    for (auto _ : state) {
        frame->resize(frameSizes[i ^= 1]);
        settle();
    }
    painted.report(state);
    QObject::disconnect(counting);
    // One replot a step: none piles up behind another.
    state.counters["replots"] = benchmark::Counter(replots, benchmark::Counter::kAvgIterations);
}

// The chart's share of a step: the chart alone resized as the step resizes it, replotted and
// painted, the rest of the window left as it is.
void BM_chartResizeStep(benchmark::State& state) {
    QWidget* chart = theForm->Graph1;
    const QRect laidOut = chart->geometry();
    const QSize sizes[2] = {laidOut.size(), laidOut.size() - QSize(16, 12)};
    int i = 0;
    PaintCount painted(&theForm->Graph1->view());
    for (auto _ : state) {
        chart->resize(sizes[i ^= 1]);
        settle();
    }
    painted.report(state);
    chart->setGeometry(laidOut);
    settle();
}

void BM_bareReplot(benchmark::State& state) {
    const PointTable& t = Module1::points;
    const ChartView& view = theForm->Graph1->view();
    QCustomPlot plot;
    plot.resize(kPicture);
    QCPGraph* graphs[2] = {plot.addGraph(), plot.addGraph()};
    const std::vector<float>* series[2] = {&t.series1, &t.series2};
    for (int s = 0; s < 2; ++s) {
        graphs[s]->setPen(view.graph(s)->pen());
        QVector<QCPGraphData> data(kPoints);
        for (int k = 0; k < kPoints; ++k)
            data[k] = QCPGraphData(k + 1, (*series[s])[std::size_t(k) + 1]);
        graphs[s]->data()->set(data, true);
    }
    plot.xAxis->setRange(1, kPoints);
    plot.yAxis->setRange(-40, 80);
    plot.show();
    QCoreApplication::processEvents(); // shown: exposed, so that it is painted
    PaintCount painted(&plot);
    for (auto _ : state) {
        plot.replot();
        settle();
    }
    painted.report(state);
}

BENCHMARK(BM_resizeStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_chartResizeStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bareReplot)->Unit(benchmark::kMillisecond);

// The plot window restored to 1920 x 1080 in an area larger than that, the file drawn.
bool prepare(Form1& form) {
    theForm = &form;
    QMdiSubWindow* frame = form.subWindow();
    if (!frame)
        return false;
    frame->showNormal();
    frame->setGeometry(QRect(QPoint(0, 0), kPicture));
    form.Command1_Click();
    QCoreApplication::processEvents();
    if (form.Graph1->width() <= kPicture.width() / 2) {
        std::fprintf(stderr, "bench_resize: the chart did not grow with its window\n");
        return false;
    }
    if (!whollyInView(form.Graph1->view()) ||
        !frame->parentWidget()->rect().contains(frame->geometry())) {
        std::fprintf(stderr, "bench_resize: the plot window is not wholly in view\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const auto run = runOnPlotWindow(argc, argv, prepare, kPicture + QSize(100, 100));
    if (!run)
        return 1;
    std::map<std::string, double> millis = *run;

    const double step = millis["BM_resizeStep"];
    const double chart = millis["BM_chartResizeStep"];
    const double bare = millis["BM_bareReplot"];
    std::printf("\n%d points, plot window %d x %d, each step painted\n", kPoints, kPicture.width(),
                kPicture.height());
    std::printf("time resize-step %.3f ms median\n", step);
    std::printf("time chart-resize-step %.3f ms median (the chart's share of a step)\n", chart);
    std::printf("time bare-replot %.3f ms median\n", bare);
    if (bare > 0) {
        printFigure("resize-vs-replot", step / bare);
        printFigure("chart-resize-vs-replot", chart / bare);
    }
    return 0;
}
