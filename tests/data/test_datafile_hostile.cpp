// Files made to break the reader: noise, NUL bytes, endless blanks, enormous numbers, the
// extremes of a Single and of the point count, and paths that are no readable file. Each must
// end in its one right outcome, without a crash, a hang or memory that grows with the file.
#include "datafile.h"
#include "failure.h"
#include "openfile.h"
#include "readerhelpers.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>

#ifdef Q_OS_UNIX
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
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
    void hugeFirstLine_data();
    void hugeFirstLine();
#ifdef Q_OS_UNIX
    void pipeSwappedIn();
    void descriptorTableFull();
    void nameNotValidUtf8_data();
    void nameNotValidUtf8();
    void noDeviceIsNotARegularFile_data();
    void noDeviceIsNotARegularFile();
    void descriptorStaysNonBlocking();
#endif
    void nameWithNul();

private:
    void checkRefused(const QString& path);
    void verifyRefused(const Read& r);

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
    verifyRefused(r);
}

void TestDataFileHostile::verifyRefused(const Read& r) {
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

// A name ends at its first NUL for the system, so a name that holds one (a dropped file's
// address can, as %00) would open another file than the one named: it names no file at all.
void TestDataFileHostile::nameWithNul() {
    const QString path = m_dir.filePath(QStringLiteral("x.txt"));
    QVERIFY(writeFile(path, "2\r\n" + points(2)));
    const QString named = QUrl(QUrl::fromLocalFile(path).toString() + "%00junk").toLocalFile();
    QCOMPARE(named, path + QChar(0) + QStringLiteral("junk"));

    Read r;
    read(named, r);
    QCOMPARE(r.outcome.what, Failure::fileNotFound().name());
    verifyRefused(r);
}

void TestDataFileHostile::unreadableFile() {
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        QSKIP("root reads a file without read permission");
#else
    QSKIP("Qt takes no read permission away on Windows: it sets only the read-only attribute");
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

// Whether the file at path takes far less room on disk than its size.
bool keptSparse(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 &&
           qint64(info.st_blocks) * 512 <= (qint64(64) << 20);
#else
    Q_UNUSED(path);
    return true;
#endif
}

// Bytes this process has read from files so far (Linux only; elsewhere not known).
std::optional<qint64> bytesReadSoFar() {
#ifdef Q_OS_LINUX
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
#endif
    return std::nullopt;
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

// A first line of gigabytes: a count that asks for no points ends the read at once, and one
// that asks for points fails at the count line's limit instead of reading on to the end.
void TestDataFileHostile::hugeFirstLine_data() {
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("what");
    const qint64 gigabyte = qint64(1) << 30;
    QTest::newRow("0, then 4 GB") << QByteArray("0") << 4 * gigabyte << QString();
    QTest::newRow("5, then 16 GB")
        << QByteArray("5") << 16 * gigabyte << QStringLiteral("Count line too long");
}

void TestDataFileHostile::hugeFirstLine() {
    QFETCH(QByteArray, count);
    QFETCH(qint64, size);
    QFETCH(QString, what);
    const QString path = m_dir.filePath(QStringLiteral("huge first line.txt"));
    if (!writeSparse(path, count, size)) {
        QFile::remove(path);
        QSKIP("the temporary folder's filesystem cannot make a file this large");
    }
    if (!keptSparse(path)) {
        QFile::remove(path);
        QSKIP("the temporary folder's filesystem does not keep files sparse");
    }

    const std::optional<qint64> before = bytesReadSoFar();
    Read r;
    read(path, r);
    const std::optional<qint64> after = bytesReadSoFar();
    QFile::remove(path);
    if (what.isEmpty()) {
        QCOMPARE(kindName(r.outcome.kind), kindName(Kind::Loaded));
        const QString mismatch = tableMismatch(r.table, loaded(0, {0, 0, 0}));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    } else {
        QCOMPARE(kindName(r.outcome.kind), kindName(Kind::Failed));
        QCOMPARE(r.outcome.what, what);
        QCOMPARE(r.outcome.line, 1);
        QCOMPARE(r.outcome.column, kCountLineLimit + 1);
        const QString mismatch = tableMismatch(r.table, failedAtCount());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
    QVERIFY(!r.wait.isOn());
    // No further than the limit and the piece it ends in.
    if (before && after)
        QVERIFY2(*after - *before <= kCountLineLimit + (qint64(1) << 20),
                 qPrintable(QStringLiteral("read %1 bytes").arg(*after - *before)));
}

#ifdef Q_OS_UNIX

// A thread keeps putting a pipe and a file in turn under one name while it is read over and
// over: each read either loads the file or refuses the pipe, and none waits for a writer. A
// read that does wait is set free by a watchdog, which opens the pipe for writing, and the
// test fails instead of hanging.
void TestDataFileHostile::pipeSwappedIn() {
    const QByteArray name = QFile::encodeName(m_dir.filePath(QStringLiteral("swapped.txt")));
    const QByteArray regular = name + ".file";
    const QByteArray pipe = name + ".pipe";
    const QByteArray next = name + ".next";
    QVERIFY(writeFile(QFile::decodeName(regular), "1\r\n1,2,3\r\n"));
    if (::mkfifo(pipe.constData(), 0600) != 0)
        QSKIP("the temporary folder's filesystem cannot hold a named pipe");
    if (::link(regular.constData(), name.constData()) != 0)
        QSKIP("the temporary folder's filesystem cannot hold hard links");

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> setFree{0};
    std::thread swapper([&] {
        for (bool toPipe = true; !stop; toPipe = !toPipe) {
            ::unlink(next.constData());
            if (::link((toPipe ? pipe : regular).constData(), next.constData()) == 0)
                ::rename(next.constData(), name.constData());
        }
    });
    std::thread watchdog([&] {
        using namespace std::chrono;
        int seen = -1;
        auto since = steady_clock::now();
        while (!stop) {
            std::this_thread::sleep_for(milliseconds(20));
            if (reads != seen) {
                seen = reads;
                since = steady_clock::now();
            } else if (steady_clock::now() - since > seconds(3)) {
                const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++setFree;
                    ::close(fd);
                }
                since = steady_clock::now();
            }
        }
    });

    int loadedReads = 0;
    int refusedReads = 0;
    QStringList others;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((reads < 2000 || loadedReads == 0 || refusedReads == 0) &&
           std::chrono::steady_clock::now() < deadline) {
        Read r;
        read(QFile::decodeName(name), r);
        if (r.outcome.loaded() && r.table.npoints == 1 && r.table.series2[1] == 3.0f)
            ++loadedReads;
        else if (r.outcome.what == QLatin1String("Not a regular file") && r.wait.ons() == 0)
            ++refusedReads;
        else
            others << kindName(r.outcome.kind) + QLatin1Char(' ') + r.outcome.what;
        ++reads;
    }
    stop = true;
    swapper.join();
    watchdog.join();
    ::unlink(name.constData());
    ::unlink(next.constData());
    ::unlink(pipe.constData());

    QCOMPARE(setFree.load(), 0);
    QCOMPARE(others, QStringList());
    QVERIFY2(
        loadedReads > 0 && refusedReads > 0,
        qPrintable(QStringLiteral("%1 loaded, %2 refused").arg(loadedReads).arg(refusedReads)));
}

// Opening fails for want of a free descriptor: the failure says so, not "Permission denied".
void TestDataFileHostile::descriptorTableFull() {
    const QString path = m_dir.filePath(QStringLiteral("readable.txt"));
    QVERIFY(writeFile(path, "2\r\n" + points(2)));

    // The limit is lowered so that few descriptors fill it; all comes back as it was.
    struct FullTable {
        rlimit saved{};
        bool lowered = false;
        QList<int> taken;
        FullTable() {
            if (::getrlimit(RLIMIT_NOFILE, &saved) != 0)
                return;
            rlimit low = saved;
            low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 64);
            lowered = ::setrlimit(RLIMIT_NOFILE, &low) == 0;
            for (int fd; lowered && (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                taken << fd;
        }
        ~FullTable() {
            for (const int fd : taken)
                ::close(fd);
            if (lowered)
                ::setrlimit(RLIMIT_NOFILE, &saved);
        }
    };
    Read r;
    {
        const FullTable full;
        if (!full.lowered)
            QSKIP("the descriptor limit cannot be lowered here");
        read(path, r);
    }
    QCOMPARE(r.outcome.what, QStringLiteral("Too many open files"));
    verifyRefused(r);
    // With descriptors free again, the same file reads.
    read(path, r);
    QVERIFY(r.outcome.loaded());
}

// A name that is not valid UTF-8 reaches the program with U+FFFD in place of its bad byte (as
// Qt decodes a file chooser's URL, or a dropped file's), and so cannot lead back to the file:
// the failure says why. A name that merely holds U+FFFD and does not exist is missing.
void TestDataFileHostile::nameNotValidUtf8_data() {
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("file") << QByteArray() << QByteArray("data \xFF.txt");
    QTest::newRow("folder on the way") << QByteArray("folder \xC3") << QByteArray("data.txt");
}

void TestDataFileHostile::nameNotValidUtf8() {
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, file);
    const QByteArray top = QFile::encodeName(m_dir.path()) + '/';
    const QByteArray where = folder.isEmpty() ? top : top + folder + '/';
    const QByteArray raw = where + file;
    // Qt's own removal of the temporary folder does not see such names.
    const auto remove = [&] {
        ::unlink(raw.constData());
        if (!folder.isEmpty())
            ::rmdir(where.constData());
    };
    const auto removeAtEnd = qScopeGuard(remove);
    if (!folder.isEmpty() && ::mkdir(where.constData(), 0700) != 0)
        QSKIP("the temporary folder's filesystem refuses names that are not valid UTF-8");
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        QSKIP("the temporary folder's filesystem refuses names that are not valid UTF-8");
    const QByteArray bytes = "2\r\n" + points(2);
    const bool written = ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    ::close(fd);
    QVERIFY(written);
    const QString path =
        QUrl(QString::fromLatin1("file://" + raw.toPercentEncoding("/"))).toLocalFile();
    QVERIFY(path.contains(QChar::ReplacementCharacter));

    Read r;
    read(path, r);
    QCOMPARE(r.outcome.what, QStringLiteral("File name not valid UTF-8"));
    verifyRefused(r);

    remove();
    read(path, r);
    QCOMPARE(r.outcome.what,
             folder.isEmpty() ? Failure::fileNotFound().name() : Failure::pathNotFound().name());
}

// What the system opens as no device (a Unix socket; /dev/tty in a process without a terminal)
// is no regular file either, and is named so.
void TestDataFileHostile::noDeviceIsNotARegularFile_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("Unix socket") << "socket";
    QTest::newRow("/dev/tty with no terminal") << "tty";
}

void TestDataFileHostile::noDeviceIsNotARegularFile() {
    QFETCH(QString, what);
    QString path = QStringLiteral("/dev/tty");
    int socket = -1;
    const auto closeAtEnd = qScopeGuard([&] {
        if (socket >= 0)
            ::close(socket);
    });
    if (what == QLatin1String("socket")) {
        path = m_dir.filePath(QStringLiteral("socket.txt"));
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (std::size_t(name.size()) >= sizeof address.sun_path)
            QSKIP("the temporary folder's path is too long for a socket's address");
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(socket >= 0);
        if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            QSKIP("the temporary folder's filesystem cannot hold a Unix socket");
    } else {
        const int tty = ::open("/dev/tty", O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const int error = errno;
        if (tty >= 0)
            ::close(tty);
        if (tty >= 0 || error != ENXIO)
            QSKIP("this process has a terminal (or no /dev/tty)");
    }
    Read r;
    read(path, r);
    QCOMPARE(r.outcome.what, QStringLiteral("Not a regular file"));
    verifyRefused(r);
}

// A file that says it is regular yet waits on a read (as /proc/kmsg does, for root, until the
// kernel writes) must fail the read at once instead of holding the program: the descriptor
// stays non-blocking for the whole read, which changes nothing for files on disk.
void TestDataFileHostile::descriptorStaysNonBlocking() {
    const QString path = m_dir.filePath(QStringLiteral("regular.txt"));
    QVERIFY(writeFile(path, "2\r\n" + points(2)));
    QFile file;
    QCOMPARE(openRegularFile(path, file), QString());
    const int flags = ::fcntl(file.handle(), F_GETFL);
    QVERIFY(flags != -1);
    QVERIFY(flags & O_NONBLOCK);
}

#endif

QTEST_GUILESS_MAIN(TestDataFileHostile)
#include "test_datafile_hostile.moc"
