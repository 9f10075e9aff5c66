// The numbers out: "Copy Data" puts the points in view on the host's clipboard as tab-separated
// text, "Save Data As..." writes them as CSV through the host's save dialog, whole or not at
// all, also as the disk fails.
#include "chartfixture.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "dataactions.h"
#include "fixtures.h"
#include "targets.h"
#include "writefaults.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <charconv>
#include <cstring>

namespace {
// What the measured 21-point fixture gives for points 3 to 5.
const QByteArray pointsThreeToFive("3\t0.2\t55\t21\n4\t0.3\t50\t18\n5\t0.4\t45\t15\n");
} // namespace

// Drives the two data actions through the chart's menu and checks them by what the host recorded:
// clipboard texts, save requests, messages and status lines. The private ChartFixture base
// supplies the view and the host, and init and cleanup run around each data row, so a row starts
// with a freshly drawn chart and an empty folder. Saves really write into that folder, which is
// then read back and listed, so a file left behind fails a test as well as wrong bytes do.
class TestChartData : public QObject, private ChartFixture {
    Q_OBJECT

    QTemporaryDir* dir = nullptr;

    void showGraph(const StoredChart& content) {
        view->draw(content);
        settle();
    }
    // The answer has to be queued before the trigger, since the host's dialog is answered while
    // the action runs. The type is an index into the file types offered: 0 writes all points, 1
    // those in view.
    void save(const QString& path, int type) {
        host->saveAnswers.push_back(ChartHost::SaveChoice{path, type});
        menuAction(*view, "Save Data As...")->trigger();
    }

private slots:
    // The order matters: setUp has to come first because showGraph draws on the fixture's view.
    // The folder is made anew for each data row, so the tests can compare its whole listing.
    void init() {
        setUp();
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        showGraph(measured(twentyOnePoints()));
    }
    void cleanup() {
        // failedSaveKeepsTheOldFile takes the write permission from this folder, and without it
        // the temporary folder's destructor could not remove the file inside. So it is given back
        // before the delete. In the other tests there is no such folder, the call fails, and its
        // result is ignored.
        QFile::setPermissions(dir->filePath("locked"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        delete dir;
        dir = nullptr;
        tearDown();
    }

    // The points in view, one a line with a header, whatever the system's decimal symbol.
    void copyDataGivesThePointsInView_data() {
        // Both rows meet the same expected text, so the second passes only if the numbers keep
        // their decimal point under a German locale.
        QTest::addColumn<bool>("comma");
        QTest::newRow("point") << false;
        QTest::newRow("system decimal symbol") << true;
    }
    void copyDataGivesThePointsInView() {
        QFETCH(bool, comma);
        // German writes 0.2 as 0,2, so text formatted with the default locale would fail the
        // comparisons with a point below.
        if (comma)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QAction* copy = menuAction(*view, "Copy Data");
        QVERIFY(copy->isEnabled());
        copy->trigger();
        QCOMPARE(host->clipboardTexts.size(), 1);
        const QStringList lines = host->clipboardTexts.at(0).split(u'\n');
        QCOMPARE(lines.size(), 23); // header, 21 points, and the end of the last line
        QCOMPARE(lines.at(0), QStringLiteral("point\tspacing\tR21\tX21"));
        QCOMPARE(lines.at(1), QStringLiteral("1\t0\t65\t27"));
        QCOMPARE(lines.at(21), QStringLiteral("21\t2\t-35\t-33"));
        QCOMPARE(lines.at(22), QString());

        // Zoomed to points 2.5 to 5.5: 3, 4 and 5 are in view.
        view->interaction().showRanges(QCPRange(2.5, 5.5), view->yAxis->range());
        // The same action is triggered again after the zoom, which shows that the points are
        // picked at the time of the copy. They keep their own numbers, so the first line after the
        // header begins with 3, not 1.
        copy->trigger();
        QCOMPARE(host->clipboardTexts.at(1).toUtf8(),
                 "point\tspacing\tR21\tX21\n" + pointsThreeToFive);
    }

    // Each value in its shortest form that reads back to the same Single.
    void valuesAreShortestThatReadBack_data() {
        // The texts are the shortest for a float, not for a double: 0.1f widened to double would
        // need 0.10000000149011612. A third needs eight digits, because 0.3333333 lies nearer to
        // the neighbouring float. 16777216 is 2 to the 24th and stays without an exponent, and
        // 3.4028235e+38 is the largest finite float.
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("a tenth") << 0.1f << "0.1";
        QTest::newRow("a third") << 1.0f / 3 << "0.33333334";
        QTest::newRow("small") << 1e-7f << "1e-07";
        QTest::newRow("whole") << 16777216.0f << "16777216";
        QTest::newRow("largest") << 3.4028235e38f << "3.4028235e+38";
        QTest::newRow("negative") << -42.5f << "-42.5";
    }
    void valuesAreShortestThatReadBack() {
        QFETCH(float, value);
        QFETCH(QString, text);
        // One point with the value in the first series and 0 in the second. The spacing is set to
        // the same value, so a single row checks both the spacing column and a series column: 0.1
        // gives "1", "0.1", "0.1" and "0" between tabs.
        StoredChart content = measured(contentOf({value}, {0}));
        content.spacing = {value};
        showGraph(content);
        menuAction(*view, "Copy Data")->trigger();
        const QString expected = "1\t" + text + "\t" + text + "\t0";
        QCOMPARE(host->clipboardTexts.at(0).split(u'\n').at(1), expected);
    }
    // Any Single reads back from its text bit for bit.
    void everySingleReadsBack() {
        std::vector<float> values;
        // The fixed seed gives the same sequence in each run, so a failing value can be found
        // again.
        QRandomGenerator random(18);
        while (values.size() < 2000) {
            const quint32 bits = random.generate();
            float v;
            // Random bits taken as a float reach all magnitudes, subnormals and negative zero
            // included, where a random number from a range would hardly meet the very small ones.
            // Copying the bytes is the defined way to do this in C++. Infinities and NaN are
            // dropped below, and the loop goes on until 2000 finite values are found.
            std::memcpy(&v, &bits, sizeof v);
            if (std::isfinite(v))
                values.push_back(v);
        }
        ChartDrawing d;
        d.count = int(values.size());
        d.spacing = QList<float>(values.begin(), values.end());
        const QList<QByteArray> lines = pointsText(d, 1, d.count, ',', "\n").split('\n');
        for (int p = 1; p <= d.count; ++p) {
            const QByteArray spacing = lines.at(p).split(',').at(1);
            float back = 0;
            // std::from_chars ignores the locale and rounds to the nearest float, so a difference
            // comes from the text and not from the reading.
            const auto r = std::from_chars(spacing.data(), spacing.data() + spacing.size(), back);
            QVERIFY(r.ec == std::errc());
            // Compares the bytes because == would take 0 and -0 for equal and miss a lost sign.
            QCOMPARE(std::memcmp(&back, &values[std::size_t(p - 1)], sizeof back), 0);
        }
    }

    // CSV through the host's dialog: all points or those in view, by the type chosen.
    void saveDataWritesCsv() {
        host->folder = dir->path();
        host->name = QStringLiteral("impedance");
        // The view is zoomed before the first save on purpose: type 0 must still write all 21
        // points, while type 1 below writes three.
        view->interaction().showRanges(QCPRange(2.5, 5.5), view->yAxis->range());
        save(dir->filePath("all.csv"), 0);
        const ChartHost::SaveRequest asked = host->saveRequests.at(0);
        QCOMPARE(asked.title, QStringLiteral("Save Data As"));
        QCOMPARE(asked.folder, dir->path());
        QCOMPARE(asked.fileName, QStringLiteral("impedance.csv"));
        QCOMPARE(asked.type, 0);
        QCOMPARE(asked.types.size(), 2);
        QCOMPARE(asked.types.at(0).description, QStringLiteral("CSV, all points"));
        QCOMPARE(asked.types.at(1).description, QStringLiteral("CSV, points in view"));
        QCOMPARE(asked.types.at(1).suffix, QStringLiteral("csv"));
        // CSV lines end in a carriage return and a line feed, the clipboard's in a line feed
        // alone. The 22 line feeds are the header and 21 points.
        const QByteArray all = contents(dir->filePath("all.csv"));
        QVERIFY(all.startsWith("point,spacing,R21,X21\r\n1,0,65,27\r\n"));
        QVERIFY(all.endsWith("\r\n21,2,-35,-33\r\n"));
        QCOMPARE(all.count('\n'), 22);

        save(dir->filePath("view.csv"), 1);
        // The expected CSV is made from the clipboard's form of the same points:
        // "3\t0.2\t55\t21\n" becomes "3,0.2,55,21\r\n".
        QByteArray inView = pointsThreeToFive;
        inView.replace('\t', ',').replace("\n", "\r\n");
        QCOMPARE(contents(dir->filePath("view.csv")), "point,spacing,R21,X21\r\n" + inView);
        // The type chosen is the one proposed next.
        menuAction(*view, "Save Data As...")->trigger();
        // Index 2 is the third request, after the two saves. No answer was queued for it, and the
        // checks below show that such a dialog writes no file and raises no message.
        QCOMPARE(host->saveRequests.at(2).type, 1);
        QVERIFY(host->messages.isEmpty());
        QCOMPARE(entries(dir->path()), QStringList({"all.csv", "view.csv"}));
    }
    // What was saved and copied shows on the status line, the saved file's path in its tooltip.
    void savesAndCopiesSaySoOnTheStatusLine_data() {
        // The range sets what is copied, the type what is saved. So the first row saves 21 points
        // but copies 3 from the same view, and the last, with just point 3 between 2.5 and 3.5,
        // asks for the singular "1 point".
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("copied");
        QTest::newRow("all points") << 2.5 << 5.5 << 0 << "Saved out.csv, 21 points"
                                    << "Copied 3 points";
        QTest::newRow("points in view") << 2.5 << 5.5 << 1 << "Saved out.csv, 3 points"
                                        << "Copied 3 points";
        QTest::newRow("one point in view") << 2.5 << 3.5 << 1 << "Saved out.csv, 1 point"
                                           << "Copied 1 point";
    }
    void savesAndCopiesSaySoOnTheStatusLine() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, type);
        QFETCH(QString, saved);
        QFETCH(QString, copied);
        view->interaction().showRanges(QCPRange(from, to), view->yAxis->range());
        const QString out = dir->filePath("out.csv");
        save(out, type);
        QVERIFY(host->messages.isEmpty());
        QCOMPARE(host->statuses.size(), 1);
        QCOMPARE(host->statuses.at(0).text, saved);
        QCOMPARE(host->statuses.at(0).detail, QDir::toNativeSeparators(out));
        // Takes the count from the status text and holds it against the file. "Saved out.csv, 21
        // points" split at spaces has 21 as its third word, and the header adds one line, so 22
        // line feeds are due.
        QCOMPARE(contents(out).count('\n'), saved.split(u' ').at(2).toInt() + 1);
        menuAction(*view, "Copy Data")->trigger();
        QCOMPARE(host->statuses.size(), 2);
        QCOMPARE(host->statuses.at(1).text, copied);
        // Here the count is the second word: "Copied 3 points" needs 4 line feeds, again with the
        // header.
        QCOMPARE(host->clipboardTexts.at(0).count(u'\n'), copied.split(u' ').at(1).toInt() + 1);
    }

    // The name proposed beside the data file, under its name, is never the data file itself.
    void proposalIsNeverTheDataFile_data() {
        QTest::addColumn<QString>("dataName");
        QTest::addColumn<QString>("link"); // a symbolic link to the data file, when named
        QTest::addColumn<QString>("proposed");
        QTest::newRow("a text file") << "tbl.txt"
                                     << ""
                                     << "tbl.csv";
        QTest::newRow("a CSV file") << "tbl.csv"
                                    << ""
                                    << "tbl-2.csv";
        QTest::newRow("a CSV file, the next name a link to it") << "tbl.csv"
                                                                << "tbl-2.csv"
                                                                << "tbl-3.csv";
    }
    void proposalIsNeverTheDataFile() {
        QFETCH(QString, dataName);
        QFETCH(QString, link);
        QFETCH(QString, proposed);
        host->folder = dir->path();
        // The host's name is the data file's name without its last suffix, so both tbl.txt and
        // tbl.csv give "tbl". With .csv added, the first is a free name but the second is the data
        // file, and the proposal goes on to tbl-2.csv. If that is a link to the data file it goes
        // on to tbl-3.csv.
        host->name = QFileInfo(dataName).completeBaseName();
        host->data = dir->filePath(dataName);
        QVERIFY(writeFile(host->data, "1\n0.5 1 2\n"));
        if (!link.isEmpty()) {
#ifdef Q_OS_WIN
            QSKIP("QFile::link makes a shortcut on Windows, which the file system does not follow");
#endif
            QVERIFY(QFile::link(host->data, dir->filePath(link)));
        }
        // No answer is queued, as just the proposed name matters here.
        menuAction(*view, "Save Data As...")->trigger();
        QCOMPARE(host->saveRequests.at(0).fileName, proposed);
    }

    // No save replaces the data file, by any of its names, nor a node that is not a regular
    // file; a hard link of the data file is a name of its own, which a save replaces while the
    // data file keeps its bytes.
    void saveKeepsTheDataFileAndNodes_data() {
        addTargetRows();
    }
    void saveKeepsTheDataFileAndNodes() {
        QFETCH(QString, kind);
        const QByteArray table("2\n0.5 1 2\n1 3 4\n");
        host->data = dir->filePath("tbl.csv");
        QVERIFY(writeFile(host->data, table));
        // Makes a target of the row's kind beside the data file. An empty path means that it
        // cannot be made on this system, and the row is skipped.
        const QString target = makeTarget(dir->path(), host->data, kind, "target.csv");
        if (target.isEmpty())
            QSKIP("this target cannot be made here (a device needs root)");
        save(target, 0);
        // Checked ahead of the branch, so it holds for the refused and the accepted targets alike.
        QCOMPARE(contents(host->data), table);
        if (!targetRefused(kind)) {
            QVERIFY(host->messages.isEmpty());
            QVERIFY(contents(target).startsWith("point,spacing,R21,X21\r\n"));
            return;
        }
        const QString reason = refusedBecause(kind);
        // One reason appears in two places: the message gives the full path in the system's own
        // notation, the status line the file name alone.
        QCOMPARE(host->messages,
                 QStringList("The data could not be saved to \"" +
                             QDir::toNativeSeparators(target) + "\": " + reason + "."));
        QCOMPARE(host->statuses.constLast().text,
                 QFileInfo(target).fileName() + " was not saved: " + reason);
        // A target that is the data file under another name was covered by the byte comparison
        // above. Any other refused target must still be the kind of node it was, not a regular
        // file put in its place.
        if (!targetIsTheDataFile(kind))
            QVERIFY(stillANode(target));
    }

    // A legend name with a quote or the separator in it is quoted.
    void namesAreQuoted() {
        StoredChart content = measured(twentyOnePoints());
        // The legend text holds both names, parted by a comma and a space: R"21 and X, tab, 21.
        // The quote is doubled and its name enclosed in both outputs. The tab is the separator
        // just on the clipboard, so the second name is quoted there and stays bare in the CSV.
        content.legendNames = QStringLiteral("R\"21, X\t21");
        showGraph(content);
        save(dir->filePath("quoted.csv"), 0);
        QVERIFY(contents(dir->filePath("quoted.csv"))
                    .startsWith("point,spacing,\"R\"\"21\",X\t21\r\n"));
        menuAction(*view, "Copy Data")->trigger();
        QVERIFY(host->clipboardTexts.at(0).startsWith("point\tspacing\t\"R\"\"21\"\t\"X\t21\"\n"));
    }

    // A write that fails says which file and why, and leaves what was there as it was.
    void failedSaveKeepsTheOldFile_data() {
        // The target is relative to the temporary folder. "how" names the condition to set up
        // first, and an empty one means that the target itself is what stops the write.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("how");
        QTest::newRow("disk full, file there before") << "old.csv"
                                                      << "full";
        QTest::newRow("disk full, new file") << "new.csv"
                                             << "full";
        QTest::newRow("name taken by a folder") << "folder.csv"
                                                << "";
        QTest::newRow("folder is a file") << "notes.txt/data.csv"
                                          << "";
        QTest::newRow("read-only folder") << "locked/data.csv"
                                          << "permissions";
        QTest::newRow("read-only folder, file there before") << "locked/old.csv"
                                                             << "permissions";
    }
    void failedSaveKeepsTheOldFile() {
        QFETCH(QString, target);
        QFETCH(QString, how);
        // Each helper returns a reason when its condition cannot be brought about here, and null
        // when it can. Rows with an empty "how" are not skipped.
        if (const char* reason = how == QLatin1String("permissions") ? writefaults::noLockedFolder()
                                 : how == QLatin1String("full")      ? writefaults::noFullDisk()
                                                                     : nullptr)
            QSKIP(reason);
        // All the files and folders are made for each row, not just its own target, so the checks
        // at the end also show that the neighbours were left alone.
        QVERIFY(writeFile(dir->filePath("old.csv"), "the old data\n"));
        QVERIFY(writeFile(dir->filePath("notes.txt"), "notes\n"));
        QVERIFY(QDir(dir->path()).mkdir("folder.csv"));
        QVERIFY(QDir(dir->path()).mkdir("locked"));
        QVERIFY(writeFile(dir->filePath("locked/old.csv"), "the old data\n"));
        // Has to follow the writing of locked/old.csv, which needs the write permission. Reading
        // and listing stay allowed, as the checks below need both.
        QVERIFY(QFile::setPermissions(dir->filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
        const QStringList before = entries(dir->path());
        const QStringList lockedBefore = entries(dir->filePath("locked"));
        {
            // A full disk: no file of this process grows beyond a few bytes meanwhile.
            std::optional<writefaults::FileSizeLimit> full;
            if (how == QLatin1String("full")) {
                // The CSV is longer than 64 bytes: the header takes 23 and a row like "1,0,65,27"
                // 11 with its line end, so the write fails partway. The limit lives in a block of
                // its own to end before the checks, and it starts after the old files are written.
                full.emplace(64);
                QVERIFY(full->isSet());
            }
            save(dir->filePath(target), 0);
        }
        QCOMPARE(host->messages.size(), 1);
        const QString text = host->messages.at(0);
        // Compares just the beginning, since the reason that follows differs with the cause. The
        // whole text is printed on failure.
        QVERIFY2(text.startsWith("The data could not be saved to \"" +
                                 QDir::toNativeSeparators(dir->filePath(target)) + "\": "),
                 qPrintable(text));
        // Equal listings mean that neither a partial target nor a temporary file was left behind.
        QCOMPARE(entries(dir->path()), before);
        QCOMPARE(entries(dir->filePath("locked")), lockedBefore);
        QCOMPARE(entries(dir->filePath("folder.csv")), QStringList());
        QCOMPARE(contents(dir->filePath("old.csv")), QByteArray("the old data\n"));
        QCOMPARE(contents(dir->filePath("locked/old.csv")), QByteArray("the old data\n"));
        QCOMPARE(contents(dir->filePath("notes.txt")), QByteArray("notes\n"));
    }
    // A file there before is replaced whole.
    void saveReplacesAFileWhole() {
        // The old file is far longer than the new text, so a save that wrote over its beginning
        // without cutting the rest would leave some x behind. The CSV itself has no small x, just
        // the capital in X21.
        QVERIFY(writeFile(dir->filePath("old.csv"), QByteArray(5000, 'x')));
        save(dir->filePath("old.csv"), 0);
        QVERIFY(host->messages.isEmpty());
        const QByteArray now = contents(dir->filePath("old.csv"));
        QVERIFY(now.startsWith("point,spacing,R21,X21\r\n"));
        QVERIFY(!now.contains('x'));
        QCOMPARE(entries(dir->path()), QStringList({"old.csv"}));
    }

    // A cleared chart has no data to give.
    void clearedChartHasNoData() {
        view->showCleared();
        QVERIFY(!menuAction(*view, "Copy Data")->isEnabled());
        QVERIFY(!menuAction(*view, "Save Data As...")->isEnabled());
        // Triggering a disabled QAction does nothing, so the functions are called directly to show
        // that they refuse by themselves, without even opening the dialog.
        view->interaction().dataActions().copyData();
        view->interaction().dataActions().saveDataAs();
        QVERIFY(host->clipboardTexts.isEmpty());
        QVERIFY(host->saveRequests.isEmpty());
    }
};

QTEST_MAIN(TestChartData)
#include "test_chart_data.moc"
