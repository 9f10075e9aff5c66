// Measuring on the chart: two cursors and their difference box, the crossings of the curves, and
// X values everywhere (the readout, the cursors, a zoomed X axis). Real mouse, wheel and key
// events on a view drawing content as "Show Graph" hands it over, over a scripted host.
#include "chartcrossings.h"
#include "chartcursors.h"
#include "chartfixture.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "fixtures.h"
#include "pixelhelpers.h"
#include "xticker.h"

#include <QAction>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <cmath>

namespace {
// Each crossing as "R21 at 1.5 (0)", "R21 = X21 at 1.625 (-0.5)", exactly.
QStringList texts(const std::vector<Crossing>& crossings) {
    const QStringList names{QStringLiteral("R21"), QStringLiteral("X21")};
    QStringList out;
    for (const Crossing& c : crossings)
        out << QStringLiteral("%1 at %2 (%3)")
                   .arg(c.other < 0 ? names[c.series] : names[c.series] + " = " + names[c.other])
                   .arg(c.point, 0, 'g', 17)
                   .arg(c.value, 0, 'g', 17);
    return out;
}

const QColor crossingYellow(255, 220, 0);
} // namespace

class TestChartMeasure : public QObject, private ChartFixture {
    Q_OBJECT

    void show(const StoredChart& content) {
        view->draw(content);
        settle();
    }
    // The plot area's middle height at a point: where a click there lands.
    QPoint at(double point) const {
        return QPoint(qRound(view->xAxis->coordToPixel(point)),
                      view->axisRect()->rect().center().y());
    }
    const ChartCursors& cursors() const { return view->interaction().cursors(); }
    const ChartCrossings& crossings() const { return view->interaction().crossings(); }

private slots:
    void init() {
        setUp();
        QCursor::setPos(window->mapToGlobal(QPoint(1, 1)));
    }
    void cleanup() { tearDown(); }

    // The box of the two cursors: each cursor's point, X value and values, and B - A.
    void cursorBoxGivesTheDifference_data() {
        QTest::addColumn<int>("a"); // the point clicked, 0 for none
        QTest::addColumn<int>("b"); // the point Shift-clicked
        QTest::addColumn<QString>("scale");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList header{"", "point", "d/wl", "R21", "X21"};
        QTest::newRow("A alone") << 5 << 0 << "labels" << false
                                 << QList<QStringList>{header, {"A", "5", "0.4", "45", "15"}};
        QTest::newRow("B alone") << 0 << 11 << "labels" << false
                                 << QList<QStringList>{header, {"B", "11", "1.0", "15", "-3"}};
        QTest::newRow("A and B") << 5 << 15 << "labels" << false
                                 << QList<QStringList>{header,
                                                       {"A", "5", "0.4", "45", "15"},
                                                       {"B", "15", "1.4", "-5", "-15"},
                                                       {"B - A", "10", "1.0", "-50", "-30"}};
        QTest::newRow("B left of A") << 15 << 5 << "labels" << false
                                     << QList<QStringList>{header,
                                                           {"A", "15", "1.4", "-5", "-15"},
                                                           {"B", "5", "0.4", "45", "15"},
                                                           {"B - A", "-10", "-1.0", "50", "30"}};
        // A step of 0.05 from point to point needs two decimals, more than the labels have.
        QTest::newRow("fine step") << 5 << 15 << "fine" << false
                                   << QList<QStringList>{header,
                                                         {"A", "5", "0.20", "45", "15"},
                                                         {"B", "15", "0.70", "-5", "-15"},
                                                         {"B - A", "10", "0.50", "-50", "-30"}};
        // Without a scale the X column is left out.
        QTest::newRow("no X scale") << 5 << 15 << "none" << false
                                    << QList<QStringList>{{"", "point", "R21", "X21"},
                                                          {"A", "5", "45", "15"},
                                                          {"B", "15", "-5", "-15"},
                                                          {"B - A", "10", "-50", "-30"}};
        QTest::newRow("system decimal symbol")
            << 6 << 9 << "labels" << true
            << QList<QStringList>{header,
                                  {"A", "6", "0,5", "40,5", "12"},
                                  {"B", "9", "0,8", "25", "3"},
                                  {"B - A", "3", "0,3", "-15,5", "-9"}};
    }
    void cursorBoxGivesTheDifference() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, scale);
        QFETCH(bool, comma);
        QFETCH(QList<QStringList>, rows);
        StoredChart content = measured(twentyOnePoints());
        content.series[0].values[5] = 40.5f; // point 6
        if (scale == QLatin1String("fine"))
            content.xScale = XScale{0, 0.05f, 1, 1};
        else if (scale == QLatin1String("none"))
            content.xScale.reset();
        if (comma)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        show(content);
        if (a > 0)
            click(*view, at(a));
        if (b > 0)
            click(*view, at(b), Qt::ShiftModifier);

        QCOMPARE(cursors().points(), (ChartCursors::Points{a, b}));
        QCOMPARE(cursors().rows(), rows);
        // A marker on each curve at each cursor; the box covers none and stays in the plot area.
        const QVector<QPointF> markers = cursors().markers();
        QCOMPARE(markers.size(), 2 * ((a > 0) + (b > 0)));
        const QRect box = cursors().box();
        for (const QPointF& m : markers)
            QVERIFY2(!QRectF(box).adjusted(-3, -3, 3, 3).contains(m), "the box covers a marker");
        QVERIFY(view->axisRect()->rect().contains(box));
        QVERIFY(!box.intersects(view->legend->outerRect()));
    }

    void clicksPinAndUnpin() {
        show(measured(twentyOnePoints()));
        QVERIFY(!menuAction(*view, "Clear Cursors")->isEnabled());
        click(*view, at(5));
        click(*view, at(12), Qt::ShiftModifier);
        QCOMPARE(cursors().points(), (ChartCursors::Points{5, 12}));
        // A click elsewhere moves A; at a pinned cursor's point it unpins that cursor.
        click(*view, at(7.3));
        QCOMPARE(cursors().points(), (ChartCursors::Points{7, 12}));
        click(*view, at(12));
        QCOMPARE(cursors().points(), (ChartCursors::Points{7, 0}));
        click(*view, at(7), Qt::ShiftModifier);
        QCOMPARE(cursors().points(), (ChartCursors::Points{0, 0}));

        // Neither a drag, a pan nor a click outside the plot area pins one.
        const QPoint centre = view->axisRect()->rect().center();
        drag(*view, Qt::LeftButton, {}, centre, centre + QPoint(40, 3));
        drag(*view, Qt::LeftButton, Qt::ControlModifier, centre, centre + QPoint(2, 1));
        click(*view, QPoint(centre.x(), view->axisRect()->rect().top() - 10));
        QCOMPARE(cursors().points(), (ChartCursors::Points{0, 0}));

        // Escape, or Clear Cursors, unpins both.
        click(*view, at(5));
        click(*view, at(9), Qt::ShiftModifier);
        QVERIFY(focusChart());
        QTest::keyClick(view, Qt::Key_Escape);
        QCOMPARE(cursors().points(), (ChartCursors::Points{0, 0}));
        click(*view, at(5));
        QAction* clear = menuAction(*view, "Clear Cursors");
        QVERIFY(clear->isEnabled());
        clear->trigger();
        QVERIFY(!cursors().anyPinned());
        QVERIFY(!clear->isEnabled());
    }

    // A double click goes back to the drawn view, and its clicks leave the cursors as they were.
    void doubleClickLeavesTheCursors_data() {
        QTest::addColumn<int>("pinned"); // cursor A's point before, 0 for none
        QTest::newRow("none pinned") << 0;
        QTest::newRow("A pinned elsewhere") << 4;
        QTest::newRow("A pinned where the double click is") << 11;
    }
    void doubleClickLeavesTheCursors() {
        QFETCH(int, pinned);
        show(measured(twentyOnePoints()));
        if (pinned > 0)
            click(*view, at(pinned));
        wheel(*view, at(11), 120);
        doubleClick(*view, at(11));
        QVERIFY(view->interaction().navigation().isAtDrawn());
        QCOMPARE(cursors().points(), (ChartCursors::Points{pinned, 0}));
    }

    // The cursors stand on their points through zoom, pan and resize, drawn on the interaction
    // layer alone; a new drawing and a cleared chart have none.
    void cursorsStayOnTheirPoints() {
        show(measured(twentyOnePoints()));
        QSignalSpy fullReplots(view, &QCustomPlot::afterReplot);
        click(*view, at(8));
        click(*view, at(14), Qt::ShiftModifier);
        click(*view, at(10));
        QCOMPARE(fullReplots.count(), 0);
        QCOMPARE(cursors().layer()->mode(), QCPLayer::lmBuffered);

        const auto check = [&] {
            const QVector<QPointF> markers = cursors().markers();
            QCOMPARE(markers.size(), 4);
            QVERIFY(std::abs(markers[0].x() - view->xAxis->coordToPixel(10)) < 1e-9);
            QVERIFY(std::abs(markers[0].y() - view->yAxis->coordToPixel(20)) < 1e-9);
            QVERIFY(std::abs(markers[2].x() - view->xAxis->coordToPixel(14)) < 1e-9);
        };
        wheel(*view, at(11), 120);
        QCOMPARE(cursors().points(), (ChartCursors::Points{10, 14}));
        check();
        drag(*view, Qt::MiddleButton, {}, at(11), at(11) + QPoint(-15, 10));
        check();
        view->resize(view->size() + QSize(-60, 40));
        settle();
        view->replot();
        check();
        // Both out of view: no line, no marker, and the box in the plot area, clear of the legend.
        view->interaction().showRanges(QCPRange(1, 3), view->yAxis->range());
        view->replot();
        QVERIFY(cursors().markers().isEmpty());
        QCOMPARE(cursors().rows().size(), 4);
        QVERIFY(view->axisRect()->rect().contains(cursors().box()));
        QVERIFY(!cursors().box().intersects(view->legend->outerRect()));

        show(measured(twentyOnePoints()));
        QVERIFY(!cursors().anyPinned());
        click(*view, at(3));
        view->showCleared();
        settle();
        QVERIFY(!cursors().anyPinned());
        QVERIFY(cursors().rows().isEmpty());
    }

    // The overlay drawn again in parts, as the readout passes over the cursors' box and the
    // crossings, is pixel for pixel what a whole drawing gives.
    void overlayDrawnInPartsIsWhole() {
        show(measured(twentyOnePoints()));
        click(*view, at(5));
        click(*view, at(15), Qt::ShiftModifier);
        view->interaction().setCrossingsShown(true);
        settle();
        for (const QPoint& p : {cursors().box().center(), cursors().box().topLeft() + QPoint(3, 3),
                                at(10), at(14), QPoint(1, 1)})
            QTest::mouseMove(view, p);
        settle();
        const QImage parts = view->grab().toImage();
        view->replot();
        QCOMPARE(parts, view->grab().toImage());
    }

    // Each change over the curves paints only the pixels it changed, rectangle by rectangle,
    // and the screen then shows what painting the whole chart gives; the overlay's buffer then
    // holds what drawing it whole gives.
    void screenShowsWhatAWholePaintGives() {
        show(measured(twentyOnePoints()));
        const auto shows = [&](const char* step) {
            settle();
            QVERIFY2(onScreen(*view) == paintedWhole(*view), step);
        };
        QTest::mouseMove(view, at(4));
        shows("the readout shown");
        QTest::mouseMove(view, at(12) + QPoint(3, 40));
        shows("the readout moved");
        click(*view, at(5));
        shows("cursor A pinned");
        click(*view, at(15), Qt::ShiftModifier);
        shows("cursor B pinned");
        view->interaction().setCrossingsShown(true);
        shows("the crossings shown");
        for (const QPoint& p : {cursors().box().center(), at(10), at(14), at(15) + QPoint(2, 0)})
            QTest::mouseMove(view, p);
        shows("the readout over the cursors and the crossings");
        QTest::mousePress(view, Qt::LeftButton, {}, at(3));
        QTest::mouseMove(view, at(8) + QPoint(0, 60));
        QTest::mouseMove(view, at(9) + QPoint(0, 80));
        shows("a zoom rectangle drawn");
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(9) + QPoint(0, 80));
        shows("zoomed to it");
        view->interaction().setCrossingsShown(false);
        shows("the crossings hidden");
        view->interaction().clearCursors();
        shows("the cursors cleared");
        QTest::mouseMove(view, QPoint(1, 1));
        shows("the readout gone");
        const QImage parts = onScreen(*view);
        view->replot();
        settle();
        QCOMPARE(parts, onScreen(*view));
    }

    // Pictures show the cursors and the crossings, never the readout under the mouse.
    void picturesShowCursorsNotTheReadout() {
        show(measured(twentyOnePoints()));
        QAction* copy = menuAction(*view, "Copy Image");
        click(*view, at(6));
        view->interaction().setCrossingsShown(true);
        QTest::mouseMove(view, at(12));
        QVERIFY(view->interaction().readout().isShown());
        copy->trigger();
        QTest::mouseMove(view, QPoint(1, 1));
        QVERIFY(!view->interaction().readout().isShown());
        copy->trigger();
        QCOMPARE(host->clipboardImages.size(), 2);
        QCOMPARE(host->clipboardImages.at(0), host->clipboardImages.at(1));
        QVERIFY(pixelsNear(host->clipboardImages.at(0), ChartCursors::colour(ChartCursors::A)) >
                100);
        QVERIFY(pixelsNear(host->clipboardImages.at(0), crossingYellow) > 10);
        // A vector picture as well: the cursors' box as text, no readout.
        QTemporaryDir dir;
        QTest::mouseMove(view, at(12));
        host->saveAnswers.push_back(ChartHost::SaveChoice{dir.filePath("chart.svg"), 1});
        menuAction(*view, "Save Image As...")->trigger();
        const QByteArray svg = contents(dir.filePath("chart.svg"));
        QVERIFY(svg.contains(ChartCursors::colour(ChartCursors::A).name().toLatin1()));
        for (const char* text : {">point</text>", ">A</text>", ">6</text>", ">0.5</text>"})
            QVERIFY2(svg.contains(text), text);
        QVERIFY(!svg.contains("point 12"));
        QTest::mouseMove(view, QPoint(1, 1));

        view->interaction().clearCursors();
        view->interaction().setCrossingsShown(false);
        copy->trigger();
        QCOMPARE(pixelsNear(host->clipboardImages.at(2), ChartCursors::colour(ChartCursors::A)), 0);
        QCOMPARE(pixelsNear(host->clipboardImages.at(2), crossingYellow), 0);
    }

    // Crossings of straight lines between points, known exactly.
    void crossingsAreFoundBetweenPoints_data() {
        QTest::addColumn<std::vector<float>>("r21");
        QTest::addColumn<std::vector<float>>("x21");
        QTest::addColumn<QStringList>("crossings");
        QTest::newRow("sign changes between points")
            << std::vector<float>{2, -2, -2, 2, 2} << std::vector<float>{-3, 1, 1, -3, -3}
            << QStringList{"R21 at 1.5 (0)",  "R21 = X21 at 1.625 (-0.5)", "X21 at 1.75 (0)",
                           "X21 at 3.25 (0)", "R21 = X21 at 3.375 (-0.5)", "R21 at 3.5 (0)"};
        QTest::newRow("a point at zero between opposite signs")
            << std::vector<float>{1, 0, -1, -1, -1} << std::vector<float>{5, 5, 5, 5, 5}
            << QStringList{"R21 at 2 (0)"};
        QTest::newRow("touching zero and turning back")
            << std::vector<float>{1, 0, 1, 2, 3} << std::vector<float>{5, 5, 5, 5, 5}
            << QStringList{};
        QTest::newRow("a run of zeros")
            << std::vector<float>{1, 0, 0, -1, -1} << std::vector<float>{5, 5, 5, 5, 5}
            << QStringList{"R21 at 2.5 (0)"};
        QTest::newRow("curves meeting at a point")
            << std::vector<float>{1, 2, 3, 4, 5} << std::vector<float>{3, 3, 3, 3, 3}
            << QStringList{"R21 = X21 at 3 (3)"};
        QTest::newRow("curves crossing between points")
            << std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f, 4.5f} << std::vector<float>{4, 3, 2, 1, 0}
            << QStringList{"R21 = X21 at 2.75 (2.25)"};
    }
    void crossingsAreFoundBetweenPoints() {
        QFETCH(std::vector<float>, r21);
        QFETCH(std::vector<float>, x21);
        QFETCH(QStringList, crossings);
        show(contentOf(r21, x21));
        QAction* toggle = menuAction(*view, "Show Crossings");
        QVERIFY(toggle->isCheckable());
        QVERIFY(!toggle->isChecked());
        QVERIFY(this->crossings().crossings().empty());
        toggle->trigger();
        QVERIFY(this->crossings().isShown());
        QCOMPARE(texts(this->crossings().crossings()), crossings);
    }
    void valuesNotFiniteBreakTheCurve() {
        const std::vector<Crossing> found =
            findCrossings({{1, INFINITY, -1, -1, NAN, 2}, {5, 5, 5, 5, 5, 5}});
        QVERIFY(found.empty());
    }

    // Each crossing's X value in a tooltip and in the readout near it; turning them on and off
    // draws the interaction layer alone.
    void crossingsAreNamedNearTheirMarkers() {
        // R21 is 0 at point 14, X21 at point 10, and they meet at point 20 (at -30).
        show(measured(twentyOnePoints()));
        QSignalSpy fullReplots(view, &QCustomPlot::afterReplot);
        menuAction(*view, "Show Crossings")->trigger();
        settle();
        QCOMPARE(fullReplots.count(), 0);
        QVERIFY(crossings().showsMarkers());
        QCOMPARE(crossings().crossings().size(), std::size_t(3));

        const QPoint x21 = pixelOf(*view, 10, 0);
        QHelpEvent tip(QEvent::ToolTip, x21 + QPoint(2, -1), view->mapToGlobal(x21));
        QApplication::sendEvent(view, &tip);
        QCOMPARE(QToolTip::text(), QStringLiteral("X21 = 0 at d/wl 0.900"));
        QTest::mouseMove(view, pixelOf(*view, 20, -30) + QPoint(-3, 2));
        QCOMPARE(view->interaction().readout().lines().last(),
                 QStringLiteral("R21 = X21 at d/wl 1.900 (-30)"));
        // Away from a marker the readout names the point only.
        QTest::mouseMove(view, pixelOf(*view, 4, 60));
        QCOMPARE(view->interaction().readout().lines().size(), 3);
        QToolTip::hideText();

        menuAction(*view, "Show Crossings")->trigger();
        settle();
        QVERIFY(!crossings().isShown());
        QVERIFY(!crossings().near(pixelOf(*view, 10, 0)));
        QCOMPARE(fullReplots.count(), 0);
    }

    // With hundreds of crossings in view only their count shows, until a zoom leaves fewer.
    void manyCrossingsShowTheirCount() {
        std::vector<float> r21(2000), x21(2000, 5);
        for (std::size_t k = 0; k < r21.size(); ++k)
            r21[k] = k % 2 ? 1.0f : -1.0f;
        show(contentOf(r21, x21));
        view->interaction().setCrossingsShown(true);
        QCOMPARE(crossings().crossings().size(), std::size_t(1999));
        QVERIFY(!crossings().showsMarkers());
        QVERIFY(!crossings().near(pixelOf(*view, 1.5, 0)));
        for (int i = 0; i < 10; ++i)
            wheel(*view, view->axisRect()->rect().center(), 120);
        const auto [first, last] = crossings().inView();
        QVERIFY(last - first <= ChartCrossings::mostMarkers);
        QVERIFY(crossings().showsMarkers());
    }

    // The readout gives every point its X value when the labels give a scale.
    void readoutGivesEveryPointItsX_data() {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<int>("point");
        QTest::addColumn<QString>("head");
        QTest::newRow("point without a label") << "labels" << false << 6 << "point 6   d/wl 0.5";
        QTest::newRow("point with a label") << "labels" << false << 21 << "point 21   d/wl 2.0";
        QTest::newRow("system decimal symbol") << "labels" << true << 6 << "point 6   d/wl 0,5";
        QTest::newRow("step of 0.05") << "fine" << false << 6 << "point 6   d/wl 0.25";
        QTest::newRow("a third every 3 points") << "thirds" << false << 2 << "point 2   d/wl 0.111";
        // Thousands without a grouping symbol, as the written labels read them.
        QTest::newRow("thousands") << "thousands" << false << 6 << "point 6   d/wl 1500.0";
        QTest::newRow("thousands, system decimal symbol")
            << "thousands" << true << 6 << "point 6   d/wl 1500,0";
        // Labels that give no scale: the label where one was written.
        QTest::newRow("one label only") << "one label" << false << 1 << "point 1   d/wl 0.0";
        QTest::newRow("one label only, elsewhere") << "one label" << false << 6 << "point 6";
        QTest::newRow("Ticks per 0") << "every 0" << false << 6 << "point 6";
    }
    void readoutGivesEveryPointItsX() {
        QFETCH(QString, scale);
        QFETCH(bool, comma);
        QFETCH(int, point);
        QFETCH(QString, head);
        StoredChart content = measured(twentyOnePoints());
        if (scale == QLatin1String("fine"))
            content.xScale = XScale{0, 0.05f, 1, 1};
        else if (scale == QLatin1String("thirds"))
            content.xScale = XScale{0, 1.0f / 3, 3, 1};
        else if (scale == QLatin1String("thousands")) {
            content.xScale = XScale{1000, 100, 1, 1};
            // A locale that groups thousands in its numbers' usual form.
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        } else if (scale == QLatin1String("one label"))
            content.labels = {{1, QStringLiteral("0.0")}};
        else if (scale == QLatin1String("every 0"))
            content.xScale->every = 0;
        if (comma)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        show(content);
        QTest::mouseMove(view, at(point));
        QCOMPARE(view->interaction().readout().lines().first(), head);
    }

    // A zoom that leaves fewer than two written labels in view shows ticks at round X values,
    // lighter than the written labels; at the drawn view the written labels stand, however few.
    void zoomedAxisReadsXValues_data() {
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QStringList>("labels");
        // Points 6.2 to 7.8 are X 0.52 to 0.68: steps of 0.025, one for about every 100 pixels.
        QTest::newRow("labels' scale")
            << "labels"
            << QStringList{"0.525", "0.550", "0.575", "0.600", "0.625", "0.650", "0.675"};
        QTest::newRow("no scale: point numbers") << "none" << QStringList{"7"};
    }
    void zoomedAxisReadsXValues() {
        QFETCH(QString, scale);
        QFETCH(QStringList, labels);
        StoredChart content = measured(twentyOnePoints());
        if (scale == QLatin1String("none"))
            content.xScale.reset();
        show(content);
        view->replot();
        const QColor written = view->xAxis->tickLabelColor();
        auto ticker = view->xAxis->ticker().dynamicCast<XTicker>();
        QVERIFY(ticker);
        QVERIFY(!ticker->showsScale());

        // Points 6.2 to 7.8: only the label at point 7 in view.
        view->interaction().showRanges(QCPRange(6.2, 7.8), view->yAxis->range());
        view->replot();
        QVERIFY(ticker->showsScale());
        QCOMPARE(view->xAxis->tickVectorLabels().toList(), labels);
        const QVector<double> ticks = view->xAxis->tickVector();
        for (qsizetype i = 0; i < ticks.size() && content.xScale; ++i)
            QVERIFY(std::abs(content.xScale->at(ticks[i]) - labels[i].toDouble()) < 1e-6);
        QVERIFY(view->xAxis->tickLabelColor() != written);
        QVERIFY(view->xAxis->tickLabelColor().lightness() > written.lightness());

        // Two written labels in view again: the written labels, in their own colour.
        view->interaction().showRanges(QCPRange(5.5, 9.5), view->yAxis->range());
        view->replot();
        QVERIFY(!ticker->showsScale());
        QCOMPARE(view->xAxis->tickVectorLabels().toList(), QStringList({"0.6", "0.8"}));
        QCOMPARE(view->xAxis->tickLabelColor(), written);
    }
    void drawnViewKeepsItsFewLabels() {
        StoredChart content = measured(twentyOnePoints());
        content.labels = {{1, QStringLiteral("0.0")}};
        show(content);
        view->replot();
        QCOMPARE(view->xAxis->tickVectorLabels().toList(), QStringList({"0.0"}));
        QVERIFY(!view->xAxis->ticker().dynamicCast<XTicker>()->showsScale());
    }
};

QTEST_MAIN(TestChartMeasure)
#include "test_chart_measure.moc"
