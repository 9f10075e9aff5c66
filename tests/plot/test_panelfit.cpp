// The fitting rule of "Fit the Panel to the File" on its own, over tables read from files by
// the program's reader: the numbers it gives the panel's boxes, and what they hold.
#include "datafile.h"
#include "panelfit.h"
#include "readerhelpers.h"
#include "tablefiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <cfloat>
#include <cmath>

namespace {
// The boxes' texts in the panel's order: X from, to, step, ticks per; Y from, to, intervals.
QStringList boxTexts(const PanelFit& f) {
    return {fitText(f.xFrom),
            fitText(f.xTo),
            fitText(f.xStep),
            QString::number(f.ticksPer),
            fitText(f.yFrom),
            fitText(f.yTo),
            QString::number(f.yIntervals)};
}

// Whether a step is 1, 2, 2.5 or 5 times a power of ten.
bool isRound(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / power;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (std::abs(mantissa - m) < 1e-9)
            return true;
    return false;
}
} // namespace

class TestPanelFit : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    PointTable read(const QByteArray& text) {
        const QString path = dir.filePath(QStringLiteral("table.txt"));
        PointTable table;
        if (!writeFile(path, text))
            return table;
        RecordingWait wait;
        const ReadOutcome outcome = readdatafile(path, wait, table, [](const QString&) {});
        if (!outcome.loaded())
            qWarning("the table did not read");
        return table;
    }

private slots:
    void fitsTheTable_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("even");
        // The example: the panel's own X labels, Y -40 to 80 in steps of 20.
        QTest::newRow("example") << contents(QStringLiteral(KELVORA_SOURCE_DIR
                                                            "/examples/mutual-impedance.txt"))
                                 << QStringList{"0.0", "2.0", "0.2", "2", "-40.0", "80.0", "6"}
                                 << true;
        // A label every 50 points: ten labels, 1 to 451.
        QTest::newRow("500 points at 1.0")
            << fiveHundredAtOne().text()
            << QStringList{"1.0", "500.0", "50.0", "50", "-75.0", "125.0", "8"} << true;
        QTest::newRow("32767 points")
            << largestTable().text()
            << QStringList{"0.0005", "16.3835", "2.0", "4000", "-40.0", "80.0", "6"} << true;
        QTest::newRow("uneven spacing")
            << unevenTable().text() << QStringList{"0.0", "1.0", "1.0", "4", "-40.0", "60.0", "5"}
            << false;
        QTest::newRow("constant curves")
            << TableFile{21, [](int k) { return 0.1 * (k - 1); }, [](int) { return 5.0; },
                         [](int) { return 5.0; }}
                   .text()
            << QStringList{"0.0", "2.0", "0.2", "2", "4.4", "5.6", "6"} << true;
        QTest::newRow("both curves at 0")
            << TableFile{3, [](int k) { return double(k); }, [](int) { return 0.0; },
                         [](int) { return 0.0; }}
                   .text()
            << QStringList{"1.0", "3.0", "1.0", "1", "-1.0", "1.0", "8"} << true;
        // The margin stops at zero: the range ends at 0, not above it.
        QTest::newRow("all values negative")
            << TableFile{21, [](int k) { return 0.1 * (k - 1); }, [](int k) { return -10.0 - k; },
                         [](int k) { return -50.0 + k; }}
                   .text()
            << QStringList{"0.0", "2.0", "0.2", "2", "-50.0", "-10.0", "8"} << true;
        QTest::newRow("one point")
            << TableFile{1, [](int) { return 0.5; }, [](int) { return 3.0; },
                         [](int) { return -2.0; }}
                   .text()
            << QStringList{"0.5", "0.5", "1.0", "1", "-3.0", "4.0", "7"} << true;
        QTest::newRow("falling spacing")
            << TableFile{21, [](int k) { return 2 - 0.1 * (k - 1); }, [](int k) { return 1.0 * k; },
                         [](int k) { return 2.0 * k; }}
                   .text()
            << QStringList{"2.0", "0.0", "-0.2", "2", "0.0", "50.0", "5"} << true;
        // No round step is a whole number of points of 0.03: three tenths, every 10 points.
        QTest::newRow("spacing 0.03")
            << TableFile{101, [](int k) { return 0.03 * (k - 1); }, [](int k) { return 1.0 * k; },
                         [](int k) { return -1.0 * k; }}
                   .text()
            << QStringList{"0.0", "3.0", "0.3", "10", "-150.0", "150.0", "6"} << true;
        // A range rounded out beyond the largest Single ends at it.
        QTest::newRow("the largest Singles")
            << TableFile{2, [](int k) { return double(k); }, [](int) { return double(FLT_MAX); },
                         [](int) { return double(-FLT_MAX); }}
                   .text()
            << QStringList{"1.0", "2.0", "1.0", "1", "-3.4028235e+38", "3.4028235e+38", "8"}
            << true;
    }
    void fitsTheTable() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, boxes);
        QFETCH(bool, even);
        const PointTable table = read(file);
        const std::optional<PanelFit> fit = fitPanel(table);
        QVERIFY(fit);
        QCOMPARE(boxTexts(*fit), boxes);
        QCOMPARE(fit->evenSpacing, even);

        // Whatever the table: both curves within the range, in at most 8 round intervals.
        for (int k = 1; k <= table.npoints; ++k)
            for (const float v : {table.series1[std::size_t(k)], table.series2[std::size_t(k)]}) {
                QVERIFY2(float(fit->yFrom) <= v && v <= float(fit->yTo),
                         qPrintable(QString::number(v)));
            }
        QVERIFY(fit->yIntervals >= 1 && fit->yIntervals <= PanelFit::mostYIntervals);
        if (std::abs(fit->yTo) < FLT_MAX && std::abs(fit->yFrom) < FLT_MAX)
            QVERIFY(isRound((fit->yTo - fit->yFrom) / fit->yIntervals));
        // The labels do not crowd, and each stands at the point whose spacing it names.
        const double span = std::abs(fit->xTo - fit->xFrom);
        QVERIFY(std::floor(span / std::abs(fit->xStep) + 1e-6) + 1 <= PanelFit::mostXLabels);
        if (even && table.npoints > 1) {
            const int n = table.npoints;
            for (int label = 1; label <= n; label += fit->ticksPer) {
                const double named = fit->xFrom + fit->xStep * (label - 1) / fit->ticksPer;
                QVERIFY2(std::abs(named - table.xvalues[std::size_t(label)]) <=
                             0.01 * std::abs(fit->xStep),
                         qPrintable(QString::number(label)));
            }
        }
    }

    // What the status line says after the file's name.
    void describesTheFit_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("even") << fiveHundredAtOne().text()
                              << QStringLiteral("X labels 1.0 to 500.0 in steps of 50.0, one every "
                                                "50 points; Y -75.0 to 125.0 in 8 intervals");
        QTest::newRow("uneven")
            << unevenTable().text()
            << QStringLiteral("the spacing is not even (from 0.1 to 0.4 between points): X labels "
                              "at the first and the last point only, 0.0 and 1.0; Y -40.0 to 60.0 "
                              "in 5 intervals");
        QTest::newRow("one point") << TableFile{1, [](int) { return 0.5; }, [](int) { return 3.0; },
                                                [](int) { return -2.0; }}
                                          .text()
                                   << QStringLiteral("one point, its X label 0.5; Y -3.0 to 4.0 "
                                                     "in 7 intervals");
    }
    void describesTheFit() {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        const std::optional<PanelFit> fit = fitPanel(read(file));
        QVERIFY(fit);
        QCOMPARE(fit->describe(), text);
    }

    void noPointsNoFit() {
        QVERIFY(!fitPanel(PointTable{}));
        QVERIFY(!fitPanel(read("0\n")));
    }
};

QTEST_GUILESS_MAIN(TestPanelFit)
#include "test_panelfit.moc"
