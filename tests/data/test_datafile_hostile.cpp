// Files made to break the reader: noise, NUL bytes, endless blanks, enormous numbers, the
// extremes of a Single and of the point count, and paths that are no readable file. Each must
// end in its one right outcome, without a crash, a hang or memory that grows with the file.
#include "datafile.h"
#include "coretestmain.h"
#include "readerhelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Kind = ReadOutcome::Kind;

// What a read must leave: the outcome, npoints, and the point at index npoints (for a
// failed count line, the previous table's last point, which must still be there).
struct Expect {
    Kind kind = Kind::Loaded;
    int npoints = 0;
    QList<float> last;
    bool tableKept = false;
    bool everyPointLikeLast = false;
};

Expect loaded(int npoints, QList<float> last) {
    return {Kind::Loaded, npoints, last};
}
Expect failedIn(int npoints, QList<float> last) {
    return {Kind::Failed, npoints, last};
}
Expect failedAtCount() {
    return {Kind::Failed, 2, {2, 20, -20}, true};
}

// The table an earlier file left behind.
PointTable previousTable() {
    return {2, {0, 1, 2}, {0, 10, 20}, {0, -10, -20}};
}

struct Read {
    ReadOutcome outcome;
    PointTable table = previousTable();
    RecordingWait wait;
    int told = 0;
};

void read(const QString& path, Read& r) {
    r.outcome = readdatafile(path, r.wait, r.table, [&r](const QString&) { ++r.told; });
}

// Point k is (k, 2k, -k): every value is exact and tells which point it belongs to.
QByteArray points(int n) {
    QByteArray text;
    for (int k = 1; k <= n; ++k)
        text += QByteArray::number(k) + ',' + QByteArray::number(2 * k) + ',' +
                QByteArray::number(-k) + "\r\n";
    return text;
}

// The same bytes on every platform: mt19937's output is fixed by the standard.
QByteArray noise(int size, unsigned seed) {
    std::mt19937 generator(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(generator() & 0xFF);
    return bytes;
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Where the table breaks the expectation, or an empty text.
QString tableMismatch(const PointTable& table, const Expect& expect) {
    const std::size_t size = table.xvalues.size();
    if (table.series1.size() != size || table.series2.size() != size)
        return QStringLiteral("the three arrays differ in size");
    if (int(table.npoints) != expect.npoints)
        return QStringLiteral("npoints %1, expected %2").arg(table.npoints).arg(expect.npoints);
    const std::size_t expectedSize = std::size_t(expect.tableKept ? 3 : expect.npoints + 1);
    if (size != expectedSize)
        return QStringLiteral("arrays of %1, expected %2").arg(size).arg(expectedSize);
    const std::vector<float>* arrays[] = {&table.xvalues, &table.series1, &table.series2};
    const std::size_t first = expect.everyPointLikeLast ? 1 : size - 1;
    for (std::size_t k = first; k < size; ++k)
        for (int column = 0; column < 3; ++column)
            if (!sameBits((*arrays[column])[k], expect.last[column]))
                return QStringLiteral("point %1, number %2: %3, expected %4")
                    .arg(k)
                    .arg(column + 1)
                    .arg((*arrays[column])[k], 0, 'g', 9)
                    .arg(expect.last[column], 0, 'g', 9);
    return QString();
}

// The largest Single, every digit written out.
const QByteArray kFltMax = "340282346638528859811704183484516925440";

} // namespace

Q_DECLARE_METATYPE(Expect)

class TestDataFileHostile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void contents_data();
    void contents();
    void folder();
    void nonAsciiPath();
    void unreadableFile();
    void sparseTwoGigabytes();

private:
    void checkRefused(const QString& path);

    QTemporaryDir m_dir;
};

void TestDataFileHostile::contents_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Expect>("expect");
    const QByteArray blanks(1'000'000, ' ');
    const QByteArray zeros(9'999, '0');

    QByteArray noiseFirst = noise(1 << 16, 1);
    noiseFirst[0] = char(0xFF); // no number begins with it, so the count is 0
    QTest::newRow("noise: count 0") << noiseFirst << loaded(0, {0, 0, 0});
    QByteArray noiseAfter = noise(1 << 16, 2);
    noiseAfter[0] = char(0x80);
    QTest::newRow("noise after the count") << "3\r\n" + noiseAfter << failedIn(3, {0, 0, 0});

    QTest::newRow("NUL bytes only") << QByteArray(4096, '\0') << loaded(0, {0, 0, 0});
    QTest::newRow("NUL after the count")
        << QByteArray("2\0\0\r\n", 5) + points(2) << loaded(2, {2, 4, -2});
    QTest::newRow("NUL inside a number")
        << QByteArray("1\r\n1 2\0 3\r\n", 11) << failedIn(1, {1, 0, 0});

    QTest::newRow("count line of a million blanks") << blanks + "\r\n" << loaded(0, {0, 0, 0});
    QTest::newRow("a million blanks inside the count")
        << "1" + blanks + "2\r\n" + points(12) << loaded(12, {12, 24, -12});
    QTest::newRow("a million separators between numbers")
        << "2\r\n1" + blanks + ",,\t\r\n" + blanks + "2,3\r\n4,5,6\r\n"
        << loaded(2, {4, 5, 6});

    QTest::newRow("10000-digit count") << "1" + zeros + "\r\n" << failedAtCount();
    QTest::newRow("10000-digit count, leading zeros")
        << zeros + "3\r\n" + points(3) << loaded(3, {3, 6, -3});
    QTest::newRow("10000-digit number too large") << "1\r\n1" + zeros + ",1,1\r\n"
                                                  << failedIn(1, {0, 0, 0});
    QTest::newRow("10000-digit number too small gives 0") << "1\r\n0." + zeros + "1,2,3\r\n"
                                                          << loaded(1, {0, 2, 3});
    QTest::newRow("10000-digit number exactly 1") << "1\r\n1." + zeros + "0 -2 3\r\n"
                                                  << loaded(1, {1, -2, 3});
    QTest::newRow("10000-digit exponent") << "1\r\n1e" + zeros + "1 2 3\r\n"
                                          << loaded(1, {10, 2, 3});
    QTest::newRow("exponent beyond 64 bits, positive")
        << QByteArray("1\r\n5 6 1e99999999999999999999\r\n") << failedIn(1, {5, 6, 0});
    QTest::newRow("exponent beyond 64 bits, negative")
        << QByteArray("1\r\n1e-99999999999999999999 2 3\r\n") << loaded(1, {0, 2, 3});

    QTest::newRow("1e39 as the count") << QByteArray("1e39\r\n") << failedAtCount();
    QTest::newRow("1e39 as a value") << QByteArray("1\r\n5 6 1e39\r\n") << failedIn(1, {5, 6, 0});
    QTest::newRow("-1e39 as a value") << QByteArray("1\r\n-1e39,0,0\r\n") << failedIn(1, {0, 0, 0});
    QTest::newRow("nan as the count gives 0") << QByteArray("nan\r\n") << loaded(0, {0, 0, 0});
    QTest::newRow("inf as the count gives 0") << QByteArray("inf\r\n") << loaded(0, {0, 0, 0});
    QTest::newRow("nan as a value") << QByteArray("1\r\nnan,1,2\r\n") << failedIn(1, {0, 0, 0});
    QTest::newRow("inf as a value") << QByteArray("1\r\n1,inf,2\r\n") << failedIn(1, {1, 0, 0});
    QTest::newRow("-inf as a value") << QByteArray("1\r\n1,2,-inf\r\n") << failedIn(1, {1, 2, 0});

    // Just below the midpoint between the largest Single and the next power of two the
    // number still rounds to the largest Single; above it, it is too large.
    QTest::newRow("rounds down to the largest Single")
        << QByteArray("1\r\n3.4028235e38 0 0\r\n") << loaded(1, {FLT_MAX, 0, 0});
    QTest::newRow("rounds up beyond the largest Single")
        << QByteArray("1\r\n3.4028236e38 0 0\r\n") << failedIn(1, {0, 0, 0});
    QByteArray largest = "32767\r\n";
    for (int k = 0; k < 32767; ++k)
        largest += kFltMax + ',' + kFltMax + ",-" + kFltMax + "\r\n";
    Expect allLargest = loaded(32767, {FLT_MAX, FLT_MAX, -FLT_MAX});
    allLargest.everyPointLikeLast = true;
    QTest::newRow("32767 points of the largest Single") << largest << allLargest;

    // The last point keeps the two numbers it got; the missing one stays 0.
    QTest::newRow("32767 points, one number missing")
        << "32767\r\n" + points(32766) + "32767,65534\r\n"
        << failedIn(32767, {32767, 65534, 0});
    QByteArray oneLine = points(32767);
    oneLine.replace("\r\n", " ");
    QTest::newRow("32767 points on one line")
        << "32767\r\n" + oneLine << loaded(32767, {32767, 65534, -32767});
}

void TestDataFileHostile::contents() {
    QFETCH(QByteArray, bytes);
    QFETCH(Expect, expect);
    const QString path = m_dir.filePath(QStringLiteral("case.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    Read r;
    read(path, r);
    QCOMPARE(kindName(r.outcome.kind), kindName(expect.kind));
    const QString mismatch = tableMismatch(r.table, expect);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(r.told, 0);
    QCOMPARE(r.wait.ons(), 1);
    QCOMPARE(r.wait.offs(), 1);
    QVERIFY(!r.wait.isOn());
}

// A path that is no readable file fails at once: nothing changed, no wait, nobody told.
void TestDataFileHostile::checkRefused(const QString& path) {
    Read r;
    read(path, r);
    QCOMPARE(kindName(r.outcome.kind), kindName(Kind::Failed));
    QCOMPARE(r.outcome.line, 0);
    const QString mismatch = tableMismatch(r.table, failedAtCount());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(r.wait.ons(), 0);
    QCOMPARE(r.told, 0);
}

void TestDataFileHostile::folder() {
    const QString path = m_dir.filePath(QStringLiteral("a folder.txt"));
    QVERIFY(QDir().mkpath(path));
    checkRefused(path);
}

void TestDataFileHostile::nonAsciiPath() {
    const QString folder = m_dir.filePath(QString::fromUtf8("Kelvöra データ"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QString::fromUtf8("/点 ü €.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("2\r\n" + points(2));
    file.close();

    Read r;
    read(path, r);
    QCOMPARE(kindName(r.outcome.kind), kindName(Kind::Loaded));
    const QString mismatch = tableMismatch(r.table, loaded(2, {2, 4, -2}));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestDataFileHostile::unreadableFile() {
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        QSKIP("root reads a file without read permission");
#endif
    const QString path = m_dir.filePath(QStringLiteral("unreadable.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("2\r\n" + points(2));
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    checkRefused(path);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Only the first bytes of a huge file are read when it announces few points.
void TestDataFileHostile::sparseTwoGigabytes() {
    const QString path = m_dir.filePath(QStringLiteral("sparse.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("10\r\n" + points(10));
    if (!file.resize(qint64(2) << 30))
        QSKIP("the temporary folder's filesystem cannot make a 2 GB file");
    file.close();
#ifdef Q_OS_UNIX
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0);
    if (qint64(info.st_blocks) * 512 > (qint64(64) << 20)) {
        QFile::remove(path);
        QSKIP("the temporary folder's filesystem does not keep files sparse");
    }
#endif

    Read r;
    read(path, r);
    QFile::remove(path);
    QCOMPARE(kindName(r.outcome.kind), kindName(Kind::Loaded));
    const QString mismatch = tableMismatch(r.table, loaded(10, {10, 20, -10}));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

KELVORA_CORE_TEST_MAIN(TestDataFileHostile)
#include "test_datafile_hostile.moc"
