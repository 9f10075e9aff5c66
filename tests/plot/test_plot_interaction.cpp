// The plot window's chart as a working tool: gestures that change the view and never anything
// written to the chart, the ways back to the drawn view, and the context menu with the plot
// window's own action. Real mouse, wheel and key events on the plot window's chart, drawn from
// the 21-point fixture. What the chart component does on its own is in tests/chart.
#include "chart.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "chartview.h"
#include "fakedesktop.h"
#include "fixtures.h"
#include "forms.h"
#include "mainwindow.h"
#include "mainwindowfixture.h"
#include "module1.h"
#include "plotwindow.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <qcustomplot.h>

using P = ChartProperty;

namespace {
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
        form = &openInPlotWindow(fixture("twenty-one-points.txt"));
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
                                     "Reset View", "Zoom Back", "Zoom Forward", "Show Crossings",
                                     "Clear Cursors", "-", "Copy Data", "Save Data As...",
                                     "Reload Data File", "More Data"}));
        // At the drawn view there is nothing to reset; the readout gives way to the menu.
        QVERIFY(!menu->actions().at(4)->isEnabled());
        QVERIFY(!view->interaction().readout().isShown());
        menu->close();
    }
};

QTEST_MAIN(TestPlotInteraction)
#include "test_plot_interaction.moc"
