// The zoom history and the keys of the chart: every change of view is a step that Back and
// Forward go through, a run of wheel notches is one; + - = and the arrows zoom and move the
// view, Home resets it, and the menu's actions answer their shortcuts while the chart has the
// focus. Real mouse, wheel and key events on a view drawing the 21-point fixture.
#include "chartfixture.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "zoomhistory.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {
const QCPRange drawnX(1, 21);
const QCPRange drawnY(-40, 80);

struct View {
    QCPRange x, y;
};
} // namespace

class TestChartHistory : public QObject, private ChartFixture {
    Q_OBJECT

    void showGraph() {
        view->draw(measured(twentyOnePoints()));
        settle();
    }
    View shown() const { return {view->xAxis->range(), view->yAxis->range()}; }
    bool isShowing(const View& v) const {
        return near(view->xAxis->range(), v.x, 1e-9) && near(view->yAxis->range(), v.y, 1e-9);
    }
    QPoint centre() const { return view->axisRect()->rect().center(); }
    const ZoomHistory& history() const { return view->interaction().history(); }

private slots:
    void init() {
        setUp();
        QCursor::setPos(window->mapToGlobal(QPoint(1, 1)));
        showGraph();
        QVERIFY(focusChart());
    }
    void cleanup() { tearDown(); }

    // Four changes of view, each one step; back through them by each way back, forward by each
    // way forward.
    void backAndForwardThroughTheSteps() {
        std::vector<View> views{shown()};
        drag(*view, Qt::LeftButton, {}, centre() - QPoint(120, 80), centre() + QPoint(100, 60));
        views.push_back(shown());
        // Three notches close together: one step.
        wheel(*view, centre(), 120, 1000);
        wheel(*view, centre(), 120, 1100);
        wheel(*view, centre(), 120, 1300);
        views.push_back(shown());
        drag(*view, Qt::MiddleButton, {}, centre(), centre() + QPoint(30, -20));
        views.push_back(shown());
        QTest::keyClick(view, Qt::Key_Minus);
        views.push_back(shown());
        QCOMPARE(history().steps().size(), std::size_t(5));
        for (std::size_t i = 1; i < views.size(); ++i)
            QVERIFY(!near(views[i].x, views[i - 1].x, 1e-9));

        QAction* back = menuAction(*view, "Zoom Back");
        QAction* forward = menuAction(*view, "Zoom Forward");
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());
        QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier);
        QVERIFY(isShowing(views[3]));
        QTest::keyClick(view, Qt::Key_Backspace);
        QVERIFY(isShowing(views[2]));
        QTest::mouseClick(view, Qt::BackButton, {}, centre());
        settle();
        QVERIFY(isShowing(views[1]));
        back->trigger();
        QVERIFY(isShowing(views[0]));
        QVERIFY(view->interaction().navigation().isAtDrawn());
        QVERIFY(!back->isEnabled());
        QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier); // nothing before the first
        QVERIFY(isShowing(views[0]));

        QTest::keyClick(view, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(isShowing(views[1]));
        QTest::mouseClick(view, Qt::ForwardButton, {}, centre());
        settle();
        QVERIFY(isShowing(views[2]));
        forward->trigger();
        QVERIFY(isShowing(views[3]));
        QTest::keyClick(view, Qt::Key_Right, Qt::AltModifier);
        QVERIFY(isShowing(views[4]));
        QVERIFY(!forward->isEnabled());
    }

    // Notches apart by more than the pause are steps of their own; a run that ends where it
    // began is none.
    void wheelRunsAreSteps_data() {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QList<int>>("times"); // of the window system's clock, in ms
        QTest::addColumn<int>("steps");
        QTest::newRow("one notch") << QList<int>{120} << QList<int>{0} << 2;
        QTest::newRow("a quick run")
            << QList<int>{120, 120, 120, 120} << QList<int>{0, 120, 240, 360} << 2;
        QTest::newRow("a pause between two runs")
            << QList<int>{120, 120, 120, 120} << QList<int>{0, 100, 100 + 401, 600} << 3;
        QTest::newRow("in and out again") << QList<int>{120, -120} << QList<int>{0, 50} << 1;
    }
    void wheelRunsAreSteps() {
        QFETCH(QList<int>, deltas);
        QFETCH(QList<int>, times);
        QFETCH(int, steps);
        for (qsizetype i = 0; i < deltas.size(); ++i)
            wheel(*view, centre(), deltas[i], quint64(times[i]));
        QCOMPARE(history().steps().size(), std::size_t(steps));
    }

    // A step after going back drops the steps ahead; Reset View and a double click are steps;
    // a new drawing starts a new history, a cleared chart has none.
    void historyFollowsTheDrawing() {
        wheel(*view, centre(), 120, 0);
        const View first = shown();
        wheel(*view, centre(), 120, 1000);
        menuAction(*view, "Zoom Back")->trigger();
        QVERIFY(isShowing(first));
        drag(*view, Qt::MiddleButton, {}, centre(), centre() + QPoint(40, 0));
        QCOMPARE(history().steps().size(), std::size_t(3));
        QVERIFY(!menuAction(*view, "Zoom Forward")->isEnabled());

        QTest::keyClick(view, Qt::Key_Home);
        QVERIFY(view->interaction().navigation().isAtDrawn());
        QCOMPARE(history().steps().size(), std::size_t(4));
        QTest::keyClick(view, Qt::Key_Backspace);
        QVERIFY(!view->interaction().navigation().isAtDrawn());
        doubleClick(*view, centre());
        QVERIFY(view->interaction().navigation().isAtDrawn());
        QCOMPARE(history().steps().size(), std::size_t(4));

        showGraph();
        QCOMPARE(history().steps().size(), std::size_t(1));
        QVERIFY(!menuAction(*view, "Zoom Back")->isEnabled());
        view->showCleared();
        QVERIFY(history().steps().empty());
        wheel(*view, centre(), 120, 5000);
        QTest::keyClick(view, Qt::Key_Backspace);
        QCOMPARE(view->xAxis->range(), drawnX);
    }

    // The keys that zoom and move the view, with the chart focused.
    void keysZoomAndMoveTheView_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("size");  // of the X range after the key, in its size before
        QTest::addColumn<double>("moveX"); // of its middle, in its size before
        QTest::addColumn<double>("moveY");
        const int none = Qt::NoModifier;
        QTest::newRow("+") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << 0.8 << 0.0 << 0.0;
        QTest::newRow("=") << int(Qt::Key_Equal) << none << 0.8 << 0.0 << 0.0;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << 0.8 << 0.0
                                  << 0.0;
        QTest::newRow("-") << int(Qt::Key_Minus) << none << 1.25 << 0.0 << 0.0;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << 1.25 << 0.0
                                  << 0.0;
        QTest::newRow("left") << int(Qt::Key_Left) << none << 1.0 << -0.1 << 0.0;
        QTest::newRow("right") << int(Qt::Key_Right) << none << 1.0 << 0.1 << 0.0;
        QTest::newRow("up") << int(Qt::Key_Up) << none << 1.0 << 0.0 << 0.1;
        QTest::newRow("down") << int(Qt::Key_Down) << none << 1.0 << 0.0 << -0.1;
        // Held with Ctrl, a key is left to others.
        QTest::newRow("Ctrl and -")
            << int(Qt::Key_Minus) << int(Qt::ControlModifier) << 1.0 << 0.0 << 0.0;
    }
    void keysZoomAndMoveTheView() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(double, size);
        QFETCH(double, moveX);
        QFETCH(double, moveY);
        // Zoomed in about the middle, so that there is room either way.
        for (int i = 0; i < 3; ++i)
            wheel(*view, centre(), 120, quint64(i) * 1000);
        const View before = shown();
        const std::size_t steps = history().steps().size();
        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QCPRange x = view->xAxis->range(), y = view->yAxis->range();
        QVERIFY(std::abs(x.size() - size * before.x.size()) < 1e-9);
        QVERIFY(std::abs(y.size() - size * before.y.size()) < 1e-9);
        QVERIFY(std::abs(x.center() - before.x.center() - moveX * before.x.size()) < 1e-9);
        QVERIFY(std::abs(y.center() - before.y.center() - moveY * before.y.size()) < 1e-9);
        const bool changed = size != 1.0 || moveX != 0 || moveY != 0;
        QCOMPARE(history().steps().size(), steps + (changed ? 1 : 0));
    }

    // Home resets the view; the keys stop at the drawing's limits.
    void homeResetsAndKeysKeepToTheLimits() {
        QTest::keyClick(view, Qt::Key_Minus);
        QTest::keyClick(view, Qt::Key_Left);
        QVERIFY(isShowing({drawnX, drawnY}));
        QCOMPARE(history().steps().size(), std::size_t(1));
        QTest::keyClick(view, Qt::Key_Equal);
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Left);
        QTest::keyClick(view, Qt::Key_Left);
        QCOMPARE(view->xAxis->range().lower, 1.0);
        QVERIFY(menuAction(*view, "Reset View")->isEnabled());
        QTest::keyClick(view, Qt::Key_Home);
        QVERIFY(isShowing({drawnX, drawnY}));
        QVERIFY(!menuAction(*view, "Reset View")->isEnabled());
    }

    // The context menu shows each action's shortcut, and the shortcut works on the chart.
    void shortcutsShowAndWork() {
        const QList<std::pair<QString, QKeySequence>> shortcuts{
            {"Copy Image", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"Save Image As...", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"Reset View", QKeySequence(Qt::Key_Home)},
            {"Zoom Back", QKeySequence(Qt::ALT | Qt::Key_Left)},
            {"Zoom Forward", QKeySequence(Qt::ALT | Qt::Key_Right)},
            {"Clear Cursors", QKeySequence(Qt::Key_Escape)},
            {"Copy Data", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}};
        for (const auto& [text, keys] : shortcuts) {
            QAction* a = menuAction(*view, text);
            QVERIFY2(a, qPrintable(text));
            QCOMPARE(a->shortcut(), keys);
            QVERIFY(a->isShortcutVisibleInContextMenu());
            QCOMPARE(a->shortcutContext(), Qt::WidgetShortcut);
        }
        QCOMPARE(menuAction(*view, "Zoom Back")->shortcuts().value(1),
                 QKeySequence(Qt::Key_Backspace));

        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(host->clipboardImages.size(), 1);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(host->clipboardTexts.size(), 1);
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(host->saveRequests.size(), 1);
        QCOMPARE(host->clipboardImages.size(), 1);

        // Not while the focus is elsewhere.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(host->clipboardTexts.size(), 1);
    }

    // Escape during a pan ends the pan where it began and leaves the cursors pinned.
    void escapeEndsThePanFirst() {
        click(*view, pixelOf(*view, 8, 20));
        for (int i = 0; i < 2; ++i)
            wheel(*view, centre(), 120, quint64(i) * 1000);
        const View before = shown();
        QTest::mousePress(view, Qt::MiddleButton, {}, centre());
        QTest::mouseMove(view, centre() + QPoint(-40, 10));
        QVERIFY(!isShowing(before));
        QTest::keyClick(view, Qt::Key_Escape);
        QTest::mouseRelease(view, Qt::MiddleButton, {}, centre() + QPoint(-40, 10));
        QVERIFY(isShowing(before));
        QCOMPARE(view->interaction().cursors().points(), (ChartCursors::Points{8, 0}));
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->interaction().cursors().anyPinned());
    }
};

QTEST_MAIN(TestChartHistory)
#include "test_chart_history.moc"
