// Measuring on the chart of 32767 points at 1920 x 1080 on the offscreen platform:
//  - cursor-vs-replot: pinning cursor A with a click (press and release where the mouse stands,
//    the cursors drawn again in the interaction layer and painted), going back and forth
//    between two points, against one full replot of the same chart, painted;
//  - crossings-vs-replot: turning the crossings on for curves that cross zero and each other
//    thousands of times (two oscillations, some 6000 crossings; found on the drawing's points,
//    only their count shown, drawn in the interaction layer and painted) against one full
//    replot of that chart, painted;
//  - copy-data-ms: Copy Data of all 32767 points onto the clipboard, in milliseconds; beside
//    it the time of writing them as CSV, as Save Data As... does.

#include "chart.h"
#include "chartbench.h"
#include "chartcrossings.h"
#include "chartcursors.h"
#include "chartinteraction.h"
#include "chartview.h"
#include "dataactions.h"
#include "forms.h"
#include "goals.h"
#include "module1.h"
#include "plotwindow.h"
#include "wholefile.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

ChartView* theView = nullptr;
Form1* theForm = nullptr;

// Two oscillations about zero, each point's spacing as the program's files have it.
void fillCrossingPoints(PointTable& t) {
    fillPoints(t);
    for (int k = 1; k <= kPoints; ++k) {
        t.series1[std::size_t(k)] = float(30 * std::sin(6.2832 * k / 24));
        t.series2[std::size_t(k)] = float(20 * std::cos(6.2832 * k / 36) + 5);
    }
}

// The mouse moved to either place first, untimed (that is the readout's figure), then pressed
// and released there.
void BM_pinCursor(benchmark::State& state) {
    const QRect area = theView->axisRect()->rect();
    const QPoint places[2] = {area.center() + QPoint(100, 0), area.center() + QPoint(700, 0)};
    int i = 0;
    PaintCount painted(theView);
    for (auto _ : state) {
        state.PauseTiming();
        i ^= 1;
        send(theView, QEvent::MouseMove, places[i], Qt::NoButton, Qt::NoButton);
        settle();
        state.ResumeTiming();
        send(theView, QEvent::MouseButtonPress, places[i], Qt::LeftButton, Qt::LeftButton);
        send(theView, QEvent::MouseButtonRelease, places[i], Qt::LeftButton, Qt::NoButton);
        settle();
    }
    painted.report(state);
    if (!theView->interaction().cursors().anyPinned())
        state.SkipWithError("no cursor pinned");
    theView->interaction().clearCursors();
    settle();
}

void BM_fullReplot(benchmark::State& state) {
    PaintCount painted(theView);
    for (auto _ : state) {
        theView->replot();
        settle();
    }
    painted.report(state);
}

// "Show Graph" of the points fill gives.
void drawPoints(void (*fill)(PointTable&)) {
    fill(Module1::points);
    theForm->Command1_Click();
    settle();
}

void BM_fullReplotOfCrossings(benchmark::State& state) {
    drawPoints(fillCrossingPoints);
    PaintCount painted(theView);
    for (auto _ : state) {
        theView->replot();
        settle();
    }
    painted.report(state);
    drawPoints(fillPoints);
}

void BM_crossingsOn(benchmark::State& state) {
    ChartInteraction& interaction = theView->interaction();
    PaintCount painted(theView);
    bool unpainted = false;
    for (auto _ : state) {
        // A new drawing, whose crossings are not found yet.
        state.PauseTiming();
        interaction.setCrossingsShown(false);
        drawPoints(fillCrossingPoints);
        const int before = painted.paints;
        state.ResumeTiming();
        interaction.setCrossingsShown(true);
        settle();
        unpainted |= painted.paints == before;
    }
    if (unpainted)
        state.SkipWithError("the crossings were not painted");
    if (interaction.crossings().crossings().size() < 1000)
        state.SkipWithError("fewer crossings than meant");
    interaction.setCrossingsShown(false);
    drawPoints(fillPoints);
}

void BM_copyData(benchmark::State& state) {
    for (auto _ : state)
        theView->interaction().dataActions().copyData();
}

// What Save Data As... does once the dialog has its answer: the CSV of all 32767 points,
// written whole into a file of a temporary folder.
void BM_saveData(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.csv"));
    const ChartDrawing drawing = ChartDrawing::of(theForm->Graph1->content(), *theView);
    QString why;
    for (auto _ : state)
        if (!writeWholeFile(path, pointsText(drawing, 1, drawing.count, ',', "\r\n"), why))
            state.SkipWithError(qPrintable(why));
}

BENCHMARK(BM_pinCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fullReplot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_fullReplotOfCrossings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_crossingsOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_copyData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_saveData)->Unit(benchmark::kMillisecond);

// The plot window with the chart drawn at the benchmarks' size.
bool prepareChart(Form1& form) {
    theForm = &form;
    theView = &form.Graph1->view();
    if (!growChartTo(form, kPicture))
        return false;
    form.Command1_Click();
    settle();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const auto run = runOnPlotWindow(argc, argv, prepareChart);
    if (!run)
        return 1;
    std::map<std::string, double> millis = *run;

    const double pin = millis["BM_pinCursor"];
    const double replot = millis["BM_fullReplot"];
    const double crossings = millis["BM_crossingsOn"];
    const double crossingsReplot = millis["BM_fullReplotOfCrossings"];
    const double copy = millis["BM_copyData"];
    const double save = millis["BM_saveData"];
    std::printf("\n%d points, chart %d x %d, each step painted\n", kPoints, kPicture.width(),
                kPicture.height());
    std::printf("time pin-cursor %.3f ms median\n", pin);
    std::printf("time full-replot %.3f ms median\n", replot);
    std::printf("time full-replot %.3f ms median (the curves of many crossings)\n",
                crossingsReplot);
    std::printf("time crossings-on %.3f ms median\n", crossings);
    std::printf("time copy-data %.3f ms median\n", copy);
    std::printf("time save-data %.3f ms median (CSV of all points, written whole)\n", save);
    if (replot > 0)
        printFigure("cursor-vs-replot", pin / replot);
    if (crossingsReplot > 0)
        printFigure("crossings-vs-replot", crossings / crossingsReplot);
    if (copy > 0)
        printFigure("copy-data-ms", copy, 1);
    return 0;
}
