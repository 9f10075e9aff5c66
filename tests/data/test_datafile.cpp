#include "datafile.h"
#include "readerhelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace {

using Kind = ReadOutcome::Kind;
using Points = QList<QList<float>>;

// What a read must leave behind. The table starts as fixtures/previous.txt left it.
struct Expect {
    Kind kind = Kind::Loaded;
    QString what;
    int line = 0;
    int column = 0;
    int npoints = 0;
    bool arraysKept = false; // the arrays of previous.txt are still there
    Points points;           // otherwise points 1..npoints
    bool waited = true;      // the wait indicator went on, then off
};

const Points kPrevious = {{11, 21, 31}, {12, 22, 32}, {13, 23, 33}, {14, 24, 34}};

Expect loaded(int npoints, const Points& points) {
    return {Kind::Loaded, QString(), 0, 0, npoints, false, points, true};
}
// Failed after the count was assigned and the arrays were made anew.
Expect failedIn(const char* what, int line, int column, int npoints, const Points& points) {
    return {Kind::Failed, QString::fromLatin1(what), line, column, npoints, false, points, true};
}
// Failed at the count line, with the arrays of the previous file kept.
Expect failedAtCount(const char* what, int npoints, int column = 1) {
    return {Kind::Failed, QString::fromLatin1(what), 1, column, npoints, true, {}, true};
}
// Failed before anything was read: nothing changed, no wait indicator.
Expect refused(const char* what) {
    return {Kind::Failed, QString::fromLatin1(what), 0, 0, 4, true, {}, false};
}

Points zeros(int n) {
    return Points(n, QList<float>{0, 0, 0});
}

Points generatedPoints(int n) {
    Points points;
    for (int k = 1; k <= n; ++k)
        points.append({float(k), float(k) * 0.5f, -float(k)});
    return points;
}

QByteArray pointsText(const Points& points) {
    QByteArray text;
    for (const QList<float>& p : points)
        text += QByteArray::number(p[0]) + ',' + QByteArray::number(p[1]) + ',' +
                QByteArray::number(p[2]) + "\r\n";
    return text;
}

// Exact comparison of one array with index 0 and then one column of the points.
QString arrayMismatch(const std::vector<float>& got, const Points& points, int column) {
    if (got.size() != std::size_t(points.size() + 1))
        return QStringLiteral("size %1, expected %2").arg(got.size()).arg(points.size() + 1);
    for (std::size_t i = 0; i < got.size(); ++i) {
        const float expected = i == 0 ? 0.0f : points[qsizetype(i - 1)][column];
        if (got[i] != expected || std::signbit(got[i]) != std::signbit(expected))
            return QStringLiteral("index %1: %2, expected %3").arg(i).arg(got[i]).arg(expected);
    }
    return {};
}

// The text in UTF-16 with its byte order mark, as a file saved as "Unicode" holds it.
QByteArray utf16Form(const QString& text, bool littleEndian) {
    QByteArray bytes;
    const auto put = [&](char16_t unit) {
        const char low = char(unit & 0xFF);
        const char high = char(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    };
    put(0xFEFF);
    for (const QChar c : text)
        put(c.unicode());
    return bytes;
}

// A file's bytes as the text a user sees: UTF-8 without its byte order mark.
QString textOf(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// What a read did, starting from the table that previous.txt leaves.
struct ReadResult {
    ReadOutcome outcome;
    PointTable table;
    QStringList waitEvents;
    QStringList told;
};

ReadResult readAfterPrevious(const QString& path) {
    ReadResult r;
    RecordingWait wait;
    const auto tellUser = [&r](const QString& text) { r.told << text; };
    readdatafile(QStringLiteral(KELVORA_FIXTURES "/previous.txt"), wait, r.table, tellUser);
    wait.events.clear();
    r.outcome = readdatafile(path, wait, r.table, tellUser);
    r.waitEvents = wait.events;
    return r;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Expect)

class TestDataFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void read_data();
    void read();
    void emptyFileIsToldWhileOpen();
    void numbersStoredSaysWhatTheReadWrote_data();
    void numbersStoredSaysWhatTheReadWrote();
    void utf16ReadsLikePlain_data();
    void utf16ReadsLikePlain();
    void decimalCommas_data();
    void decimalCommas();

private:
    // A fixture file, or a case made in the temporary folder when the name starts with '@'.
    QString casePath(const QString& name);

    QTemporaryDir m_dir;
};

void TestDataFile::initTestCase() {
    QVERIFY(m_dir.isValid());
}

QString TestDataFile::casePath(const QString& name) {
    if (!name.startsWith(QLatin1Char('@')))
        return fixture(name);
    const QString path = m_dir.filePath(name.mid(1));
    if (name == QLatin1String("@missing.txt"))
        return path;
    if (name == QLatin1String("@no folder"))
        return m_dir.filePath(QStringLiteral("no folder/data.txt"));
    if (name == QLatin1String("@folder")) {
        QDir().mkpath(path);
    } else if (name == QLatin1String("@fifo")) {
#ifdef Q_OS_LINUX
        ::mkfifo(QFile::encodeName(path).constData(), 0600);
#endif
    } else if (name == QLatin1String("@32767 points.txt")) {
        writeFile(path, "32767\r\n" + pointsText(generatedPoints(32767)));
    } else if (name == QLatin1String("@blank count line.txt")) {
        writeFile(path, QByteArray(1'000'000, ' ') + "2\r\n1,2,3\r\n4,5,6\r\n");
    } else if (name == QLatin1String("@number too long.txt")) {
        writeFile(path, "1\r\n1," + QByteArray(70'000, '0') + ",3\r\n");
    } else if (name == QLatin1String("@2 GB, 10 points.txt")) {
        // Sparse: the bytes after the points are zeros that take no disk space.
        writeFile(path, "10\r\n" + pointsText(generatedPoints(10)));
        QFile(path).resize(qint64(2) << 30);
    } else if (name == QString::fromUtf8("@Daten äöü 測.txt")) {
        writeFile(path, "2\r\n1,2,3\r\n4,5,6\r\n");
    } else if (name == QLatin1String("@count line at the limit.txt")) {
        writeSparse(path, "5", kCountLineLimit, "\r\n" + pointsText(generatedPoints(5)));
    } else if (name == QLatin1String("@count line over the limit.txt")) {
        writeSparse(path, "5", kCountLineLimit + 1, "\r\n" + pointsText(generatedPoints(5)));
    } else if (name == QLatin1String("@count still open at the limit.txt")) {
        writeFile(path,
                  QByteArray(kCountLineLimit, ' ') + "7\r\n" + pointsText(generatedPoints(7)));
    } else if (name == QLatin1String("@count 0, line over the limit.txt")) {
        writeSparse(path, "0", qint64(kCountLineLimit) * 2);
    } else if (name == QLatin1String("@UTF-16, not ASCII.txt")) {
        writeFile(path, utf16Form(QString::fromUtf8("2\r\n1,2,3\r\n4,5µ,6\r\n"), true));
    } else if (name == QLatin1String("@UTF-16, lone surrogate.txt")) {
        writeFile(path, utf16Form(QStringLiteral("1\r\n1,") + QChar(0xDC00) + QStringLiteral(",3"),
                                  false));
    } else if (name == QLatin1String("@UTF-16, odd last byte.txt")) {
        writeFile(path, utf16Form(QStringLiteral("2\r\n1,2,3\r\n4,5 "), true) + '6');
    } else if (name == QLatin1String("@UTF-16, mark only.txt")) {
        writeFile(path, utf16Form(QString(), true));
    } else if (name.startsWith(QLatin1String("@device "))) {
        const QString device = m_dir.filePath(name.mid(8));
#ifndef Q_OS_WIN
        // Elsewhere the name is an ordinary file's; on Windows writing it would reach the device.
        writeFile(device, "2\r\n1,2,3\r\n4,5,6\r\n");
#endif
        return device;
    }
    return path;
}

void TestDataFile::read_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<Expect>("expect");
    const auto row = [](const char* name, const QString& file, const Expect& expect) {
        QTest::newRow(name) << file << expect;
    };
    const Points three = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    const Points two = {{1, 2, 3}, {4, 5, 6}};

    row("empty file", "empty.txt", {Kind::Empty, QString(), 0, 0, 4, true, {}, false});
    row("blank line", "blank_line.txt", loaded(0, {}));
    row("count 0", "count_zero.txt", loaded(0, {}));
    row("letter first gives 0", "letter_first.txt", loaded(0, {}));
    row("21,abc gives 21", "count_21_then_text.txt",
        failedIn("File ends early", 2, 1, 21, zeros(21)));
    row("1 2 gives 12", "count_1_blank_2.txt", failedIn("File ends early", 2, 1, 12, zeros(12)));
    row("2.5 gives 2", "count_2_5.txt", loaded(2, two));
    row("3.5 gives 4", "count_3_5.txt", loaded(4, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}));
    row("32767.5 overflows", "count_32767_5.txt", failedAtCount("Overflow", 4));
    row("-32769 overflows", "count_below_range.txt", failedAtCount("Overflow", 4));
    row("negative count", "count_negative.txt", failedAtCount("Subscript out of range", -3));
    row("32767 points", "@32767 points.txt", loaded(32767, generatedPoints(32767)));
    row("4 lines for 3 points", "four_lines_for_three.txt", loaded(3, three));
    row("2 lines for 3 points", "two_lines_for_three.txt",
        failedIn("File ends early", 4, 1, 3, {{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}));
    row("one number per line", "one_number_per_line.txt", loaded(2, two));
    row("commas, blanks, tabs", "separators.txt",
        loaded(4, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}));
    row("empty fields are skipped", "empty_fields.txt", loaded(2, two));
    row("more than three per line", "more_than_three_per_line.txt", loaded(3, three));
    row("signs, exponents, points", "number_forms.txt",
        loaded(2, {{1.5f, -2000, 0.25f}, {100, 5, -0.05f}}));
    row("tiny numbers", "tiny_numbers.txt",
        loaded(1, {{0.0f, -0.0f, std::numeric_limits<float>::denorm_min()}}));
    row("LF line ends", "lf_only.txt", failedIn("Not a number", 3, 5, 2, {{1, 2, 3}, {4, 5, 0}}));
    row("CR line ends", "cr_only.txt", loaded(2, two));
    row("CR line ends, bad field", "cr_only_bad_field.txt",
        failedIn("Not a number", 3, 5, 2, {{1, 2, 3}, {4, 5, 0}}));
    row("letters", "letters.txt", failedIn("Not a number", 3, 3, 2, {{1, 2, 3}, {4, 0, 0}}));
    row("quotes", "quotes.txt", failedIn("Not a number", 2, 1, 1, zeros(1)));
    row("nan", "nan.txt", failedIn("Not a number", 2, 3, 1, {{1, 0, 0}}));
    row("inf", "inf.txt", failedIn("Not a number", 2, 5, 1, {{1, 2, 0}}));
    row("1.5abc", "number_then_letters.txt", failedIn("Not a number", 2, 1, 1, zeros(1)));
    row("too large for a Single", "too_large.txt",
        failedIn("Number too large", 2, 3, 1, {{1, 0, 0}}));
    row("number too long", "@number too long.txt",
        failedIn("Number too long", 2, 3, 1, {{1, 0, 0}}));
    row("byte order mark", "byte_order_mark.txt", loaded(1, {{1, 2, 3}}));
    row("no line end at the end", "no_final_line_end.txt", loaded(1, {{1, 2, 3}}));
    row("count after a million blanks", "@blank count line.txt", loaded(2, two));
    row("2 GB file announcing 10 points", "@2 GB, 10 points.txt", loaded(10, generatedPoints(10)));
    row("non-ASCII path", QString::fromUtf8("@Daten äöü 測.txt"), loaded(2, two));
    row("count line at the limit", "@count line at the limit.txt", loaded(5, generatedPoints(5)));
    row("count line over the limit", "@count line over the limit.txt",
        failedAtCount("Count line too long", 4, kCountLineLimit + 1));
    row("count still open at the limit", "@count still open at the limit.txt",
        failedAtCount("Count line too long", 4, kCountLineLimit + 1));
    row("count 0 ends the read", "@count 0, line over the limit.txt", loaded(0, {}));
    row("UTF-16, a character outside ASCII", "@UTF-16, not ASCII.txt",
        failedIn("Not a number", 3, 3, 2, {{1, 2, 3}, {4, 0, 0}}));
    row("UTF-16, lone surrogate", "@UTF-16, lone surrogate.txt",
        failedIn("Not a number", 2, 3, 1, {{1, 0, 0}}));
    row("UTF-16, odd last byte", "@UTF-16, odd last byte.txt",
        failedIn("Not a number", 3, 5, 2, {{1, 2, 3}, {4, 5, 0}}));
    row("UTF-16, byte order mark only", "@UTF-16, mark only.txt", loaded(0, {}));
    row("missing file", "@missing.txt", refused("File not found"));
    row("missing folder", "@no folder", refused("Path not found"));
    row("folder", "@folder", refused("Not a regular file"));
    row("pipe does not block", "@fifo", refused("Not a regular file"));
    // Names that Windows keeps for its devices are never opened there; elsewhere they are files.
#ifdef Q_OS_WIN
    const Expect deviceName = refused("Not a regular file");
#else
    const Expect deviceName = loaded(2, two);
#endif
    row("device name CON", "@device CON", deviceName);
    row("device name nul.txt", "@device nul.txt", deviceName);
    row("device name COM1.csv", "@device COM1.csv", deviceName);
    row("device name CONIN$", "@device CONIN$", deviceName);
}

void TestDataFile::read() {
    QFETCH(QString, file);
    QFETCH(Expect, expect);
#ifndef Q_OS_LINUX
    if (file == QLatin1String("@fifo"))
        QSKIP("named pipes are made with mkfifo on Linux only");
#endif
    // A first file is read for real, so what survives of it can be seen.
    PointTable table;
    RecordingWait wait;
    QStringList told;
    const auto tellUser = [&](const QString& text) { told << text; };
    QVERIFY(readdatafile(QStringLiteral(KELVORA_FIXTURES "/previous.txt"), wait, table, tellUser)
                .loaded());
    wait.events.clear();

    const QString path = casePath(file);
    const ReadOutcome outcome = readdatafile(path, wait, table, tellUser);

    QCOMPARE(outcome.kind, expect.kind);
    QCOMPARE(outcome.what, expect.what);
    QCOMPARE(outcome.line, expect.line);
    QCOMPARE(outcome.column, expect.column);
    QCOMPARE(int(table.npoints), expect.npoints);
    const Points& points = expect.arraysKept ? kPrevious : expect.points;
    const std::vector<float>* arrays[] = {&table.xvalues, &table.series1, &table.series2};
    for (int column = 0; column < 3; ++column) {
        const QString mismatch = arrayMismatch(*arrays[column], points, column);
        QVERIFY2(mismatch.isEmpty(),
                 qPrintable(QStringLiteral("array %1: ").arg(column) + mismatch));
    }
    const QStringList waitEvents = expect.waited ? QStringList{"on", "off"} : QStringList();
    QCOMPARE(wait.events, waitEvents);
    const QStringList messages =
        expect.kind == Kind::Empty ? QStringList{"Your file contains no data"} : QStringList();
    QCOMPARE(told, messages);
    if (const std::optional<bool> open = heldOpen(path))
        QVERIFY2(!*open, "the file is still open");
}

void TestDataFile::emptyFileIsToldWhileOpen() {
    const QString path = QStringLiteral(KELVORA_FIXTURES "/empty.txt");
    if (!heldOpen(path))
        QSKIP("open files are looked up in /proc on Linux only");
    PointTable table;
    RecordingWait wait;
    std::optional<bool> openWhileTold;
    const ReadOutcome outcome =
        readdatafile(path, wait, table, [&](const QString&) { openWhileTold = heldOpen(path); });
    QCOMPARE(outcome.kind, Kind::Empty);
    QCOMPARE(openWhileTold, std::optional<bool>(true));
    QCOMPARE(heldOpen(path), std::optional<bool>(false));
}

void TestDataFile::numbersStoredSaysWhatTheReadWrote_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("stored");
    QTest::newRow("missing file") << "@missing.txt" << -1;
    QTest::newRow("empty file") << "empty.txt" << -1;
    QTest::newRow("count overflows") << "count_32767_5.txt" << -1;
    QTest::newRow("negative count") << "count_negative.txt" << 0;
    QTest::newRow("count 0") << "count_zero.txt" << 0;
    QTest::newRow("fails at the 5th number") << "letters.txt" << 4;
    QTest::newRow("ends after 2 of 3 points") << "two_lines_for_three.txt" << 6;
    QTest::newRow("loaded, 3 points") << "four_lines_for_three.txt" << 9;
}

void TestDataFile::numbersStoredSaysWhatTheReadWrote() {
    QFETCH(QString, file);
    QFETCH(int, stored);
    PointTable table;
    RecordingWait wait;
    const ReadOutcome outcome = readdatafile(casePath(file), wait, table, [](const QString&) {});
    QCOMPARE(outcome.numbersStored, stored);
}

// A file saved as UTF-16, little or big endian, reads exactly as its plain form: the same
// outcome, failure, line and column, and the same table.
void TestDataFile::utf16ReadsLikePlain_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("littleEndian");
    const QDir fixtures(QStringLiteral(KELVORA_FIXTURES));
    for (const QString& name : fixtures.entryList(QDir::Files)) {
        if (name == QLatin1String("empty.txt")) // no bytes, so no byte order mark
            continue;
        for (const bool little : {true, false})
            QTest::newRow(
                qPrintable(name + (little ? QLatin1String(", LE") : QLatin1String(", BE"))))
                << fixtures.filePath(name) << little;
    }
}

void TestDataFile::utf16ReadsLikePlain() {
    QFETCH(QString, fixture);
    QFETCH(bool, littleEndian);
    QFile plainFile(fixture);
    QVERIFY(plainFile.open(QIODevice::ReadOnly));
    const QString utf16 = m_dir.filePath(QStringLiteral("utf16.txt"));
    QVERIFY(writeFile(utf16, utf16Form(textOf(plainFile.readAll()), littleEndian)));

    const ReadResult plain = readAfterPrevious(fixture);
    const ReadResult got = readAfterPrevious(utf16);
    QCOMPARE(kindName(got.outcome.kind), kindName(plain.outcome.kind));
    QCOMPARE(got.outcome.what, plain.outcome.what);
    QCOMPARE(got.outcome.line, plain.outcome.line);
    QCOMPARE(got.outcome.column, plain.outcome.column);
    QCOMPARE(got.outcome.numbersStored, plain.outcome.numbersStored);
    QCOMPARE(got.outcome.decimalCommas.line, plain.outcome.decimalCommas.line);
    QCOMPARE(got.outcome.decimalCommas.text, plain.outcome.decimalCommas.text);
    QCOMPARE(got.table.npoints, plain.table.npoints);
    QVERIFY(sameBits(got.table.xvalues, plain.table.xvalues));
    QVERIFY(sameBits(got.table.series1, plain.table.series1));
    QVERIFY(sameBits(got.table.series2, plain.table.series2));
    QCOMPARE(got.waitEvents, plain.waitEvents);
    QCOMPARE(got.told, plain.told);
}

// Which files get the hint that their numbers look written with decimal commas, and which
// line it quotes; the read itself is the same with the hint or without.
void TestDataFile::decimalCommas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    // Each case is read as it stands and again behind a UTF-8 byte order mark, which is no
    // part of the text and so changes nothing.
    const auto row = [](const char* name, const QByteArray& bytes, int line, const QString& text) {
        QTest::newRow(name) << bytes << line << text;
        QTest::addRow("%s, behind a UTF-8 mark", name) << "\xef\xbb\xbf" + bytes << line << text;
    };
    QFile example(QStringLiteral(KELVORA_SOURCE_DIR "/examples/mutual-impedance.txt"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    const QString none;

    row("the example file", example.readAll(), 0, none);
    row("decimal points", QByteArray("3\r\n0.0,73.1,42.5\r\n0.1,67.4,27.6\r\n"), 0, none);
    row("whole numbers, comma and blank", QByteArray("1\r\n0, 73, 42\r\n"), 0, none);
    row("whole numbers, commas alone", QByteArray("1\r\n1,2,3\r\n"), 0, none);
    row("two points a line, commas alone", QByteArray("2\r\n1,2,3,4,5,6\r\n"), 0, none);
    row("a point in the line", QByteArray("1\r\n1.5 2,5 3\r\n"), 0, none);
    row("three runs of digits", QByteArray("1\r\n1 2,5\r\n"), 0, none);
    row("the count line is not looked at", QByteArray("0,5 1,5 2,5\r\n"), 0, none);

    const QString blanks = QStringLiteral("0,5 1,5 2,5");
    row("blank-separated", QByteArray("3\r\n0,5 1,5 2,5\r\n1,5 2,5 3,5\r\n"), 2, blanks);
    row("tab-separated, a tab shown as a blank",
        QByteArray("3\r\n0,5\t1,5\t2,5\r\n1,5\t2,5\t3,5\r\n"), 2, blanks);
    row("semicolon-separated", QByteArray("3\r\n0,5;1,5;2,5\r\n1,5;2,5;3,5\r\n"), 2, "0,5;1,5;2,5");
    row("semicolons, a whole number first", QByteArray("2\r\n0;73,1;42,5\r\n"), 2, "0;73,1;42,5");
    row("blanks around the line", QByteArray("1\r\n  0,5 1,5 2,5 \t\r\n"), 2, blanks);
    row("other characters shown as ?", QByteArray("1\r\n0,5 1,5 2,5 \xb5\r\n"), 2, "0,5 1,5 2,5 ?");
    row("a last line without its line end", QByteArray("1\r\n1 2 3\r\n0,5 1,5 2,5"), 3, blanks);
    const QByteArray long_ = "1\r\n" + QByteArray("0,5 ").repeated(30) + "\r\n";
    row("a long line cut", long_, 2, QString::fromLatin1(long_.mid(3, 60)) + "...");

    // Lines as the reader counts them: CR LF, LF and CR each end one, blank lines count.
    const QByteArray nineLines = "9\n1 2 3\r\n\r4 5 6\r\r\n7 8 9\n\n1 2 3\n4 5 6\r7 8 9\r\n";
    row("on line 11, the last looked at", nineLines + "0,5 1,5 2,5\r\n", 11, blanks);
    row("on line 12, not looked at", nineLines + "1 2 3\r\n0,5 1,5 2,5\r\n", 0, none);
    // Only the first 64 KiB are looked at: a line that runs on beyond them is not judged by
    // its start (this one has its "." at the end).
    row("a line running past the first 64 KiB",
        "1\r\n0,5 1,5 2,5" + QByteArray(70'000, ' ') + "0.5\r\n", 0, none);
    // A file of exactly one chunk is whole too: its last line, without a line end, is judged.
    const QByteArray lastLine = "\r\n0,5 1,5 2,5";
    const QByteArray firstLines = "2\r\n1 2 3";
    row("a file of exactly 64 KiB",
        firstLines + QByteArray(65'536 - firstLines.size() - lastLine.size(), ' ') + lastLine, 3,
        blanks);
}

void TestDataFile::decimalCommas() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, text);
    const QString path = m_dir.filePath(QStringLiteral("commas.txt"));
    QVERIFY(writeFile(path, bytes));
    PointTable table;
    RecordingWait wait;
    const ReadOutcome outcome = readdatafile(path, wait, table, [](const QString&) {});
    QCOMPARE(outcome.decimalCommas.line, line);
    QCOMPARE(outcome.decimalCommas.text, text);
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "test_datafile.moc"
