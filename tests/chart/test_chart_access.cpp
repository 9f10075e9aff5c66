// The chart for a keyboard and a screen reader: its accessible table, the keyboard readout and
// cursors, what it tells assistive tools, Shift+F10, the focus frame, the data table and the
// colours' contrast, also as eyes that tell red from green poorly see them.
#include "chartaccessible.h"
#include "chartcursors.h"
#include "chartdatatable.h"
#include "chartfixture.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "chartreadout.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <array>
#include <cmath>
#include <map>

namespace {
// What the chart told assistive tools, as the announcer sent it.
struct Told {
    QAccessible::Event type;
    QVariant value; // a value change's value
};
// Filled by record() in the order of sending and emptied by init() and quiet(), so a count covers
// what was told since the last clearing.
QList<Told> told;

// The sink that initTestCase() gives the announcer. It copies out the type and value and keeps no
// pointer to the event.
void record(QAccessibleEvent* event) {
    QVariant value;
    // The cast below holds for value changes alone, so the type is tested first; other events keep
    // an invalid QVariant.
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    told << Told{event->type(), value};
}

// Keeps the order of sending, so a test can compare the whole sequence and notice a value too many
// as well as one missing.
QList<QVariant> valuesTold() {
    QList<QVariant> values;
    for (const Told& t : told)
        if (t.type == QAccessible::ValueChanged)
            values << t.value;
    return values;
}

// The cast to int matters to QCOMPARE, which needs both sides to have the same type, while
// std::count_if returns a wider one.
int countTold(QAccessible::Event type) {
    return int(
        std::count_if(told.begin(), told.end(), [type](const Told& t) { return t.type == type; }));
}

// Relative luminance and contrast ratio of two colours, as the accessibility guidelines define
// them, and CIE L*a*b* for the difference of two colours as an eye sees it.
double linear(double channel) {
    // Takes a channel of 0 to 255 to 0 to 1, the range the curve below is defined on.
    const double c = channel / 255;
    // Near black the curve is a straight line, above it a power. Channel 10 is 0.039 and takes the
    // line, giving about 0.003; channel 255 takes the power and gives 1.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& c) {
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}
double contrast(const QColor& a, const QColor& b) {
    // The lighter colour is put on top below, so the order of the arguments does not matter. The
    // 0.05 keeps black from dividing by zero: white on black is 1.05 / 0.05, or 21, and two equal
    // colours give 1.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

using Matrix = std::array<std::array<double, 3>, 3>;
// Machado, Oliveira and Fernandes (2009), severity 1, on linear RGB.
const Matrix protanopia{{{0.152286, 1.052583, -0.204868},
                         {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
// Each row makes one channel of the seen colour from red, green and blue. A row's entries add up
// to 1, within rounding, so greys stay grey; the negative ones can push a strong colour out of
// range, which seenLab() clamps.
const Matrix deuteranopia{{{0.367322, 0.860646, -0.227968},
                           {0.280085, 0.672501, 0.047413},
                           {-0.011820, 0.042940, 0.968881}}};
// The identity leaves a colour as it is, so normal vision goes through the same code as the other
// two.
const Matrix normal{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// A colour's CIE L*a*b* (D65) as seen through a vision.
std::array<double, 3> seenLab(const QColor& c, const Matrix& vision) {
    // The matrices apply to linear light, so the channels are made linear before the product, not
    // after it.
    const std::array<double, 3> rgb{linear(c.red()), linear(c.green()), linear(c.blue())};
    // The braces set the sums to zero; the loop below adds to them.
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            seen[i] += vision[i][j] * rgb[j];
    // A product can leave 0 to 1: pure green through the protanopia matrix gives a red of 1.05,
    // and pure red gives a blue just below 0. No screen shows such a colour, so it is cut to the
    // nearest that can be shown.
    for (double& v : seen)
        v = std::clamp(v, 0.0, 1.0);
    // The divisors here and for z are the white point's, so white comes to about 1 in x, y and z,
    // and thus to a lightness of 100 without any hue.
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    // The cube root is too steep near 0, so a line takes over there; the two meet at 0.008856,
    // both at about 0.207. f(0) is 16 / 116, which makes the lightness of black 0.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    // Lightness comes from y alone. The other two are differences, which vanish for greys as x, y
    // and z are then equal.
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
// The straight distance between the two colours in L*a*b*. Black and white are about 100 apart,
// which gives a scale for the limit in cursorsApartFromCurves().
double seenDifference(const QColor& a, const QColor& b, const Matrix& vision) {
    const std::array<double, 3> la = seenLab(a, vision), lb = seenLab(b, vision);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// The colour most pixels of a rectangle of an image have, leaving out white where asked.
QColor mostCommon(const QImage& image, const QRect& rect, bool skipWhite) {
    // The map is sorted by colour value and the search below takes strictly larger counts only, so
    // of two colours with equal counts the one with the lower value wins, the same on every run.
    std::map<QRgb, int> counts;
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops. The rectangle is in the image's own pixels and must lie within it.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            // Alpha is forced to opaque, so pixels that differ in it alone count as one colour and
            // white compares equal to 0xffffffff.
            const QRgb p = image.pixel(x, y) | 0xff000000;
            if (!(skipWhite && p == 0xffffffff))
                ++counts[p];
        }
    // Stays 0 when nothing was counted, as in a rectangle of pure white with skipWhite set; the
    // result is then black.
    QRgb best = 0;
    int most = -1;
    for (const auto& [p, n] : counts)
        if (n > most) {
            best = p;
            most = n;
        }
    return QColor(best);
}
} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each data row,
// so a row never sees the drawing of the one before. A slot ending in _data fills the rows for the
// slot of the same name. QObject has to be the first base for moc.
class TestChartAccess : public QObject, private ChartFixture {
    Q_OBJECT

    QAccessibleInterface* chart() const { return QAccessible::queryAccessibleInterface(view); }
    // The tests' expected numbers rest on these points: point 5 has d/wl 0.4, R21 45 and X21 15,
    // and point 15 has d/wl 1.4, R21 -5 and X21 -15.
    void drawTwentyOne() {
        view->draw(measured(twentyOnePoints()));
        settle();
    }
    // Three points, X values 0.0, 0.1 and 0.2.
    void drawThree(const QString& title = QStringLiteral("Kelvora")) {
        // The values are set at indexes 1 to 3, as points count from 1: R21 becomes 10, 20, 30 and
        // X21 -1, -2, -3. With opposite signs the two values of a point lie well apart on the Y
        // axis.
        PointTable t = rampTable(3);
        for (int k = 1; k <= 3; ++k) {
            t.series1[std::size_t(k)] = 10.0f * float(k);
            t.series2[std::size_t(k)] = -float(k);
        }
        view->draw(measured(drawnContent(t, title)));
        settle();
    }
    // Nothing told since, nor waiting to be: the next announcement goes out at once.
    void quiet() {
        // The wait comes before the clearing: an announcement still held back goes out during it
        // and is then dropped. Cleared first, it would turn up later among the events of the test.
        QTest::qWait(2 * ChartAnnouncer::intervalMs + 50);
        told.clear();
    }

private slots:
    // The sink is static and set once for all tests; what is kept per test is the list it fills.
    void initTestCase() { ChartAnnouncer::setSink(record); }
    void cleanupTestCase() { ChartAnnouncer::setSink(nullptr); }
    void init() {
        setUp();
        // Comes after setUp(), so whatever building the window told is dropped as well.
        told.clear();
        // Parks the mouse pointer in the window's corner, so each test starts with it at the same
        // place. It needs the window that setUp() makes.
        QCursor::setPos(window->mapToGlobal(QPoint(1, 1)));
    }
    void cleanup() { tearDown(); }

    void chartIsATableOfThePointsInView() {
        drawThree();
        QAccessibleInterface* a = chart();
        QVERIFY(a && a->isValid());
        QCOMPARE(a->role(), QAccessible::Chart);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Kelvora"));
        // The ranges run from the least to the greatest value, not from the first point to the
        // last: X21 falls from -1 to -3 but reads "from -3 to -1".
        QCOMPARE(a->text(QAccessible::Description),
                 QStringLiteral("R21 and X21, 3 points; R21 from 10 to 30; X21 from -3 to -1; "
                                "view: points 1 to 3"));
        QAccessibleTableInterface* table = a->tableInterface();
        QVERIFY(table);
        // The column headings are not a row of their own; they come from columnDescription()
        // below.
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->columnCount(), 4);
        QStringList headers;
        for (int c = 0; c < 4; ++c)
            headers << table->columnDescription(c);
        QCOMPARE(headers, QStringList({"point", "d/wl", "R21", "X21"}));
        const QList<QStringList> rows{
            {"1", "0.0", "10", "-1"}, {"2", "0.1", "20", "-2"}, {"3", "0.2", "30", "-3"}};
        // Three rows of four cells, again without the headings.
        QCOMPARE(a->childCount(), 12);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                QAccessibleInterface* cell = table->cellAt(r, c);
                QVERIFY(cell);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->text(QAccessible::Name), rows[r][c]);
                // Children are numbered row by row: the cell in row 1, column 2 is child 6. These
                // checks compare pointers, so asking for a cell by table position and by child
                // index must give the same object.
                QCOMPARE(a->indexOfChild(cell), r * 4 + c);
                QCOMPARE(a->child(r * 4 + c), cell);
                QCOMPARE(cell->parent(), a);
            }
        // Each cell where its point is drawn: the point's column over its X, a value at its
        // value.
        for (int point = 1; point <= 3; ++point) {
            // A cell's rect() is in screen coordinates, so the point's pixel in the chart is
            // mapped to the screen before the two are compared.
            const QPoint at = view->mapToGlobal(pixelOf(*view, point, 10.0 * point)); // R21's value
            QVERIFY(table->cellAt(point - 1, 2)->rect().contains(at));
            const QRect column = table->cellAt(point - 1, 0)->rect();
            QVERIFY(column.contains(at));
            // One pixel of leeway for rounding between the axis position and the whole pixels of
            // the rectangle.
            QVERIFY(std::abs(column.center().x() - at.x()) <= 1);
            QVERIFY(!table->cellAt(point - 1, 3)->rect().contains(at));
            // Two cells lie under this spot, the point's column and its R21 value; the hit test
            // has to answer with the column.
            QCOMPARE(a->childAt(at.x(), at.y()), table->cellAt(point - 1, 0));
        }

        // The cursors join the description; a zoomed view gives the table its points alone.
        view->interaction().setCursors({1, 3});
        // The differences are B's value less A's: 30 - 10 is 20 for R21, -3 - (-1) is -2 for X21,
        // and 3 - 1 gives 2 points.
        QCOMPARE(a->text(QAccessible::Description),
                 QStringLiteral("R21 and X21, 3 points; R21 from 10 to 30; X21 from -3 to -1; "
                                "view: points 1 to 3; cursor A at point 1: d/wl 0.0, R21 10, "
                                "X21 -1; cursor B at point 3: d/wl 0.2, R21 30, X21 -3; B - A: "
                                "2 points, d/wl 0.2, R21 20, X21 -2"));
        // Points exactly on the edge of the range count as in view. The Y range is passed on
        // unchanged, so this zooms in X alone.
        view->interaction().showRanges(QCPRange(2, 3), view->yAxis->range());
        QCOMPARE(table->rowCount(), 2);
        // Rows count from the first point in view, so row 0 is now point 2.
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("2"));
        // Row 2 existed before the zoom; asked for now, it must give null instead of an old cell.
        QVERIFY(!table->cellAt(2, 0));
        QVERIFY(a->text(QAccessible::Description).contains(QLatin1String("view: points 2 to 3")));
    }

    void chartWithoutTitleOrDrawing_data() {
        QTest::addColumn<bool>("drawn");
        QTest::newRow("drawn without a title") << true;
        QTest::newRow("cleared") << false;
    }
    void chartWithoutTitleOrDrawing() {
        QFETCH(bool, drawn);
        drawThree(QString());
        if (!drawn) {
            // Clears after a drawing was shown, so the table has to lose three rows, not just
            // start out empty.
            view->showCleared();
            settle();
        }
        QAccessibleInterface* a = chart();
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Chart"));
        QCOMPARE(a->tableInterface()->rowCount(), drawn ? 3 : 0);
        // Compares two booleans, so the text must be there when nothing is drawn and must be
        // absent when something is.
        QCOMPARE(a->text(QAccessible::Description).startsWith(QLatin1String("No drawing")), !drawn);
    }

    // Each key from a readout at start (0: none shown), in the drawn view or one of points 6 to
    // 15: the point it ends at, the view it leaves, and the value it tells.
    void keysMoveTheReadout_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("zoomed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("first"); // in view afterwards
        QTest::addColumn<int>("last");
        // A data row's value must have exactly its column's type, so keys and modifiers are passed
        // as int and turned back into Qt's types at the key click.
        const int ctrl = Qt::ControlModifier, none = Qt::NoModifier;
        // With no readout, a step forward begins at the first point in view and a step back,
        // further down, at the last.
        QTest::newRow("Ctrl+Right, none shown")
            << 0 << false << int(Qt::Key_Right) << ctrl << 1 << 1 << 21;
        QTest::newRow("Ctrl+Right") << 5 << false << int(Qt::Key_Right) << ctrl << 6 << 1 << 21;
        QTest::newRow("Ctrl+Right at the last")
            << 21 << false << int(Qt::Key_Right) << ctrl << 21 << 1 << 21;
        QTest::newRow("Ctrl+Left") << 5 << false << int(Qt::Key_Left) << ctrl << 4 << 1 << 21;
        QTest::newRow("Ctrl+Left, none shown")
            << 0 << false << int(Qt::Key_Left) << ctrl << 21 << 1 << 21;
        QTest::newRow("Page Down") << 5 << false << int(Qt::Key_PageDown) << none << 15 << 1 << 21;
        // Ten points on from 15 would be 25, so the readout stops at the last point, 21.
        QTest::newRow("Page Down near the end")
            << 15 << false << int(Qt::Key_PageDown) << none << 21 << 1 << 21;
        QTest::newRow("Page Up") << 15 << false << int(Qt::Key_PageUp) << none << 5 << 1 << 21;
        QTest::newRow("Page Up near the start")
            << 3 << false << int(Qt::Key_PageUp) << none << 1 << 1 << 21;
        QTest::newRow("Ctrl+Home") << 12 << false << int(Qt::Key_Home) << ctrl << 1 << 1 << 21;
        QTest::newRow("Ctrl+End") << 3 << false << int(Qt::Key_End) << ctrl << 21 << 1 << 21;
        // The ends are those of the view, not of the data: Home goes to point 6, not to point 1.
        QTest::newRow("Ctrl+Home, zoomed")
            << 10 << true << int(Qt::Key_Home) << ctrl << 6 << 6 << 15;
        QTest::newRow("Ctrl+End, zoomed")
            << 10 << true << int(Qt::Key_End) << ctrl << 15 << 6 << 15;
        // The view moves just far enough to show the point and keeps its ten points: 6 to 15
        // becomes 7 to 16.
        QTest::newRow("Ctrl+Right out of the view")
            << 15 << true << int(Qt::Key_Right) << ctrl << 16 << 7 << 16;
        // Ten back from 8 is below 1, so the readout stops at 1 and the view follows to 1 to 10.
        QTest::newRow("Page Up out of the view")
            << 8 << true << int(Qt::Key_PageUp) << none << 1 << 1 << 10;
        // The step's size does not count when no readout is shown: it appears at the first point
        // in view, 6, not ten further on.
        QTest::newRow("Page Down, none shown, zoomed")
            << 0 << true << int(Qt::Key_PageDown) << none << 6 << 6 << 15;
    }
    void keysMoveTheReadout() {
        QFETCH(int, start);
        QFETCH(bool, zoomed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, point);
        QFETCH(int, first);
        QFETCH(int, last);
        drawTwentyOne();
        // The keys are widget shortcuts, so they reach the chart only while it has the focus.
        QVERIFY(focusChart());
        if (zoomed)
            view->interaction().showRanges(QCPRange(6, 15), view->yAxis->range());
        if (start > 0)
            view->interaction().showReadoutAt(start);
        // Makes sure of the starting state; a point of 0 means that no readout is shown.
        QCOMPARE(view->interaction().readout().point(), start);
        // The width and the number of history steps are taken after the zoom and the readout are
        // set up, so what changes from here on is due to the key.
        const double width = view->xAxis->range().size();
        const int steps = int(view->interaction().history().steps().size());
        quiet();

        QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const ChartReadout& readout = view->interaction().readout();
        QCOMPARE(readout.point(), point);
        QVERIFY(readout.isKeyed());
        QCOMPARE(view->interaction().pointsInView(), std::make_pair(first, last));
        // The view may shift but not zoom. QCOMPARE allows doubles a tiny relative difference, so
        // rounding in the shift does not matter.
        QCOMPARE(view->xAxis->range().size(), width);
        // A view that followed is a step of the zoom history.
        const bool followed = zoomed && (first != 6 || last != 15);
        // Following adds one step, as from 6 to 15 to 7 to 16; a key that stays within the view
        // adds none.
        QCOMPARE(int(view->interaction().history().steps().size()), steps + (followed ? 1 : 0));
        // Told as the chart's value, with the readout's text.
        if (point != start) {
            QTRY_COMPARE(valuesTold(), QList<QVariant>{point});
            // The text is matched up to "d/wl", so that point 1 is not taken for point 10 or 21.
            QVERIFY(chart()
                        ->text(QAccessible::Value)
                        .startsWith(QStringLiteral("point %1 d/wl").arg(point)));
            QCOMPARE(chart()->valueInterface()->currentValue().toInt(), point);
        } else {
            // Ctrl+Right at the last point changes nothing, so nothing may be told. That can be
            // seen only by waiting longer than an announcement could be held back.
            QTest::qWait(ChartAnnouncer::intervalMs + 30);
            QVERIFY(valuesTold().isEmpty());
        }
    }

    // A and B pin their cursor at the readout's point, or unpin it there; with no readout the
    // first point in view takes it.
    void keysPinTheCursors() {
        drawTwentyOne();
        QVERIFY(focusChart());
        const auto press = [this](Qt::Key key) { QTest::keyClick(view, key); };
        // A reference to the live object, so each check below sees the state after the latest key.
        const ChartInteraction& i = view->interaction();
        press(Qt::Key_A);
        // The pair holds the points of A and B, with 0 for a cursor that is not pinned.
        QCOMPARE(i.cursors().points(), (ChartCursors::Points{1, 0}));
        // Pinning without a readout shows one as well, at the same point, and the steps below go
        // on from there.
        QCOMPARE(i.readout().point(), 1);
        // Four steps from point 1 end at 5. A pressed there moves cursor A from 1, as the readout
        // is no longer at its point.
        for (int k = 0; k < 4; ++k)
            QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
        press(Qt::Key_A);
        QCOMPARE(i.cursors().points(), (ChartCursors::Points{5, 0}));
        QTest::keyClick(view, Qt::Key_PageDown);
        press(Qt::Key_B);
        QCOMPARE(i.cursors().points(), (ChartCursors::Points{5, 15}));
        // The description is awaited, not compared at once. Its differences are B less A: -5 - 45
        // is -50 for R21 and -15 - 15 is -30 for X21.
        QTRY_VERIFY(chart()
                        ->text(QAccessible::Description)
                        .endsWith(QLatin1String("cursor B at point 15: d/wl 1.4, R21 -5, X21 "
                                                "-15; B - A: 10 points, d/wl 1.0, R21 -50, "
                                                "X21 -30")));
        // At least one, since how many changes are told apart depends on how fast the keys
        // followed each other.
        QTRY_VERIFY(countTold(QAccessible::DescriptionChanged) >= 1);
        press(Qt::Key_B);
        QCOMPARE(i.cursors().points(), (ChartCursors::Points{5, 0}));
        // Not on a cleared chart, nor with the focus elsewhere.
        box->setFocus();
        // The readout is still at point 15, so a B that reached the chart would pin the cursor
        // there again and give {5, 15}.
        QTest::keyClick(box, Qt::Key_B);
        QCOMPARE(i.cursors().points(), (ChartCursors::Points{5, 0}));
    }

    // Steps that come faster than the interval are told once it is over, the last of them.
    void announcementsAreThrottled() {
        drawTwentyOne();
        QVERIFY(focusChart());
        quiet();
        // No waiting between the keys: the first shows the readout at point 1, the other seven
        // take it to 8.
        for (int k = 0; k < 8; ++k)
            QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
        // Compared without waiting: after a quiet spell the first value goes out at once, and the
        // later ones are held back.
        QCOMPARE(valuesTold(), QList<QVariant>{1});
        QTRY_COMPARE(valuesTold(), (QList<QVariant>{1, 8}));
        // Another interval passes to show that the points between, 2 to 7, are not told late.
        QTest::qWait(ChartAnnouncer::intervalMs + 30);
        QCOMPARE(valuesTold(), (QList<QVariant>{1, 8}));
        // A new drawing tells the table, the name and the description anew.
        quiet();
        drawThree(QStringLiteral("Other"));
        // The wait is for the table's event; the name and the description are then counted without
        // one, so they must be told by that time.
        QTRY_COMPARE(countTold(QAccessible::TableModelChanged), 1);
        QCOMPARE(countTold(QAccessible::NameChanged), 1);
        QCOMPARE(countTold(QAccessible::DescriptionChanged), 1);
    }

    // An assistive tool may set the value: the readout goes to that point.
    void valueSetMovesTheReadout() {
        drawTwentyOne();
        QAccessibleValueInterface* value = chart()->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 21);
        value->setCurrentValue(7);
        QCOMPARE(view->interaction().readout().point(), 7);
        // A value outside 1 to 21 is ignored, not cut to the nearest end: the readout stays at 7
        // and does not go to 21.
        value->setCurrentValue(99);
        QCOMPARE(view->interaction().readout().point(), 7);
    }

    void shiftF10OpensTheContextMenu() {
        drawTwentyOne();
        QVERIFY(focusChart());
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        // The key click has returned while the menu is still open, so the menu must not block the
        // way QMenu::exec() does. Without an open popup the cast gives null and the next check
        // fails.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("Copy Image"));
        // A key press brings no mouse position of its own, so the menu's corner is checked to lie
        // over the chart. It is in screen coordinates and is mapped back first.
        QVERIFY(view->rect().contains(view->mapFromGlobal(menu->pos())));
        // Closed before the next key, as an open menu would still be the active popup in the last
        // check.
        menu->close();
        // F10 alone does not.
        QTest::keyClick(view, Qt::Key_F10);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The keyboard readout and the data table's submenu in the context menu, with their keys.
    void keysShowInTheMenu() {
        const std::map<QString, QKeySequence> keys{
            {"Next Point", QKeySequence(Qt::CTRL | Qt::Key_Right)},
            {"Previous Point", QKeySequence(Qt::CTRL | Qt::Key_Left)},
            {"Ten Points On", QKeySequence(Qt::Key_PageDown)},
            {"Ten Points Back", QKeySequence(Qt::Key_PageUp)},
            {"First Point in View", QKeySequence(Qt::CTRL | Qt::Key_Home)},
            {"Last Point in View", QKeySequence(Qt::CTRL | Qt::Key_End)},
            {"Pin Cursor A", QKeySequence(Qt::Key_A)},
            {"Pin Cursor B", QKeySequence(Qt::Key_B)}};
        // Fetched before anything is drawn; the same action objects are looked at again after the
        // drawing at the end.
        const QList<QAction*> actions = view->interaction().keyCursor().actions();
        QCOMPARE(actions.size(), int(keys.size()));
        QAction* submenu = view->interaction().keyCursor().menuAction();
        QVERIFY(view->interaction().menu().actions().contains(submenu));
        QCOMPARE(submenu->text(), QStringLiteral("Keyboard Readout"));
        // The submenu must hold these very actions in the same order, so the keys and the menu
        // cannot drift apart.
        QCOMPARE(submenu->menu()->actions(), actions);
        for (QAction* a : actions) {
            // Tested before at() is called, which throws for a text that is not in the map.
            QVERIFY2(keys.count(a->text()), qPrintable(a->text()));
            QCOMPARE(a->shortcut(), keys.at(a->text()));
            // Whether context menus show shortcuts depends on the platform, so each action has to
            // ask for it.
            QVERIFY(a->isShortcutVisibleInContextMenu());
            // Plain letters such as A and B are among the keys. In this context they act only
            // while the chart itself has the focus and leave other widgets' typing alone.
            QCOMPARE(a->shortcutContext(), Qt::WidgetShortcut);
            QVERIFY(!a->isEnabled()); // nothing drawn yet
        }
        drawTwentyOne();
        QVERIFY(actions.first()->isEnabled());
    }

    // The focused chart is framed once the keyboard brought the focus or a key was pressed;
    // pictures never show the frame.
    void focusFrameShows_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("framed");
        QTest::newRow("Tab") << int(Qt::TabFocusReason) << false << true;
        QTest::newRow("Shift+Tab") << int(Qt::BacktabFocusReason) << false << true;
        QTest::newRow("a click") << int(Qt::MouseFocusReason) << false << false;
        // The click alone shows no frame; the key pressed afterwards brings it, though the focus
        // does not change again.
        QTest::newRow("a click, then a key") << int(Qt::MouseFocusReason) << true << true;
    }
    void focusFrameShows() {
        QFETCH(int, reason);
        QFETCH(bool, key);
        QFETCH(bool, framed);
        drawTwentyOne();
        // The focus starts elsewhere, so that setting it on the chart below is a real change that
        // carries the row's reason.
        box->setFocus();
        window->activateWindow();
        // A widget has the focus only in an active window, so hasFocus() below would fail without
        // this.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QImage unfocused = view->grab().toImage();
        // grab() takes the widget as it looks on the screen, while toPixmap() draws the picture of
        // the chart, which must stay the same with the focus.
        const QImage picture = view->toPixmap().toImage();
        view->setFocus(Qt::FocusReason(reason));
        QVERIFY(view->hasFocus());
        // The key also shows a readout, which changes the picture. The comparison with the earlier
        // picture further down is therefore made only without a key.
        if (key)
            QTest::keyClick(view, Qt::Key_Right, Qt::ControlModifier);
        const QImage focused = view->grab().toImage();
        QCOMPARE(focused != unfocused, framed);
        // A grabbed image is in device pixels. The spot is 2 logical pixels in from the left edge
        // and halfway down, at 3 pixels in for a ratio of 1.5.
        const qreal ratio = focused.devicePixelRatio();
        const QPoint edge(int(2 * ratio), int(view->height() / 2 * ratio));
        QCOMPARE(QColor(focused.pixel(edge)) == ChartView::focusFrameColour(), framed);
        if (!key)
            QCOMPARE(view->toPixmap().toImage(), picture);
        // Gone with the focus.
        box->setFocus();
        QCOMPARE(view->grab().toImage(), key ? view->grab().toImage() : unfocused);
        QCOMPARE(QColor(view->grab().toImage().pixel(edge)) == ChartView::focusFrameColour(),
                 false);
    }

    void dataTableListsEveryPoint() {
        drawTwentyOne();
        QAction* show = view->interaction().dataTableAction();
        QCOMPARE(show->text(), QStringLiteral("Show Data Table"));
        QVERIFY(show->isCheckable());
        QVERIFY(!show->isChecked());
        // The window does not exist until it is first asked for, so there is nothing to find
        // before the action is triggered.
        QVERIFY(!view->interaction().dataTable());
        show->trigger();
        ChartDataTable* data = view->interaction().dataTable();
        QVERIFY(data && data->isVisible());
        QAbstractItemModel* model = data->table()->model();
        QCOMPARE(model->rowCount(), 21);
        QStringList headers, row5;
        for (int c = 0; c < model->columnCount(); ++c) {
            headers << model->headerData(c, Qt::Horizontal).toString();
            // Rows count from 0 and points from 1, so row 4 is point 5.
            row5 << model->index(4, c).data().toString();
        }
        QCOMPARE(headers, QStringList({"point", "d/wl", "R21", "X21", "shown"}));
        QCOMPARE(row5, QStringList({"5", "0.4", "45", "15", "in view"}));
        QCOMPARE(QAccessible::queryAccessibleInterface(data->table())->text(QAccessible::Name),
                 QStringLiteral("Points"));

        // The cursors' rows and the rows in view are marked as the chart changes.
        view->interaction().setCursors({5, 15});
        view->interaction().showRanges(QCPRange(6, 15), view->yAxis->range());
        // marks() takes a point, not a row. Point 5 lies outside the view of 6 to 15, so its
        // cursor is its only mark.
        QCOMPARE(data->marks(5), QStringLiteral("cursor A"));
        QCOMPARE(data->marks(15), QStringLiteral("in view, cursor B"));
        QCOMPARE(data->marks(10), QStringLiteral("in view"));
        QCOMPARE(data->marks(16), QString());
        // The model's last column must say the same as marks(): row 14 is point 15.
        QCOMPARE(model->index(14, 4).data().toString(), QStringLiteral("in view, cursor B"));

        // Choosing a row moves the readout, and the keys' readout moves the current row.
        data->table()->setCurrentIndex(model->index(9, 0));
        QCOMPARE(view->interaction().readout().point(), 10);
        // The readout goes from point 10 to 11, which is row 10.
        view->interaction().stepReadout(ReadoutStep::Next);
        QCOMPARE(data->table()->currentIndex().row(), 10);
        // A row out of view brings the view to it.
        data->table()->setCurrentIndex(model->index(19, 0));
        QCOMPARE(view->interaction().readout().point(), 20);
        // Point 20 lay beyond the view's end at 15. The view moves until the point is its last, as
        // it does for the keys.
        QCOMPARE(view->interaction().pointsInView().second, 20);

        // Escape closes the window and unchecks the action; a new drawing gives the table its
        // points.
        // The offscreen platform activates no tool window of itself.
        QApplication::setActiveWindow(data);
        data->table()->setFocus();
        // Makes sure that Escape goes to the table; sent without the focus there, it would prove
        // nothing.
        QCOMPARE(QApplication::focusWidget(), data->table());
        QTest::keyClick(data->table(), Qt::Key_Escape);
        QVERIFY(!data->isVisible());
        QVERIFY(!show->isChecked());
        drawThree();
        // The model was fetched before the window was closed, so closing must hide the window and
        // not destroy its data, which still follows the chart.
        QCOMPARE(model->rowCount(), 3);
    }

    // Every colour a text, a line or a frame is drawn in, as it shows on the screen, against
    // what it stands on.
    void coloursContrast_data() {
        QTest::addColumn<QString>("what");
        // The least ratio asked for: 4.5 where text is read, 3 for lines and frames.
        QTest::addColumn<double>("least");
        QTest::newRow("cursor A's text on the cursors' box") << "cursor A" << 4.5;
        QTest::newRow("cursor B's text on the cursors' box") << "cursor B" << 4.5;
        QTest::newRow("letter on cursor A's flag") << "flag A" << 4.5;
        QTest::newRow("letter on cursor B's flag") << "flag B" << 4.5;
        QTest::newRow("the readout's frame") << "readout frame" << 3.0;
        QTest::newRow("the cursors' frame") << "cursors frame" << 3.0;
        QTest::newRow("the grid") << "grid" << 3.0;
        QTest::newRow("the X scale's labels in a zoom") << "scale labels" << 4.5;
        QTest::newRow("the X scale's grid in a zoom") << "scale grid" << 3.0;
        QTest::newRow("the focus frame against the unfocused edge") << "focus" << 3.0;
    }
    void coloursContrast() {
        QFETCH(QString, what);
        QFETCH(double, least);
        drawTwentyOne();
        view->interaction().setCursors({5, 15});
        view->interaction().showReadoutAt(10);
        // Taken before the chart gets the focus, as the ground the focus frame is later compared
        // with. Both images are turned into one format without alpha.
        const QImage unfocused = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The focus goes elsewhere first, so that the chart gets it anew with the Tab reason,
        // which brings the frame.
        box->setFocus();
        view->setFocus(Qt::TabFocusReason);
        const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal r = image.devicePixelRatio();
        // Turns a rectangle of widget coordinates into the image's device pixels: at a ratio of 2,
        // one at x 1 and 2 wide becomes one at x 2 and 4 wide.
        const auto px = [r](const QRect& logical) {
            return QRect((QPointF(logical.topLeft()) * r).toPoint(),
                         (QSizeF(logical.size()) * r).toSize());
        };
        const QRect area = view->axisRect()->rect();
        const ChartCursors& cursors = view->interaction().cursors();
        const QRect cursorBox = cursors.box();
        // Drawn in by 2 pixels to leave out the frame. The text covers less of the box than its
        // ground does, so the most common colour is the ground.
        const QColor ground = mostCommon(image, px(cursorBox.adjusted(2, 2, -2, -2)), false);
        QColor fore, back;
        if (what.startsWith(QLatin1String("cursor "))) {
            // The text's colour is asked for, not measured, because the smoothed edges of letters
            // mix it with the ground.
            fore = ChartCursors::colour(what.endsWith(u'A') ? ChartCursors::A : ChartCursors::B);
            back = ground;
        } else if (what.startsWith(QLatin1String("flag "))) {
            // The points where setCursors() above put A and B.
            const int point = what.endsWith(u'A') ? 5 : 15;
            const int x = int(std::lround(view->xAxis->coordToPixel(point)));
            // A strip 9 pixels wide centred on the cursor's line, starting just below the top of
            // the plot area.
            const QRect flag = px(QRect(x - 4, area.top() + 2, 9, 12));
            // White is left out since the letter is white and would otherwise be counted along
            // with the flag.
            back = mostCommon(image, flag, true);
            fore = Qt::white;
            // Also proves that the strip hit the flag: anywhere else the most common colour would
            // not be the cursor's.
            QCOMPARE(back, ChartCursors::colour(point == 5 ? ChartCursors::A : ChartCursors::B));
        } else if (what == QLatin1String("readout frame") ||
                   what == QLatin1String("cursors frame")) {
            const QRect box =
                what.startsWith(u'r') ? view->interaction().readout().box() : cursorBox;
            // The box's leftmost column of pixels, without 4 at either end, so the corners are not
            // counted. The ground is taken from a column 3 pixels outside the box.
            fore =
                mostCommon(image, px(QRect(box.left(), box.top() + 4, 1, box.height() - 8)), false);
            back = mostCommon(image, px(QRect(box.left() - 3, box.top() + 4, 1, 6)), false);
        } else if (what == QLatin1String("grid")) {
            // The Y grid line at 50, right of the curves' steepest fall.
            const int y = int(std::lround(view->yAxis->coordToPixel(50)));
            // One row of pixels, a third of the area wide. White is left out so that gaps in the
            // line do not outnumber it.
            fore = mostCommon(image, px(QRect(area.center().x(), y, area.width() / 3, 1)), true);
            back = Qt::white;
        } else if (what.startsWith(QLatin1String("scale"))) {
            // Between two written labels: the lighter ticks of the X scale show.
            view->interaction().showRanges(QCPRange(3.2, 4.8), view->yAxis->range());
            // The colours are read from the axis after this, so the new range has to be drawn
            // first.
            view->replot();
            fore = what.endsWith(QLatin1String("labels")) ? view->xAxis->tickLabelColor()
                                                          : view->xAxis->grid()->pen().color();
            // Shows that the zoom's own colours are in force; without this the test could pass on
            // black labels and the grey of 125.
            QVERIFY(fore != (what.endsWith(QLatin1String("labels")) ? QColor(Qt::black)
                                                                    : QColor(125, 125, 125)));
            back = Qt::white;
        } else {
            // Two pixels wide and just inside the left edge. The same spot is read from both
            // images, so the frame is compared with what it covers.
            const QRect edge = px(QRect(1, view->height() / 2, 2, 20));
            fore = mostCommon(image, edge, false);
            back = mostCommon(unfocused, edge, false);
        }
        const double ratio = contrast(fore, back);
        // Logs the measured ratio for rows that pass, too, so a colour close to its limit can be
        // noticed.
        qInfo("%s: %s on %s, %.2f:1", qPrintable(what), qPrintable(fore.name()),
              qPrintable(back.name()), ratio);
        QVERIFY2(ratio >= least, qPrintable(QString::number(ratio)));
    }

    // The cursors stand apart from both curves as the screen shows them, also to eyes without
    // red or green cones: each cursor line's pixels against each curve's colour.
    void cursorsApartFromCurves_data() {
        QTest::addColumn<int>("vision"); // 0 normal, 1 deuteranopia, 2 protanopia
        QTest::newRow("normal vision") << 0;
        QTest::newRow("deuteranopia") << 1;
        QTest::newRow("protanopia") << 2;
    }
    void cursorsApartFromCurves() {
        QFETCH(int, vision);
        // The reference avoids copying the matrix; all three live as long as the program.
        const Matrix& m = vision == 0 ? normal : vision == 1 ? deuteranopia : protanopia;
        drawTwentyOne();
        view->interaction().setCursors({5, 15});
        settle();
        const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal r = image.devicePixelRatio();
        const QRect area = view->axisRect()->rect();
        // 5 is cursor A and 15 is cursor B.
        for (int point : {5, 15}) {
            // Rounded down to the pixel column that contains the cursor's position.
            const int x = int(std::floor(view->xAxis->coordToPixel(point)));
            // One column over the whole height of the plot area. With white left out, the cursor's
            // line outnumbers the curves and grid lines that merely cross it.
            const QColor line = mostCommon(
                image,
                QRect(QPoint(int(x * r), int(area.top() * r)), QSize(1, int(area.height() * r))),
                true);
            for (int g = 0; g < view->graphCount(); ++g) {
                const QColor curve = view->graph(g)->pen().color();
                // The line is measured from the screen but the curve's colour comes from its pen.
                // Both then go through the same vision before they are compared.
                const double difference = seenDifference(line, curve, m);
                qInfo("cursor at %d (%s) and %s (%s): %.1f", point, qPrintable(line.name()),
                      qPrintable(view->graph(g)->name()), qPrintable(curve.name()), difference);
                QVERIFY2(difference >= 40, qPrintable(QString::number(difference)));
            }
        }
    }
};

// Makes the application object that widgets need and runs the tests. The include after it brings
// in moc's output, needed because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestChartAccess)
#include "test_chart_access.moc"
