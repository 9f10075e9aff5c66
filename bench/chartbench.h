#pragma once

// What the chart benchmarks share: the 32767 points they draw, the picture size, and a run
// of every benchmark that reports the median time of each.

#include "chart.h"
#include "chartview.h"
#include "forms.h"
#include "module1.h"
#include "plotwindow.h"
#include "pointtable.h"
#include "repetitions.h"

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSize>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

constexpr int kPoints = 32767;
inline const QSize kPicture(1920, 1080);
// A chart grown to fill a 4k screen: four times the pixels to draw.
inline const QSize kPicture4k(3840, 2160);

// The name a benchmark registered with ->Args({width, height}) reports under.
inline std::string sizedName(const std::string& name, QSize size) {
    return name + '/' + std::to_string(size.width()) + '/' + std::to_string(size.height());
}
// The ratio line of a figure taken at size: NAME at 1920 x 1080, NAME-4k at 3840 x 2160.
inline std::string figureName(const std::string& name, QSize size) {
    return size == kPicture4k ? name + "-4k" : name;
}

// Curves that look like the program's data: two damped oscillations in ohms.
inline void fillPoints(PointTable& t) {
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

// Control back in the event loop: a queued replot runs, and the widget is painted where it
// changed.
inline void settle() {
    QCoreApplication::sendPostedEvents();
}

// The paint events a widget gets and the pixels they paint, so that a benchmark can tell that
// each of its steps was painted, and how much of it.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintCount() override { m_widget->removeEventFilter(this); }

    int paints = 0;
    double pixels = 0;

    // As benchmark counters per step; an error when a step went unpainted.
    void report(benchmark::State& state) const {
        const auto perStep = benchmark::Counter::kAvgIterations;
        state.counters["paints"] = benchmark::Counter(paints, perStep);
        state.counters["pixels"] = benchmark::Counter(pixels, perStep);
        if (paints < state.iterations())
            state.SkipWithError("a step was not painted");
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += double(r.width()) * r.height();
        }
        return false;
    }

private:
    QWidget* m_widget;
};

// Whether a widget is wholly in view: shown in an exposed window, nothing of it cut off or
// covered (Qt leaves a widget's opaque children out of what it counts as its visible part).
inline bool whollyInView(const QWidget& widget) {
    const QWindow* window = widget.window()->windowHandle();
    return window && window->isExposed() && widget.visibleRegion() == QRegion(widget.rect());
}

// A mouse event as the window system sends it.
inline void send(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                 Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The plot window, a window of its own, grown so that its chart is size: beyond its designed
// size the window gives the chart all the room it grows by. On the offscreen platform it opens
// maximized on a screen smaller than that, so it is restored first. False, saying why, when the
// chart is not that size or not wholly in view.
inline bool growChartTo(Form1& form, QSize size) {
    form.showNormal();
    form.resize(size + QSize(400, 400));
    const QSize around = form.size() - form.Graph1->size();
    form.resize(size + around);
    QCoreApplication::processEvents(); // exposed at the new size, so that it is painted
    const ChartView& view = form.Graph1->view();
    if (view.size() != size) {
        std::fprintf(stderr, "the chart is %d x %d, not %d x %d\n", view.width(), view.height(),
                     size.width(), size.height());
        return false;
    }
    if (!whollyInView(view)) {
        std::fprintf(stderr, "the chart is not wholly in view\n");
        return false;
    }
    return true;
}

// The console table, and the median real time per iteration of each benchmark (in
// milliseconds, the unit of every benchmark here) for the summary, by name and arguments.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> millis;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
                !run.error_occurred)
                millis[run.run_name.args.empty()
                           ? run.run_name.function_name
                           : run.run_name.function_name + '/' + run.run_name.args] =
                    run.GetAdjustedRealTime();
    }
};

// Runs every registered benchmark (runRepetitions) and returns the median times.
inline std::map<std::string, double> runBenchmarks(int argc, char** argv) {
    TimeReporter reporter;
    runRepetitions(argc, argv, reporter);
    return reporter.millis;
}

// The chart benchmarks' run: offscreen unless a platform is named, the plot window loaded
// with the 32767 points and readied by prepare, then every benchmark. The plot window is a
// window of its own, or, given the size of an area, a child window in a shown area of that
// size, as in the main window. Nothing when prepare fails.
inline std::optional<std::map<std::string, double>>
runOnPlotWindow(int argc, char** argv, const std::function<bool(Form1&)>& prepare,
                QSize area = QSize()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fillPoints(Module1::points);
    std::optional<QMdiArea> children;
    if (area.isValid()) {
        children.emplace();
        children->resize(area);
        children->show();
        Forms::setArea(&*children);
    }
    std::optional<std::map<std::string, double>> millis;
    if (prepare(Forms::load<Form1>()))
        millis = runBenchmarks(argc, argv);
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Forms::setArea(nullptr);
    return millis;
}
