// The chart under the mouse, with 32767 points at 1920 x 1080 on the offscreen platform:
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
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstdio>
#include <qcustomplot.h>

namespace {

ChartView* theView = nullptr;

void hover(benchmark::State& state, int pixels) {
    const QPoint centre = theView->axisRect()->rect().center();
    const QPoint places[2] = {centre, centre + QPoint(pixels, pixels / 4)};
    int i = 0;
    for (auto _ : state) {
        send(theView, QEvent::MouseMove, places[i ^= 1], Qt::NoButton, Qt::NoButton);
        settle();
    }
    if (!theView->interaction().readout().isShown())
        state.SkipWithError("no readout showed");
}

// A move as the mouse makes them, 20 pixels (some 350 points here) at a time.
void BM_hover(benchmark::State& state) {
    hover(state, 20);
}
// A jump of 800 pixels across the chart, about the most that one move can change.
void BM_hoverJump(benchmark::State& state) {
    hover(state, 800);
}

void BM_fullReplot(benchmark::State& state) {
    for (auto _ : state) {
        theView->replot();
        settle();
    }
}

// The middle-button drag of a pan step: pressed at the centre, then moved to either place.
const QPoint panOffsets[2] = {QPoint(-60, 20), QPoint(60, -20)};
// The two views the chart's pan steps show, for the bare plot.
QCPRange panX[2], panY[2];

QPoint panPlace(int i) {
    return theView->axisRect()->rect().center() + panOffsets[i];
}

void BM_pan(benchmark::State& state) {
    const QPoint centre = theView->axisRect()->rect().center();
    send(theView, QEvent::MouseButtonPress, centre, Qt::MiddleButton, Qt::MiddleButton);
    int i = 0;
    for (auto _ : state) {
        send(theView, QEvent::MouseMove, panPlace(i ^= 1), Qt::NoButton, Qt::MiddleButton);
        settle();
    }
    // Escape takes the view back to where the drag began, for the next repetition.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(theView, &escape);
    send(theView, QEvent::MouseButtonRelease, panPlace(i), Qt::MiddleButton, Qt::NoButton);
    settle();
}

void BM_barePan(benchmark::State& state) {
    const PointTable& t = Module1::points;
    QCustomPlot plot;
    plot.resize(kPicture);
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
    for (auto _ : state) {
        i ^= 1;
        plot.xAxis->setRange(panX[i]);
        plot.yAxis->setRange(panY[i]);
        plot.replot();
        settle();
    }
}

BENCHMARK(BM_hover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_hoverJump)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fullReplot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_pan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_barePan)->Unit(benchmark::kMillisecond);

// The plot window with the chart drawn at the benchmarks' size, zoomed in to about a quarter of
// the points so that a pan has room to move; and the two views of a pan step.
void prepareChart(Form1& form) {
    theView = &chartAtPictureSize(form);
    form.Command1_Click();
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
}

} // namespace

int main(int argc, char** argv) {
    std::map<std::string, double> millis = *runOnPlotWindow(argc, argv, [](Form1& form) {
        prepareChart(form);
        return true;
    });

    const double hoverStep = millis["BM_hover"];
    const double hoverJump = millis["BM_hoverJump"];
    const double replot = millis["BM_fullReplot"];
    const double pan = millis["BM_pan"];
    const double bare = millis["BM_barePan"];
    std::printf("\n%d points, chart %d x %d, each step painted\n", kPoints, kPicture.width(),
                kPicture.height());
    std::printf("time readout-update %.3f ms median (a move of 20 pixels)\n", hoverStep);
    std::printf("time readout-update %.3f ms median (a jump of 800 pixels)\n", hoverJump);
    std::printf("time full-replot %.3f ms median\n", replot);
    std::printf("time pan-step %.3f ms median\n", pan);
    std::printf("time bare-pan-step %.3f ms median\n", bare);
    if (replot > 0)
        std::printf("ratio hover-vs-replot %.2f goal <= 0.2\n", hoverStep / replot);
    if (bare > 0)
        std::printf("ratio pan-vs-floor %.2f goal <= 1.25\n", pan / bare);
    return 0;
}
