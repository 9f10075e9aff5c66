// Points beyond the Y range in view: the marks on the plot area's edges where a curve leaves
// and enters it, the readout's words for such a point, and the count of them.
#include "chartfixture.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "outofrange.h"

#include <QTest>

using Marks = QList<QPair<double, bool>>; // key, on the top edge
Q_DECLARE_METATYPE(Marks)

class TestChartOutside : public QObject, private ChartFixture {
    Q_OBJECT

    // Series 1 as given, series 2 at 0 throughout, drawn with Y from -40 to 80.
    void draw(const std::vector<float>& r21) {
        view->draw(contentOf(r21, std::vector<float>(r21.size(), 0.0f)));
        view->replot();
    }
    Marks marksOf(const QColor& colour) const {
        Marks found;
        for (const OutOfRangeMarks::Mark& m : view->outOfRangeMarks()->marks())
            if (m.colour == colour)
                found << qMakePair(m.key, m.above);
        return found;
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // Where the line between two points meets the edge: from 60 at point 2 to 100 at point 3
    // the line reaches 80 half-way; from -60 at point 1 to 0 it reaches -40 a third of the way.
    void marksWhereTheCurveLeavesAndEnters_data() {
        QTest::addColumn<std::vector<float>>("values");
        QTest::addColumn<Marks>("marks");
        QTest::newRow("within") << std::vector<float>{0, 60, 79, 80, -40} << Marks{};
        QTest::newRow("out and back over the top")
            << std::vector<float>{0, 60, 100, 60, 0} << Marks{{2.5, true}, {3.5, true}};
        QTest::newRow("below at both ends")
            << std::vector<float>{-60, 0, 0, 0, -50}
            << Marks{{1, false}, {1 + 1 / 3.0, false}, {4.8, false}, {5, false}};
        // Straight from above to below: first the top edge, then the bottom one.
        QTest::newRow("across the whole range")
            << std::vector<float>{0, 200, -160, 0, 0}
            << Marks{{1.4, true}, {2 + 1 / 3.0, true}, {2 + 2 / 3.0, false}, {3.75, false}};
        QTest::newRow("every point above")
            << std::vector<float>{90, 95, 99} << Marks{{1, true}, {3, true}};
    }
    void marksWhereTheCurveLeavesAndEnters() {
        QFETCH(std::vector<float>, values);
        QFETCH(Marks, marks);
        draw(values);
        const Marks found = marksOf(view->graph(0)->pen().color());
        QCOMPARE(found.size(), marks.size());
        for (qsizetype i = 0; i < marks.size(); ++i) {
            QVERIFY2(qAbs(found[i].first - marks[i].first) < 1e-9,
                     qPrintable(QString::number(found[i].first)));
            QCOMPARE(found[i].second, marks[i].second);
        }
        // Series 2 stays at 0, within the range.
        QVERIFY(marksOf(view->graph(1)->pen().color()).isEmpty());
    }

    // A mark stands on the edge in the curve's colour, and comes with the picture of the chart.
    void markIsDrawnOnTheEdgeInTheCurvesColour() {
        draw({0, 60, 100, 60, 0});
        const QImage picture = view->toPixmap().toImage();
        const QRect area = view->axisRect()->rect();
        const int x = int(std::lround(view->xAxis->coordToPixel(2.5)));
        const QColor colour = view->graph(0)->pen().color();
        int coloured = 0;
        for (int dy = 1; dy <= 5; ++dy)
            coloured += QColor(picture.pixel(x, area.top() + dy)) == colour ? 1 : 0;
        QVERIFY2(coloured >= 3, qPrintable(QString::number(coloured)));
        // Zoomed out so that 100 is in view, the curve has no mark.
        view->yAxis->setRange(-40, 120);
        QVERIFY(view->outOfRangeMarks()->marks().empty());
    }

    // The readout names the side beyond which a value lies; within, it gives the value alone.
    void readoutSaysWhereTheValueLies_data() {
        QTest::addColumn<int>("point");
        QTest::addColumn<QString>("line");
        QTest::newRow("above") << 3 << QStringLiteral("R21 100 above the range");
        QTest::newRow("below") << 4 << QStringLiteral("R21 -45.5 below the range");
        QTest::newRow("on the edge") << 5 << QStringLiteral("R21 80");
        QTest::newRow("within") << 2 << QStringLiteral("R21 60");
    }
    void readoutSaysWhereTheValueLies() {
        QFETCH(int, point);
        QFETCH(QString, line);
        draw({0, 60, 100, -45.5f, 80});
        QTest::mouseMove(view, QPoint(int(view->xAxis->coordToPixel(point)),
                                      view->axisRect()->rect().center().y()));
        const ChartReadout& readout = view->interaction().readout();
        QVERIFY(readout.isShown());
        QCOMPARE(readout.lines().value(1), line);
        QCOMPARE(readout.lines().value(2), QStringLiteral("X21 0"));
    }

    void countsThePointsBeyondTheRange_data() {
        QTest::addColumn<std::vector<float>>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << std::vector<float>{0, 80, -40} << QString();
        QTest::newRow("one above") << std::vector<float>{0, 81, 0}
                                   << QStringLiteral("1 point of R21 lies above the Y range");
        QTest::newRow("both sides") << std::vector<float>{100, 81, -41, 0}
                                    << QStringLiteral("2 points of R21 lie above the Y range; "
                                                      "1 point of R21 lies below the Y range");
    }
    void countsThePointsBeyondTheRange() {
        QFETCH(std::vector<float>, values);
        QFETCH(QString, text);
        draw(values);
        QCOMPARE(describeOutside(view->outOfRangeMarks()->countOutside(
                     view->interaction().navigation().drawnY())),
                 text);
    }
};

QTEST_MAIN(TestChartOutside)
#include "test_chart_outside.moc"
