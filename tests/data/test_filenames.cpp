/*
 * Runs three path functions over tables of names, each row once under Windows rules against the
 * expected column and once under Posix rules, where no name is a device and a path comes back
 * unchanged. Qt Test fills a table from the slot ending in _data, then calls the slot of the same
 * name for each row. The rows carry all the input, so the tests share no state and their order
 * does not matter. The last test passes no rules, so its expected values depend on the system
 * built for.
 */
#include "filenames.h"

#include <QTest>

// The rules of both systems, tried on any system: a rule that leaked from one system to the
// other (capitals on Linux, CON refused on Linux, COM1 read on Windows) shows here.
class TestFileNames : public QObject {
    Q_OBJECT

private slots:
    // The pairing is by name alone: renaming one slot without its _data partner leaves QFETCH with
    // no columns to read.
    void deviceNames_data();
    void deviceNames();
    void upperCasedFolder_data();
    void upperCasedFolder();
    void shownPath_data();
    void shownPath();
    void thisSystemsRules();
};

void TestFileNames::deviceNames_data() {
    // QFETCH finds a column by this text at run time, so it must match the variable's name and
    // type there.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("windows");

    const auto row = [](const char* tag, const QString& path, bool device) {
        QTest::newRow(tag) << path << device;
    };
    row("CON", QStringLiteral("CON"), true);
    row("nul, small letters", QStringLiteral("nul"), true);
    row("Prn, mixed", QStringLiteral("Prn"), true);
    row("AUX with an extension", QStringLiteral("AUX.txt"), true);
    row("NUL with two extensions", QStringLiteral("NUL.tar.gz"), true);
    row("COM1", QStringLiteral("COM1"), true);
    row("com9.csv", QStringLiteral("com9.csv"), true);
    row("COM0", QStringLiteral("COM0"), true);
    row("LPT3", QStringLiteral("LPT3"), true);
    // U+00B9 and U+00B3 are superscript digits, which Windows takes as port numbers just like 1
    // and 3.
    row("COM superscript one", QStringLiteral("COM") + QChar(0x00B9), true);
    row("LPT superscript three", QStringLiteral("LPT") + QChar(0x00B3) + QStringLiteral(".png"),
        true);
    row("CONIN$", QStringLiteral("CONIN$"), true);
    row("conout$.txt", QStringLiteral("conout$.txt"), true);
    // Blanks at the end of the stem do not count: "COM1 .csv" is judged as COM1. A blank in front
    // does count, as the " CON" row below shows.
    row("blanks before the extension", QStringLiteral("COM1 .csv"), true);
    row("a colon after the name", QStringLiteral("COM1:"), true);
    row("in a folder, backslashes", QStringLiteral("C:\\Users\\me\\nul.txt"), true);
    row("in a folder, slashes", QStringLiteral("C:/data/CON"), true);
    // No separator follows the drive here, so the name has to be taken from after the colon.
    row("after a drive alone", QStringLiteral("D:con.txt"), true);
    // The prefix alone decides: PhysicalDrive0 is not among the reserved names.
    row("device namespace", QStringLiteral("\\\\.\\PhysicalDrive0"), true);
    row("device namespace, slashes", QStringLiteral("//./COM3"), true);

    row("longer name", QStringLiteral("CONSOLE.txt"), false);
    row("name before CON", QStringLiteral("ACON"), false);
    row("COM without a number", QStringLiteral("COM"), false);
    // Just one digit may follow COM or LPT; a second makes it an ordinary name.
    row("COM10", QStringLiteral("COM10"), false);
    row("LPTX", QStringLiteral("LPTX"), false);
    // Only the last part of the path is judged, here data.txt.
    row("CON as a folder on the way", QStringLiteral("C:\\CON\\data.txt"), false);
    row("CON as the extension", QStringLiteral("data.con"), false);
    row("blank before the name", QStringLiteral(" CON"), false);
    row("plain file", QStringLiteral("C:\\TEMP\\mutual.txt"), false);
    row("empty", QString(), false);
    row("folder with an end separator", QStringLiteral("C:\\data\\"), false);
    // This prefix differs from the device one by a single character, ? in place of the dot, and
    // must not be taken for it.
    row("long-path prefix", QStringLiteral("\\\\?\\C:\\data\\mutual.txt"), false);
    row("share", QStringLiteral("\\\\server\\share\\mutual.txt"), false);
}

void TestFileNames::deviceNames() {
    QFETCH(QString, path);
    QFETCH(bool, windows);
    QCOMPARE(isDeviceName(path, FileNameRules::Windows), windows);
    // On Linux every one of them is an ordinary name.
    QVERIFY(!isDeviceName(path, FileNameRules::Posix));
}

void TestFileNames::upperCasedFolder_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("windows");

    QTest::newRow("TEMP as Windows sets it")
        << QStringLiteral("C:\\Users\\me\\AppData\\Local\\Temp")
        << QStringLiteral("C:\\USERS\\ME\\APPDATA\\LOCAL\\TEMP");
    QTest::newRow("already capitals") << QStringLiteral("C:\\TEMP") << QStringLiteral("C:\\TEMP");
    QTest::newRow("drive letter") << QStringLiteral("d:\\tmp") << QStringLiteral("D:\\TMP");
    QTest::newRow("digits and signs")
        << QStringLiteral("c:/tmp 2/x-y_z.1") << QStringLiteral("C:/TMP 2/X-Y_Z.1");
    QTest::newRow("accented letters")
        << QString::fromUtf8("c:\\benutzer\\jürgen") << QString::fromUtf8("C:\\BENUTZER\\JÜRGEN");
    // Full Unicode capitals would turn ß into SS and name another folder. Letters are mapped one
    // for one, so the six of "straße" stay six.
    QTest::newRow("sharp s keeps its length")
        << QString::fromUtf8("c:\\straße") << QString::fromUtf8("C:\\STRAßE");
    QTest::newRow("ligature keeps its length")
        << QString::fromUtf8("c:\\ﬁle") << QString::fromUtf8("C:\\ﬁLE");
    // This letter takes two UTF-16 units. Mapping each QChar alone would leave it small; the pair
    // has to be raised as one code point, U+10428 to U+10400.
    QTest::newRow("letter outside the BMP")
        << QString::fromUtf8("c:\\\U00010428x") << QString::fromUtf8("C:\\\U00010400X");
    QTest::newRow("empty") << QString() << QString();
}

void TestFileNames::upperCasedFolder() {
    QFETCH(QString, path);
    QFETCH(QString, windows);
    // The :: is needed: inside the class the plain name finds this slot, which takes no arguments.
    QCOMPARE(::upperCasedFolder(path, FileNameRules::Windows), windows);
    // On Linux the capitals would name another folder: the value stays as it is.
    QCOMPARE(::upperCasedFolder(path, FileNameRules::Posix), path);
}

void TestFileNames::shownPath_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("windows");

    QTest::newRow("drive and folders")
        << QStringLiteral("C:/Users/me/mutual.txt") << QStringLiteral("C:\\Users\\me\\mutual.txt");
    QTest::newRow("drive root") << QStringLiteral("D:/") << QStringLiteral("D:\\");
    QTest::newRow("share") << QStringLiteral("//server/share/a.txt")
                           << QStringLiteral("\\\\server\\share\\a.txt");
    QTest::newRow("already native")
        << QStringLiteral("C:\\TEMP\\a.txt") << QStringLiteral("C:\\TEMP\\a.txt");
    QTest::newRow("mixed") << QStringLiteral("C:\\TEMP/sub/a.txt")
                           << QStringLiteral("C:\\TEMP\\sub\\a.txt");
    // Windows rules turn each slash whatever the path looks like; no drive or share is needed.
    QTest::newRow("Linux path") << QStringLiteral("/home/me/a.txt")
                                << QStringLiteral("\\home\\me\\a.txt");
}

void TestFileNames::shownPath() {
    QFETCH(QString, path);
    QFETCH(QString, windows);
    QCOMPARE(::shownPath(path, FileNameRules::Windows), windows);
    // Elsewhere a backslash is a letter of a name: nothing is turned.
    QCOMPARE(::shownPath(path, FileNameRules::Posix), path);
}

void TestFileNames::thisSystemsRules() {
    // The default rules are those of the system the program is built for.
#ifdef Q_OS_WIN
    const FileNameRules expected = FileNameRules::Windows;
#else
    // Any system other than Windows, macOS included, is expected to follow the Posix rules.
    const FileNameRules expected = FileNameRules::Posix;
#endif
    QCOMPARE(systemFileNameRules(), expected);
    // Called without rules, so the default argument is what is tested: nul.txt is a device in a
    // Windows build and a plain file elsewhere.
    QCOMPARE(isDeviceName(QStringLiteral("C:/data/nul.txt")), expected == FileNameRules::Windows);
    QCOMPARE(::upperCasedFolder(QStringLiteral("c:/temp")), expected == FileNameRules::Windows
                                                                ? QStringLiteral("C:/TEMP")
                                                                : QStringLiteral("c:/temp"));
}

QTEST_GUILESS_MAIN(TestFileNames)
#include "test_filenames.moc"
