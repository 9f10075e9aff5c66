// The plot window following a computation that runs again: each save of its file reloaded once,
// whole, whatever way it was written; the run before the last reload drawn behind the new one;
// another file drawn over the chart.
#include "chart.h"
#include "chartcursors.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "chartview.h"
#include "fakedesktop.h"
#include "filefollower.h"
#include "filewriters.h"
#include "fixtures.h"
#include "mainwindowfixture.h"
#include "module1.h"
#include "plotwindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <qcustomplot.h>

namespace {
const QString notReloaded =
    QStringLiteral("; not reloaded, the chart and its table are as they were");

QStringList legendNames(const ChartView& view) {
    QStringList names;
    for (int i = 0; i < view.legend->itemCount(); ++i)
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(view.legend->item(i)))
            names << item->plottable()->name();
    return names;
}

QList<double> valuesOf(const QCPGraph* graph) {
    QList<double> values;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        values << it->value;
    return values;
}
} // namespace

class TestPlotFollow : public QObject, private MainWindowFixture {
    Q_OBJECT

    QTemporaryDir dir;
    QString path;
    Form1* form = nullptr;
    ChartView* view = nullptr;

    // The plot window over path, holding content, with "Show Graph" pressed.
    void drawn(const QByteArray& content) {
        QVERIFY(writeFile(path, content));
        form = &openInPlotWindow(path);
        view = &form->Graph1->view();
        form->Command1->click();
        settle();
    }
    // A reload of new content through Reload Data File.
    void reloadWith(const QByteArray& content) {
        QVERIFY(writeFile(path, content));
        form->reload->trigger();
        settle();
    }

private slots:
    void init() {
        setUp();
        // The pointer away from the chart, so that each test's first move is a move.
        QCursor::setPos(window->mapToGlobal(QPoint(1, 1)));
        path = dir.filePath(QStringLiteral("data.txt"));
    }
    void cleanup() {
        form = nullptr;
        view = nullptr;
        tearDown();
        QFile::remove(path);
        QFile::remove(dir.filePath(QStringLiteral("other.txt")));
    }

    void followingIsOffAtStartAndOnceChecked() {
        drawn(tableText(4, 0));
        QCOMPARE(menuAction(*view, QStringLiteral("Reload When the File Changes")),
                 form->followFile);
        QCOMPARE(menuAction(*view, QStringLiteral("Show Previous Run")), form->showPrevious);
        QVERIFY(form->followFile->isCheckable() && !form->followFile->isChecked());
        QVERIFY(form->showPrevious->isCheckable() && !form->showPrevious->isChecked());
        QVERIFY(!form->follower->isFollowing());
        form->followFile->setChecked(true);
        QCOMPARE(form->follower->path(), QFileInfo(path).absoluteFilePath());
        form->followFile->setChecked(false);
        QVERIFY(!form->follower->isFollowing());
    }

    // Every kind of save reloads the chart once, at the whole table, with Reload Data File's
    // status line; a read half-way through a save tells nothing; the file is followed after.
    void eachSaveReloadsOnceAtTheWholeTable_data() {
        QTest::addColumn<int>("kind");
        using K = TableWriter::Kind;
        QTest::newRow("in place, in 64 KiB pieces") << int(K::InPlace);
        QTest::newRow("temporary file renamed over it") << int(K::Renamed);
        QTest::newRow("deleted, then made again") << int(K::Recreated);
        QTest::newRow("emptied, then appended slowly") << int(K::AppendedSlowly);
        QTest::newRow("a writer that never pauses") << int(K::NeverPausing);
    }
    void eachSaveReloadsOnceAtTheWholeTable() {
        QFETCH(int, kind);
        drawn(tableText(10, 0));
        // The view and the cursors stay as F5 keeps them.
        view->interaction().showRanges(QCPRange(2, 5), QCPRange(0, 50));
        view->interaction().setCursors({3, 0});
        form->followFile->setChecked(true);
        QSignalSpy reloads(form, &Form1::reloaded);
        // The status line at each notice of the follower and each reload.
        QStringList said;
        const auto note = [&] { said << window->status->text(); };
        connect(form->follower, &FileFollower::changed, this, note);
        connect(form, &Form1::reloaded, this, note);

        TableWriter writer(TableWriter::Kind(kind), path, tableText(8000, 100));
        writer.start();
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(reloads.count(), 1, 5000);
        QTRY_VERIFY(!form->follower->isWaiting());
        QCOMPARE(reloads.count(), 1);
        QCOMPARE(form->Graph1->pointCount(), std::int16_t(8000));
        QCOMPARE(form->Graph1->value(1, 8000), 8100.0f);
        QCOMPARE(window->status->text(), QStringLiteral("data.txt reloaded: 8000 points"));
        QCOMPARE(view->xAxis->range(), QCPRange(2, 5));
        QCOMPARE(view->interaction().cursors().points(), (ChartCursors::Points{3, 0}));
        note();
        for (const QString& text : said)
            QVERIFY2(!text.contains(notReloaded), qPrintable(text));

        TableWriter next(TableWriter::Kind::Renamed, path, tableText(30, 7));
        next.start();
        QTRY_COMPARE_WITH_TIMEOUT(reloads.count(), 2, 5000);
        QCOMPARE(form->Graph1->pointCount(), std::int16_t(30));
        QCOMPARE(form->Graph1->value(2, 1), -7.5f);
    }

    // A save that stays short is told as Reload Data File tells it, once the writer is done.
    void aFileThatStaysShortIsTold() {
        drawn(tableText(10, 0));
        form->followFile->setChecked(true);
        QSignalSpy reloads(form, &Form1::reloaded);
        const QByteArray whole = tableText(40, 0);
        QVERIFY(writeFile(path, whole.left(whole.size() / 2)));
        QTRY_VERIFY_WITH_TIMEOUT(
            window->status->text().endsWith(QStringLiteral(": file ends early") + notReloaded),
            5000);
        QVERIFY(window->status->text().startsWith(QStringLiteral("data.txt, line ")));
        QCOMPARE(reloads.count(), 0);
        QCOMPARE(form->Graph1->pointCount(), std::int16_t(10));
    }

    // The run before a reload that changed the table is drawn behind the new one, named in the
    // legend, read by the readout, the cursors and Copy Data; a failed reload keeps both, a
    // reload of the same table keeps the run before, Show Graph drops it.
    void thePreviousRunStandsBehindTheNewOne() {
        drawn("3\r\n0,10,-1\r\n0,20,-2\r\n0,30,-3\r\n");
        form->showPrevious->setChecked(true);
        QVERIFY(view->companionGraphs().isEmpty());
        reloadWith("4\r\n0,11,-1\r\n0,22,-2\r\n0,33,-3\r\n0,44,-4\r\n");
        QCOMPARE(legendNames(*view), QStringList({"R21", "X21", "R21 before", "X21 before"}));
        QCOMPARE(view->companionGraphs().size(), 2);
        const QCPGraph* before = view->companionGraphs().at(0);
        QCOMPARE(valuesOf(before), QList<double>({10, 20, 30}));
        QCOMPARE(before->pen().style(), Qt::DashLine);
        QVERIFY(before->layer()->index() < view->graph(0)->layer()->index());
        QCOMPARE(before->pen().color(), QColor(127, 127, 227));

        QTest::mouseMove(view, pixelOf(*view, 2, 20));
        QCOMPARE(view->interaction().readout().lines(),
                 QStringList({"point 2   d/wl 0.1", "R21 22", "X21 -2", "R21 before 20   change 2",
                              "X21 before -2   change 0"}));
        QTest::mouseMove(view, pixelOf(*view, 4, 20));
        QCOMPARE(view->interaction().readout().lines().at(3), QStringLiteral("R21 before none"));

        view->interaction().setCursors({1, 3});
        const QList<QStringList> rows = view->interaction().cursors().rows();
        QCOMPARE(rows.at(0), QStringList({"", "point", "d/wl", "R21", "X21", "R21 before",
                                          "X21 before", "R21 change", "X21 change"}));
        QCOMPARE(rows.at(3), QStringList({"B - A", "2", "0.2", "22", "-2", "20", "-2", "2", "0"}));

        menuAction(*view, QStringLiteral("Copy Data"))->trigger();
        QCOMPARE(fake->clipboardTexts.value(0).split(u'\n').mid(0, 2),
                 QStringList(
                     {"point\tspacing\tR21\tX21\tR21 before\tX21 before", "1\t0\t11\t-1\t10\t-1"}));
        QCOMPARE(fake->clipboardTexts.value(0).split(u'\n').at(4),
                 QStringLiteral("4\t0\t44\t-4\t\t"));

        reloadWith("4\r\n0,x,-1\r\n");
        QCOMPARE(valuesOf(view->companionGraphs().at(0)), QList<double>({10, 20, 30}));
        QCOMPARE(form->Graph1->value(1, 4), 44.0f);
        reloadWith("4\r\n0,11,-1\r\n0,22,-2\r\n0,33,-3\r\n0,44,-4\r\n");
        QCOMPARE(valuesOf(view->companionGraphs().at(0)), QList<double>({10, 20, 30}));

        form->showPrevious->setChecked(false);
        QVERIFY(view->companionGraphs().isEmpty());
        QCOMPARE(legendNames(*view), QStringList({"R21", "X21"}));
        form->showPrevious->setChecked(true);
        QCOMPARE(view->companionGraphs().size(), 2);

        form->Command1->click();
        settle();
        QVERIFY(!form->previousRun());
        QVERIFY(view->companionGraphs().isEmpty());
        QCOMPARE(legendNames(*view), QStringList({"R21", "X21"}));
    }

    void openingAnotherFileDropsThePreviousRun() {
        drawn("2\r\n0,1,2\r\n0,3,4\r\n");
        reloadWith("2\r\n0,5,6\r\n0,7,8\r\n");
        QVERIFY(form->previousRun());
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QVERIFY(writeFile(other, "2\r\n0,1,1\r\n0,1,1\r\n"));
        fake->openAnswers.push_back(other);
        window->open->trigger();
        QVERIFY(!form->previousRun());
    }

    // Another file's curves over the same point numbers, as far as both go, named by the file;
    // its own line in the readout; Stop Comparing takes them away.
    void aSecondFileIsComparedAsFarAsBothGo_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("drawn");
        QTest::newRow("shorter than the chart") << 3 << 3;
        QTest::newRow("longer than the chart") << 9 << 5;
    }
    void aSecondFileIsComparedAsFarAsBothGo() {
        QFETCH(int, points);
        QFETCH(int, drawn);
        this->drawn(tableText(5, 0));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QVERIFY(writeFile(other, tableText(points, 50)));
        fake->openAnswers.push_back(other);
        menuAction(*view, QStringLiteral("Compare With File..."))->trigger();
        QCOMPARE(window->status->text(),
                 QStringLiteral("other.txt compared: %1 points").arg(points));
        QCOMPARE(legendNames(*view), QStringList({"R21", "X21", "other.txt R21", "other.txt X21"}));
        QCOMPARE(view->companionGraphs().at(0)->data()->size(), drawn);
        QCOMPARE(view->companionGraphs().at(1)->data()->at(0)->value, -50.5);
        QVERIFY(view->companionGraphs().at(0)->pen().style() != Qt::SolidLine);
        QVERIFY(menuAction(*view, QStringLiteral("Stop Comparing"))->isEnabled());

        QTest::mouseMove(view, pixelOf(*view, 4, 20));
        const QStringList lines = view->interaction().readout().lines();
        QCOMPARE(lines.value(3), points >= 4 ? QStringLiteral("other.txt R21 54")
                                             : QStringLiteral("other.txt R21 none"));

        // Reloaded as the first file is.
        QVERIFY(writeFile(other, tableText(points, 60)));
        form->reload->trigger();
        QCOMPARE(view->companionGraphs().at(1)->data()->at(0)->value, -60.5);

        menuAction(*view, QStringLiteral("Stop Comparing"))->trigger();
        QVERIFY(view->companionGraphs().isEmpty());
        QCOMPARE(legendNames(*view), QStringList({"R21", "X21"}));
        QVERIFY(!menuAction(*view, QStringLiteral("Stop Comparing"))->isEnabled());
    }

    void aComparedFileThatFailsIsToldAndNotDrawn() {
        drawn(tableText(5, 0));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QVERIFY(writeFile(other, "5\r\n0,1,2\r\n0,x,2\r\n"));
        QVERIFY(!form->compareFile(other));
        QCOMPARE(window->status->text(),
                 QStringLiteral("other.txt, line 3, column 3: not a number; not compared, the "
                                "chart is as it was"));
        QVERIFY(view->companionGraphs().isEmpty());
        QVERIFY(form->comparedFile().isEmpty());
    }

    // The compared file is followed as the first file is.
    void aComparedFileIsFollowed() {
        drawn(tableText(5, 0));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        QVERIFY(writeFile(other, tableText(5, 50)));
        QVERIFY(form->compareFile(other));
        form->followFile->setChecked(true);
        TableWriter writer(TableWriter::Kind::Renamed, other, tableText(5, 70));
        writer.start();
        QTRY_COMPARE_WITH_TIMEOUT(view->companionGraphs().value(1)
                                      ? view->companionGraphs().at(1)->data()->at(0)->value
                                      : 0.0,
                                  -70.5, 5000);
        QCOMPARE(window->status->text(), QStringLiteral("other.txt reloaded: 5 points"));
    }
};

QTEST_MAIN(TestPlotFollow)
#include "test_plot_follow.moc"
