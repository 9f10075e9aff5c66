// The program's command line, run as the real executable: kelvora --export with no display, its
// three formats read back, its picture against Copy Image of the drawn chart, and each exit
// status with what it says.

#include "chart.h"
#include "chartinteraction.h"
#include "chartmenu.h"
#include "chartview.h"
#include "fakedesktop.h"
#include "fixtures.h"
#include "mainwindowfixture.h"
#include "pixelhelpers.h"
#include "plotwindow.h"
#include "tablefiles.h"
#include "targets.h"
#include "writefaults.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#ifdef KELVORA_READS_SVG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <map>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {
// KELVORA_SOURCE_DIR has to be a string literal, since it is joined to the rest at compile time.
// It should be an absolute path too: the program runs with the temporary folder as its working
// directory, where a relative path would lead elsewhere.
const QString example = QStringLiteral(KELVORA_SOURCE_DIR "/examples/mutual-impedance.txt");
// The plot window's chart as designed, in pixels at 96 dots per inch.
const QSize designedChart(577, 409);

// What one run of the program left behind. A status of -1 means that it did not exit by itself; a
// real exit status lies between 0 and 255, so the two cannot be confused. Check finished before
// status, because a run that never started has no meaningful status.
struct Run {
    bool finished = false;
    int status = -1;
    QString out;
    QString err;
};

// Every file and folder under folder, relative to it.
QStringList tree(const QString& folder) {
    // Hidden and System are asked for so that dot files, FIFOs and dangling links show up as well.
    // The list holds names only: a file rewritten in place looks unchanged here, which is why
    // tests that guard a file also compare its contents.
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, and callers compare two lists taken at different times.
    found.sort();
    return found;
}

// Both series of the chart, in its two pens, in a picture.
void verifyShowsBothSeries(const QImage& image) {
    // A failing QVERIFY2 leaves only this helper. The test is marked as failed, but its caller
    // goes on with the next statement.
    QVERIFY2(pixelsTinted(image, QColor(0, 0, 200)) > 100, "series 1 not in the picture");
    QVERIFY2(pixelsTinted(image, QColor(200, 0, 0)) > 100, "series 2 not in the picture");
}

// The manual page as text: its escaped hyphens as hyphens, its lines as they stand.
QString manualPage() {
    return QString::fromUtf8(contents(QStringLiteral(KELVORA_SOURCE_DIR "/packaging/kelvora.1")))
        .replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// The panel's box that each of its options sets.
const std::map<QString, PanelBox> panelBoxes = {{QStringLiteral("--x-from"), &Form1::Text1},
                                                {QStringLiteral("--x-to"), &Form1::Text2},
                                                {QStringLiteral("--x-step"), &Form1::Text3},
                                                {QStringLiteral("--ticks-per"), &Form1::Text4},
                                                {QStringLiteral("--y-from"), &Form1::Text6},
                                                {QStringLiteral("--y-to"), &Form1::Text7},
                                                {QStringLiteral("--y-ticks"), &Form1::Text5},
                                                {QStringLiteral("--bottom-title"), &Form1::Text9},
                                                {QStringLiteral("--plot-title"), &Form1::Text10}};

// Types into the plot window's boxes what the panel's options among options give them, as a
// user would; other options are passed over.
void typeIntoPanel(Form1& f, const QStringList& options) {
    for (qsizetype i = 0; i + 1 < options.size(); ++i)
        if (const auto box = panelBoxes.find(options.at(i)); box != panelBoxes.end()) {
            QLineEdit* edit = f.*box->second;
            edit->selectAll();
            QTest::keyClicks(edit, options.at(++i));
        }
}

// A size as --size takes it: "577x409".
QString sizeOption(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Leak checking off under the sanitizers, where env has their options.
void withoutLeakChecks(QProcessEnvironment& env) {
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
}

// The figures in a text ("2.0, held as 2.01" gives 2.0 and 2.01).
QStringList figures(const QString& text) {
    QStringList found;
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?"));
    for (const QRegularExpressionMatch& m : number.globalMatch(text))
        found << m.captured();
    return found;
}
} // namespace

class TestCommandLine : public QObject, private MainWindowFixture {
    Q_OBJECT

    QTemporaryDir* dir = nullptr;
    // A home, the XDG folders and a temporary folder of its own for each run, which must stay
    // as they are: the export writes nothing but its picture.
    QString sandbox;
    // Taken by init() once the empty folders exist, and compared by cleanup() after the test.
    QStringList sandboxBefore;

    // The temporary folder is also the working directory of the runs, so "chart.png" as an
    // argument and path("chart.png") here are the same file.
    QString path(const QString& name) const { return dir->filePath(name); }

    // The environment of a script on a machine without a display: no DISPLAY, no runtime
    // folder, and a platform named that the export must not use.
    QProcessEnvironment scriptEnvironment() const {
        // Starts from the test's own environment, so that settings such as library paths or
        // sanitizer options reach the child, and then takes out what would tie it to a desktop.
        // QT_SCALE_FACTOR goes too, because it could change the pixel sizes that the tests
        // compare.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM",
                                 "QT_SCALE_FACTOR"})
            env.remove(QString::fromLatin1(name));
        // With DISPLAY removed the xcb platform has no server to connect to, and Qt aborts when
        // its platform cannot start. A run that obeyed this variable would therefore fail instead
        // of passing unnoticed.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // These five folders must match the ones init() makes; anything a run leaves in them shows
        // up in cleanup().
        env.insert(QStringLiteral("HOME"), sandbox + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), sandbox + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), sandbox + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), sandbox + QStringLiteral("/data"));
        env.insert(QStringLiteral("TMPDIR"), sandbox + QStringLiteral("/tmp"));
        return env;
    }

    Run kelvora(const QStringList& arguments, std::function<void()> inChild = {},
                const QProcessEnvironment& environment = {}) {
        QProcess process;
        process.setProcessEnvironment(environment.isEmpty() ? scriptEnvironment() : environment);
        process.setWorkingDirectory(dir->path());
#ifdef Q_OS_UNIX
        if (inChild)
            process.setChildProcessModifier(inChild);
#else
        Q_ASSERT(!inChild); // no such hook where a child is not forked
#endif
        process.start(QStringLiteral(KELVORA_EXECUTABLE), arguments);
        Run run;
        // Never a hang: a run that does not end is a failure of its own.
        run.finished = process.waitForFinished(120000);
        if (!run.finished) {
            process.kill();
            process.waitForFinished();
        }
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
#ifdef Q_OS_WIN
        // The program's words are text, whose lines end in CR LF on Windows.
        run.out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        run.err.replace(QLatin1String("\r\n"), QLatin1String("\n"));
#endif
        return run;
    }

    // The export of the example with options, which must end with status 0 and a silent
    // standard error.
    QImage exported(const QStringList& options) {
        // One fixed name, so a second call in the same test overwrites the first picture. The
        // image is loaded into memory before returning, so earlier results stay valid.
        const QString out = path(QStringLiteral("exported.png"));
        const Run run =
            kelvora(QStringList{QStringLiteral("--export"), out} + options + QStringList{example});
        // The QVERIFY macros return without a value and cannot be used in a function that returns
        // an image. The program's message is therefore logged, and a picture that does not load
        // comes back as a null image, whose size of 0x0 fails the callers' size checks.
        if (!run.finished || run.status != 0 || !run.err.isEmpty())
            qWarning("export: status %d, standard error: %s", run.status, qPrintable(run.err));
        QImage image;
        if (!image.load(out, "png"))
            return QImage();
        return image;
    }

    // The example drawn in the plot window with "Show Graph", and its Copy Image.
    QImage copiedImage(Form1& f) {
        // Works as a user would: press the button, have the view drawn, then trigger the menu
        // entry. The picture is taken from the fake desktop's list of clipboard images, the latest
        // one last.
        f.Command1->click();
        f.Graph1->view().replot();
        // The entry is found by its exact text. If that text changes nothing is triggered, and
        // with no image on the clipboard the caller gets a null picture.
        for (QAction* a : f.Graph1->view().interaction().menu().actions())
            if (a->text() == QStringLiteral("Copy Image"))
                a->trigger();
        return fake->clipboardImages.isEmpty() ? QImage() : fake->clipboardImages.constLast();
    }

private slots:
    // Order matters: the temporary folder comes first because path() needs it, and the sandbox is
    // listed only after its folders are made, or they would count as changes.
    void init() {
        setUp();
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
        sandbox = path(QStringLiteral("sandbox"));
        for (const char* folder : {"home", "config", "cache", "data", "tmp"})
            QVERIFY(QDir().mkpath(sandbox + u'/' + QLatin1String(folder)));
        sandboxBefore = tree(sandbox);
    }
    void cleanup() {
        // Whatever a run did, it left the sandbox as it was.
        QCOMPARE(tree(sandbox), sandboxBefore);
        // Gives back the write permission that fullOrLockedDiskKeepsTheOldPicture() takes away;
        // without it the old picture inside could not be deleted along with the temporary folder.
        // In other tests there is no such folder and the call simply fails, which does no harm.
        QFile::setPermissions(path(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        delete dir;
        dir = nullptr;
        tearDown();
    }

    // Both runs use the script environment, so they also show that neither option needs a display.
    // The help is searched for fragments, leaving its layout free, while the version line must
    // match exactly, newline included.
    void helpAndVersionNeedNoDisplay() {
        const Run help = kelvora({QStringLiteral("--help")});
        QVERIFY(help.finished);
        QCOMPARE(help.status, 0);
        QVERIFY2(help.err.isEmpty(), qPrintable(help.err));
        for (const char* option :
             {"--export <OUT>", "--x-from <VALUE>", "--x-to <VALUE>", "--x-step <VALUE>",
              "--ticks-per <N>", "--y-from <VALUE>", "--y-to <VALUE>", "--y-ticks <N>",
              "--bottom-title <TEXT>", "--plot-title <TEXT>", "--size <WxH>", "--scale <N>",
              "--version", "Usage: kelvora"})
            QVERIFY2(help.out.contains(QLatin1String(option)), option);

        const Run version = kelvora({QStringLiteral("--version")});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.out, QStringLiteral("kelvora " KELVORA_VERSION "\n"));
        // Only files are listed, so the sandbox folder does not count.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList());
    }

    void exportWritesEachFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::newRow("png") << "chart.png"
                             << "png";
        QTest::newRow("svg") << "chart.svg"
                             << "svg";
        QTest::newRow("pdf") << "chart.pdf"
                             << "pdf";
        QTest::newRow("extension in capitals") << "CHART.PNG"
                                               << "png";
        // An existing file is replaced whole.
        QTest::newRow("replaces a file") << "old.svg"
                                         << "svg";
    }
    void exportWritesEachFormat() {
        QFETCH(QString, name);
        QFETCH(QString, format);
        const QString out = path(name);
        if (name.startsWith(QLatin1String("old")))
            QVERIFY(writeFile(out, "the old picture"));
        const Run run = kelvora({QStringLiteral("--export"), name, QStringLiteral("--plot-title"),
                                 QStringLiteral("Mutual impedance"), example});
        QVERIFY(run.finished);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // The picture and nothing beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{name});
        const QByteArray bytes = contents(out);

        if (format == "png") {
            QImage image;
            QVERIFY(image.loadFromData(bytes, "png"));
            QCOMPARE(image.size(), designedChart);
            verifyShowsBothSeries(image);
        } else if (format == "svg") {
#ifdef KELVORA_READS_SVG
            QSvgRenderer svg(bytes);
            QVERIFY(svg.isValid());
            QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), designedChart));
            QImage image(designedChart, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            svg.render(&painter, QRectF(image.rect()));
            painter.end();
            verifyShowsBothSeries(image);
#endif
            QVERIFY(QRegularExpression(QStringLiteral("<text[^>]*>\\s*Mutual impedance\\s*</text>"))
                        .match(QString::fromUtf8(bytes))
                        .hasMatch());
#ifndef KELVORA_READS_SVG
            QSKIP("Built without Qt SVG, which draws the SVG back here");
#endif
        } else {
            QVERIFY(bytes.startsWith("%PDF-"));
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
            QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
            QVERIFY(bytes.contains("/Font"));
            // One page of the chart's size at 96 dots per inch, in points.
            const QRegularExpressionMatch box =
                QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                    .match(QString::fromLatin1(bytes));
            QVERIFY(box.hasMatch());
            QVERIFY2(std::abs(box.captured(1).toDouble() - 577 * 0.75) < 1 &&
                         std::abs(box.captured(2).toDouble() - 409 * 0.75) < 1,
                     qPrintable(box.captured(0)));
        }
    }

    // The pixels are the size times the scale. Without --size the designed 577 x 409 is used, so
    // scale 2 gives 1154 x 818; "300X200" at 1.5 gives 450 x 300 and shows that a capital X is
    // accepted.
    void sizeAndScaleGiveThePixels_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("default") << QStringList() << designedChart;
        QTest::newRow("1200x800") << QStringList{"--size", "1200x800"} << QSize(1200, 800);
        QTest::newRow("scale 2") << QStringList{"--scale", "2"} << designedChart * 2;
        QTest::newRow("size and scale")
            << QStringList{"--size", "300X200", "--scale", "1.5"} << QSize(450, 300);
    }
    void sizeAndScaleGiveThePixels() {
        QFETCH(QStringList, options);
        QFETCH(QSize, pixels);
        const QImage image = exported(options);
        QCOMPARE(image.size(), pixels);
        // The right size alone would also fit a blank picture.
        verifyShowsBothSeries(image);
    }

    // The export at the chart's size on the screen is the very picture that Copy Image takes
    // of the drawn chart, also with the panel's boxes set as the options set them.
    void exportIsTheDrawnChart_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("the panel's defaults") << QStringList();
        QTest::newRow("every setting")
            << QStringList{"--x-from",       "1",
                           "--x-to",         "3",
                           "--x-step",       "0.25",
                           "--ticks-per",    "3",
                           "--y-from",       "-60",
                           "--y-to",         "90.5",
                           "--y-ticks",      "5",
                           "--bottom-title", "d/wl spacing",
                           "--plot-title",   "Mutual impedance of two dipoles"};
        // Retyping the text a box holds reads it again: "2.0" is 2, not the load's 2.01.
        QTest::newRow("the box's own text") << QStringList{"--x-to", "2.0"};
    }
    void exportIsTheDrawnChart() {
        QFETCH(QStringList, options);
        Form1& f = openInPlotWindow(example);
        typeIntoPanel(f, options);
        const QImage copied = copiedImage(f);
        QVERIFY(!copied.isNull());
        QCOMPARE(copied.devicePixelRatio(), 1.0);
        const QSize size = f.Graph1->view().size();

        const QImage image =
            exported(options + QStringList{QStringLiteral("--size"), sizeOption(size)});
        QCOMPARE(image.size(), copied.size());
        const QImage a = image.convertToFormat(QImage::Format_RGB32);
        const QImage b = copied.convertToFormat(QImage::Format_RGB32);
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differ += a.pixel(x, y) != b.pixel(x, y);
        QCOMPARE(differ, 0);
    }

    // --fit draws what "Fit the Panel to the File" draws in the plot window, and the panel's
    // options given beside it replace what it put into their boxes.
    void fitIsTheFittedPlotWindow_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("fit") << QStringList{"--fit"};
        QTest::newRow("fit, then the Y range's top")
            << QStringList{"--fit", "--y-to", "200", "--plot-title", "Fitted"};
    }
    void fitIsTheFittedPlotWindow() {
        QFETCH(QStringList, options);
        const QString data = path(QStringLiteral("five-hundred.txt"));
        QVERIFY(writeFile(data, fiveHundredAtOne().text()));
        Form1& f = openInPlotWindow(data);
        f.fit_Click();
        typeIntoPanel(f, options);
        const QImage copied = copiedImage(f);
        QVERIFY(!copied.isNull());
        const QSize size = f.Graph1->view().size();

        const QString out = path(QStringLiteral("fitted.png"));
        const Run run = kelvora(QStringList{"--export", out} + options +
                                QStringList{"--size", sizeOption(size), data});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
        QImage image;
        QVERIFY(image.load(out, "png"));
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 copied.convertToFormat(QImage::Format_RGB32));
        // Not the panel's defaults: those label only the first 21 points.
        const Run plain = kelvora(QStringList{"--export", out, "--size", sizeOption(size), data});
        QCOMPARE(plain.status, 0);
        QVERIFY(image.load(out, "png"));
        QVERIFY(image.convertToFormat(QImage::Format_RGB32) !=
                copied.convertToFormat(QImage::Format_RGB32));
        const Run help = kelvora({QStringLiteral("--help")});
        QVERIFY(help.out.contains(QLatin1String("--fit")));
    }

    void badRequestsSayWhyAndWriteNothing_data() {
        QTest::addColumn<QStringList>("arguments"); // OUT is "chart.png" unless named
        QTest::addColumn<QString>("said");
        const QString data = example;
        QTest::newRow("unknown option")
            << QStringList{"--export", "chart.png", "--colour", "red", data}
            << "Unknown option 'colour'";
        QTest::newRow("a Qt option")
            << QStringList{"-platform", "xcb", data} << "Unknown option 'platform'";
        QTest::newRow("no value") << QStringList{"--export"} << "Missing value after '--export'";
        QTest::newRow("no FILE") << QStringList{"--export", "chart.png"}
                                 << "--export needs the data FILE to draw";
        QTest::newRow("two files")
            << QStringList{"--export", "chart.png", data, data} << "one data FILE at a time, not 2";
        QTest::newRow("an export option without --export")
            << QStringList{"--size", "100x100", data} << "--size is an option of --export";
        QTest::newRow("--watch with --export")
            << QStringList{"--export", "chart.png", "--watch", data}
            << "--watch is for the windows";
        QTest::newRow("--watch without FILE")
            << QStringList{"--watch"} << "--watch needs the data FILE";
        QTest::newRow("--compare without FILE")
            << QStringList{"--compare", data} << "--compare needs the data FILE";
        QTest::newRow("unknown extension")
            << QStringList{"--export", "chart.gif", data} << "must be .png, .svg or .pdf";
        QTest::newRow("no extension")
            << QStringList{"--export", "chart", data} << "must be .png, .svg or .pdf";
        QTest::newRow("missing folder")
            << QStringList{"--export", "missing/chart.png", data} << "does not exist";
        QTest::newRow("folder through a file")
            << QStringList{"--export", "notes.txt/chart.png", data} << "is a file, not a folder";
        QTest::newRow("OUT is a folder")
            << QStringList{"--export", "folder.png", data} << "is a folder";
        QTest::newRow("OUT is FILE")
            << QStringList{"--export", "data.png", "data.png"} << "is the data file itself";
        QTest::newRow("size 0") << QStringList{"--export", "chart.png", "--size", "0x100", data}
                                << "each side must be 16 to 16384 pixels";
        QTest::newRow("size beyond 16384")
            << QStringList{"--export", "chart.png", "--size", "16385x100", data}
            << "each side must be 16 to 16384 pixels";
        QTest::newRow("size not WxH")
            << QStringList{"--export", "chart.png", "--size", "1200", data} << "as in 1200x800";
        QTest::newRow("scale 0") << QStringList{"--export", "chart.png", "--scale", "0", data}
                                 << "give a number above 0";
        QTest::newRow("scale too large")
            << QStringList{"--export", "chart.png", "--scale", "30", data}
            << "makes a picture of 17310x12270 pixels";
        // Sides past what a 32-bit integer holds are named as they are, not wrapped round.
        QTest::newRow("scale that wraps a side round")
            << QStringList{"--export", "chart.png", "--size", "16x16", "--scale", "268435457", data}
            << "makes a picture of 4294967312x4294967312 pixels";
        QTest::newRow("scale past 32 bits")
            << QStringList{"--export", "chart.png", "--scale", "7443229", data}
            << "makes a picture of 4294743133x3044280661 pixels";
        QTest::newRow("scale 1e300")
            << QStringList{"--export", "chart.png", "--scale", "1e300", data}
            << "makes a picture of 5.77e+302x4.09e+302 pixels";
        QTest::newRow("scale of an SVG")
            << QStringList{"--export", "chart.svg", "--scale", "2", data}
            << "--scale is for a PNG only";
        QTest::newRow("no number") << QStringList{"--export", "chart.png", "--y-to", "abc", data}
                                   << "--y-to \"abc\" would be read as 0";
        QTest::newRow("empty number") << QStringList{"--export", "chart.png", "--x-step", "", data}
                                      << "--x-step \"\" would be read as 0";
        QTest::newRow("decimal comma read as 0")
            << QStringList{"--export", "chart.png", "--x-step", "0,2", data}
            << "--x-step \"0,2\" would be read as 0";
        QTest::newRow("ticks per beyond 16 bits")
            << QStringList{"--export", "chart.png", "--ticks-per", "40000", data}
            << "--ticks-per \"40000\": Overflow";
        QTest::newRow("beyond a Single")
            << QStringList{"--export", "chart.png", "--y-from", "-1e39", data}
            << "--y-from \"-1e39\": Overflow";
        QTest::newRow("label loop overflows")
            << QStringList{"--export", "chart.png", "--ticks-per", "20000", data}
            << "\"Show Graph\" stopped with \"Overflow\"";
    }
    void badRequestsSayWhyAndWriteNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        QVERIFY(writeFile(path(QStringLiteral("notes.txt")), "notes\n"));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder.png")));
        QVERIFY(QFile::copy(example, path(QStringLiteral("data.png"))));
        const QStringList before = tree(dir->path());

        const Run run = kelvora(arguments);
        QVERIFY(run.finished);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(QLatin1String("kelvora: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QCOMPARE(tree(dir->path()), before);
        QCOMPARE(contents(path(QStringLiteral("data.png"))), contents(example));
    }

    // OUT is never the data file, by any of its names, nor a node that is not a regular file;
    // a hard link of the data file is a name of its own, written while the data file keeps its
    // bytes.
    void exportKeepsTheDataFileAndNodes_data() {
        addTargetRows();
    }
    void exportKeepsTheDataFileAndNodes() {
        QFETCH(QString, kind);
        // Named as a picture, so that the data file itself is a well-formed OUT.
        const QString data = path(QStringLiteral("tbl.png"));
        QVERIFY(QFile::copy(example, data));
        const QString target = makeTarget(dir->path(), data, kind, QStringLiteral("target.png"));
        if (target.isEmpty())
            QSKIP("this target cannot be made here (a device needs root)");
        const Run run = kelvora({QStringLiteral("--export"), target, data});
        QVERIFY(run.finished);
        QCOMPARE(contents(data), contents(example));
        if (!targetRefused(kind)) {
            QCOMPARE(run.status, 0);
            QVERIFY(contents(target).startsWith("\x89PNG"));
            return;
        }
        QCOMPARE(run.status, 2);
        const QString said = targetIsTheDataFile(kind)
                                 ? QStringLiteral("is the data file itself")
                                 : QStringLiteral("cannot be written: Not a regular file");
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        if (!targetIsTheDataFile(kind))
            QVERIFY(stillANode(target));
    }

    // --compare draws the second file as Compare With File... draws it in the plot window.
    void exportWithCompareIsTheComparedChart() {
        const QString other = path(QStringLiteral("other.txt"));
        QByteArray table = "21\r\n";
        for (int k = 1; k <= 21; ++k)
            table += "0, " + QByteArray::number(60 - 2 * k) + ", " + QByteArray::number(k) + "\r\n";
        QVERIFY(writeFile(other, table));
        Form1& f = openInPlotWindow(example);
        QVERIFY(f.compareFile(other));
        const QImage copied = copiedImage(f);
        QVERIFY(!copied.isNull());
        const QSize size = f.Graph1->view().size();
        const QString sized = sizeOption(size);

        const QImage image =
            exported({QStringLiteral("--compare"), other, QStringLiteral("--size"), sized});
        const QImage plain = exported({QStringLiteral("--size"), sized});
        QCOMPARE(image.size(), copied.size());
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                 copied.convertToFormat(QImage::Format_RGB32));
        QVERIFY(image.convertToFormat(QImage::Format_RGB32) !=
                plain.convertToFormat(QImage::Format_RGB32));
    }
    void exportOfAnUnreadableComparedFileWritesNothing() {
        QVERIFY(writeFile(path(QStringLiteral("chart.png")), "the old picture"));
        const Run run =
            kelvora({QStringLiteral("--export"), QStringLiteral("chart.png"),
                     QStringLiteral("--compare"), QStringLiteral("missing.txt"), example});
        QVERIFY(run.finished);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("missing.txt: cannot open the file (file not "
                                                 "found); not compared, the chart is as it was")),
                 qPrintable(run.err));
        QCOMPARE(contents(path(QStringLiteral("chart.png"))), QByteArray("the old picture"));
    }

    void unreadableFileSaysWhereAndKeepsOut_data() {
        QTest::addColumn<QString>("file"); // in the fixtures, or made by the test
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << fixture("no-such-file.txt")
                                 << "no-such-file.txt: cannot open the file (file not found)";
        QTest::newRow("folder") << fixture(".") << "cannot open the file (not a regular file)";
        QTest::newRow("FIFO") << "pipe.txt"
                              << "pipe.txt: cannot open the file (not a regular file)";
        QTest::newRow("empty") << fixture("empty.txt")
                               << "empty.txt: the file holds no data; the table is unchanged";
        QTest::newRow("bad number")
            << fixture("bad-number.txt")
            << "bad-number.txt, line 3, column 6: not a number; the table holds point 1 and the "
               "first number of point 2 of this file, the rest are 0";
        QTest::newRow("ends early")
            << fixture("short.txt") << "short.txt, line 3, column 1: file ends early";
        QTest::newRow("count out of range")
            << fixture("count-too-large.txt") << "count-too-large.txt, line 1, column 1: overflow";
    }
    void unreadableFileSaysWhereAndKeepsOut() {
        QFETCH(QString, file);
        QFETCH(QString, said);
        if (file == QLatin1String("pipe.txt")) {
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(path(file)).constData(), 0600), 0);
#else
            QSKIP("Windows makes no named pipe in a folder of files");
#endif
        }
        QVERIFY(writeFile(path(QStringLiteral("chart.png")), "the old picture"));
        const QStringList before = tree(dir->path());

        const Run run = kelvora({QStringLiteral("--export"), QStringLiteral("chart.png"), file});
        QVERIFY(run.finished);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.startsWith(QLatin1String("kelvora: ")), qPrintable(run.err));
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
        QCOMPARE(tree(dir->path()), before);
        QCOMPARE(contents(path(QStringLiteral("chart.png"))), QByteArray("the old picture"));
    }

    // A number that runs into text is read as the box reads it, with a word about it.
    void numberWithTextIsReadAsTheBoxReadsIt() {
        // "1,5e2" is read up to the comma as 1, neither 1.5 nor 150, and the run still ends with
        // status 0. The second export with a plain 1 goes to exported.png, so both pictures exist
        // for the comparison.
        const QString out = path(QStringLiteral("chart.png"));
        const Run run = kelvora({QStringLiteral("--export"), out, QStringLiteral("--y-to"),
                                 QStringLiteral("1,5e2"), example});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains(QLatin1String("--y-to \"1,5e2\" is read as 1")),
                 qPrintable(run.err));
        QCOMPARE(run.err.count(u'\n'), 1);
        QCOMPARE(exported({QStringLiteral("--y-to"), QStringLiteral("1")}), QImage(out, "png"));
    }

    // The command line warns exactly where the panel's box marks its text: where text follows
    // the number, an exponent mark without digits included, and nowhere else.
    void optionWarnsWhereTheBoxMarksItsText_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readAs"); // the box's mark and the warning; empty: none
        QTest::newRow("exponent mark alone") << "--y-to"
                                             << "1e"
                                             << "1";
        QTest::newRow("exponent sign without digits") << "--y-to"
                                                      << "2.5E-"
                                                      << "2.5";
        QTest::newRow("exponent plus without digits") << "--y-to"
                                                      << "7E+"
                                                      << "7";
        QTest::newRow("whole exponent") << "--y-to"
                                        << "1.5e1"
                                        << "";
        QTest::newRow("blanks around") << "--y-to"
                                       << " 3 "
                                       << "";
        // The value the warning names is the box's own: rounded to its type.
        QTest::newRow("ticks per rounded") << "--ticks-per"
                                           << "2.5x"
                                           << "2";
        QTest::newRow("step at a Single's digits") << "--x-step"
                                                   << "0.333333333x"
                                                   << "0.3333333";
    }
    void optionWarnsWhereTheBoxMarksItsText() {
        QFETCH(QString, option);
        QFETCH(QString, text);
        QFETCH(QString, readAs);
        Form1& f = openInPlotWindow(example);
        QLineEdit* box = f.*panelBoxes.at(option);
        box->selectAll();
        QTest::keyClicks(box, text);
        QCOMPARE(box->toolTip(),
                 readAs.isEmpty() ? QString() : QStringLiteral("read as ") + readAs);

        const QString out = path(QStringLiteral("chart.png"));
        const Run run = kelvora({QStringLiteral("--export"), out, option, text, example});
        QCOMPARE(run.status, 0);
        if (readAs.isEmpty()) {
            QCOMPARE(run.err, QString());
        } else {
            QCOMPARE(run.err.count(u'\n'), 1);
            QVERIFY2(run.err.contains(
                         QStringLiteral("%1 \"%2\" is read as %3,").arg(option, text, readAs)),
                     qPrintable(run.err));
        }
    }

    // A file that loads but looks written with decimal commas is drawn as the window draws it,
    // and standard error says what the window's status line says of it; a file without that
    // look says nothing.
    void decimalCommasAreSaidAfterALoad_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("said"); // empty: nothing on standard error
        QTest::newRow("two points of six numbers")
            << QByteArray("2\n0,5 1,5 2,5\n")
            << "kelvora: table.txt: 2 points; the numbers look written with decimal commas "
               "(line 2: \"0,5 1,5 2,5\"); Kelvora reads \",\" as a separator and \".\" as "
               "the decimal point\n";
        QTest::newRow("commas between numbers") << QByteArray("2\n0.5,1.5,2.5\n1,2,3\n") << "";
    }
    void decimalCommasAreSaidAfterALoad() {
        QFETCH(QByteArray, text);
        QFETCH(QString, said);
        QVERIFY(writeFile(path(QStringLiteral("table.txt")), text));
        const Run run = kelvora(
            {QStringLiteral("--export"), QStringLiteral("chart.png"), QStringLiteral("table.txt")});
        QVERIFY(run.finished);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, said);
        QVERIFY(!QImage(path(QStringLiteral("chart.png")), "png").isNull());
    }

    // Without a runtime folder or a platform named, one export after another succeeds, each
    // on its own, and none leaves anything in the temporary folder (which cleanup() checks
    // too).
    void repeatedExportsAllSucceed() {
        QProcessEnvironment env = scriptEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const QString tmp = sandbox + QStringLiteral("/tmp");
        constexpr int runs = 400;
        constexpr int together = 4;
        int failed = 0;
        QString firstFailure;
        for (int done = 0; done < runs; done += together) {
            std::vector<std::unique_ptr<QProcess>> processes;
            for (int i = 0; i < together; ++i) {
                auto& process = processes.emplace_back(std::make_unique<QProcess>());
                process->setProcessEnvironment(env);
                process->setWorkingDirectory(dir->path());
                process->start(
                    QStringLiteral(KELVORA_EXECUTABLE),
                    {QStringLiteral("--export"), QStringLiteral("chart%1.png").arg(i), example});
            }
            for (auto& process : processes) {
                const bool finished = process->waitForFinished(120000);
                const QByteArray err = process->readAllStandardError();
                if (!finished || process->exitStatus() != QProcess::NormalExit ||
                    process->exitCode() != 0 || !err.isEmpty()) {
                    if (failed++ == 0)
                        firstFailure = QStringLiteral("status %1, exit %2: %3")
                                           .arg(int(process->exitStatus()))
                                           .arg(process->exitCode())
                                           .arg(QString::fromLocal8Bit(err));
                    process->kill();
                    process->waitForFinished();
                }
            }
            QCOMPARE(tree(tmp), QStringList());
        }
        QVERIFY2(failed == 0, qPrintable(QStringLiteral("%1 of %2 runs failed; the first: %3")
                                             .arg(failed)
                                             .arg(runs)
                                             .arg(firstFailure)));
    }

    // An export ended by a signal halfway leaves nothing behind in the temporary folder.
    void killedExportLeavesNothing() {
        if (const char* why = writefaults::noFullDisk())
            QSKIP(why);
#ifdef Q_OS_UNIX
        QVERIFY(writeFile(path(QStringLiteral("chart.png")), "the old picture"));
        // A file size limit whose signal is left to end the process, as a shell's ulimit -f.
        const auto limited = [] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{16 * 1024, 16 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        QProcessEnvironment env = scriptEnvironment();
        withoutLeakChecks(env);
        const Run run = kelvora({QStringLiteral("--export"), QStringLiteral("chart.png"),
                                 QStringLiteral("--size"), QStringLiteral("3000x2000"), example},
                                limited, env);
        QVERIFY(run.finished);
        QCOMPARE(run.status, -1);
        QCOMPARE(tree(sandbox + QStringLiteral("/tmp")), QStringList());
        QCOMPARE(contents(path(QStringLiteral("chart.png"))), QByteArray("the old picture"));
#endif
    }

    // The manual page describes the options that --help lists, and no other, each with the
    // figures of its default that --help gives; the README's command lines use only those.
    void manualAndReadmeAgreeWithTheHelp() {
        const Run help = kelvora({QStringLiteral("--help")});
        QCOMPARE(help.status, 0);
        // An option's line, "  -h, --help  Show ...", and the lines that go on with its text.
        QMap<QString, QString> helpText;
        QString current;
        static const QRegularExpression optionLine(
            QStringLiteral("^  (?:-\\w, )?(--[\\w-]+)(?: <[^>]+>)?\\s+(.*)$"));
        for (const QString& line : help.out.split(u'\n')) {
            if (const QRegularExpressionMatch m = optionLine.match(line); m.hasMatch()) {
                current = m.captured(1);
                helpText[current] = m.captured(2);
            } else if (!current.isEmpty() && line.startsWith(QLatin1String("      "))) {
                helpText[current] += u' ' + line.trimmed();
            } else {
                current.clear();
            }
        }
        QVERIFY2(helpText.size() >= 10, qPrintable(help.out));

        // An entry of the manual's options: ".TP", then ".B --name" or ".BI --name ...", then
        // its text up to the next request that ends it.
        const QString manual = manualPage();
        const QStringList lines = manual.split(u'\n');
        QMap<QString, QString> manualText;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            static const QRegularExpression entry(QStringLiteral("^\\.BI? (--[\\w-]+)"));
            const QRegularExpressionMatch m = entry.match(lines.at(i + 1));
            if (lines.at(i) != QLatin1String(".TP") || !m.hasMatch())
                continue;
            QString text;
            for (qsizetype j = i + 2; j < lines.size(); ++j) {
                if (lines.at(j).startsWith(QLatin1String(".TP")) ||
                    lines.at(j).startsWith(QLatin1String(".PP")) ||
                    lines.at(j).startsWith(QLatin1String(".SH")))
                    break;
                text += lines.at(j) + u'\n';
            }
            manualText[m.captured(1)] = text;
        }
        QCOMPARE(manualText.keys(), helpText.keys());

        // The default's figures: after "(default" in --help, on the line "Default ..." of the
        // manual page.
        for (auto it = helpText.cbegin(); it != helpText.cend(); ++it) {
            const qsizetype inHelp = it.value().indexOf(QLatin1String("(default "));
            const QString helpDefault = inHelp < 0 ? QString() : it.value().mid(inHelp);
            static const QRegularExpression defaultLine(QStringLiteral("^Default (.*)$"),
                                                        QRegularExpression::MultilineOption);
            const QString manualDefault = defaultLine.match(manualText.value(it.key())).captured(1);
            QVERIFY2(helpDefault.isEmpty() == manualDefault.isEmpty(), qPrintable(it.key()));
            QCOMPARE(figures(manualDefault), figures(helpDefault));
        }

        const QString readme =
            QString::fromUtf8(contents(QStringLiteral(KELVORA_SOURCE_DIR "/README.md")));
        static const QRegularExpression commandLine(QStringLiteral("^ +kelvora (.*)$"),
                                                    QRegularExpression::MultilineOption);
        int commands = 0;
        for (const QRegularExpressionMatch& m : commandLine.globalMatch(readme)) {
            ++commands;
            static const QRegularExpression option(QStringLiteral("(?:^| )(--[\\w-]+)"));
            for (const QRegularExpressionMatch& o : option.globalMatch(m.captured(1)))
                QVERIFY2(helpText.contains(o.captured(1)), qPrintable(m.captured()));
        }
        QVERIFY2(commands > 0, "the README shows no command line");
    }

    // Where the manual page says the labels end for a --x-to it names, the plot window's
    // labels end there with that To.
    void manualTellsWhereTheLabelsEnd() {
        const QString manual = manualPage().simplified();
        static const QRegularExpression claim(
            QStringLiteral("\\.B --x-to (-?[\\d.]+) [^.()]*? at (-?\\d+\\.\\d)"));
        const QRegularExpressionMatch m = claim.match(manual);
        QVERIFY2(m.hasMatch(), "the manual page names no label for a --x-to");

        Form1& f = openInPlotWindow(example);
        f.Text2->selectAll();
        QTest::keyClicks(f.Text2, m.captured(1));
        f.Command1->click();
        QString last;
        for (int point = 1; point <= f.Graph1->pointCount(); ++point)
            if (const QString label = f.Graph1->label(point); !label.isEmpty())
                last = label;
        QCOMPARE(last, m.captured(2));
    }

    void fullOrLockedDiskKeepsTheOldPicture_data() {
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("full"); // else the folder is read-only
        QTest::newRow("disk full, new file") << "chart.png" << true;
        QTest::newRow("disk full, old file") << "old.png" << true;
        QTest::newRow("disk full, SVG") << "old.svg" << true;
        QTest::newRow("disk full, PDF") << "old.pdf" << true;
        QTest::newRow("read-only folder") << "locked/old.png" << false;
    }
    void fullOrLockedDiskKeepsTheOldPicture() {
        QFETCH(QString, out);
        QFETCH(bool, full);
        if (const char* reason = full ? writefaults::noFullDisk() : writefaults::noLockedFolder())
            QSKIP(reason);
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
        for (const char* old : {"old.png", "old.svg", "old.pdf", "locked/old.png"})
            QVERIFY(writeFile(path(QLatin1String(old)), "the old picture"));
        QVERIFY(QFile::setPermissions(path(QStringLiteral("locked")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        const QStringList before = tree(dir->path());

        // A disk that takes no more than 4 KiB of any file, as a full one does.
        const auto fullDisk = [] { const writefaults::FileSizeLimit limit(4096, false); };
        // Qt's PNG writer leaks its row buffer when libpng gives up on a failed write; under
        // the sanitizers that leak would end the run with a status of its own.
        QProcessEnvironment env = scriptEnvironment();
        if (out.endsWith(QLatin1String(".png")))
            withoutLeakChecks(env);
        const Run run =
            kelvora({QStringLiteral("--export"), out, QStringLiteral("--size"),
                     QStringLiteral("1200x800"), example},
                    full ? std::function<void()>(fullDisk) : std::function<void()>(), env);
        QVERIFY(run.finished);
        QCOMPARE(run.status, 2);
        QVERIFY2(
            run.err.contains(
                QStringLiteral("\"%1\" could not be written: ").arg(QDir::toNativeSeparators(out))),
            qPrintable(run.err));
        QCOMPARE(tree(dir->path()), before);
        for (const char* old : {"old.png", "old.svg", "old.pdf", "locked/old.png"})
            QCOMPARE(contents(path(QLatin1String(old))), QByteArray("the old picture"));
    }
};

// Creates the QApplication that the plot window in exportIsTheDrawnChart() needs. The .moc file is
// included because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
