// "Fit the Panel to the File" in the plot window: the boxes filled as if typed, the chart drawn
// from them, what the status line says, the key and the context menu; and what the plot window
// says of points beyond the Y range after "Show Graph".
#include "chart.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "chartview.h"
#include "fakedesktop.h"
#include "mainwindow.h"
#include "mainwindowfixture.h"
#include "plotwindow.h"
#include "tablefiles.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// What the chart holds that the panel's boxes decide.
struct Drawn {
    std::map<ChartProperty, ChartValue> settings;
    std::map<int, QString> labels;
    std::optional<XScale> scale;
    bool operator==(const Drawn&) const = default;
};
Drawn drawnBy(const Chart& chart) {
    return {chart.content().settings, chart.content().labels, chart.content().xScale};
}
} // namespace

class TestPlotFit : public QObject, private MainWindowFixture {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

    Form1& open(const QByteArray& text) {
        const QString path = dir->filePath(QStringLiteral("table.txt"));
        if (!writeFile(path, text))
            qFatal("cannot write %s", qPrintable(path));
        Form1& f = openInPlotWindow(path);
        settle();
        return f;
    }
    QList<QLineEdit*> numberBoxes(Form1& f) {
        return {f.Text1, f.Text2, f.Text3, f.Text4, f.Text6, f.Text7, f.Text5};
    }
    QStringList texts(const QList<QLineEdit*>& boxes) {
        QStringList t;
        for (QLineEdit* b : boxes)
            t << b->text();
        return t;
    }
    // The texts of the context menu as it opens over the chart.
    QStringList menuTexts(ChartView& view) {
        openContextMenu(view, QContextMenuEvent::Mouse, view.axisRect()->rect().center());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList t;
        if (!menu)
            return t;
        for (QAction* a : menu->actions())
            t << a->text();
        menu->close();
        return t;
    }

private slots:
    void init() {
        setUp();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        dir.reset();
        tearDown();
    }

    // The fit fills the number boxes and draws; the same texts typed into them and "Show
    // Graph" draw the very same chart. The titles stay as they were.
    void fitIsWhatTypingItsNumbersGives_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("lastLabel");
        QTest::addColumn<QString>("readoutAtLast");
        QTest::newRow("500 points at 1.0")
            << fiveHundredAtOne().text()
            << QStringList{"1.0", "500.0", "50.0", "50", "-75.0", "125.0", "8"}
            << QStringLiteral("table.txt: X labels 1.0 to 500.0 in steps of 50.0, one every 50 "
                              "points; Y -75.0 to 125.0 in 8 intervals")
            << 451 << QStringLiteral("point 500   d/wl 500.0");
        QTest::newRow("uneven spacing")
            << unevenTable().text() << QStringList{"0.0", "1.0", "1.0", "4", "-40.0", "60.0", "5"}
            << QStringLiteral("table.txt: the spacing is not even (from 0.1 to 0.4 between "
                              "points): X labels at the first and the last point only, 0.0 and "
                              "1.0; Y -40.0 to 60.0 in 5 intervals")
            << 5 << QStringLiteral("point 5   d/wl 1.00");
    }
    void fitIsWhatTypingItsNumbersGives() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, boxes);
        QFETCH(QString, status);
        QFETCH(int, lastLabel);
        QFETCH(QString, readoutAtLast);
        Form1& f = open(file);
        f.Text9->setText(QStringLiteral("d/wl spacing"));
        QVERIFY(f.fitToFile->isEnabled());
        f.fitToFile->trigger();
        settle();
        QCOMPARE(texts(numberBoxes(f)), boxes);
        QCOMPARE(f.Text9->text(), QStringLiteral("d/wl spacing"));
        QCOMPARE(f.Text10->text(), QStringLiteral("Kelvora"));
        QCOMPARE(window->status->text(), status);
        ChartView& view = f.Graph1->view();
        QVERIFY(view.isDrawn());
        QCOMPARE(view.yAxis->range().lower, boxes[4].toDouble());
        QCOMPARE(view.yAxis->range().upper, boxes[5].toDouble());
        const auto labels = f.Graph1->content().labels;
        QCOMPARE(labels.begin()->first, 1);
        QCOMPARE(std::prev(labels.end())->first, lastLabel);
        QTest::mouseMove(&view, pixelOf(view, f.Graph1->pointCount(), 0));
        QCOMPARE(view.interaction().readout().lines().value(0), readoutAtLast);

        const Drawn fitted = drawnBy(*f.Graph1);
        f.Text2->setText(QStringLiteral("0"));
        f.Command1->click();
        QVERIFY(drawnBy(*f.Graph1) != fitted);
        const QList<QLineEdit*> number = numberBoxes(f);
        for (qsizetype i = 0; i < number.size(); ++i) {
            number[i]->selectAll();
            QTest::keyClicks(number[i], boxes[i]);
        }
        f.Command1->click();
        QVERIFY(drawnBy(*f.Graph1) == fitted);
    }

    // Ctrl+F answers anywhere in the plot window, as F5 does.
    void ctrlFFitsFromAnyBox() {
        Form1& f = open(fiveHundredAtOne().text());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        f.Text9->setFocus();
        QTest::keyClick(f.Text9, Qt::Key_F, Qt::ControlModifier);
        settle();
        QCOMPARE(f.Text3->text(), QStringLiteral("50.0"));
        QVERIFY(f.Graph1->view().isDrawn());
        QCOMPARE(f.fitToFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    }

    // The context menu holds the fit among the data's actions, after Reload Data File, for a
    // chart that fits its file as for one that does not; chosen there, it fits.
    void menuHoldsTheFit() {
        Form1& f = open(fiveHundredAtOne().text());
        f.Command1->click();
        settle();
        ChartView& view = f.Graph1->view();
        const QString fit = QStringLiteral("Fit the Panel to the File");
        const QStringList before = menuTexts(view);
        QVERIFY(before.contains(fit));
        QVERIFY(before.indexOf(fit) > before.indexOf(QStringLiteral("Reload Data File")));
        QVERIFY(f.fitToFile->isEnabled());
        f.fitToFile->trigger();
        settle();
        QCOMPARE(f.Text3->text(), QStringLiteral("50.0"));
        QCOMPARE(menuTexts(view), before);
    }

    // After "Show Graph" the status line counts the points beyond the Y range, and says so once
    // they are all within it again.
    void statusLineCountsPointsBeyondTheRange() {
        Form1& f = open(TableFile{
            21, [](int k) { return 0.1 * (k - 1); },
            [](int k) { return k >= 5 && k <= 7 ? 95.0 : 10.0; },
            [](int k) {
                return k == 20 ? -41.0 : 0.0;
            }}.text());
        f.Command1->click();
        QCOMPARE(window->status->text(),
                 QStringLiteral("3 points of R21 lie above the Y range; 1 point of X21 lies "
                                "below the Y range"));
        f.Text7->setText(QStringLiteral("100"));
        f.Text6->setText(QStringLiteral("-50"));
        f.Command1->click();
        QCOMPARE(window->status->text(), QStringLiteral("Every point lies within the Y range"));
        // Said once: the next read's words stay after another "Show Graph".
        window->open->trigger(); // cancelled: the fake desktop has no answer
        const QString now = window->status->text();
        f.Command1->click();
        QCOMPARE(window->status->text(), now);
    }

    // A file without points leaves the panel as it was, and says so.
    void fileWithoutPointsLeavesThePanel() {
        Form1& f = open("0\n");
        const QStringList before = texts(numberBoxes(f));
        f.fitToFile->trigger();
        QCOMPARE(texts(numberBoxes(f)), before);
        QCOMPARE(window->status->text(),
                 QStringLiteral("table.txt holds no points: the panel is left as it was"));
    }
};

QTEST_MAIN(TestPlotFit)
#include "test_plot_fit.moc"
