// The chart as a working tool, on its own: the readout under the mouse, zoom and pan, going back
// to the drawn view. Real mouse, wheel and key events on a view drawing the 21 points of the
// plot window's fixture as "Show Graph" hands them over.
#include "chartfixture.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "chartreadout.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>

namespace {
// The X axis counts points, 1 to 21, and the Y range is the one the fixture's chart is drawn with.
// Both are the view that zooming out returns to.
const QCPRange drawnX(1, 21);
const QCPRange drawnY(-40, 80);
} // namespace

// Sends real input events to the chart and checks the axis ranges and the readout that result. The
// tests first change the content member where they need other data, then call showGraph, since the
// chart shows what it is given at that moment. Expected positions are worked out through the axes'
// own pixel conversion, so they do not depend on the size of the window.
class TestChartInteraction : public QObject, private ChartFixture {
    Q_OBJECT

    StoredChart content;

    void showGraph() {
        view->draw(content);
        settle();
    }
    // Zoomed in about the middle of the plot area, so that there is room to pan.
    void zoomIn(int steps = 3) {
        // A delta of 120 is one wheel notch, and each notch in leaves 0.8 of the range. Three
        // leave 0.512, so the 20 wide X range shrinks to 10.24 about its middle.
        for (int i = 0; i < steps; ++i)
            wheel(*view, view->axisRect()->rect().center(), 120);
    }

private slots:
    // The content is set back for each data row because tests write into it. Nothing is drawn
    // here, as one row of clearedChartNeitherReadsNorZooms needs a chart that was not drawn yet.
    void init() {
        setUp();
        content = twentyOnePoints();
        // The pointer away from the chart, so that each test's first move is a move.
        QCursor::setPos(window->mapToGlobal(QPoint(1, 1)));
    }
    void cleanup() { tearDown(); }

    void readoutNamesThePointUnderTheMouse_data() {
        QTest::addColumn<int>("point");
        QTest::addColumn<float>("r21"); // NaN keeps the fixture's value
        QTest::addColumn<float>("x21");
        QTest::addColumn<bool>("comma"); // a system whose decimal symbol is a comma
        QTest::addColumn<QStringList>("lines");
        const float keep = NAN;
        // Point 5 has an X label and shows it after its number, while point 6 has none. The value
        // rows round to six significant digits, -12.532139 to -12.5321, and the last one shows
        // that the readout takes the decimal symbol of the default locale.
        QTest::newRow("point without a label")
            << 6 << keep << keep << false << QStringList{"point 6", "R21 40", "X21 12"};
        QTest::newRow("point with its X label")
            << 5 << keep << keep << false << QStringList{"point 5   d/wl 0.4", "R21 45", "X21 15"};
        QTest::newRow("last point, at the right edge")
            << 21 << keep << keep << false
            << QStringList{"point 21   d/wl 2.0", "R21 -35", "X21 -33"};
        QTest::newRow("six significant digits")
            << 6 << -12.532139f << -29.928571f << false
            << QStringList{"point 6", "R21 -12.5321", "X21 -29.9286"};
        QTest::newRow("system decimal symbol")
            << 6 << -12.532139f << -29.928571f << true
            << QStringList{"point 6", "R21 -12,5321", "X21 -29,9286"};
    }
    void readoutNamesThePointUnderTheMouse() {
        QFETCH(int, point);
        QFETCH(float, r21);
        QFETCH(float, x21);
        QFETCH(bool, comma);
        QFETCH(QStringList, lines);
        // A row gives both values or neither, so testing the first is enough. Points count from 1
        // and the values from 0. The change has to come before showGraph to be drawn.
        if (!std::isnan(r21)) {
            content.series[0].values[std::size_t(point - 1)] = r21;
            content.series[1].values[std::size_t(point - 1)] = x21;
        }
        if (comma)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        showGraph();
        const float value = content.series[0].values[std::size_t(point - 1)];
        // The mouse goes to the point on the first curve, so the first marker is expected at the
        // same place and the second at the same point on the other curve.
        const QPoint at = pixelOf(*view, point, value);
        QTest::mouseMove(view, at);

        const ChartReadout& readout = view->interaction().readout();
        QVERIFY(readout.isShown());
        QCOMPARE(readout.point(), point);
        QCOMPARE(readout.lines(), lines);
        // A marker on each curve at its value; the box covers neither and stays in the plot area.
        const QVector<QPointF> markers = readout.markers();
        QCOMPARE(markers.size(), 2);
        const QPoint second =
            pixelOf(*view, point, content.series[1].values[std::size_t(point - 1)]);
        // One pixel of tolerance, because pixelOf gives whole pixels while the markers have
        // fractions.
        QVERIFY(std::abs(markers[0].y() - at.y()) <= 1 && std::abs(markers[0].x() - at.x()) <= 1);
        QVERIFY(std::abs(markers[1].y() - second.y()) <= 1);
        // The box is widened by 3 pixels on each side for this check, so it has to keep a little
        // distance from the markers and not just miss their centres.
        for (const QPointF& m : markers)
            QVERIFY2(!QRectF(readout.box()).adjusted(-3, -3, 3, 3).contains(m),
                     "the box covers the point it describes");
        QVERIFY(view->axisRect()->rect().contains(readout.box()));
    }
    void readoutFollowsTheMouseOnItsOwnLayer() {
        showGraph();
        const ChartReadout& readout = view->interaction().readout();
        // A buffered layer has its own paint buffer and can be redrawn without the curves. That is
        // what keeps the count of full replots at zero below.
        QCOMPARE(readout.layer()->mode(), QCPLayer::lmBuffered);
        // Made after showGraph, so the replots of the drawing itself are not counted.
        QSignalSpy fullReplots(view, &QCustomPlot::afterReplot);

        QTest::mouseMove(view, pixelOf(*view, 6, 40));
        QCOMPARE(readout.point(), 6);
        // Halfway between two points, a little nearer to 8.
        QTest::mouseMove(view, pixelOf(*view, 7.6, 0));
        QCOMPARE(readout.point(), 8);
        // Lets pending events run first, since a replot still waiting in the queue would otherwise
        // escape the count.
        settle();
        QCOMPARE(fullReplots.count(), 0);

        // Out of the plot area, over the chart's title: it goes; back in, it comes again.
        const QRect area = view->axisRect()->rect();
        QTest::mouseMove(view, QPoint(area.center().x(), area.top() - 8));
        QVERIFY(!readout.isShown());
        QTest::mouseMove(view, area.center());
        QVERIFY(readout.isShown());
        // Off the chart, onto a box of the panel.
        QTest::mouseMove(box, box->rect().center());
        QVERIFY(!readout.isShown());
    }
    void wheelZoomsAboutTheMouse() {
        showGraph();
        // Away from the middle on purpose: a zoom about the centre would give the right sizes but
        // shift the value under the mouse, which the checks below compare before and after.
        const QPoint at = view->axisRect()->rect().center() + QPoint(70, -30);
        const double atX = view->xAxis->pixelToCoord(at.x()),
                     atY = view->yAxis->pixelToCoord(at.y());
        wheel(*view, at, 120);
        // One notch leaves 0.8 of each range: 16 of 20 points and 96 of 120 on the Y axis.
        QVERIFY(std::abs(view->xAxis->range().size() - 0.8 * drawnX.size()) < 1e-9);
        QVERIFY(std::abs(view->yAxis->range().size() - 0.8 * drawnY.size()) < 1e-9);
        QVERIFY(std::abs(view->xAxis->pixelToCoord(at.x()) - atX) < 1e-9);
        QVERIFY(std::abs(view->yAxis->pixelToCoord(at.y()) - atY) < 1e-9);
        QVERIFY(!view->interaction().navigation().isAtDrawn());

        // Back out, and no further: the drawn view holds every point and all the data.
        wheel(*view, at, -120);
        // The first notch out goes from 16 back to 20 points. This second one would make it 25 and
        // must be held at the drawn view.
        wheel(*view, at, -120);
        QVERIFY(near(view->xAxis->range(), drawnX, 1e-9));
        QVERIFY(near(view->yAxis->range(), drawnY, 1e-9));
    }
    void wheelOutShowsDataBeyondTheYRange() {
        content.series[0].values[2] = 130; // above the written Y maximum of 80
        showGraph();
        // More notches than it takes to reach the limits. Y grows to take in the 130 of point 3,
        // while X is already at its full range and has to stay there.
        for (int i = 0; i < 10; ++i)
            wheel(*view, view->axisRect()->rect().center(), -120);
        QCOMPARE(view->xAxis->range(), drawnX);
        QCOMPARE(view->yAxis->range(), QCPRange(-40, 130));
    }
    void rectangleZoomsToIt() {
        showGraph();
        const QPoint from = view->axisRect()->rect().center() - QPoint(80, 50);
        const QPoint to = from + QPoint(120, 90);
        // Worked out before the drag, because the axes convert differently once zoomed.
        const QCPRange x(view->xAxis->pixelToCoord(from.x()), view->xAxis->pixelToCoord(to.x()));
        // Pixels count downwards and values upwards, so the lower corner of the rectangle gives
        // the lower bound.
        const QCPRange y(view->yAxis->pixelToCoord(to.y()), view->yAxis->pixelToCoord(from.y()));
        drag(*view, Qt::LeftButton, {}, from, to);
        QVERIFY(near(view->xAxis->range(), x, 1e-9));
        QVERIFY(near(view->yAxis->range(), y, 1e-9));
    }
    void panFollowsTheMouseAndStopsAtTheEnds() {
        showGraph();
        zoomIn();
        const QCPRange x = view->xAxis->range(), y = view->yAxis->range();
        const QPoint centre = view->axisRect()->rect().center();
        // What one pixel of mouse movement is worth in axis units at this zoom.
        const double perPixelX = x.size() / view->axisRect()->width();
        const double perPixelY = y.size() / view->axisRect()->height();
        drag(*view, Qt::MiddleButton, {}, centre, centre + QPoint(-40, 30));
        // The content follows the mouse, so the ranges move the other way: 40 pixels to the left
        // raise X by 40 pixels' worth. On the Y axis 30 pixels down also raise the range, because
        // pixels count downwards.
        QVERIFY(near(view->xAxis->range(), x + 40 * perPixelX, 1e-9));
        QVERIFY(near(view->yAxis->range(), y + 30 * perPixelY, 1e-9));

        // Far to the left: the view stops with the last point at its right edge.
        drag(*view, Qt::MiddleButton, {}, centre, centre - QPoint(4000, 0));
        QCOMPARE(view->xAxis->range().upper, 21.0);
        // The view has to stop at the end as a whole; cutting off one bound would make the range
        // smaller.
        QVERIFY(std::abs(view->xAxis->range().size() - x.size()) < 1e-9);
        drag(*view, Qt::MiddleButton, {}, centre, centre + QPoint(4000, 0));
        QCOMPARE(view->xAxis->range().lower, 1.0);
    }
    void escapeEndsAPanWhereItBegan() {
        showGraph();
        zoomIn();
        const QCPRange x = view->xAxis->range(), y = view->yAxis->range();
        const QPoint centre = view->axisRect()->rect().center();
        QTest::mousePress(view, Qt::MiddleButton, {}, centre);
        QTest::mouseMove(view, centre + QPoint(-60, 20));
        QVERIFY(view->xAxis->range() != x);
        // Escape comes while the button is still held. The release that follows, away from the
        // start, must not bring the pan back.
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::mouseRelease(view, Qt::MiddleButton, {}, centre + QPoint(-60, 20));
        QCOMPARE(view->xAxis->range(), x);
        QCOMPARE(view->yAxis->range(), y);
    }
    void clearedChartNeitherReadsNorZooms_data() {
        QTest::addColumn<bool>("drawnBefore");
        QTest::newRow("before any drawing") << false;
        QTest::newRow("after a drawing") << true;
    }
    void clearedChartNeitherReadsNorZooms() {
        QFETCH(bool, drawnBefore);
        // Without a drawing before, the chart is as setUp left it. With one, showCleared has to
        // end the reading and zooming that worked until then.
        if (drawnBefore) {
            showGraph();
            view->showCleared();
            settle();
        }
        QVERIFY(!view->isDrawn());
        const QCPRange x = view->xAxis->range(), y = view->yAxis->range();
        const QPoint centre = view->axisRect()->rect().center();
        QTest::mouseMove(view, centre);
        QVERIFY(!view->interaction().readout().isShown());
        // Three notches in one event, then each of the other gestures that would change a drawn
        // view.
        wheel(*view, centre, 360);
        drag(*view, Qt::LeftButton, {}, centre - QPoint(50, 50), centre + QPoint(50, 50));
        drag(*view, Qt::MiddleButton, {}, centre, centre + QPoint(50, 50));
        doubleClick(*view, centre);
        QCOMPARE(view->xAxis->range(), x);
        QCOMPARE(view->yAxis->range(), y);
        QVERIFY(!view->interaction().readout().isShown());
    }
    void zoomedTicksStayReadable() {
        showGraph();
        // The positions and texts of the labels are taken before the zoom, to compare with what
        // the axis shows after it.
        const QMap<double, QString> labels =
            qSharedPointerDynamicCast<QCPAxisTickerText>(view->xAxis->ticker())->ticks();
        zoomIn(4);
        // The axis works out its ticks during a replot, so without this the vectors read below
        // could still be those of the earlier view.
        view->replot();

        const QVector<double> ticks = view->yAxis->tickVector();
        QVERIFY(ticks.size() >= 3);
        const double step = ticks[1] - ticks[0];
        // Scales the step to a number from 1 to below 10: a step of 20 gives 2, one of 2.5 stays
        // 2.5. A step of 3 would fail, as 1, 2, 2.5 and 5 are the steps accepted.
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                     std::abs(mantissa - 2.5) < 1e-9 || std::abs(mantissa - 5) < 1e-9,
                 qPrintable(QStringLiteral("Y step %1").arg(step)));
        const double spacing =
            std::abs(view->yAxis->coordToPixel(ticks[1]) - view->yAxis->coordToPixel(ticks[0]));
        // Neighbouring labels need at least one line of text between their ticks, or they would
        // overlap.
        QVERIFY(spacing >= QFontMetrics(view->yAxis->tickLabelFont()).height());
        for (const QString& label : view->yAxis->tickVectorLabels())
            QVERIFY(!label.isEmpty());

        // The X labels stand at the points they were written to, with their texts.
        const QVector<double> xTicks = view->xAxis->tickVector();
        QVERIFY(!xTicks.isEmpty());
        // Zooming may hide labels but not invent any: each tick has to be one of the written
        // positions and carry its own text.
        for (qsizetype i = 0; i < xTicks.size(); ++i) {
            QVERIFY(labels.contains(xTicks[i]));
            QCOMPARE(view->xAxis->tickVectorLabels()[i], labels.value(xTicks[i]));
        }
    }
};

QTEST_MAIN(TestChartInteraction)
#include "test_chart_interaction.moc"
