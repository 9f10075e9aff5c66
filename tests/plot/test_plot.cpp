/*
 * Drives the main window and the plot window by their menu actions, boxes and buttons, and checks
 * what reaches the chart, the status line and the screen. Before and after a test the fixture's
 * setUp and tearDown run; the tests then fill Module1::points or let a file be read into it, and
 * load the plot window, which takes its data from there. For the order of chart accesses a
 * ChartRecorder is created just before the action under test, and its list is compared entry by
 * entry with one built by Expected. Other tests look at the QCustomPlot behind the chart, at
 * rendered pixels or at widget geometry in twips.
 */
#include "chart.h"
#include "chartcursors.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "chartview.h"
#include "failure.h"
#include "fakedesktop.h"
#include "fixtures.h"
#include "forms.h"
#include "mainwindow.h"
#include "mainwindowfixture.h"
#include "module1.h"
#include "pixelhelpers.h"
#include "plothelpers.h"
#include "plotwindow.h"
#include "readerhelpers.h"
#include "twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cfloat>
#include <functional>
#include <qcustomplot.h>

using P = ChartProperty;
using Label = QPair<int, QString>;
using Labels = QList<Label>;

// The alias is needed here: the full type contains a comma, which the macro would take as the
// start of a second argument.
Q_DECLARE_METATYPE(Labels)

namespace {
// A ChartValue holds a 16-bit integer, a float or a text, and the comparisons depend on which of
// them it is. The cast picks the 16-bit kind, where a plain literal would be an int.
std::int16_t int16(int v) {
    return std::int16_t(v);
}

// The writes and reads a sequence is expected to make, built step by step from its table.
struct Expected {
    // The order matters as much as the content, since sameAccesses compares by position.
    std::vector<ChartAccess> accesses;
    Expected& w(P p, const ChartValue& v) { return add(ChartAccess::Write, p, v); }
    Expected& r(P p, int v) { return add(ChartAccess::Read, p, ChartValue(int16(v))); }
    // Appends one access and returns the object itself, so that a sequence can be written as one
    // chain in the order in which the accesses are expected.
    Expected& add(ChartAccess::Kind kind, P p, const ChartValue& v) {
        accesses.emplace_back(ChartAccess{kind, p, v});
        return *this;
    }
    // The style writes, the same in every sequence.
    Expected& style() {
        // These eight writes belong directly behind the series count in the three sequences that
        // use them. Changing the order in which the program sets the style means changing it here
        // too.
        return w(P::LegendPlace, int16(4))
            .w(P::AxisFrame, int16(0))
            .w(P::SymbolSize, int16(6))
            .w(P::LineJoin, int16(1))
            .w(P::Background, int16(15))
            .w(P::Grid, int16(3))
            .w(P::TickSide, int16(1))
            .w(P::ColourScheme, int16(1));
    }
    // The loop of one series over the count read back; without values it writes 16-bit zeros.
    Expected& series(int k, int count, const std::vector<float>* values) {
        // Selects the series, gives symbol 2 to series 1 and symbol 0 to series 2, then expects
        // the count to be read back from the chart. With a count of 3 this makes 3 + 2 * 3 = 9
        // accesses; with a count of 0 just the first three remain.
        w(P::Series, int16(k)).w(P::SeriesSymbol, int16(k == 1 ? 2 : 0)).r(P::PointCount, count);
        // Points are numbered from 1, and element 0 of the vector is passed over, so the vector
        // has to hold at least count + 1 elements.
        for (int i = 1; i <= count; ++i) {
            w(P::Point, int16(i));
            // A table value goes out as a float, a cleared one as a 16-bit 0. The two are
            // different kinds of ChartValue, so 0.0f would not stand for the cleared value.
            if (values)
                w(P::Value, (*values)[i]);
            else
                w(P::Value, int16(0));
        }
        return *this;
    }
    // What loading the plot window writes: 3 settings, 8 of style, 3 for titles and line, then
    // both series. For three points that is 14 + 2 * 9 = 32 accesses. There is no Y range, no
    // label and no draw mode 3 among them, so the chart stays undrawn.
    Expected& configuration(const PointTable& t, const QString& bottom, const QString& title) {
        w(P::DrawMode, int16(1)).w(P::PointCount, t.npoints).w(P::SeriesCount, int16(2)).style();
        w(P::BottomTitle, bottom).w(P::LineThickness, int16(1)).w(P::PlotTitle, title);
        return series(1, t.npoints, &t.series1).series(2, t.npoints, &t.series2);
    }
    // What clearing the chart writes: the same order as configuration(), but with ten points,
    // empty titles and zeros whatever table is loaded. That makes 14 + 2 * (3 + 20) = 60 accesses.
    Expected& reset() {
        w(P::DrawMode, int16(1)).w(P::PointCount, int16(10)).w(P::SeriesCount, int16(2)).style();
        w(P::BottomTitle, QString()).w(P::LineThickness, int16(1)).w(P::PlotTitle, QString());
        return series(1, 10, nullptr).series(2, 10, nullptr);
    }
};

// Puts the kind of the value in front of it, so that a message can tell a 16-bit 0 from a float 0.
// Nine significant digits are enough to keep two different Singles apart in print.
QString describe(const ChartAccess& a) {
    QString v;
    if (const auto* i = std::get_if<std::int16_t>(&a.value))
        v = QStringLiteral("int16 %1").arg(*i);
    else if (const auto* f = std::get_if<float>(&a.value))
        v = QStringLiteral("float %1").arg(double(*f), 0, 'g', 9);
    else
        v = QStringLiteral("\"%1\"").arg(std::get<QString>(a.value));
    // The property is printed as the number of its enumerator. The value is inserted last, so a
    // percent sign and digit inside a title cannot be taken for a place that a later arg() fills.
    return QStringLiteral("%1 %2 = %3")
        .arg(a.kind == ChartAccess::Write ? "write" : "read")
        .arg(int(a.property))
        .arg(v);
}

// Compares two access lists entry by entry, naming the first difference.
bool sameAccesses(const std::vector<ChartAccess>& actual, const std::vector<ChartAccess>& expected,
                  QString& why) {
    // The part that both lists share is compared first, so that a difference in content is named
    // even when the lengths differ as well.
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (!(actual[i] == expected[i])) {
            // The two descriptions go in through one call of arg(), which fills both places at
            // once; a "%3" within the first text would otherwise be replaced by the second.
            why = QStringLiteral("access %1: got %2, expected %3")
                      .arg(i)
                      .arg(describe(actual[i]), describe(expected[i]));
            return false;
        }
    }
    // Reached only when the shorter list is the beginning of the longer one. A sequence that stops
    // early, say after 20 of 32 accesses, is reported here by its two lengths.
    if (actual.size() != expected.size()) {
        why = QStringLiteral("%1 accesses, expected %2").arg(actual.size()).arg(expected.size());
        return false;
    }
    return true;
}

// This is a macro because QVERIFY2 returns from the function it stands in: used directly, it ends
// the test itself, where a helper function would end only itself. The do-while makes it one
// statement. An argument must not refer to a variable called why, since the inner one would hide
// it.
#define COMPARE_ACCESSES(actual, expected)                                                         \
    do {                                                                                           \
        QString why;                                                                               \
        QVERIFY2(sameAccesses((actual), (expected), why), qPrintable(why));                        \
    } while (false)

// Places text i at point first + i * every. Eleven texts with first 1 and every 2 land on points
// 1, 3 and so on to 21; with every 0 they share point 1, and a negative every counts down.
Labels labelsAt(const QStringList& texts, int first, int every) {
    Labels result;
    for (int i = 0; i < texts.size(); ++i)
        result << Label(first + i * every, texts.at(i));
    return result;
}

// Counts in whole tenths, so that the expected texts carry no rounding of their own: 0 to 20 by 2
// gives "0.0", "0.2" and so on to "2.0". The step must not be 0, and from and to must not be
// negative, as -5 would come out as "0.-5".
QStringList tenths(int from, int to, int by) {
    QStringList texts;
    for (int t = from; by > 0 ? t <= to : t >= to; t += by)
        texts << QStringLiteral("%1.%2").arg(t / 10).arg(t % 10);
    return texts;
}

// Another child window, to see whether Plot > Graph brings the plot window to the front.
class OtherForm : public Form {};

// The scroll area in the plot window's frame.
QScrollArea* scrollerOf(Form1& f) {
    // Climbs from the form's parent towards its child window frame and keeps the first scroll area
    // it meets, which is the innermost. The result is null if there is none, so the callers check
    // it before use.
    QScrollArea* scroller = nullptr;
    for (QWidget* w = f.parentWidget(); w && w != f.subWindow(); w = w->parentWidget())
        scroller = scroller ? scroller : qobject_cast<QScrollArea*>(w);
    return scroller;
}

// Sizes the main window so that its area, the room of a maximized child window, is room.
bool giveAreaRoom(MDIForm1& window, QSize room) {
    // The main window is changed by the difference between the wanted and the present room, which
    // leaves the space taken by menu and status line as it was. The new size arrives through the
    // event loop, hence the wait; false means it did not come in time, and callers must check for
    // that.
    QWidget* viewport = window.area()->viewport();
    window.resize(window.size() + room - viewport->size());
    return QTest::qWaitFor([&] { return viewport->size() == room; });
}

// The window's contents reach 11295 x 7455 twips; the layout keeps a margin of 120 twips
// beyond them, as on their left and top. Larger than that, the chart takes the room.
QSize grownBy(const Form1& f) {
    // At 15 twips to the pixel the contents take 753 x 497 pixels and the margin 8. A window of
    // 1000 x 505 thus gives a growth of 239 x 0, and a smaller window gives 0 rather than a
    // negative size.
    const int margin = twipsToPixels(120);
    return QSize(std::max(0, f.width() - twipsToPixels(11295) - margin),
                 std::max(0, f.height() - twipsToPixels(7455) - margin));
}

// Every control where the layout places it for the window's size: the chart's left and top
// edges where designed and the chart grown by what the window gives beyond its designed size;
// the panel beside the chart's top right corner as designed, the titles' frame above the chart
// as wide as it; nothing inside either frame moved.
void checkLayout(const Form1& f) {
    // The expected places are worked out from the window's present size, so callers must let a
    // resize settle first. A comparison that fails in here returns from this helper alone: the
    // test is marked as failed but goes on.
    const QSize grown = grownBy(f);
    const QRect chart = f.Graph1->geometry();
    QCOMPARE(chart, QRect(twipsToPixels(120), twipsToPixels(1320), twipsToPixels(8655),
                          twipsToPixels(6135))
                        .adjusted(0, 0, grown.width(), grown.height()));
    // The corner is the first pixel past the chart's right edge. QRect::right() would be one less,
    // because it names the last pixel inside.
    const QPoint corner(chart.x() + chart.width(), chart.y());
    const int gap = twipsToPixels(8880) - twipsToPixels(120 + 8655);
    // The chart's own top cancels out, so the panel keeps its designed distance from the window's
    // top and moves sideways only. At 15 twips to the pixel the gap is 592 - 585 = 7 pixels, and
    // the panel starts at 592 as long as the chart has not grown.
    QCOMPARE(f.Frame2->geometry(), QRect(corner + QPoint(gap, twipsToPixels(120) - chart.y()),
                                         QSize(twipsToPixels(2415), twipsToPixels(3735))));
    QCOMPARE(f.Command1->geometry(), QRect(corner + QPoint(gap, twipsToPixels(4080) - chart.y()),
                                           QSize(twipsToPixels(1815), twipsToPixels(495))));
    QCOMPARE(f.Frame1->geometry(),
             QRect(twipsToPixels(120), twipsToPixels(120), chart.width(), twipsToPixels(1095)));
    // Geometry is relative to the parent widget, so for controls inside a frame the expected
    // numbers stay the same wherever the frame has moved.
    QCOMPARE(f.Text5->geometry(), QRect(twipsToPixels(1440), twipsToPixels(3165),
                                        twipsToPixels(615), twipsToPixels(375)));
    QCOMPARE(f.Text10->geometry(), QRect(twipsToPixels(5520), twipsToPixels(480),
                                         twipsToPixels(2895), twipsToPixels(375)));
}
} // namespace

// QObject has to remain the first base class, as moc requires. The fixture is inherited privately,
// since only the tests in here use it.
class TestPlot : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function and also around each of its
    // data rows, so a row starts from a fresh setup and not from what the row before it left.
    void init() { setUp(); }
    void cleanup() { tearDown(); }
    void loadingSetsTheDefaults() {
        window->graph->trigger();
        // This is asked before Forms::load, which returns the loaded form but would load one
        // itself if there were none; the check would then prove nothing about the menu action.
        QVERIFY(Forms::isLoaded<Form1>());
        Form1& f = Forms::load<Form1>();
        QCOMPARE(f.Text1->text(), QStringLiteral("0.0"));
        QCOMPARE(f.Text2->text(), QStringLiteral("2.0"));
        QCOMPARE(f.Text3->text(), QStringLiteral("0.2"));
        QCOMPARE(f.Text4->text(), QStringLiteral("2"));
        QCOMPARE(f.Text6->text(), QStringLiteral("-40.0"));
        QCOMPARE(f.Text7->text(), QStringLiteral("80.0"));
        QCOMPARE(f.Text5->text(), QStringLiteral("4"));
        QCOMPARE(f.Text9->text(), QString());
        QCOMPARE(f.Text10->text(), QStringLiteral("Kelvora"));
        QCOMPARE(f.Text8->text(), QString());

        QCOMPARE(f.xfrom, 0.0f);
        // The box shows 2.0 while the variable starts a little above it, at 2.01. Typing 2 into
        // the box stores exactly 2, as the row "To exactly 2" shows, so text and variable agree
        // only once the box has been edited.
        QCOMPARE(f.xto, 2.01f);
        QVERIFY(f.xto != 2.0f);
        QCOMPARE(f.xstep, 0.2f);
        QCOMPARE(f.xlabelevery, int16(2));
        QCOMPARE(f.yfrom, -40.0f);
        QCOMPARE(f.yto, 80.0f);
        QCOMPARE(f.yticks, 4.0f);
        QCOMPARE(f.bottomtitle, QString());
        QCOMPARE(f.plottitle, QStringLiteral("Kelvora"));
        QVERIFY(!f.Text8->isEnabled());
        QVERIFY(!f.Label8->isEnabled());
    }
    void windowLooksAsLaidOut() {
        // Maximized in an area that just holds the window's contents: the designed places.
        QVERIFY(giveAreaRoom(*window, QSize(twipsToPixels(11295), twipsToPixels(7455))));
        // The room has to be set before the window is opened: it holds the contents without the
        // margin, so the growth is 0 and the designed places can be compared directly.
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Kelvora"));
        QVERIFY(f.subWindow()->isMaximized());
        const QList<QSize> sizes = f.windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(!f.subWindow()->windowIcon().isNull());

        QCOMPARE(f.Graph1->geometry(), QRect(twipsToPixels(120), twipsToPixels(1320),
                                             twipsToPixels(8655), twipsToPixels(6135)));
        QCOMPARE(f.Text5->parentWidget(), f.Frame2);
        QCOMPARE(f.Text5->geometry(), QRect(twipsToPixels(1440), twipsToPixels(3165),
                                            twipsToPixels(615), twipsToPixels(375)));
        QCOMPARE(f.Text9->parentWidget(), f.Frame1);
        QCOMPARE(f.Frame1->title(), QStringLiteral("Titles"));
        QCOMPARE(f.Frame2->title(), QStringLiteral("Axis"));
        QCOMPARE(f.Label4->text(), QStringLiteral("Ticks per:"));
        QCOMPARE(f.Label6->text(), QStringLiteral("Y Axis From:"));
        QCOMPARE(f.Command1->text(), QStringLiteral("Show Graph"));

        // The casts give the list one element type; without them the different widget classes
        // would keep the compiler from deducing it.
        for (QWidget* w : {static_cast<QWidget*>(f.Label1), static_cast<QWidget*>(f.Text1),
                           static_cast<QWidget*>(f.Command1), static_cast<QWidget*>(f.Frame2)}) {
            QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
            // The size has a fraction, so it is read with pointSizeF(); pointSize() is a whole
            // number. At 96 dots per inch 9.75 points are 13 pixels.
            QCOMPARE(w->font().pointSizeF(), 9.75);
            QVERIFY(w->font().bold());
        }
        QCOMPARE(f.palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(f.Frame1->palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(f.initialFocus(), f.Command1);
    }
    // Restored to its stored size, or maximized in a small main window, the plot window is
    // smaller than its controls: it scrolls, so that each of them can be brought into view and
    // clicked, and none of them moves within the window.
    void smallPlotWindowScrollsToEveryControl_data() {
        QTest::addColumn<bool>("restored");
        QTest::addColumn<QSize>("mainWindow");
        QTest::newRow("restored") << true << QSize(1280, 900);
        QTest::newRow("maximized in a small main window") << false << QSize(420, 320);
    }
    // Works in both rows the same way: each usable control is scrolled into view, and the frame is
    // asked which widget lies at the control's centre. A control that is covered or cut off makes
    // another widget answer, or none.
    void smallPlotWindowScrollsToEveryControl() {
        QFETCH(bool, restored);
        QFETCH(QSize, mainWindow);
        window->resize(mainWindow);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        QMdiSubWindow* frame = f.subWindow();
        if (restored) {
            frame->showNormal();
            // Width and Height are in twips: 4680 x 3135 is 312 x 209 pixels at 15 twips to the
            // pixel, well below the 753 x 497 of the contents.
            QCOMPARE(f.Width(), 4680.0);
            QCOMPARE(f.Height(), 3135.0);
        }
        QVERIFY(frame->isMaximized() != restored);
        QVERIFY(frame->width() < twipsToPixels(11295));
        QScrollArea* scroller = scrollerOf(f);
        QVERIFY2(scroller, "nothing scrolls the window");
        QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(scroller->verticalScrollBar()->isVisible());

        QList<QWidget*> reached;
        // Controls that a user could not click are passed over, as are the group boxes, which
        // merely hold others. The chart is left out too, with what lies inside it, and has its own
        // check after the loop.
        for (QWidget* control : f.findChildren<QWidget*>()) {
            if (!control->isVisible() || !control->isEnabled() || control == f.Graph1 ||
                f.Graph1->isAncestorOf(control) || qobject_cast<QGroupBox*>(control))
                continue;
            // Scrolling is asked for in the coordinates of the plot window itself. Half the
            // control's size serves as the margin around its centre, which brings the control in
            // as a whole where the room allows it.
            const QPoint centreInWindow = control->mapTo(&f, control->rect().center());
            scroller->ensureVisible(centreInWindow.x(), centreInWindow.y(), control->width() / 2,
                                    control->height() / 2);
            // Mapped anew, and to the frame this time, because the scrolling has just moved the
            // window within it. childAt returns the innermost widget, so a hit on a part inside
            // the control counts as well.
            const QPoint centre = control->mapTo(frame, control->rect().center());
            QWidget* hit = frame->childAt(centre);
            QVERIFY2(hit == control || control->isAncestorOf(hit),
                     qPrintable(control->metaObject()->className() + QStringLiteral(" ") +
                                control->objectName() + QStringLiteral(" out of reach")));
            reached << control;
        }
        // Guards against an empty success: had the loop passed over everything, none of its checks
        // would have run. One control lies directly on the window and the other inside a frame.
        QVERIFY(reached.contains(f.Command1) && reached.contains(f.Text5));
        // The chart's far corner too.
        const QPoint corner = f.Graph1->geometry().bottomRight();
        scroller->ensureVisible(corner.x(), corner.y(), 1, 1);
        QWidget* hit = frame->childAt(f.mapTo(frame, corner));
        QVERIFY2(hit == f.Graph1 || f.Graph1->isAncestorOf(hit), "the chart's corner out of reach");

        // Scrolling moves the window as a whole, so places relative to the window must still be
        // the designed ones.
        QCOMPARE(f.Command1->geometry(), QRect(twipsToPixels(8880), twipsToPixels(4080),
                                               twipsToPixels(1815), twipsToPixels(495)));
        QCOMPARE(f.Text5->geometry(), QRect(twipsToPixels(1440), twipsToPixels(3165),
                                            twipsToPixels(615), twipsToPixels(375)));
    }
    // Maximized in a larger area the chart grows right and down, at 96 dots per inch (15 twips
    // to the pixel).
    void chartGrowsWithItsWindow_data() {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("chart");
        // These sizes are fixed pixel numbers and hold for 15 twips to the pixel. The chart starts
        // to grow beyond a room of 761 x 505, the contents plus 8 pixels of margin: a room of 1280
        // x 859 gives 577 + 519 = 1096 by 409 + 354 = 763.
        QTest::newRow("the contents' size") << QSize(753, 497) << QSize(577, 409);
        QTest::newRow("within the margin") << QSize(761, 505) << QSize(577, 409);
        QTest::newRow("a pixel wider") << QSize(762, 505) << QSize(578, 409);
        QTest::newRow("wider only") << QSize(1000, 505) << QSize(816, 409);
        QTest::newRow("taller only") << QSize(761, 800) << QSize(577, 704);
        QTest::newRow("1280 x 900 main window") << QSize(1280, 859) << QSize(1096, 763);
        QTest::newRow("1920 x 1080 screen") << QSize(1920, 1011) << QSize(1736, 915);
    }
    void chartGrowsWithItsWindow() {
        QFETCH(QSize, room);
        QFETCH(QSize, chart);
        QVERIFY(giveAreaRoom(*window, room));
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        QVERIFY(f.subWindow()->isMaximized());
        // The size reaches the window through the event loop. It has to arrive before the chart is
        // measured; the rows are at least as large as the contents, so the window takes exactly
        // the room.
        QTRY_COMPARE(f.size(), room);
        QCOMPARE(f.Graph1->size(), chart);
        checkLayout(f);
        // The panel's right edge and the chart's bottom keep the margin to the window's edges.
        if (chart.width() > twipsToPixels(8655))
            QCOMPARE(f.width() - f.Frame2->geometry().right() - 1, twipsToPixels(120));
        // The margin is full only once the chart has grown: in a room 497 pixels high the chart
        // ends at the very edge. In one of 800 it ends at 88 + 704 = 792 and leaves 8. The 1 is
        // subtracted because bottom() names the last pixel inside.
        if (chart.height() > twipsToPixels(6135))
            QCOMPARE(f.height() - f.Graph1->geometry().bottom() - 1, twipsToPixels(120));
        // Every control in view: nothing to scroll.
        QScrollArea* scroller = scrollerOf(f);
        QVERIFY(scroller);
        QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(!scroller->verticalScrollBar()->isVisible());
        QCOMPARE(scroller->viewport()->size(), room);
    }
    // Whatever changes the window's size, the chart follows; grown once, the window can still
    // be made small again, and then scrolls with every control at its designed place.
    void layoutFollowsTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("wider");
        QTest::addColumn<bool>("taller");
        QTest::newRow("restored, then maximized again") << "restore maximize" << true << true;
        QTest::newRow("tiled beside another window") << "tile" << false << true;
        QTest::newRow("restored frame made larger") << "frame larger" << true << true;
        QTest::newRow("restored frame made smaller again") << "frame smaller" << false << false;
        QTest::newRow("main window made small") << "main small" << false << false;
    }
    void layoutFollowsTheWindow() {
        QFETCH(QString, how);
        QFETCH(bool, wider);
        QFETCH(bool, taller);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        QMdiSubWindow* frame = f.subWindow();
        // The premise of the rows is a window that opens already grown in both directions. Without
        // this check, the rows that make it small again could pass without a change of layout.
        QTRY_VERIFY(grownBy(f).width() > 0 && grownBy(f).height() > 0);
        checkLayout(f);

        if (how == QLatin1String("restore maximize")) {
            frame->showNormal();
            // The restored window is smaller than its contents, so the chart must return to its
            // designed size. Waiting for that keeps the maximizing below from coming before the
            // first change has taken effect.
            QTRY_COMPARE(f.Graph1->size(), QSize(twipsToPixels(8655), twipsToPixels(6135)));
            checkLayout(f);
            frame->showMaximized();
        } else if (how == QLatin1String("tile")) {
            // A second child window is needed for tiling to change anything. The two then stand
            // side by side, so the plot window loses width but keeps enough height to grow, which
            // is what the row expects.
            Forms::load<OtherForm>();
            window->area()->tileSubWindows();
        } else if (how.startsWith(QLatin1String("frame"))) {
            frame->showNormal();
            frame->resize(1000, 700);
            if (how == QLatin1String("frame smaller")) {
                // The larger size must have been laid out before the frame shrinks. Two resizes in
                // a row could otherwise melt into one, and the way back from a grown layout would
                // go untested.
                QTRY_VERIFY(grownBy(f).width() > 0);
                checkLayout(f);
                frame->resize(500, 400);
            }
        } else {
            window->resize(420, 320);
        }
        QTRY_COMPARE(grownBy(f).width() > 0, wider);
        QTRY_COMPARE(grownBy(f).height() > 0, taller);
        checkLayout(f);
        // The window fills its frame's room, and scrolls where the room is smaller than its
        // contents.
        QScrollArea* scroller = scrollerOf(f);
        QVERIFY(scroller);
        const QSize contents(twipsToPixels(11295), twipsToPixels(7455));
        // The window takes the larger of room and contents in each direction on its own: a room of
        // 500 x 400 gives a window of 753 x 497 with both bars, one of 900 x 400 gives 900 x 497
        // with the vertical bar. The conditions are tried again together, because a bar that
        // appears changes the room.
        const auto fills = [&] {
            const QSize room = scroller->viewport()->size();
            return f.size() == room.expandedTo(contents) &&
                   scroller->horizontalScrollBar()->isVisible() == (room.width() < f.width()) &&
                   scroller->verticalScrollBar()->isVisible() == (room.height() < f.height());
        };
        QTRY_VERIFY(fills());
    }
    // A resize step paints only what it changed: the window keeps what is painted where nothing
    // moved, the panel is moved by a copy of its pixels, the chart and the titles' frame are
    // painted anew. Step by step, as a drag of the frame's corner makes them, with the readout
    // and a cursor on the chart, the screen shows what painting the whole main window gives.
    void resizeStepsShowWhatAWholePaintGives_data() {
        QTest::addColumn<QSize>("step");
        QTest::newRow("smaller") << QSize(-16, -12);
        QTest::newRow("larger") << QSize(16, 12);
        QTest::newRow("narrower only") << QSize(-9, 0);
        QTest::newRow("taller only") << QSize(0, 7);
    }
    void resizeStepsShowWhatAWholePaintGives() {
        QFETCH(QSize, step);
        Form1& f = openInPlotWindow(fixture("twenty-one-points.txt"));
        f.Command1_Click();
        QMdiSubWindow* frame = f.subWindow();
        frame->showNormal();
        frame->setGeometry(0, 0, 1000, 700);
        ChartView& view = f.Graph1->view();
        // The chart must be laid out for the new frame before its middle is taken, or the mouse
        // positions below would belong to the old size.
        QCoreApplication::processEvents();
        const QPoint middle = view.axisRect()->rect().center();
        // The click pins a cursor 80 pixels left of the middle, and the move that follows brings
        // up the readout in the middle. The two checks after it make sure that both are really on
        // the chart while it is resized.
        QTest::mouseClick(&view, Qt::LeftButton, {}, middle - QPoint(80, 0));
        QTest::mouseMove(&view, middle);
        QVERIFY(view.interaction().readout().isShown());
        QVERIFY(view.interaction().cursors().anyPinned());
        // The first round of events delivers the resize and may queue further work such as a
        // replot; the second carries that out. Only then is the screen compared with a complete
        // painting, pixel for pixel.
        const auto shows = [&] {
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            return onScreen(*window) == paintedWhole(*window);
        };
        // The steps add up: with the first row the frame goes from 1000 x 700 to 936 x 652. The
        // comparison follows each step, so that a leftover is found before a later step paints
        // over it.
        for (int i = 1; i <= 4; ++i) {
            frame->resize(frame->size() + step);
            QVERIFY2(shows(), qPrintable(QStringLiteral("after step %1").arg(i)));
        }
        // Below the designed size, where the window scrolls, and back.
        frame->resize(600, 400);
        QVERIFY2(shows(), "made small");
        frame->resize(1000, 700);
        QVERIFY2(shows(), "made large again");
    }

    // Series 1's circles show where its points stand apart at the chart's present size: 100
    // points need some 900 pixels; on a smaller chart the line shows alone.
    void symbolsFollowTheChartsSize() {
        Module1::points = rampTable(100);
        // At 15 twips to the pixel the chart is 577 pixels wide here, 577 + 639 = 1216 in a room
        // of 1400 and 816 in one of 1000. The circles must therefore be off, then on, then off
        // again.
        QVERIFY(giveAreaRoom(*window, QSize(twipsToPixels(11295), twipsToPixels(7455))));
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Command1->click();
        QCustomPlot& plot = f.Graph1->view();
        const auto circles = [&] {
            QCoreApplication::processEvents(); // the queued replot lays the chart out
            return plot.graph(0)->scatterStyle().shape() == QCPScatterStyle::ssCircle;
        };
        QVERIFY(!circles());
        QVERIFY(giveAreaRoom(*window, QSize(1400, 800)));
        QVERIFY(circles());
        // Series 2 is given symbol 0 by the program, so it stays a plain line even where there is
        // room for circles.
        QCOMPARE(plot.graph(1)->scatterStyle().shape(), QCPScatterStyle::ssNone);
        QVERIFY(giveAreaRoom(*window, QSize(1000, 800)));
        QVERIFY(!circles());
    }
    void boxesConvertTheirText_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("failure");
        QTest::newRow("From decimal") << "Text1"
                                      << "1.25" << 1.25 << "";
        // Text that is more than a number is read as Val reads it, and the box says so.
        QTest::newRow("From comma stops Val") << "Text1"
                                              << "1,5" << 1.0 << "read as 1";
        QTest::newRow("From letters") << "Text1"
                                      << "abc" << 0.0 << "read as 0";
        QTest::newRow("Step with a letter after") << "Text3"
                                                  << "0.25x" << 0.25 << "read as 0.25";
        QTest::newRow("From emptied") << "Text1"
                                      << "" << 0.0 << "";
        // The variable begins at 2.01, so this row proves that the typed text replaces it with
        // exactly 2.
        QTest::newRow("To exactly 2") << "Text2"
                                      << "2" << 2.0 << "";
        QTest::newRow("Step as Single") << "Text3"
                                        << "0.1" << double(0.1f) << "";
        QTest::newRow("Step with blanks") << "Text3"
                                          << " - 0 . 2" << double(-0.2f) << "";
        QTest::newRow("Ticks half down") << "Text4"
                                         << "2.5" << 2.0 << "";
        QTest::newRow("Ticks half up") << "Text4"
                                       << "3.5" << 4.0 << "";
        QTest::newRow("Ticks negative half") << "Text4"
                                             << "-2.5" << -2.0 << "";
        QTest::newRow("Ticks letters") << "Text4"
                                       << "letters" << 0.0 << "read as 0";
        QTest::newRow("Ticks comma") << "Text4"
                                     << "1,5" << 1.0 << "read as 1";
        QTest::newRow("Ticks rounded, more than a number") << "Text4"
                                                           << "2.5 points" << 2.0 << "read as 2";
        QTest::newRow("Ticks largest") << "Text4"
                                       << "32767" << 32767.0 << "";
        QTest::newRow("Ticks smallest") << "Text4"
                                        << "-32768.5" << -32768.0 << "";
        // A text that does not fit leaves the variable alone, so the expected number is the
        // default from loading and not a converted value. The rows below whose names say "keeps"
        // work the same way.
        QTest::newRow("Ticks too large keeps 2") << "Text4"
                                                 << "32768" << 2.0 << "Overflow";
        QTest::newRow("Ticks too small keeps 2") << "Text4"
                                                 << "-40000" << 2.0 << "Overflow";
        QTest::newRow("Y ticks exponent") << "Text5"
                                          << "1e1" << 10.0 << "";
        QTest::newRow("Y from") << "Text6"
                                << "-12.5" << -12.5 << "";
        QTest::newRow("Y to largest Single") << "Text7"
                                             << "3.4028235e38" << double(FLT_MAX) << "";
        QTest::newRow("Y to beyond Single keeps 80") << "Text7"
                                                     << "1e39" << 80.0 << "Overflow";
        QTest::newRow("From beyond double keeps 0") << "Text1"
                                                    << "1e999" << 0.0 << "Overflow";
    }
    void boxesConvertTheirText() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(QString, failure);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        // Ties each box name in the table to its edit and to the variable behind it. The functions
        // read the variable when called, after the text has changed, and turn 16-bit and Single
        // variables alike into a double for one common comparison.
        const std::map<QString, std::pair<QLineEdit*, std::function<double()>>> boxes = {
            {"Text1", {f.Text1, [&] { return double(f.xfrom); }}},
            {"Text2", {f.Text2, [&] { return double(f.xto); }}},
            {"Text3", {f.Text3, [&] { return double(f.xstep); }}},
            {"Text4", {f.Text4, [&] { return double(f.xlabelevery); }}},
            {"Text5", {f.Text5, [&] { return double(f.yticks); }}},
            {"Text6", {f.Text6, [&] { return double(f.yfrom); }}},
            {"Text7", {f.Text7, [&] { return double(f.yto); }}},
        };
        const auto& [edit, variable] = boxes.at(box);
        // Setting the text is enough to start the conversion: it has run by the time setText
        // returns, so no button and no event loop are needed.
        edit->setText(text);
        QCOMPARE(variable(), expected);
        QCOMPARE(edit->toolTip(), failure);
        // The marking has two parts, tool tip and style sheet, which must come and go together. A
        // text that does not fit is reported on the box alone, hence no message box.
        QCOMPARE(edit->styleSheet().isEmpty(), failure.isEmpty());
        QVERIFY(fake->messages.isEmpty());
    }
    void titleBoxesStoreTheirText() {
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        // Titles are taken over as they are: the double blank and the brackets must survive, and
        // an empty title replaces the default.
        f.Text9->setText(QStringLiteral("d/wl  [1]"));
        f.Text10->setText(QString());
        QCOMPARE(f.bottomtitle, QStringLiteral("d/wl  [1]"));
        QCOMPARE(f.plottitle, QString());
    }
    void markedBoxClearsOnceValid() {
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Text4->setText(QStringLiteral("99999"));
        QCOMPARE(f.Text4->toolTip(), QStringLiteral("Overflow"));
        // The variable still holds its default while the box shows 99999. It changes with the next
        // valid text, which also takes both parts of the mark away.
        QCOMPARE(f.xlabelevery, int16(2));
        f.Text4->setText(QStringLiteral("7"));
        QCOMPARE(f.xlabelevery, int16(7));
        QCOMPARE(f.Text4->toolTip(), QString());
        QVERIFY(f.Text4->styleSheet().isEmpty());
        QVERIFY(fake->messages.isEmpty());
    }
    // A box keeps its window's face while it is marked, once the mark clears, and when it is
    // marked again.
    void markedBoxKeepsItsFace_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        QTest::newRow("X To") << "Text2"
                              << "1e39"
                              << "2";
        QTest::newRow("Ticks per") << "Text4"
                                   << "99999"
                                   << "5";
    }
    void markedBoxKeepsItsFace() {
        QFETCH(QString, box);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        QLineEdit* edit = box == "Text2" ? f.Text2 : f.Text4;
        // Two rounds, because the mark is set through a style sheet, and a style sheet can change
        // how a widget gets its font. The second bad text meets a box whose mark has been removed
        // before.
        for (const QString& text : {bad, good, bad, good}) {
            edit->setText(text);
            QCOMPARE(edit->toolTip().isEmpty(), text == good);
            const QFont font = edit->font();
            QVERIFY2(font.bold(), qPrintable(text));
            QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(font.pointSizeF(), 9.75);
        }
    }
    void loadingConfiguresTheChart() {
        Module1::points = rampTable(3);
        // The recorder has to exist before the window loads, since the writes in question are made
        // during loading.
        ChartRecorder recorder;
        window->graph->trigger();
        Expected e;
        e.configuration(Module1::points, QString(), QStringLiteral("Kelvora"));
        COMPARE_ACCESSES(recorder.accesses, e.accesses);
        QVERIFY(!Forms::load<Form1>().Graph1->view().isDrawn());
    }
    void loadingWithNoPointsMakesNoPass() {
        ChartRecorder recorder;
        window->graph->trigger();
        Expected e;
        // No table has been set here, so both series are expected with a count of 0: three
        // accesses each and no points, 14 + 6 = 20 in total.
        e.configuration(Module1::points, QString(), QStringLiteral("Kelvora"));
        COMPARE_ACCESSES(recorder.accesses, e.accesses);
    }
    void showGraphSendsSettingsSeriesAndLabels() {
        Module1::points = rampTable(3);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Text6->setText(QStringLiteral("-50.5"));
        f.Text7->setText(QStringLiteral("90"));
        f.Text5->setText(QStringLiteral("6"));
        f.Text9->setText(QStringLiteral("spacing"));
        f.Text10->setText(QStringLiteral("Z21"));

        // Created after the boxes have been edited, so the list begins with what the button causes
        // and the writes of loading are not in it.
        ChartRecorder recorder;
        f.Command1->click();
        const PointTable& t = Module1::points;
        Expected e;
        // This is not configuration(): here the plot title comes before the line thickness, and
        // the Y range follows, maximum first. The sequence is therefore spelled out.
        e.w(P::DrawMode, int16(1)).w(P::PointCount, int16(3)).w(P::SeriesCount, int16(2)).style();
        e.w(P::BottomTitle, QStringLiteral("spacing"))
            .w(P::PlotTitle, QStringLiteral("Z21"))
            .w(P::LineThickness, int16(1))
            .w(P::YRangeMode, int16(2))
            .w(P::YMax, 90.0f)
            .w(P::YMin, -50.5f)
            .w(P::YTicks, 6.0f);
        e.series(1, 3, &t.series1).series(2, 3, &t.series2);
        // The labels follow From, To and Step and not the number of points: with three points in
        // the table, eleven labels still go out, to points 1, 3 and so on to 21.
        for (const Label& l : labelsAt(tenths(0, 20, 2), 1, 2))
            e.w(P::Point, int16(l.first)).w(P::Label, l.second);
        // Draw mode 3 must come last, because it is what draws the chart from the settings, values
        // and labels written before it.
        e.w(P::DrawMode, int16(3));
        COMPARE_ACCESSES(recorder.accesses, e.accesses);
        QVERIFY(f.Graph1->view().isDrawn());
        QVERIFY(fake->messages.isEmpty());
    }
    void labelLoop_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<Labels>("labels");
        // A null string, which labelLoop tells from an empty one by isNull(). An empty text in a
        // row would be typed into the box and read as 0.
        const QString keep; // leaves the default in the box
        QTest::newRow("defaults") << keep << keep << keep << keep
                                  << labelsAt(tenths(0, 20, 2), 1, 2);
        // The last label typed into To is written, however the Single counter rounds on its way.
        QTest::newRow("To retyped 2.0")
            << keep << "2.0" << keep << keep << labelsAt(tenths(0, 20, 2), 1, 2);
        // From 0 to 1 in steps of 0.1 makes eleven labels, and with one tick per label they stand
        // on points 1 to 11.
        QTest::newRow("To 1, step 0.1, ticks 1") << "0"
                                                 << "1"
                                                 << "0.1"
                                                 << "1" << labelsAt(tenths(0, 10, 1), 1, 1);
        // The eleventh counter lies just below 0 and is labelled 0.0, not -0.0.
        QTest::newRow("negative step") << "2.0"
                                       << "0"
                                       << "-0.2" << keep << labelsAt(tenths(20, 0, -2), 1, 2);
        QTest::newRow("step 0.1, ticks 1") << keep << keep << "0.1"
                                           << "1" << labelsAt(tenths(0, 20, 1), 1, 1);
        // The counter starts at 0, and with a falling step it must not be below To, which is 2.01.
        // The loop thus ends before its first label.
        QTest::newRow("negative step, From below To") << keep << keep << "-0.2" << keep << Labels();
        // The point number never moves on, so the eleven labels are written one after the other to
        // point 1.
        QTest::newRow("ticks 0") << keep << keep << keep << "0" << labelsAt(tenths(0, 20, 2), 1, 0);
        // A counter that does not move would never reach To. The expected result is one label at
        // From if From lies within To, and no label if it lies beyond, as in the next row.
        QTest::newRow("zero step")
            << keep << keep << "0" << keep << Labels{Label(1, QStringLiteral("0.0"))};
        QTest::newRow("zero step, From beyond To") << "3" << keep << "0" << keep << Labels();
        // Next to 1 the Singles are about 1.2e-7 apart, so adding 1e-8 gives 1 again. This is
        // treated like a step of 0, although the step itself is not 0.
        QTest::newRow("step too small to move")
            << "1" << keep << "1e-8" << keep << Labels{Label(1, QStringLiteral("1.0"))};
        // The counter takes the values -0.75, -0.25, 0.25 and 0.75, which a Single holds exactly,
        // so these are true ties. Rounding to even would give -0.2 and 0.2 in the middle.
        QTest::newRow("halves away from zero")
            << "-0.75"
            << "0.8"
            << "0.5" << keep << labelsAt({"-0.8", "-0.3", "0.3", "0.8"}, 1, 2);
        // The index after the last label is never needed, so it may lie beyond 32767.
        QTest::newRow("ticks 3276, last label at 32761")
            << keep << keep << keep << "3276" << labelsAt(tenths(0, 20, 2), 1, 3276);
        // To 0.2 leaves two labels, the second at 1 + 32766 = 32767, the largest 16-bit number.
        // The row after it goes the other way, to 1 - 32768 = -32767.
        QTest::newRow("ticks 32766, last label at 32767")
            << keep << "0.2" << keep << "32766" << labelsAt({"0.0", "0.2"}, 1, 32766);
        QTest::newRow("ticks -32768, last label at -32767")
            << keep << "0.2" << keep << "-32768" << labelsAt({"0.0", "0.2"}, 1, -32768);
    }
    void labelLoop() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, step);
        QFETCH(QString, ticks);
        QFETCH(Labels, labels);
        Module1::points = rampTable(21);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        const std::pair<QLineEdit*, QString> edits[] = {
            {f.Text1, from}, {f.Text2, to}, {f.Text3, step}, {f.Text4, ticks}};
        // A null text leaves box and variable untouched, which matters for To: its variable stays
        // at 2.01 instead of becoming 2.
        for (const auto& [edit, text] : edits)
            if (!text.isNull()) {
                // QLineEdit reports no change when it is given the text it already has, so a
                // retyped "2.0" would leave 2.01 in place without this.
                edit->clear(); // retyped, so that a text equal to the default still counts
                edit->setText(text);
            }

        ChartRecorder recorder;
        f.Command1->click();
        const std::vector<ChartAccess>& all = recorder.accesses;
        // The labels follow the last value of the series loops.
        auto lastValue = std::find_if(all.rbegin(), all.rend(),
                                      [](const ChartAccess& a) { return a.property == P::Value; });
        // Without a value in the list, the reverse search would end at rend(), and the tail below
        // would be the complete list.
        QVERIFY(lastValue != all.rend());
        // The base() of a reverse iterator points one past the element it stands for, so the tail
        // begins with the first access after the last value.
        const std::vector<ChartAccess> tail(lastValue.base(), all.end());
        Expected e;
        for (const Label& l : labels)
            e.w(P::Point, int16(l.first)).w(P::Label, l.second);
        e.w(P::DrawMode, int16(3));
        COMPARE_ACCESSES(tail, e.accesses);
        QVERIFY(f.Graph1->view().isDrawn());
    }
    // With 0 ticks per label the point number stays at 1 and cannot overflow, so nothing but To
    // ends the loop. The test shows that such a run neither writes millions of labels nor loses
    // the final one.
    void tinyStepWithTicksZeroEndsOnTheLastLabel() {
        Module1::points = rampTable(21);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Text3->setText(QStringLiteral("1e-6")); // about two million passes
        f.Text4->setText(QStringLiteral("0"));
        ChartRecorder recorder;
        f.Command1->click();
        const std::vector<ChartAccess>& all = recorder.accesses;
        auto lastValue = std::find_if(all.rbegin(), all.rend(),
                                      [](const ChartAccess& a) { return a.property == P::Value; });
        std::vector<QString> labels;
        // Walks the accesses after the series loops, checks that each label is meant for point 1
        // and collects the texts in the order written.
        for (auto a = lastValue.base(); a != all.end(); ++a) {
            if (a->property == P::Point)
                QCOMPARE(a->value, ChartValue(int16(1)));
            if (a->property == P::Label)
                labels.push_back(std::get<QString>(a->value));
        }
        // The first 32767 passes are written one by one, then only the last one.
        QCOMPARE(labels.size(), std::size_t(32768));
        QCOMPARE(labels.front(), QStringLiteral("0.0"));
        QCOMPARE(labels.back(), QStringLiteral("2.0"));
        QCOMPARE(f.Graph1->label(1), QStringLiteral("2.0"));
        QVERIFY(f.Graph1->view().isDrawn());
    }
    void labelsFollowTheDecimalSymbol() {
        Module1::points = rampTable(21);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        // Switched after the window has loaded and before the click, so the test shows that labels
        // take the decimal symbol in force when they are written.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        f.Command1->click();
        QCOMPARE(f.Graph1->label(1), QStringLiteral("0,0"));
        QCOMPARE(f.Graph1->label(3), QStringLiteral("0,2"));
        QCOMPARE(f.Graph1->label(21), QStringLiteral("2,0"));
    }
    void chartShowsLabelsAtTheirPoints() {
        Module1::points = rampTable(21);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Command1->click();
        auto ticker =
            qSharedPointerDynamicCast<QCPAxisTickerText>(f.Graph1->view().xAxis->ticker());
        // The cast gives null if the axis uses another kind of ticker, so this has to be checked
        // before the ticker is used.
        QVERIFY(ticker);
        // The keys are point numbers, not X values from the table: the axis counts points from 1
        // to 21, and a label like "2.0" is a text placed at 21.
        QMap<double, QString> expected;
        for (const Label& l : labelsAt(tenths(0, 20, 2), 1, 2))
            expected.insert(l.first, l.second);
        QCOMPARE(ticker->ticks(), expected);
        QCOMPARE(f.Graph1->label(2), QString());

        auto yTicker =
            qSharedPointerDynamicCast<QCPAxisTickerText>(f.Graph1->view().yAxis->ticker());
        QVERIFY(yTicker);
        // Four intervals from -40 to 80 are (80 + 40) / 4 = 30 apart, which makes five ticks with
        // both ends included.
        QCOMPARE(yTicker->ticks().keys(), QList<double>({-40, -10, 20, 50, 80}));
        QCOMPARE(f.Graph1->view().yAxis->range(), QCPRange(-40, 80));
        QCOMPARE(f.Graph1->view().xAxis->range(), QCPRange(1, 21));
    }
    void labelIndexOverflowStopsShowGraph() {
        Module1::points = rampTable(21);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        // 30000 fits the box, so the failure comes from the addition in the loop: 1, then 30001,
        // then 60001, which is beyond 32767.
        f.Text4->setText(QStringLiteral("30000"));
        ChartRecorder recorder;
        f.Command1->click();

        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->messages.first().text, QStringLiteral("Overflow"));
        // Two labels went out (index 1, then 30001); the next addition overflowed.
        const std::vector<ChartAccess>& all = recorder.accesses;
        // The tail takes the last four entries, and end() - 4 is valid only if there are that
        // many.
        QVERIFY(all.size() >= 4);
        const std::vector<ChartAccess> tail(all.end() - 4, all.end());
        Expected e;
        e.w(P::Point, int16(1))
            .w(P::Label, QStringLiteral("0.0"))
            .w(P::Point, int16(30001))
            .w(P::Label, QStringLiteral("0.2"));
        // Since these four are the very last accesses, this also shows that no draw mode 3
        // followed. The values and the two labels remain in the chart, though it is not drawn.
        COMPARE_ACCESSES(tail, e.accesses);
        QVERIFY(!f.Graph1->view().isDrawn());
        QCOMPARE(f.Graph1->label(1), QStringLiteral("0.0"));
        QCOMPARE(f.Graph1->value(2, 21), Module1::points.series2[21]);

        // The program runs on.
        f.Text4->setText(QStringLiteral("2"));
        f.Command1->click();
        QVERIFY(f.Graph1->view().isDrawn());
        QCOMPARE(fake->messages.size(), 1);
    }
    // A "Show Graph" that fails says on the status line what stopped it, naming the boxes
    // that hold the values, besides the message box of the failure.
    void failedShowGraphSaysWhy_data() {
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("why");
        // Both boxes are bad here. The box out of range is the one named, although its variable
        // still holds 2 and the tiny step would stop the labels by itself, as the last row shows.
        QTest::newRow("Ticks per out of range, a step too small")
            << "40000"
            << "1e-30"
            << "Ticks per 40000 is out of range (Overflow)";
        QTest::newRow("Ticks per too large for the labels")
            << "30000"
            << "0.2"
            << "the X labels of Ticks per 30000 and Step 0.2 run past point 32767 (Overflow)";
        // Starting from 0, a step of 1e-30 does move the counter, unlike the 1e-8 added to 1 in
        // labelLoop. The point number gives out first: label 16384 stands at 1 + 2 * 16383 =
        // 32767, and the next addition overflows. The blanks around the step do not appear in the
        // message.
        QTest::newRow("a step too small")
            << "2"
            << " 1e-30 "
            << "the X labels of Ticks per 2 and Step 1e-30 run past point 32767 (Overflow)";
    }
    void failedShowGraphSaysWhy() {
        QFETCH(QString, ticks);
        QFETCH(QString, step);
        QFETCH(QString, why);
        Module1::points = rampTable(21);
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Text4->setText(ticks);
        f.Text3->setText(step);
        f.Command1->click();

        // One failure makes exactly one message box with the short text; the detailed reason goes
        // to the status line.
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->messages.first().text, QStringLiteral("Overflow"));
        QCOMPARE(fake->messages.first().caption, QStringLiteral("Kelvora"));
        QCOMPARE(window->status->toolTip(),
                 QStringLiteral("Show Graph stopped: %1; the chart is cleared").arg(why));
        QVERIFY(!f.Graph1->view().isDrawn());
    }
    void openResetsAnOpenPlotWindow() {
        fake->openAnswers.push_back(fixture("three-points.txt"));
        // Puts Plot > Graph into the state it has before a file is read. A disabled action ignores
        // trigger(), so the check after opening matters: reading the file must have enabled it.
        window->graph->setEnabled(false);
        window->open->trigger();
        QVERIFY(window->graph->isEnabled());
        window->graph->trigger();
        Forms::load<Form1>().Command1->click();

        // The first opening, loading and drawing are done by now, so the list holds the second
        // opening alone. It has to consist of the clearing and nothing else: the new table is not
        // sent to the chart until it is shown.
        ChartRecorder recorder;
        fake->openAnswers.push_back(fixture("twenty-one-points.txt"));
        window->open->trigger();
        Expected e;
        e.reset();
        COMPARE_ACCESSES(recorder.accesses, e.accesses);
        QCOMPARE(Module1::points.npoints, int16(21));
        Chart& chart = *Forms::load<Form1>().Graph1;
        QVERIFY(!chart.view().isDrawn());
        // The table already holds 21 points, but the cleared chart has its fixed ten with zeros
        // and no labels.
        QCOMPARE(chart.pointCount(), int16(10));
        QCOMPARE(chart.value(1, 1), 0.0f);
        QCOMPARE(chart.label(1), QString());
    }
    void openLoadsAClosedPlotWindowBeforeTheReset() {
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->graph->setEnabled(false);
        window->open->trigger();
        // The first opening ran with Plot > Graph disabled and left the plot window unloaded. The
        // second finds it enabled, and that is when the window gets loaded.
        QVERIFY(!Forms::isLoaded<Form1>());
        // A copy, because the second opening replaces the shared table, while the window is still
        // configured from the old one.
        const PointTable first = Module1::points;

        ChartRecorder recorder;
        fake->openAnswers.push_back(fixture("twenty-one-points.txt"));
        window->open->trigger();
        QVERIFY(Forms::isLoaded<Form1>());
        QCOMPARE(fake->openRequests.size(), 2);
        Expected e;
        // The order shows when things happen: 32 accesses configure the window from the old three
        // points, then 60 clear it, and no access follows for the 21 points that were read.
        e.configuration(first, QString(), QStringLiteral("Kelvora")).reset();
        COMPARE_ACCESSES(recorder.accesses, e.accesses);
        QCOMPARE(Module1::points.npoints, int16(21));
    }
    void cancelledOpenStillResetsAndKeepsTheData() {
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->graph->setEnabled(false);
        window->open->trigger();
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Command1->click();

        // No answer is queued for the file dialog, which counts as cancelling it. The chart is
        // cleared all the same, while the table and the enabled menu item stay.
        window->open->trigger(); // cancelled
        QCOMPARE(fake->openRequests.size(), 2);
        QVERIFY(!f.Graph1->view().isDrawn());
        QCOMPARE(f.Graph1->pointCount(), int16(10));
        QCOMPARE(Module1::points.npoints, int16(3));
        QVERIFY(window->graph->isEnabled());

        // The table survived, so a click is enough to draw the three points again, without reading
        // the file.
        f.Command1->click();
        QVERIFY(f.Graph1->view().isDrawn());
        QCOMPARE(f.Graph1->pointCount(), int16(3));
        QCOMPARE(f.Graph1->value(1, 3), 3.5f);
        QCOMPARE(f.Graph1->value(2, 3), -4.5f);
    }
    // Plot > Graph is disabled and the dialog is cancelled. In this state opening neither loads
    // nor clears a plot window.
    void openBeforeAnyReadLeavesThePlotWindowAlone() {
        window->graph->setEnabled(false);
        window->open->trigger();
        QVERIFY(!Forms::isLoaded<Form1>());
    }
    void plotGraphLoadsOnceAndDoesNotRaise() {
#ifdef Q_OS_WIN
        QSKIP("not yet settled on Windows: a second Plot > Graph changes the active window there");
#endif
        ChartRecorder recorder;
        window->graph->trigger();
        Form1* first = &Forms::load<Form1>();
        Forms::load<OtherForm>();
        // The other window was loaded last and is the active one. It must still be active after
        // the second Plot > Graph.
        QMdiSubWindow* active = window->area()->activeSubWindow();
        QCOMPARE(active, Forms::load<OtherForm>().subWindow());
        const std::size_t writes = recorder.accesses.size();

        window->graph->trigger();
        QCOMPARE(&Forms::load<Form1>(), first);
        // An unchanged number of accesses shows that the loaded window was not configured a second
        // time, which would have wiped a drawn chart.
        QCOMPARE(recorder.accesses.size(), writes);
        QCOMPARE(window->area()->activeSubWindow(), active);

        // Closed by the user, it is loaded anew.
        first->subWindow()->close();
        // Closing unloads the form, so the pointer taken at the start must not be used from here
        // on.
        QVERIFY(!Forms::isLoaded<Form1>());
        window->graph->trigger();
        QVERIFY(Forms::isLoaded<Form1>());
        QVERIFY(recorder.accesses.size() > writes);
    }
    void chartKeepsWhatIsWritten() {
        Chart chart;
        chart.write(P::PointCount, int16(5));
        QCOMPARE(chart.read(P::PointCount), int16(5));
        // Series and point select where the next value goes, so they have to be written first. The
        // points may come in whatever order, and a place not written to reads as 0.
        chart.write(P::Series, int16(2));
        chart.write(P::Point, int16(3));
        chart.write(P::Value, 7.5f);
        chart.write(P::Point, int16(1));
        chart.write(P::Value, -1.0f);
        QCOMPARE(chart.value(2, 3), 7.5f);
        QCOMPARE(chart.value(2, 1), -1.0f);
        QCOMPARE(chart.value(1, 3), 0.0f);
        chart.write(P::Point, int16(3));
        // Reading gives a 16-bit number, so 7.5 is rounded, and as a tie it goes to the even 8. A
        // value beyond that range, like 1e6, makes the read throw a Failure instead of cutting it
        // off.
        QCOMPARE(chart.read(P::Value), int16(8)); // 7.5 to even
        chart.write(P::YMax, 1e6f);
        QVERIFY_THROWS_EXCEPTION(Failure, chart.read(P::YMax));
        // Writing the series count must not clear the values that are already there.
        chart.write(P::SeriesCount, int16(2));
        QCOMPARE(chart.value(2, 3), 7.5f);
    }
    void chartStartsWithItsOwnTexts() {
        Chart chart;
        QCOMPARE(chart.xAxisTitle(), QStringLiteral("d/wl"));
        QCOMPARE(chart.legendName(1), QStringLiteral("R21"));
        QCOMPARE(chart.legendName(2), QStringLiteral("X21"));
        QCOMPARE(chart.yAxisTitle(), QStringLiteral("R21,  X21 [Ohm]"));
        chart.write(P::BottomTitle, QStringLiteral("bottom"));
        chart.write(P::PlotTitle, QStringLiteral("top"));
        chart.write(P::PointCount, int16(2));
        chart.write(P::Point, int16(1));
        chart.write(P::Label, QStringLiteral("0.0"));
        // The plot behind the chart is examined after drawing, since this write is what builds its
        // graphs and axis texts.
        chart.write(P::DrawMode, int16(3));
        QCustomPlot* plot = &chart.view();
        // The bottom title has been set to another text, yet the axis keeps its own name: the two
        // are separate texts, and one does not replace the other.
        QCOMPARE(plot->xAxis->label(), QStringLiteral("d/wl"));
        QCOMPARE(plot->yAxis->label(), QStringLiteral("R21,  X21 [Ohm]"));
        QCOMPARE(plot->graphCount(), 2);
        QCOMPARE(plot->graph(0)->name(), QStringLiteral("R21"));
        QCOMPARE(plot->graph(1)->name(), QStringLiteral("X21"));
        QVERIFY(plot->legend->visible());
        QVERIFY(plot->graph(0)->pen().color() != plot->graph(1)->pen().color());
    }
    // Input that a user can bring about from the panel or a file but that gives no sensible axis
    // as it stands. The common demand is a drawable result, not a particular range.
    void chartDrawsReadablyFromOddInput_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<float>("ymin");
        QTest::addColumn<float>("ymax");
        QTest::addColumn<float>("yticks");
        QTest::addColumn<int>("labelPoint");
        QTest::newRow("label beyond the count") << 5 << -40.0f << 80.0f << 4.0f << 30001;
        QTest::newRow("negative count") << -3 << -40.0f << 80.0f << 4.0f << 1;
        QTest::newRow("no points") << 0 << -40.0f << 80.0f << 4.0f << 1;
        QTest::newRow("largest count") << 32767 << -40.0f << 80.0f << 4.0f << 32767;
        QTest::newRow("minimum equal to maximum") << 5 << 10.0f << 10.0f << 4.0f << 1;
        QTest::newRow("minimum above maximum") << 5 << 80.0f << -40.0f << 4.0f << 1;
        QTest::newRow("whole Single range") << 5 << -FLT_MAX << FLT_MAX << 4.0f << 1;
        QTest::newRow("huge tick count") << 5 << -40.0f << 80.0f << 1e30f << 1;
        QTest::newRow("no ticks") << 5 << -40.0f << 80.0f << 0.0f << 1;
    }
    void chartDrawsReadablyFromOddInput() {
        QFETCH(int, count);
        QFETCH(float, ymin);
        QFETCH(float, ymax);
        QFETCH(float, yticks);
        QFETCH(int, labelPoint);
        Chart chart;
        chart.resize(400, 300);
        chart.write(P::PointCount, int16(count));
        // The count is kept as written, even -3; drawing has to cope with it, and the write does
        // not correct it.
        QCOMPARE(chart.read(P::PointCount), int16(count));
        chart.write(P::Series, int16(1));
        // At most five values are written, which is enough to have something to draw at the
        // largest count. With a count of 0 or below the loop does not run.
        for (int i = 1; i <= std::min(count, 5); ++i) {
            chart.write(P::Point, int16(i));
            chart.write(P::Value, float(i));
        }
        chart.write(P::Point, int16(labelPoint));
        chart.write(P::Label, QStringLiteral("far"));
        chart.write(P::YRangeMode, int16(2));
        chart.write(P::YMin, ymin);
        chart.write(P::YMax, ymax);
        chart.write(P::YTicks, yticks);
        chart.write(P::DrawMode, int16(3));
        QVERIFY(chart.view().isDrawn());
        const QCPRange y = chart.view().yAxis->range();
        // Must hold even for 10 to 10 and for 80 to -40, so the axis cannot simply take over what
        // was written. validRange also rejects ranges too small or too large for QCustomPlot to
        // handle.
        QVERIFY(y.lower < y.upper);
        QVERIFY(QCPRange::validRange(y));
        const QCPRange x = chart.view().xAxis->range();
        QVERIFY(x.lower < x.upper);
        auto yTicker = qSharedPointerDynamicCast<QCPAxisTickerText>(chart.view().yAxis->ticker());
        // At least both ends are marked, and at most 101 ticks are made, that is 100 intervals.
        // Without an upper limit, a tick count of 1e30 could not be worked off.
        QVERIFY(yTicker->ticks().size() >= 2 && yTicker->ticks().size() <= 101);
        const QImage image = chart.view().toPixmap(400, 300).toImage();
        QCOMPARE(image.size(), QSize(400, 300));
        // Something is drawn: the frame at least.
        QVERIFY(pixelsNear(image, Qt::black) > 100);
    }
    void renderedChartShowsBothSeries() {
        Module1::points = rampTable(21);
        // Series 1 falls from 56 to -24 and series 2 rises from -27 to 33. Both stay within the
        // default Y range of -40 to 80, so neither line is cut off, and they cross just once.
        for (int k = 1; k <= 21; ++k) {
            Module1::points.series1[k] = 60.0f - 4.0f * float(k);
            Module1::points.series2[k] = -30.0f + 3.0f * float(k);
        }
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Command1->click();
        // The colours are taken from the drawn graphs before the chart is cleared, and the same
        // colours are then searched for in both pictures.
        const QColor first = f.Graph1->view().graph(0)->pen().color();
        const QColor second = f.Graph1->view().graph(1)->pen().color();
        const QImage drawn = f.Graph1->view().toPixmap(800, 600).toImage();
        QVERIFY2(pixelsTinted(drawn, first) > 300, "series 1 not in the picture");
        QVERIFY2(pixelsTinted(drawn, second) > 300, "series 2 not in the picture");

        f.resetChart();
        const QImage cleared = f.Graph1->view().toPixmap(800, 600).toImage();
        // Exactly 0, not merely fewer: clearing must take away the lines and whatever else carries
        // their colours.
        QCOMPARE(pixelsTinted(cleared, first), 0);
        QCOMPARE(pixelsTinted(cleared, second), 0);
    }
    void reloadIsEnabledOnceAFileWasRead() {
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        QVERIFY(!f.reload->isEnabled());
        QCOMPARE(f.reload->text(), QStringLiteral("Reload Data File"));
        QCOMPARE(f.reload->shortcut(), QKeySequence(Qt::Key_F5));
        // In the chart's context menu.
        QVERIFY(f.Graph1->view().interaction().menu().actions().contains(f.reload));

        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();
        QVERIFY(f.reload->isEnabled());
    }
    void reloadDrawsTheFileAsItIsNow_data() {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<bool>("zoomed");
        QTest::newRow("menu item, view as drawn") << false << false;
        QTest::newRow("F5, zoomed view kept") << true << true;
    }
    void reloadDrawsTheFileAsItIsNow() {
        QFETCH(bool, byKey);
        QFETCH(bool, zoomed);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.txt"));
        Form1& f = drawnFile(path);
        // The boxes are changed after the chart was drawn and without a click. The reload must use
        // the panel as it stands now, so the unzoomed Y axis has to end at 100 and not at 80.
        f.Text10->setText(QStringLiteral("Reloaded"));
        f.Text7->setText(QStringLiteral("100"));
        ChartView* view = &f.Graph1->view();
        const QCPRange zoomX(1.5, 2.5), zoomY(0, 10);
        if (zoomed) {
            view->xAxis->setRange(zoomX);
            view->yAxis->setRange(zoomY);
        }

        QVERIFY(writeFile(path, "5\r\n0,10,-1\r\n0,20,-2\r\n0,30,-3\r\n0,40,-4\r\n0,50,-5\r\n"));
        ChartRecorder recorder;
        if (byKey) {
            // A shortcut works only in an active window, and the key must go to a widget inside
            // the plot window; both are made sure of before the key is sent.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QVERIFY(f.isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        } else {
            f.reload->trigger();
        }

        QCOMPARE(Module1::points.npoints, int16(5));
        QVERIFY(f.Graph1->view().isDrawn());
        QCOMPARE(f.Graph1->pointCount(), int16(5));
        QCOMPARE(f.Graph1->value(1, 5), 50.0f);
        QCOMPARE(f.Graph1->value(2, 1), -1.0f);
        QCOMPARE(window->status->text(), QStringLiteral("data.txt reloaded: 5 points"));
        QCOMPARE(window->status->toolTip(),
                 QStringLiteral("data.txt reloaded: 5 points\n") + QDir::toNativeSeparators(path));
        // A view that was not zoomed follows the new drawing, so X runs to 5 instead of 3. A
        // zoomed view keeps its range although the data under it have changed.
        QCOMPARE(view->xAxis->range(), zoomed ? zoomX : QCPRange(1, 5));
        QCOMPARE(view->yAxis->range(), zoomed ? zoomY : QCPRange(-40, 100));
        // Exactly what "Show Graph" writes with the panel as it is now.
        const std::vector<ChartAccess> reloaded = recorder.accesses;
        // The reload's list is copied first, then the recorder is emptied and the button clicked.
        // Comparing the two runs keeps the test right even if the sequence itself changes one day.
        recorder.accesses.clear();
        f.Command1->click();
        COMPARE_ACCESSES(reloaded, recorder.accesses);
    }
    // A zoom kept over a reload stays within what the new drawing reaches.
    void reloadOfAShorterFileKeepsTheZoomWithinIt() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.txt"));
        Form1& f = drawnFile(path);
        ChartView* view = &f.Graph1->view();
        // The zoom of 2.5 to 3 lies completely outside the 1 to 2 of the new file. Keeping it
        // would show an empty chart, so it must be brought inside and still have some width.
        view->xAxis->setRange(2.5, 3);
        QVERIFY(!view->interaction().navigation().isAtDrawn());

        QVERIFY(writeFile(path, "2\r\n0,1,2\r\n0,3,4\r\n"));
        f.reload->trigger();
        QCOMPARE(f.Graph1->pointCount(), int16(2));
        const QCPRange x = view->xAxis->range();
        QVERIFY2(x.lower >= 1 && x.upper <= 2 && x.lower < x.upper,
                 qPrintable(QStringLiteral("X %1 to %2").arg(x.lower).arg(x.upper)));
    }
    void failedReloadLeavesTheDrawnChart_data() {
        // The removed file is a null QByteArray and the emptied one is empty but not null. The
        // test tells them apart by isNull(), so isEmpty() would not do.
        QTest::addColumn<QByteArray>("content"); // empty: the file is removed
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("messages");
        const QString kept =
            QStringLiteral("; not reloaded, the chart and its table are as they were");
        // The column counts characters, not fields: in "0,x,-2" the x is the third character but
        // stands in the second field. The line number includes the first line, which holds the
        // count.
        QTest::newRow("not a number") << QByteArray("5\r\n0,10,-1\r\n0,x,-2\r\n")
                                      << "data.txt, line 3, column 3: not a number" + kept << 0;
        QTest::newRow("file removed")
            << QByteArray() << "data.txt: cannot open the file (file not found)" + kept << 0;
        // Another program may be half-way through writing it: the status line says so, no
        // message box stops the user.
        QTest::newRow("file emptied")
            << QByteArray("") << "data.txt: the file holds no data" + kept << 0;
    }
    void failedReloadLeavesTheDrawnChart() {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(int, messages);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("data.txt"));
        Form1& f = drawnFile(path);
        QCOMPARE(f.Graph1->pointCount(), int16(3));
        // A copy taken before the reload, since the reader works for the same shared table that is
        // compared at the end.
        const PointTable before = Module1::points;

        if (content.isNull())
            QVERIFY(QFile::remove(path));
        else
            QVERIFY(writeFile(path, content));
        ChartRecorder recorder;
        f.reload->trigger();
        // No access at all: the file has to be read and found good before the chart is touched, or
        // a failure would leave it half cleared.
        QVERIFY(recorder.accesses.empty());
        QCOMPARE(window->status->text(), text);
        QCOMPARE(fake->messages.size(), messages);
        QVERIFY(f.Graph1->view().isDrawn());
        QCOMPARE(f.Graph1->pointCount(), int16(3));
        QCOMPARE(f.Graph1->value(1, 3), 5.0f);
        // The table "Show Graph" draws is the one drawn before, too.
        QCOMPARE(Module1::points.npoints, before.npoints);
        // The whole vectors are compared, so values read ahead of the bad line must not have found
        // their way into the table.
        QCOMPARE(Module1::points.series1, before.series1);
        QCOMPARE(Module1::points.series2, before.series2);
    }

private:
    // A file of three points written at path, read by File > Open and drawn by "Show Graph".
    Form1& drawnFile(const QString& path) {
        // The first line gives the count, then each line holds X and the two series: series 1 is
        // 1, 3, 5 and series 2 is 2, 4, 6. The tests overwrite this file at the same path and
        // reload it, so the directory must outlive the returned form's use.
        writeFile(path, "3\r\n0,1,2\r\n0,3,4\r\n0,5,6\r\n");
        Form1& f = openInPlotWindow(path);
        f.Command1->click();
        return f;
    }
};

// Widgets, fonts and shortcuts need a full QApplication, which this macro creates before it runs
// the tests.
QTEST_MAIN(TestPlot)
#include "test_plot.moc"
