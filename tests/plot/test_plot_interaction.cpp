// The chart as a working tool: the readout under the mouse, zoom and pan, going back to the
// drawn view, and the context menu. Real mouse, wheel and key events on the plot window's chart,
// drawn from the 21-point fixture; none of them may write or read anything of the chart.
#include "chart.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "chartview.h"
#include "fakedesktop.h"
#include "forms.h"
#include "mainwindow.h"
#include "mainwindowfixture.h"
#include "module1.h"
#include "plotwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <qcustomplot.h>

using P = ChartProperty;

namespace {
QString fixture(const char* name) {
    return QStringLiteral(KELVORA_FIXTURES "/") + name;
}

QPoint pixelOf(const ChartView& view, double point, double value) {
    return QPoint(qRound(view.xAxis->coordToPixel(point)), qRound(view.yAxis->coordToPixel(value)));
}

// Control back in the event loop: queued replots run.
void settle() {
    QCoreApplication::processEvents();
}

void wheel(ChartView& view, QPoint at, int degreesTimesEight) {
    QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, degreesTimesEight),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
    settle();
}

void drag(ChartView& view, Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint from,
          QPoint to) {
    QTest::mousePress(&view, button, keys, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, button, keys, to);
    settle();
}

// As the window system sends it: press, release, double click, release.
void doubleClick(ChartView& view, QPoint at) {
    QTest::mousePress(&view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, at);
    settle();
}

void openContextMenu(ChartView& view, QContextMenuEvent::Reason reason, QPoint at) {
    QContextMenuEvent event(reason, at, view.mapToGlobal(at));
    QApplication::sendEvent(&view, &event);
}

bool near(const QCPRange& a, const QCPRange& b, double tolerance) {
    return std::abs(a.lower - b.lower) <= tolerance && std::abs(a.upper - b.upper) <= tolerance;
}

// Everything the chart holds, to see that nothing of it changed.
struct Written {
    std::map<ChartProperty, ChartValue> settings;
    std::map<int, QString> labels;
    std::vector<std::vector<float>> values;
    std::int16_t count;
    bool operator==(const Written&) const = default;
};

Written writtenTo(const Chart& chart) {
    const ChartContent& c = chart.content();
    Written w{c.settings, c.labels, {}, c.count};
    for (const ChartContent::Series& s : c.series)
        w.values.push_back(s.values);
    return w;
}

const QCPRange drawnX(1, 21);
const QCPRange drawnY(-40, 80);
} // namespace

class TestPlotInteraction : public QObject, private MainWindowFixture {
    Q_OBJECT

    Form1* form = nullptr;
    ChartView* view = nullptr;

    // The plot window over the 21-point fixture, before "Show Graph".
    void openFixture() {
        fake->openAnswers.push_back(fixture("twenty-one-points.txt"));
        window->open->trigger();
        window->graph->trigger();
        form = &Forms::load<Form1>();
        view = &form->Graph1->view();
        settle();
    }
    void showGraph() {
        form->Command1->click();
        settle();
    }
    // Zoomed in about the middle of the plot area, so that there is room to pan.
    void zoomIn(int steps = 3) {
        for (int i = 0; i < steps; ++i)
            wheel(*view, view->axisRect()->rect().center(), 120);
    }
    void checkDrawnView() {
        QCOMPARE(view->xAxis->range(), drawnX);
        QCOMPARE(view->yAxis->range(), drawnY);
        QVERIFY(view->interaction().navigation().isAtDrawn());
    }

private slots:
    void init() {
        setUp();
        // The pointer away from the chart, so that each test's first move is a move.
        QCursor::setPos(window->mapToGlobal(QPoint(1, 1)));
        openFixture();
    }
    void cleanup() {
        form = nullptr;
        view = nullptr;
        tearDown();
    }

    void readoutNamesThePointUnderTheMouse_data() {
        QTest::addColumn<int>("point");
        QTest::addColumn<float>("r21"); // NaN keeps the fixture's value
        QTest::addColumn<float>("x21");
        QTest::addColumn<bool>("comma"); // a system whose decimal symbol is a comma
        QTest::addColumn<QStringList>("lines");
        const float keep = NAN;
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
        if (!std::isnan(r21)) {
            Module1::points.series1[std::size_t(point)] = r21;
            Module1::points.series2[std::size_t(point)] = x21;
        }
        if (comma)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        showGraph();
        const float value = Module1::points.series1[std::size_t(point)];
        const QPoint at = pixelOf(*view, point, value);
        QTest::mouseMove(view, at);

        const ChartReadout& readout = view->interaction().readout();
        QVERIFY(readout.isShown());
        QCOMPARE(readout.point(), point);
        QCOMPARE(readout.lines(), lines);
        // A marker on each curve at its value; the box covers neither and stays in the plot area.
        const QVector<QPointF> markers = readout.markers();
        QCOMPARE(markers.size(), 2);
        const QPoint second = pixelOf(*view, point, Module1::points.series2[std::size_t(point)]);
        QVERIFY(std::abs(markers[0].y() - at.y()) <= 1 && std::abs(markers[0].x() - at.x()) <= 1);
        QVERIFY(std::abs(markers[1].y() - second.y()) <= 1);
        for (const QPointF& m : markers)
            QVERIFY2(!QRectF(readout.box()).adjusted(-3, -3, 3, 3).contains(m),
                     "the box covers the point it describes");
        QVERIFY(view->axisRect()->rect().contains(readout.box()));
    }

    void readoutFollowsTheMouseOnItsOwnLayer() {
        showGraph();
        const ChartReadout& readout = view->interaction().readout();
        QCOMPARE(readout.layer()->mode(), QCPLayer::lmBuffered);
        QSignalSpy fullReplots(view, &QCustomPlot::afterReplot);

        QTest::mouseMove(view, pixelOf(*view, 6, 40));
        QCOMPARE(readout.point(), 6);
        // Halfway between two points, a little nearer to 8.
        QTest::mouseMove(view, pixelOf(*view, 7.6, 0));
        QCOMPARE(readout.point(), 8);
        settle();
        QCOMPARE(fullReplots.count(), 0);

        // Out of the plot area, over the chart's title: it goes; back in, it comes again.
        const QRect area = view->axisRect()->rect();
        QTest::mouseMove(view, QPoint(area.center().x(), area.top() - 8));
        QVERIFY(!readout.isShown());
        QTest::mouseMove(view, area.center());
        QVERIFY(readout.isShown());
        // Off the chart, onto a box of the panel.
        QTest::mouseMove(form->Text1, form->Text1->rect().center());
        QVERIFY(!readout.isShown());
    }

    void gesturesChangeTheViewOnly_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("changes");
        QTest::newRow("wheel towards the user") << "wheel in" << true;
        QTest::newRow("wheel away after zooming in") << "wheel out" << true;
        QTest::newRow("left-button rectangle") << "rectangle" << true;
        QTest::newRow("middle-button drag") << "middle drag" << true;
        QTest::newRow("Ctrl and left-button drag") << "ctrl drag" << true;
        QTest::newRow("plain click") << "click" << false;
        QTest::newRow("rectangle too small") << "tiny rectangle" << false;
    }
    void gesturesChangeTheViewOnly() {
        QFETCH(QString, gesture);
        QFETCH(bool, changes);
        showGraph();
        if (gesture.contains(QLatin1String("drag")) || gesture == QLatin1String("wheel out"))
            zoomIn();
        const QCPRange x = view->xAxis->range(), y = view->yAxis->range();
        const Written before = writtenTo(*form->Graph1);
        const QPoint centre = view->axisRect()->rect().center();

        ChartRecorder recorder;
        if (gesture == QLatin1String("wheel in"))
            wheel(*view, centre + QPoint(40, 20), 120);
        else if (gesture == QLatin1String("wheel out"))
            wheel(*view, centre, -120);
        else if (gesture == QLatin1String("rectangle"))
            drag(*view, Qt::LeftButton, {}, centre - QPoint(60, 40), centre + QPoint(30, 50));
        else if (gesture == QLatin1String("middle drag"))
            drag(*view, Qt::MiddleButton, {}, centre, centre + QPoint(-50, 30));
        else if (gesture == QLatin1String("ctrl drag"))
            drag(*view, Qt::LeftButton, Qt::ControlModifier, centre, centre + QPoint(-50, 30));
        else if (gesture == QLatin1String("click"))
            QTest::mouseClick(view, Qt::LeftButton, {}, centre);
        else if (gesture == QLatin1String("tiny rectangle"))
            drag(*view, Qt::LeftButton, {}, centre, centre + QPoint(30, 3));
        settle();

        QCOMPARE(view->xAxis->range() != x || view->yAxis->range() != y, changes);
        QVERIFY2(recorder.accesses.empty(), "the gesture wrote to or read from the chart");
        QVERIFY(writtenTo(*form->Graph1) == before);
        QCOMPARE(form->Graph1->read(P::PointCount), std::int16_t(21));
    }

    void wheelZoomsAboutTheMouse() {
        showGraph();
        const QPoint at = view->axisRect()->rect().center() + QPoint(70, -30);
        const double atX = view->xAxis->pixelToCoord(at.x()),
                     atY = view->yAxis->pixelToCoord(at.y());
        wheel(*view, at, 120);
        QVERIFY(std::abs(view->xAxis->range().size() - 0.8 * drawnX.size()) < 1e-9);
        QVERIFY(std::abs(view->yAxis->range().size() - 0.8 * drawnY.size()) < 1e-9);
        QVERIFY(std::abs(view->xAxis->pixelToCoord(at.x()) - atX) < 1e-9);
        QVERIFY(std::abs(view->yAxis->pixelToCoord(at.y()) - atY) < 1e-9);
        QVERIFY(!view->interaction().navigation().isAtDrawn());

        // Back out, and no further: the drawn view holds every point and all the data.
        wheel(*view, at, -120);
        wheel(*view, at, -120);
        QVERIFY(near(view->xAxis->range(), drawnX, 1e-9));
        QVERIFY(near(view->yAxis->range(), drawnY, 1e-9));
    }

    void wheelOutShowsDataBeyondTheYRange() {
        Module1::points.series1[3] = 130; // above the written Y maximum of 80
        showGraph();
        for (int i = 0; i < 10; ++i)
            wheel(*view, view->axisRect()->rect().center(), -120);
        QCOMPARE(view->xAxis->range(), drawnX);
        QCOMPARE(view->yAxis->range(), QCPRange(-40, 130));
    }

    void rectangleZoomsToIt() {
        showGraph();
        const QPoint from = view->axisRect()->rect().center() - QPoint(80, 50);
        const QPoint to = from + QPoint(120, 90);
        const QCPRange x(view->xAxis->pixelToCoord(from.x()), view->xAxis->pixelToCoord(to.x()));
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
        const double perPixelX = x.size() / view->axisRect()->width();
        const double perPixelY = y.size() / view->axisRect()->height();
        drag(*view, Qt::MiddleButton, {}, centre, centre + QPoint(-40, 30));
        QVERIFY(near(view->xAxis->range(), x + 40 * perPixelX, 1e-9));
        QVERIFY(near(view->yAxis->range(), y + 30 * perPixelY, 1e-9));

        // Far to the left: the view stops with the last point at its right edge.
        drag(*view, Qt::MiddleButton, {}, centre, centre - QPoint(4000, 0));
        QCOMPARE(view->xAxis->range().upper, 21.0);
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
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::mouseRelease(view, Qt::MiddleButton, {}, centre + QPoint(-60, 20));
        QCOMPARE(view->xAxis->range(), x);
        QCOMPARE(view->yAxis->range(), y);
    }

    void viewReturnsToTheDrawing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("double click") << "double click";
        QTest::newRow("Reset View") << "menu";
        QTest::newRow("Show Graph") << "show graph";
        QTest::newRow("reset sequence, then Show Graph") << "reset";
    }
    void viewReturnsToTheDrawing() {
        QFETCH(QString, how);
        showGraph();
        const QVector<double> writtenTicks = view->yAxis->tickVector();
        drag(*view, Qt::LeftButton, {}, view->axisRect()->rect().center(),
             view->axisRect()->rect().center() + QPoint(50, 40));
        QVERIFY(!view->interaction().navigation().isAtDrawn());

        const QPoint centre = view->axisRect()->rect().center();
        if (how == QLatin1String("double click")) {
            doubleClick(*view, centre);
        } else if (how == QLatin1String("menu")) {
            openContextMenu(*view, QContextMenuEvent::Mouse, centre);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QList<QAction*> actions = menu->actions();
            auto reset = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
                return a->text() == QLatin1String("Reset View");
            });
            QVERIFY(reset != actions.end());
            QVERIFY((*reset)->isEnabled());
            (*reset)->trigger();
            menu->close();
        } else if (how == QLatin1String("show graph")) {
            showGraph();
        } else {
            form->resetChart();
            checkDrawnView();
            showGraph();
        }
        settle();
        checkDrawnView();
        // With the written Y ticks again.
        QCOMPARE(view->yAxis->tickVector(), writtenTicks);
    }

    void clearedChartNeitherReadsNorZooms_data() {
        QTest::addColumn<bool>("drawnBefore");
        QTest::newRow("before Show Graph") << false;
        QTest::newRow("after the reset sequence") << true;
    }
    void clearedChartNeitherReadsNorZooms() {
        QFETCH(bool, drawnBefore);
        if (drawnBefore) {
            showGraph();
            form->resetChart();
            settle();
        }
        QVERIFY(!form->Graph1->view().isDrawn());
        const QCPRange x = view->xAxis->range(), y = view->yAxis->range();
        const QPoint centre = view->axisRect()->rect().center();
        QTest::mouseMove(view, centre);
        QVERIFY(!view->interaction().readout().isShown());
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
        const QMap<double, QString> labels =
            qSharedPointerDynamicCast<QCPAxisTickerText>(view->xAxis->ticker())->ticks();
        zoomIn(4);
        view->replot();

        const QVector<double> ticks = view->yAxis->tickVector();
        QVERIFY(ticks.size() >= 3);
        const double step = ticks[1] - ticks[0];
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
        QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                     std::abs(mantissa - 2.5) < 1e-9 || std::abs(mantissa - 5) < 1e-9,
                 qPrintable(QStringLiteral("Y step %1").arg(step)));
        const double spacing =
            std::abs(view->yAxis->coordToPixel(ticks[1]) - view->yAxis->coordToPixel(ticks[0]));
        QVERIFY(spacing >= QFontMetrics(view->yAxis->tickLabelFont()).height());
        for (const QString& label : view->yAxis->tickVectorLabels())
            QVERIFY(!label.isEmpty());

        // The X labels stand at the points they were written to, with their texts.
        const QVector<double> xTicks = view->xAxis->tickVector();
        QVERIFY(!xTicks.isEmpty());
        for (qsizetype i = 0; i < xTicks.size(); ++i) {
            QVERIFY(labels.contains(xTicks[i]));
            QCOMPARE(view->xAxis->tickVectorLabels()[i], labels.value(xTicks[i]));
        }
    }

    void contextMenuTakesActionsByPlace_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("right click") << int(QContextMenuEvent::Mouse);
        QTest::newRow("Menu key") << int(QContextMenuEvent::Keyboard);
    }
    void contextMenuTakesActionsByPlace() {
        QFETCH(int, reason);
        showGraph();
        // Beside the chart's own, actions given to each place; one destroyed drops out.
        QAction picture(QStringLiteral("More Picture"));
        QAction more(QStringLiteral("More Data"));
        auto* gone = new QAction(QStringLiteral("Gone"));
        view->interaction().menu().add(ChartMenuPlace::Data, {&more, gone});
        view->interaction().menu().add(ChartMenuPlace::Picture, {&picture});
        delete gone;
        // The plot window's "Reload Data File" is in the menu's Data place.
        QVERIFY(view->interaction().menu().actions().contains(form->reload));

        QTest::mouseMove(view, pixelOf(*view, 6, 40));
        QVERIFY(view->interaction().readout().isShown());
        openContextMenu(*view, QContextMenuEvent::Reason(reason), view->rect().center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, QStringList({"Copy Image", "Save Image As...", "More Picture", "-",
                                     "Reset View", "-", "Reload Data File", "More Data"}));
        // At the drawn view there is nothing to reset; the readout gives way to the menu.
        QVERIFY(!menu->actions().at(4)->isEnabled());
        QVERIFY(!view->interaction().readout().isShown());
        menu->close();
    }
};

QTEST_MAIN(TestPlotInteraction)
#include "test_plot_interaction.moc"
