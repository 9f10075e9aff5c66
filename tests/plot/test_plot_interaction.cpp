// The plot window's chart as a working tool: gestures that change the view and never anything
// written to the chart, the ways back to the drawn view, and the context menu with the plot
// window's own action. Real mouse, wheel and key events on the plot window's chart, drawn from
// the 21-point fixture. What the chart component does on its own is in tests/chart.
#include "chart.h"
#include "chartcrossings.h"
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

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <qcustomplot.h>

using P = ChartProperty;

namespace {
// Everything the chart holds, to see that nothing of it changed.
struct Written {
    std::map<ChartProperty, ChartValue> settings;
    std::map<int, QString> labels;
    // One inner vector per series, in the chart's order. The defaulted comparison goes element by
    // element with float equality, so a single changed value or a series more or less makes two
    // snapshots differ.
    std::vector<std::vector<float>> values;
    std::int16_t count;
    bool operator==(const Written&) const = default;
};

// Copies everything by value, so a snapshot taken before a gesture can't follow what the chart
// does later. Of a series only its values are taken.
Written writtenTo(const Chart& chart) {
    const StoredChart& c = chart.content();
    Written w{c.settings, c.labels, {}, c.count};
    for (const StoredChart::Series& s : c.series)
        w.values.push_back(s.values);
    return w;
}

// The ranges "Show Graph" gives with the panel's boxes untouched: X runs over the point numbers, 1
// to 21, and not over the file's spacing. They are compared exactly, so a view that comes back
// only nearly to the drawing fails.
const QCPRange drawnX(1, 21);
const QCPRange drawnY(-40, 80);
} // namespace

// init() opens the plot window but draws nothing, so a test that needs curves calls showGraph()
// first. The window and the fake desktop, which answers the dialogs and keeps what is copied, come
// from the fixture base class.
class TestPlotInteraction : public QObject, private MainWindowFixture {
    Q_OBJECT

    Form1* form = nullptr;
    // Belongs to form's Graph1, so it has to be set again whenever form is, as the reload test
    // does when it opens its own file. Neither pointer owns anything.
    ChartView* view = nullptr;

    // The plot window over the 21-point fixture, before "Show Graph".
    void openFixture() {
        form = &openInPlotWindow(fixture("twenty-one-points.txt"));
        view = &form->Graph1->view();
        settle();
    }
    // Starts the view afresh as well as drawing: the pinned cursors go and the zoom history is
    // back to its one step, the drawn view. A test therefore calls it before it zooms or pins.
    void showGraph() {
        form->Command1->click();
        settle();
    }
    // Zoomed in about the middle of the plot area, so that there is room to pan.
    void zoomIn(int steps = 3) {
        // A delta of 120 is one notch of an ordinary wheel. Zooming at the centre leaves hidden
        // range on both sides, so a drag or an arrow key in either direction has somewhere to go.
        for (int i = 0; i < steps; ++i)
            wheel(*view, view->axisRect()->rect().center(), 120);
    }
    // Checks the axes and also what the navigation believes, since the two are separate state. A
    // failed QCOMPARE returns from this helper only; the test is marked as failed, but its caller
    // runs on.
    void checkDrawnView() {
        QCOMPARE(view->xAxis->range(), drawnX);
        QCOMPARE(view->yAxis->range(), drawnY);
        QVERIFY(view->interaction().navigation().isAtDrawn());
    }

private slots:
    void init() {
        // Has to come first: the next statement already uses the window that the fixture provides.
        setUp();
        // The pointer away from the chart, so that each test's first move is a move.
        QCursor::setPos(window->mapToGlobal(QPoint(1, 1)));
        openFixture();
    }
    void cleanup() {
        // Cleared before the fixture is torn down, so that neither pointer outlives the test whose
        // plot window it belongs to; init() sets both again.
        form = nullptr;
        view = nullptr;
        tearDown();
    }
    // The "changes" column speaks of the axis ranges only: a click or Escape is false there
    // although it alters the cursors. The gesture texts are also keys. Those containing "drag" are
    // zoomed first, those containing "click" must alter the cursors, and each needs its own branch
    // in the test's chain.
    void gesturesChangeTheViewOnly_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("changes");
        QTest::newRow("wheel towards the user") << "wheel in" << true;
        QTest::newRow("wheel away after zooming in") << "wheel out" << true;
        QTest::newRow("left-button rectangle") << "rectangle" << true;
        QTest::newRow("middle-button drag") << "middle drag" << true;
        QTest::newRow("Ctrl and left-button drag") << "ctrl drag" << true;
        QTest::newRow("plain click") << "click" << false;
        // The drag is 30 pixels wide but only 3 high: one short side is enough for it not to count
        // as a zoom rectangle.
        QTest::newRow("rectangle too small") << "tiny rectangle" << false;
        QTest::newRow("Shift and click") << "shift click" << false;
        QTest::newRow("click on a pinned cursor") << "click on a cursor" << false;
        QTest::newRow("Escape clears the cursors") << "escape" << false;
        QTest::newRow("+ key") << "plus key" << true;
        QTest::newRow("arrow key after zooming in") << "arrow key" << true;
        QTest::newRow("Home after zooming in") << "home key" << true;
        QTest::newRow("Alt+Left after zooming in") << "back key" << true;
        QTest::newRow("mouse back button after zooming in") << "back button" << true;
        QTest::newRow("Alt+Right after going back") << "forward key" << true;
        QTest::newRow("Show Crossings") << "crossings" << false;
        QTest::newRow("Copy Data, Ctrl+Shift+C") << "copy data" << false;
        QTest::newRow("Save Data As...") << "save data" << false;
        QTest::newRow("Copy Image, Ctrl+C") << "copy image" << false;
    }
    void gesturesChangeTheViewOnly() {
        QFETCH(QString, gesture);
        QFETCH(bool, changes);
        showGraph();
        const QPoint centre = view->axisRect()->rect().center();
        // At the drawn view these would find nothing to undo or no room to move, and the ranges
        // would stay equal although the rows expect a change. The zoom gives them a step to go
        // back from.
        const QStringList zoomedFirst{"wheel out", "arrow key",   "home key",
                                      "back key",  "back button", "forward key"};
        if (gesture.contains(QLatin1String("drag")) || zoomedFirst.contains(gesture))
            zoomIn();
        // Shortcuts such as Ctrl+C fire only in the active window, so the test waits for
        // activation before it gives the chart the keyboard focus.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        view->setFocus();
        // Going forward needs a step that was left before: drawn, zoomed, back to drawn, and then
        // the gesture itself leads to the zoomed view again. This step back comes before the
        // ranges are noted, so the comparison starts from the drawn view.
        if (gesture == QLatin1String("forward key"))
            QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier);
        // Pins a cursor at the centre in advance, so that the gesture meets one: the second click
        // lands on the same spot, and Escape has something to clear. The cursors are noted after
        // this, with the pin in place.
        if (gesture == QLatin1String("click on a cursor") || gesture == QLatin1String("escape"))
            QTest::mouseClick(view, Qt::LeftButton, {}, centre);
        QTemporaryDir dir;
        // Queued for every row, though only "save data" is there to use it. It has to be waiting
        // before the dialog is asked for, because the fake desktop treats a request without an
        // answer as cancelled.
        fake->saveAnswers.push_back(FakeDesktop::SaveAnswer{dir.filePath("data.csv"), 0});
        const QCPRange x = view->xAxis->range(), y = view->yAxis->range();
        const ChartCursors::Points cursors = view->interaction().cursors().points();
        const Written before = writtenTo(*form->Graph1);

        // Made only now, after the drawing, the first zoom and the snapshot, so that what it
        // records comes from the gesture and not from the preparation.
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
        else if (gesture == QLatin1String("shift click"))
            QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, centre);
        else if (gesture == QLatin1String("click on a cursor"))
            QTest::mouseClick(view, Qt::LeftButton, {}, centre);
        else if (gesture == QLatin1String("escape"))
            QTest::keyClick(view, Qt::Key_Escape);
        else if (gesture == QLatin1String("plus key"))
            QTest::keyClick(view, Qt::Key_Plus);
        else if (gesture == QLatin1String("arrow key"))
            QTest::keyClick(view, Qt::Key_Right);
        else if (gesture == QLatin1String("home key"))
            QTest::keyClick(view, Qt::Key_Home);
        else if (gesture == QLatin1String("back key"))
            QTest::keyClick(view, Qt::Key_Left, Qt::AltModifier);
        else if (gesture == QLatin1String("back button"))
            QTest::mouseClick(view, Qt::BackButton, {}, centre);
        else if (gesture == QLatin1String("forward key"))
            QTest::keyClick(view, Qt::Key_Right, Qt::AltModifier);
        else if (gesture == QLatin1String("crossings"))
            menuAction(*view, QStringLiteral("Show Crossings"))->trigger();
        else if (gesture == QLatin1String("copy data"))
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        else if (gesture == QLatin1String("save data"))
            menuAction(*view, QStringLiteral("Save Data As..."))->trigger();
        else if (gesture == QLatin1String("copy image"))
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        settle();

        // One moved bound on either axis counts as a change. Where the row says false, all four
        // bounds must be exactly as before.
        QCOMPARE(view->xAxis->range() != x || view->yAxis->range() != y, changes);
        // Each gesture did what it is for.
        const ChartCursors::Points after = view->interaction().cursors().points();
        // The ranges alone can't tell a click that worked from one that was ignored. This covers
        // "click", "shift click" and "click on a cursor"; "tiny rectangle" doesn't contain the
        // word and is left out.
        if (gesture.contains(QLatin1String("click")) || gesture == QLatin1String("escape"))
            QVERIFY(after != cursors);
        if (gesture == QLatin1String("crossings"))
            QVERIFY(view->interaction().crossings().isShown());
        if (gesture == QLatin1String("copy data"))
            QCOMPARE(fake->clipboardTexts.size(), 1);
        if (gesture == QLatin1String("save data"))
            QVERIFY(QFile::exists(dir.filePath("data.csv")));
        if (gesture == QLatin1String("copy image"))
            QCOMPARE(fake->clipboardImages.size(), 1);
        // Checked before the test itself looks at the chart again: the snapshot and the read of
        // the point count below are the test's own accesses and must not be mistaken for the
        // gesture's.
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
        // Kept from before the zoom, because equal ranges alone wouldn't show that the axis has
        // gone back to the ticks the drawing wrote.
        const QVector<double> writtenTicks = view->yAxis->tickVector();
        drag(*view, Qt::LeftButton, {}, view->axisRect()->rect().center(),
             view->axisRect()->rect().center() + QPoint(50, 40));
        // Makes sure the drag really left the drawn view; otherwise each way back would pass
        // without doing anything.
        QVERIFY(!view->interaction().navigation().isAtDrawn());

        // Taken again after the zoom, since new tick labels can change the margins and with them
        // the plot area.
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
            // Triggering an action from code doesn't close the popup, so it is closed by hand and
            // can't stay in the way of later events.
            menu->close();
        } else if (how == QLatin1String("show graph")) {
            showGraph();
        } else {
            // The reset has to restore the drawn view on its own, so it is checked here before
            // "Show Graph" could do the same and hide a difference.
            form->resetChart();
            checkDrawnView();
            showGraph();
        }
        settle();
        checkDrawnView();
        // With the written Y ticks again.
        QCOMPARE(view->yAxis->tickVector(), writtenTicks);
    }
    // A resize changes only what is shown: nothing is written to the chart or read from it, a
    // zoomed view stays as the user zoomed it, the drawn view keeps its ticks and labels, and
    // the readout stays with the mouse, for the point nearest to it at the new size.
    void resizeKeepsTheChartAndItsView_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("zoomed");
        // Restoring hides the frame's contents for a moment, which the mouse leaves.
        QTest::addColumn<bool>("underTheMouse");
        QTest::newRow("restored") << "restore" << false << false;
        QTest::newRow("restored, zoomed") << "restore" << true << false;
        QTest::newRow("restored, then maximized again, zoomed")
            << "restore maximize" << true << false;
        QTest::newRow("main window larger") << "larger" << false << true;
        QTest::newRow("main window larger, zoomed") << "larger" << true << true;
        QTest::newRow("main window smaller, zoomed") << "smaller" << true << true;
    }
    void resizeKeepsTheChartAndItsView() {
        QFETCH(QString, how);
        QFETCH(bool, zoomed);
        QFETCH(bool, underTheMouse);
        showGraph();
        if (zoomed)
            zoomIn();
        // A check of the starting point that serves both kinds of row: a zoomed row must not be at
        // the drawn view, and an unzoomed one must be.
        QVERIFY(view->interaction().navigation().isAtDrawn() != zoomed);
        // Measured from the top left corner and not from the centre, so that the spot stays inside
        // the plot area when the window shrinks.
        const QPoint mouse = view->axisRect()->rect().topLeft() + QPoint(100, 100);
        QTest::mouseMove(view, mouse);
        // A reference, not a copy: the checks after the resize look at the live readout through
        // it.
        const ChartReadout& readout = view->interaction().readout();
        QVERIFY(readout.isShown());
        const QCPRange x = view->xAxis->range(), y = view->yAxis->range();
        const QVector<double> xTicks = view->xAxis->tickVector(),
                              yTicks = view->yAxis->tickVector();
        const QVector<QString> xLabels = view->xAxis->tickVectorLabels();
        const QVector<QString> yLabels = view->yAxis->tickVectorLabels();
        const Written before = writtenTo(*form->Graph1);
        const QSize size = view->size();

        ChartRecorder recorder;
        // The "restore" rows resize the chart through its own frame inside the main window; the
        // others resize the main window around it.
        QMdiSubWindow* frame = form->subWindow();
        if (how.startsWith(QLatin1String("restore")))
            frame->showNormal();
        else
            window->resize(how == QLatin1String("larger") ? QSize(1600, 1000) : QSize(1000, 700));
        // The new size may arrive only after some turns of the event loop, so this polls for it.
        // It also proves that a resize took place, without which the comparisons below would mean
        // nothing.
        QTRY_VERIFY(view->size() != size);
        if (how == QLatin1String("restore maximize")) {
            settle();
            frame->showMaximized();
            QTRY_COMPARE(view->size(), size);
        }
        settle();

        QVERIFY2(recorder.accesses.empty(), "the resize wrote to or read from the chart");
        QVERIFY(writtenTo(*form->Graph1) == before);
        QCOMPARE(view->xAxis->range(), x);
        QCOMPARE(view->yAxis->range(), y);
        QVERIFY(view->interaction().navigation().isAtDrawn() != zoomed);
        // For a zoomed view only the ranges are held to be the same. The written ticks and labels
        // belong to the drawn view.
        if (!zoomed) {
            QCOMPARE(view->xAxis->tickVector(), xTicks);
            QCOMPARE(view->xAxis->tickVectorLabels(), xLabels);
            QCOMPARE(view->yAxis->tickVector(), yTicks);
            QCOMPARE(view->yAxis->tickVectorLabels(), yLabels);
        }
        if (!underTheMouse)
            return;
        QVERIFY(readout.isShown());
        // Worked out after the resize, because the same pixel now stands for another coordinate.
        // With points 1 to 21 across 1000 pixels, a mouse 100 pixels from the left edge is at
        // point 3; across 400 pixels it is at point 6.
        const int nearest = qRound(view->xAxis->pixelToCoord(mouse.x()));
        QCOMPARE(readout.point(), nearest);
        const QVector<QPointF> markers = readout.markers();
        QVERIFY(!markers.isEmpty());
        for (const QPointF& m : markers)
            QVERIFY(std::abs(m.x() - view->xAxis->coordToPixel(nearest)) <= 1);
        QVERIFY(view->axisRect()->rect().contains(readout.box()));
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
        // This action and the one before it live on the stack and are destroyed when the test
        // returns, before cleanup(). The menu has to let go of them by itself, just as it does of
        // the one deleted below.
        QAction more(QStringLiteral("More Data"));
        auto* gone = new QAction(QStringLiteral("Gone"));
        view->interaction().menu().add(ChartMenuPlace::Data, {&more, gone});
        view->interaction().menu().add(ChartMenuPlace::Picture, {&picture});
        // Deleted after it was added and before the menu opens: its text is missing from the
        // expected list, so the menu must have forgotten the pointer.
        delete gone;
        // The plot window's "Reload Data File" is in the menu's Data place.
        QVERIFY(view->interaction().menu().actions().contains(form->reload));

        // Brings the readout up first, so that its absence once the menu is open says something.
        QTest::mouseMove(view, pixelOf(*view, 6, 40));
        QVERIFY(view->interaction().readout().isShown());
        openContextMenu(*view, QContextMenuEvent::Reason(reason), view->rect().center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Separators are written as "-", so the list pins the grouping as well as the order. "More
        // Data" comes after the plot window's own actions, as it was added later. The index 5 used
        // below is "Reset View", counted from 0 with the separator included.
        QCOMPARE(texts, QStringList({"Copy Image",
                                     "Save Image As...",
                                     "Print...",
                                     "More Picture",
                                     "-",
                                     "Reset View",
                                     "Zoom Back",
                                     "Zoom Forward",
                                     "Show Crossings",
                                     "Clear Cursors",
                                     "Show Data Table",
                                     "Show Previous Run",
                                     "-",
                                     "Keyboard Readout",
                                     "-",
                                     "Copy Data",
                                     "Save Data As...",
                                     "Reload Data File",
                                     "Reload When the File Changes",
                                     "Compare With File...",
                                     "Stop Comparing",
                                     "Fit the Panel to the File",
                                     "More Data"}));
        // At the drawn view there is nothing to reset; the readout gives way to the menu.
        QVERIFY(!menu->actions().at(5)->isEnabled());
        QVERIFY(!view->interaction().readout().isShown());
        menu->close();
    }

    // Every box of the plot window has its caption as its accessible name, with the axis where
    // the captions repeat, and the caption as its buddy; no two names alike.
    void boxesAreNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("Text1") << "Text1"
                               << "X Axis From";
        QTest::newRow("Text2") << "Text2"
                               << "X Axis To";
        QTest::newRow("Text3") << "Text3"
                               << "X Axis Step";
        QTest::newRow("Text4") << "Text4"
                               << "X Axis Ticks per";
        QTest::newRow("Text6") << "Text6"
                               << "Y Axis From";
        QTest::newRow("Text7") << "Text7"
                               << "Y Axis To";
        QTest::newRow("Text8") << "Text8"
                               << "Y Axis Step";
        QTest::newRow("Text5") << "Text5"
                               << "Y Axis Ticks per";
        QTest::newRow("Text9") << "Text9"
                               << "Bottom Title";
        QTest::newRow("Text10") << "Text10"
                                << "Plot Title";
    }
    void boxesAreNamedByTheirCaptions() {
        QFETCH(QString, box);
        QFETCH(QString, name);
        const std::map<QString, std::pair<QLabel*, QLineEdit*>> boxes{
            {"Text1", {form->Label1, form->Text1}}, {"Text2", {form->Label2, form->Text2}},
            {"Text3", {form->Label3, form->Text3}}, {"Text4", {form->Label4, form->Text4}},
            {"Text5", {form->Label5, form->Text5}}, {"Text6", {form->Label6, form->Text6}},
            {"Text7", {form->Label7, form->Text7}}, {"Text8", {form->Label8, form->Text8}},
            {"Text9", {form->Label9, form->Text9}}, {"Text10", {form->Label10, form->Text10}}};
        // at() throws for a name that isn't in the map, so a new data row needs its entry there
        // too.
        const auto [label, edit] = boxes.at(box);
        QCOMPARE(QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name), name);
        QCOMPARE(label->buddy(), edit);
        QStringList names;
        // Searches the whole plot window and not just the map above, so a box added to it changes
        // the count and is noticed even before it has a row.
        for (QLineEdit* e : form->findChildren<QLineEdit*>())
            names << QAccessible::queryAccessibleInterface(e)->text(QAccessible::Name);
        QCOMPARE(names.size(), 10);
        QVERIFY(!names.contains(QString()));
        // removeDuplicates() returns how many entries it took out, so 0 means that no two names
        // are alike. It comes last because it changes the list.
        QCOMPARE(names.removeDuplicates(), 0);
    }

    // What the plot window hands its chart beside the writes: the X scale of its labels, which
    // the readout gives every point, and the file's spacing, which Copy Data and Save Data As...
    // give (the points in view as chosen in the desktop's save dialog).
    void chartMeasuresWithThePlotWindowsScaleAndSpacing() {
        showGraph();
        QTest::mouseMove(view, pixelOf(*view, 6, 40));
        QCOMPARE(view->interaction().readout().lines().first(),
                 QStringLiteral("point 6   d/wl 0.5"));
        menuAction(*view, QStringLiteral("Copy Data"))->trigger();
        const QStringList lines = fake->clipboardTexts.value(0).split(u'\n');
        // A heading, 21 rows and the empty piece after the last line break make 23. With the
        // heading at index 0, the line at index k is the one for point k.
        QCOMPARE(lines.size(), 23);
        QCOMPARE(lines.at(6), QStringLiteral("6\t0.5\t40\t12"));
        // The text is read back as a float because the table holds its spacing in that type; as a
        // double, 0.1 would not be the same number.
        for (int k = 1; k <= 21; ++k)
            QCOMPARE(lines.at(k).split(u'\t').at(1).toFloat(), Module1::points.xvalues[k]);

        // Between 2.5 and 4.5 lie the whole point numbers 3 and 4, which are the two rows expected
        // in the file. The Y range is passed on unchanged.
        view->interaction().showRanges(QCPRange(2.5, 4.5), view->yAxis->range());
        QTemporaryDir dir;
        // The 1 picks the second of the two file types offered, which saves only the points in
        // view.
        fake->saveAnswers.push_back(FakeDesktop::SaveAnswer{dir.filePath("view.csv"), 1});
        menuAction(*view, QStringLiteral("Save Data As..."))->trigger();
        QCOMPARE(fake->saveRequests.value(0).types.size(), 2);
        QFile saved(dir.filePath("view.csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(),
                 QByteArray("point,spacing,R21,X21\r\n3,0.2,55,21\r\n4,0.3,50,18\r\n"));
    }

    // A reload keeps the cursors on their points (one whose point is gone is dropped) and the
    // zoom history; "Show Graph" clears both.
    void reloadKeepsCursorsShowGraphClearsThem() {
        // The test overwrites its data file, so it works on a copy and leaves the shared fixture
        // alone.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.txt"));
        QFile original(fixture("twenty-one-points.txt"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QVERIFY(writeFile(path, original.readAll()));
        form = &openInPlotWindow(path);
        view = &form->Graph1->view();
        showGraph();
        QTest::mouseClick(view, Qt::LeftButton, {}, pixelOf(*view, 5, 20));
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, pixelOf(*view, 15, 20));
        // One run of notches: one step, to points 2.6 to 10.8 or so.
        for (int i = 0; i < 4; ++i)
            wheel(*view, pixelOf(*view, 6, 20), 120);
        // Confirms both cursors before the reload: the plain click pinned the first at point 5,
        // the click with Shift the second at point 15.
        QCOMPARE(view->interaction().cursors().points(), (ChartCursors::Points{5, 15}));
        const QCPRange zoomedX = view->xAxis->range();

        // Ten points instead of 21: point 5 still exists and point 15 does not, and the zoomed
        // range reaches beyond the new last point.
        QVERIFY(writeFile(path, "10\r\n0,1,2\r\n0,3,4\r\n0,5,6\r\n0,7,8\r\n0,9,1\r\n"
                                "0,1,2\r\n0,3,4\r\n0,5,6\r\n0,7,8\r\n0,9,1\r\n"));
        form->reload->trigger();
        settle();
        QCOMPARE(form->Graph1->pointCount(), std::int16_t(10));
        // 0 stands for a cursor that isn't pinned. The one at 15 is dropped, and the one at 5
        // stays in its place.
        QCOMPARE(view->interaction().cursors().points(), (ChartCursors::Points{5, 0}));
        // The drawn view and the zoomed one; the four notches count as a single step.
        QCOMPARE(view->interaction().history().steps().size(), std::size_t(2));
        // The zoomed range has to end within the new table, yet must not fall back to the full 1
        // to 10, as the next check shows.
        QVERIFY(view->xAxis->range().upper <= 10);
        QVERIFY(view->xAxis->range() != QCPRange(1, 10));
        menuAction(*view, QStringLiteral("Zoom Back"))->trigger();
        // The way back leads to the new table's full range and not to the 1 to 21 that was drawn
        // when the zoom was made, so the first step of the history has followed the reload.
        QCOMPARE(view->xAxis->range(), QCPRange(1, 10));
        // Shows that the old zoom did reach past point 10; without that, the check of the upper
        // bound after the reload would prove nothing.
        QVERIFY(zoomedX.upper > 10);

        showGraph();
        QVERIFY(!view->interaction().cursors().anyPinned());
        QCOMPARE(view->interaction().history().steps().size(), std::size_t(1));
    }
};

// Makes the application object and runs the private slots, with init() and cleanup() around each
// data row, so no row sees the zoom or cursors of another.
QTEST_MAIN(TestPlotInteraction)
#include "test_plot_interaction.moc"
