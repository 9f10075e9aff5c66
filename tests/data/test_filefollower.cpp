// Following a file that other programs save again and again, without any window: one notice
// per save, once the file is whole, whichever way the save is written, and the file still
// followed after it.
#include "filefollower.h"
#include "filewriters.h"
#include "fixtures.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestFileFollower : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("run.txt"));

    // follower following a table of ten points at path, told of changes by the system.
    bool startFollowing(FileFollower& follower) {
        if (!writeFile(path, tableText(10, 0)))
            return false;
        follower.setFinding(FileFollower::Finding::Notices);
        follower.follow(path);
        return follower.isFollowing();
    }

private slots:
    void oneNoticePerSaveAtTheWholeFile_data() {
        QTest::addColumn<int>("kind");
        // Notices beside the last: a writer that pauses longer than the quiet time, or that
        // never pauses for the longest time, is told of on the way too.
        QTest::addColumn<bool>("onTheWay");
        using K = TableWriter::Kind;
        QTest::newRow("in place, in pieces") << int(K::InPlace) << false;
        QTest::newRow("new file renamed over it") << int(K::Renamed) << false;
        QTest::newRow("deleted, then made again") << int(K::Recreated) << false;
        QTest::newRow("emptied, then appended slowly") << int(K::AppendedSlowly) << true;
        QTest::newRow("a writer that never pauses") << int(K::NeverPausing) << true;
    }
    void oneNoticePerSaveAtTheWholeFile() {
        QFETCH(int, kind);
        QFETCH(bool, onTheWay);
        FileFollower follower;
        QVERIFY(startFollowing(follower));
        // What the file held at each notice.
        QList<QByteArray> seen;
        connect(&follower, &FileFollower::changed, this, [&] { seen << contents(path); });

        const QByteArray whole = tableText(8000, 100);
        TableWriter writer(TableWriter::Kind(kind), path, whole);
        writer.start();
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(), 10000);
        // Told within the longest wait after the last write.
        QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty() && seen.last() == whole, 2000);
        QTRY_VERIFY(!follower.isWaiting());
        if (!onTheWay)
            QCOMPARE(seen.size(), 1);
        for (const QByteArray& content : seen)
            QVERIFY(content.size() <= whole.size());

        // Followed still: the next save is told too, once.
        seen.clear();
        const QByteArray next = tableText(20, 5);
        TableWriter again(TableWriter::Kind::Renamed, path, next);
        again.start();
        QTRY_COMPARE_WITH_TIMEOUT(seen, QList<QByteArray>{next}, 2000);
        QTRY_VERIFY(!follower.isWaiting());
        QCOMPARE(seen.size(), 1);
    }

    // A change of another file in the folder is no save of it; nothing runs while nothing
    // changes.
    void nothingToldWhileTheFileStaysAsItWas() {
        FileFollower follower;
        QVERIFY(startFollowing(follower));
        QSignalSpy changed(&follower, &FileFollower::changed);
        QVERIFY(!follower.isWaiting());
        QVERIFY(!follower.isLooking());

        // Another file made beside it: not even a wait.
        QSignalSpy folder(follower.findChild<QFileSystemWatcher*>(),
                          &QFileSystemWatcher::directoryChanged);
        QVERIFY(writeFile(dir.filePath(QStringLiteral("other.txt")), "1\r\n0,1,2\r\n"));
#ifdef Q_OS_WIN
        // Windows tells the folder's change once for the new name and again for its bytes.
        QTRY_VERIFY(folder.count() >= 1);
#else
        QTRY_COMPARE(folder.count(), 1);
#endif
        QVERIFY(!follower.isWaiting());
        QCOMPARE(changed.count(), 0);

        QVERIFY(writeFile(path, tableText(11, 0)));
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(!follower.isWaiting());
    }

    // Where no notice comes, the file is looked at on a timer, only while that is allowed.
    void lookedAtOnATimerWhereNoNoticeComes() {
        QVERIFY(writeFile(path, tableText(10, 0)));
        FileFollower follower;
        follower.setTiming({50, 500, 100});
        follower.setFinding(FileFollower::Finding::Looking);
        follower.follow(path);
        QSignalSpy changed(&follower, &FileFollower::changed);
        QVERIFY(!follower.isLooking());
        follower.setLookingAllowed(true);
        QVERIFY(follower.isLooking());

        QVERIFY(writeFile(path, tableText(12, 0)));
        QTRY_COMPARE(changed.count(), 1);
        follower.setLookingAllowed(false);
        QVERIFY(!follower.isLooking());
        follower.stop();
        follower.setLookingAllowed(true);
        QVERIFY(!follower.isLooking());
    }

    void aNetworkFolderIsToldApart() {
        QVERIFY(FileFollower::inNetworkFolder(QStringLiteral("//server/share/run.txt")));
        QVERIFY(FileFollower::inNetworkFolder(QStringLiteral("\\\\server\\share\\run.txt")));
        QVERIFY(!FileFollower::inNetworkFolder(QDir::tempPath() + QStringLiteral("/run.txt")));
    }
};

QTEST_GUILESS_MAIN(TestFileFollower)
#include "test_filefollower.moc"
