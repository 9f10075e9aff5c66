// The chart under the mouse, with 32767 points, on the offscreen platform, the chart at
// 1920 x 1080 and grown to 3840 x 2160 (a 4k screen):
//  - hover-vs-replot: one readout update after a mouse move (the move event, the readout's
//    pixels drawn again in its own layer and painted) against one full replot of the same chart
//    (every layer drawn again, the whole widget painted);
//  - pan-vs-floor: one pan step of the zoomed chart (a move of the middle-button drag, the
//    replot it queues, the paint) against a bare QCustomPlot with the same two series, in the
//    chart's pens, given the same range change, replotted and painted the same way.
// Each side goes back and forth between two places, so that every step changes what is shown.

#include "chart.h"
#include "chartbench.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "chartview.h"
#include "forms.h"
#include "goals.h"
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdio>
#include <qcustomplot.h>

namespace {

Form1* theForm = nullptr;
ChartView* theView = nullptr;
// The size the chart is laid out at now, and the two views of a pan step at that size.
QSize chartSize;
QCPRange panX[2], panY[2];

// The middle-button drag of a pan step: pressed at the centre, then moved to either place.
const QPoint panOffsets[2] = {QPoint(-60, 20), QPoint(60, -20)};

QPoint panPlace(int i) {
    return theView->axisRect()->rect().center() + panOffsets[i];
}

// The plot window grown so that its chart is size, drawn and zoomed in to about a quarter of
// the points, so that a pan has room to move; and the two views of a pan step.
bool layOutChart(QSize size) {
    if (size == chartSize)
        return true;
    if (!growChartTo(*theForm, size))
        return false;
    chartSize = size;
    theForm->Command1_Click();
    settle();
    const QPoint centre = theView->axisRect()->rect().center();
    for (int i = 0; i < 6; ++i) {
        QWheelEvent wheel(centre, theView->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(theView, &wheel);
    }
    settle();

    send(theView, QEvent::MouseButtonPress, centre, Qt::MiddleButton, Qt::MiddleButton);
    for (int i = 0; i < 2; ++i) {
        send(theView, QEvent::MouseMove, panPlace(i), Qt::NoButton, Qt::MiddleButton);
        panX[i] = theView->xAxis->range();
        panY[i] = theView->yAxis->range();
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(theView, &escape);
    send(theView, QEvent::MouseButtonRelease, centre, Qt::MiddleButton, Qt::NoButton);
    settle();
    return true;
}

// Each benchmark runs at the size of its two arguments.
bool atSize(benchmark::State& state) {
    if (layOutChart(QSize(int(state.range(0)), int(state.range(1)))))
        return true;
    state.SkipWithError("the chart could not be laid out at that size");
    return false;
}

void hover(benchmark::State& state, int pixels) {
    if (!atSize(state))
        return;
    const QPoint centre = theView->axisRect()->rect().center();
    const QPoint places[2] = {centre, centre + QPoint(pixels, pixels / 4)};
    // From the first place, so that every move changes what shows.
    send(theView, QEvent::MouseMove, places[0], Qt::NoButton, Qt::NoButton);
    settle();
    int i = 0;
    PaintCount painted(theView);
    for (auto _ : state) {
        send(theView, QEvent::MouseMove, places[i ^= 1], Qt::NoButton, Qt::NoButton);
        settle();
    }
    painted.report(state);
    if (!theView->interaction().readout().isShown())
        state.SkipWithError("no readout showed");
}

// A move as the mouse makes them, 20 pixels (some 350 points at 1920 x 1080) at a time.
void BM_hover(benchmark::State& state) {
    hover(state, 20);
}
// A jump of 800 pixels across the chart, about the most that one move can change.
void BM_hoverJump(benchmark::State& state) {
    hover(state, 800);
}

void BM_fullReplot(benchmark::State& state) {
    if (!atSize(state))
        return;
    PaintCount painted(theView);
    for (auto _ : state) {
        theView->replot();
        settle();
    }
    painted.report(state);
}

void BM_pan(benchmark::State& state) {
    if (!atSize(state))
        return;
    const QPoint centre = theView->axisRect()->rect().center();
    send(theView, QEvent::MouseButtonPress, centre, Qt::MiddleButton, Qt::MiddleButton);
    int i = 0;
    PaintCount painted(theView);
    for (auto _ : state) {
        send(theView, QEvent::MouseMove, panPlace(i ^= 1), Qt::NoButton, Qt::MiddleButton);
        settle();
    }
    painted.report(state);
    // Escape takes the view back to where the drag began, for the next repetition.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(theView, &escape);
    send(theView, QEvent::MouseButtonRelease, panPlace(i), Qt::MiddleButton, Qt::NoButton);
    settle();
}

void BM_barePan(benchmark::State& state) {
    if (!atSize(state))
        return;
    const PointTable& t = Module1::points;
    QCustomPlot plot;
    plot.resize(chartSize);
    QCPGraph* graphs[2] = {plot.addGraph(), plot.addGraph()};
    const std::vector<float>* series[2] = {&t.series1, &t.series2};
    for (int s = 0; s < 2; ++s) {
        graphs[s]->setPen(theView->graph(s)->pen());
        QVector<QCPGraphData> data(kPoints);
        for (int k = 0; k < kPoints; ++k)
            data[k] = QCPGraphData(k + 1, (*series[s])[std::size_t(k) + 1]);
        graphs[s]->data()->set(data, true);
    }
    plot.show();
    QCoreApplication::processEvents(); // shown: exposed, so that it is painted
    plot.replot();
    settle();
    int i = 0;
    PaintCount painted(&plot);
    for (auto _ : state) {
        i ^= 1;
        plot.xAxis->setRange(panX[i]);
        plot.yAxis->setRange(panY[i]);
        plot.replot();
        settle();
    }
    painted.report(state);
}

// Both sizes; the chart is laid out anew whenever a benchmark of the other size comes next.
void bothSizes(benchmark::internal::Benchmark* b) {
    b->Args({kPicture.width(), kPicture.height()});
    b->Args({kPicture4k.width(), kPicture4k.height()});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_hover)->Apply(bothSizes);
BENCHMARK(BM_hoverJump)->Apply(bothSizes);
BENCHMARK(BM_fullReplot)->Apply(bothSizes);
BENCHMARK(BM_pan)->Apply(bothSizes);
BENCHMARK(BM_barePan)->Apply(bothSizes);

} // namespace

int main(int argc, char** argv) {
    const auto run = runOnPlotWindow(argc, argv, [](Form1& form) {
        theForm = &form;
        theView = &form.Graph1->view();
        return layOutChart(kPicture);
    });
    if (!run)
        return 1;
    std::map<std::string, double> millis = *run;

    std::printf("\n%d points, each step painted\n", kPoints);
    for (const QSize size : {kPicture, kPicture4k}) {
        const double hoverStep = millis[sizedName("BM_hover", size)];
        const double hoverJump = millis[sizedName("BM_hoverJump", size)];
        const double replot = millis[sizedName("BM_fullReplot", size)];
        const double pan = millis[sizedName("BM_pan", size)];
        const double bare = millis[sizedName("BM_barePan", size)];
        std::printf("chart %d x %d:\n", size.width(), size.height());
        std::printf("time readout-update %.3f ms median (a move of 20 pixels)\n", hoverStep);
        std::printf("time readout-update %.3f ms median (a jump of 800 pixels)\n", hoverJump);
        std::printf("time full-replot %.3f ms median\n", replot);
        std::printf("time pan-step %.3f ms median\n", pan);
        std::printf("time bare-pan-step %.3f ms median\n", bare);
        if (replot > 0)
            printFigure(figureName("hover-vs-replot", size).c_str(), hoverStep / replot);
        if (bare > 0)
            printFigure(figureName("pan-vs-floor", size).c_str(), pan / bare);
    }
    return 0;
}
