#pragma once

// What the chart component's tests share: the content "Show Graph" hands the chart for a table
// with the panel at its defaults, and a chart view as the plot window shows it, beside a box of
// the panel, over a scripted host.

#include "chartview.h"
#include "fakecharthost.h"
#include "plothelpers.h"
#include "storedchart.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWidget>
#include <memory>

// The points of the plot window's fixture of 21 points: series 1 falls from 65 by 5, series 2
// from 27 by 3.
inline PointTable twentyOneTable() {
    PointTable t = rampTable(21);
    for (int k = 1; k <= 21; ++k) {
        t.series1[std::size_t(k)] = 70.0f - 5.0f * float(k);
        t.series2[std::size_t(k)] = 30.0f - 3.0f * float(k);
    }
    return t;
}

// The chart after "Show Graph" of table with the panel's defaults: the style, the title, Y from
// -40 to 80 in 4 intervals, and the X labels 0.0 to 2.0 at every second point from point 1.
inline StoredChart drawnContent(const PointTable& table,
                                const QString& title = QStringLiteral("Kelvora")) {
    using P = ChartProperty;
    StoredChart c;
    const std::int16_t count = table.npoints;
    c.settings = {{P::DrawMode, std::int16_t(3)},
                  {P::PointCount, count},
                  {P::SeriesCount, std::int16_t(2)},
                  {P::LegendPlace, std::int16_t(4)},
                  {P::AxisFrame, std::int16_t(0)},
                  {P::SymbolSize, std::int16_t(6)},
                  {P::LineJoin, std::int16_t(1)},
                  {P::Background, std::int16_t(15)},
                  {P::Grid, std::int16_t(3)},
                  {P::TickSide, std::int16_t(1)},
                  {P::ColourScheme, std::int16_t(1)},
                  {P::BottomTitle, QString()},
                  {P::PlotTitle, title},
                  {P::LineThickness, std::int16_t(1)},
                  {P::YRangeMode, std::int16_t(2)},
                  {P::YMax, 80.0f},
                  {P::YMin, -40.0f},
                  {P::YTicks, 4.0f}};
    c.count = count;
    // Point k of the table at index k - 1 of its series.
    for (const std::vector<float>* values : {&table.series1, &table.series2})
        c.series.push_back({std::vector<float>(values->begin() + 1, values->end()),
                            std::int16_t(values == &table.series1 ? 2 : 0)});
    for (int i = 0; i <= 10; ++i)
        c.labels[1 + 2 * i] = QStringLiteral("%1.%2").arg(i / 5).arg(2 * i % 10);
    c.xAxisTitle = QStringLiteral("d/wl");
    c.legendNames = QStringLiteral("R21, X21");
    c.yAxisTitle = QStringLiteral("R21,  X21 [Ohm]");
    return c;
}

inline StoredChart twentyOnePoints() {
    return drawnContent(twentyOneTable());
}

// Content as "Show Graph" hands it over with what the plot window gives beside it: the X scale
// of the panel's default labels (0.0 by 0.2 every 2 points, one decimal) and a spacing of 0.0
// by 0.1, as in the plot window's 21-point file.
inline StoredChart measured(StoredChart c) {
    c.xScale = XScale{0, 0.2f, 2, 1};
    c.spacing.clear();
    for (int k = 1; k <= c.count; ++k)
        c.spacing.push_back(float((k - 1) / 10.0));
    return c;
}

// The drawn content of two series given point by point, from point 1.
inline StoredChart contentOf(const std::vector<float>& r21, const std::vector<float>& x21) {
    PointTable t = rampTable(int(r21.size()));
    for (std::size_t k = 0; k < r21.size(); ++k) {
        t.series1[k + 1] = r21[k];
        t.series2[k + 1] = x21[k];
    }
    return drawnContent(t);
}

// A chart view of the plot window's chart size in a window of its own, shown, with a line edit
// below it, over a fake host, in the C locale. tearDown leaves no window and no changed locale.
struct ChartFixture {
    std::unique_ptr<FakeChartHost> host;
    std::unique_ptr<QWidget> window;
    ChartView* view = nullptr;
    QLineEdit* box = nullptr;

    void setUp() {
        QLocale::setDefault(QLocale::c());
        host = std::make_unique<FakeChartHost>();
        window = std::make_unique<QWidget>();
        window->resize(600, 480);
        view = new ChartView(*host, window.get());
        view->setGeometry(8, 8, 577, 409);
        box = new QLineEdit(window.get());
        box->setGeometry(8, 430, 120, 25);
        window->show();
        QCoreApplication::processEvents();
    }
    // The window active and the chart focused, so that keys and shortcuts reach it.
    bool focusChart() {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return false;
        view->setFocus();
        return view->hasFocus();
    }
    void tearDown() {
        view = nullptr;
        box = nullptr;
        window.reset();
        host.reset();
        QLocale::setDefault(QLocale::system());
    }
};
