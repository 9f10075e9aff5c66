// The installer as a Windows user meets it: run silently, it installs for this user alone the
// files its list names and a Start menu entry; the installed program exports the chart with its
// texts from its own DLLs, plugins and fonts; the uninstaller takes all of it away again.
#include "fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString example = QStringLiteral(KELVORA_SOURCE_DIR "/examples/mutual-impedance.txt");
const QString uninstallKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");

// Every file under folder, relative to it, by name.
QStringList files(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort(Qt::CaseInsensitive);
    return found;
}

// The list of what an installation holds, one file a line.
QStringList listed() {
    QStringList names;
    for (const QByteArray& line : contents(QStringLiteral(KELVORA_INSTALLED_FILES)).split('\n'))
        if (!line.trimmed().isEmpty())
            names << QString::fromUtf8(line.trimmed());
    names.sort(Qt::CaseInsensitive);
    return names;
}

// An environment in which a program finds nothing of the build: Windows' own folders alone
// on the search path for DLLs, no plugin or font folder named.
QProcessEnvironment plainEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_FONTDIR", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH",
                             "QT_QPA_PLATFORM", "WINEPATH"})
        env.remove(QString::fromLatin1(name));
    const QString windows = env.value(QStringLiteral("SystemRoot"), QStringLiteral("C:\\windows"));
    env.insert(QStringLiteral("PATH"), windows + QStringLiteral("\\system32;") + windows);
    return env;
}

struct Run {
    bool finished = false;
    int status = -1;
    QString err;
};

Run run(const QString& program, const QStringList& arguments, const QString& workdir = {}) {
    QProcess process;
    process.setProcessEnvironment(plainEnvironment());
    if (!workdir.isEmpty())
        process.setWorkingDirectory(workdir);
    process.start(program, arguments);
    Run r;
    r.finished = process.waitForFinished(120000);
    if (!r.finished) {
        process.kill();
        process.waitForFinished();
    }
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.err = QString::fromLocal8Bit(process.readAllStandardError());
    return r;
}

// Pixels that differ between two pictures of one size.
int pixelsDiffering(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            differing += x.pixel(column, row) != y.pixel(column, row);
    return differing;
}
} // namespace

class TestInstaller : public QObject {
    Q_OBJECT

    QTemporaryDir* dir = nullptr;
    QString installed; // where the installer puts the program for this user
    QString startMenu; // the folder of its Start menu entry

    bool uninstallEntry() const {
        QSettings key(uninstallKey, QSettings::NativeFormat);
        return key.childGroups().contains(QStringLiteral("Kelvora"));
    }

    // The uninstaller runs on from a copy of its own and ends later: waits for its work.
    static bool gone(const QString& folder) {
        QElapsedTimer clock;
        clock.start();
        while (QFileInfo::exists(folder) && clock.elapsed() < 60000)
            QTest::qWait(250);
        return !QFileInfo::exists(folder);
    }

private slots:
    void initTestCase() {
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
        const QString roaming = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
        QVERIFY(!local.isEmpty() && !roaming.isEmpty());
        installed = local + QStringLiteral("/Programs/Kelvora");
        startMenu = roaming + QStringLiteral("/Microsoft/Windows/Start Menu/Programs/Kelvora");
        // What an earlier run that was stopped may have left.
        QDir(installed).removeRecursively();
        QDir(startMenu).removeRecursively();
        QSettings(uninstallKey, QSettings::NativeFormat).remove(QStringLiteral("Kelvora"));
    }
    void cleanupTestCase() {
        QDir(installed).removeRecursively();
        QDir(startMenu).removeRecursively();
        delete dir;
    }

    void installsUninstallsAndLeavesNothing() {
        QVERIFY(QFileInfo::exists(QStringLiteral(KELVORA_INSTALLER)));
        QVERIFY(!uninstallEntry());

        const Run setup = run(QStringLiteral(KELVORA_INSTALLER), {QStringLiteral("/S")});
        QVERIFY(setup.finished);
        QCOMPARE(setup.status, 0);
        // The files of the list and the uninstaller, nothing else.
        QStringList expected = listed() << QStringLiteral("uninstall.exe");
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(files(installed), expected);
        QVERIFY(QFileInfo(startMenu + QStringLiteral("/Kelvora.lnk")).isFile());
        QVERIFY(uninstallEntry());

        // The installed program on its own draws the chart with its texts: two titles that
        // differ in one letter give two pictures, where boxes for letters would give one.
        QImage pictures[2];
        const QString titles[2] = {QStringLiteral("Mutual impedance"),
                                   QStringLiteral("Nutual impedance")};
        for (int i = 0; i < 2; ++i) {
            const QString out = dir->filePath(QStringLiteral("chart%1.png").arg(i));
            const Run exported = run(installed + QStringLiteral("/kelvora.exe"),
                                     {QStringLiteral("--export"), out,
                                      QStringLiteral("--plot-title"), titles[i], example},
                                     dir->path());
            QVERIFY(exported.finished);
            QCOMPARE(exported.status, 0);
            QVERIFY2(exported.err.isEmpty(), qPrintable(exported.err));
            QVERIFY(pictures[i].load(out, "png"));
        }
        QCOMPARE(pictures[0].size(), pictures[1].size());
        QVERIFY(pixelsDiffering(pictures[0], pictures[1]) > 20);

        const Run uninstall =
            run(installed + QStringLiteral("/uninstall.exe"), {QStringLiteral("/S")});
        QVERIFY(uninstall.finished);
        QCOMPARE(uninstall.status, 0);
        QVERIFY2(gone(installed), qPrintable(files(installed).join(u' ')));
        QVERIFY(!QFileInfo::exists(startMenu));
        QVERIFY(!uninstallEntry());
    }
};

QTEST_GUILESS_MAIN(TestInstaller)
#include "test_installer.moc"
