#include "exportpicture.h"

#include "chart.h"
#include "chartview.h"
#include "datafile.h"
#include "failure.h"
#include "fontwarmup.h"
#include "module1.h"
#include "panelnumber.h"
#include "plotwindow.h"
#include "readstatus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <new>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

namespace {
// Nobody watches the pointer of a window that is never shown.
class NoWait : public WaitIndicator {
public:
    void on() override {}
    void off() override {}
};

// The session's runtime folder: Qt looks into it as it starts and, where there is none, makes
// a folder of its own in the temporary folder for good and says so on standard error. The
// export needs nothing in it, so an empty folder stands in that is gone the moment it is made:
// kept open and named through the process's own descriptor, it leaves nothing behind however
// the run ends. Called while the process has one thread, as it writes the environment.
void standInForRuntimeFolder() {
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/kelvora-runtime-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return;
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::rmdir(folder.constData());
    if (descriptor < 0)
        return;
    // The closing "/" makes Qt see the folder itself rather than the descriptor's link to it.
    const QByteArray name = "/proc/self/fd/" + QByteArray::number(descriptor) + '/';
    if (::access(name.constData(), X_OK) == 0)
        qputenv("XDG_RUNTIME_DIR", name);
    else
        ::close(descriptor);
#endif
}

// Puts text into a box as a user who retypes it does. Returns the failure of a number that does
// not fit the box's variable (which then keeps its value), or an empty text; a text that is
// more than a number has been taken as far as it is one.
QString putIntoBox(Form1& plotWindow, PanelBox box, const QString& text) {
    Form1::retype(plotWindow.*box, text);
    const std::optional<PanelRule> rule = Form1::ruleOf(box);
    return rule ? PanelNumber(*rule, text).failure() : QString();
}

// The plot window's load, its boxes and "Show Graph" on the table read, then the picture.
int drawAndWrite(const ExportRequest& request, PointTable compared) {
    Form1 plotWindow;
    const QSize size = request.size.isValid() ? request.size : plotWindow.Graph1->size();
    if (const QString why = checkPictureSize(size, request.scale); !why.isEmpty()) {
        tellError(why);
        return int(ExitStatus::BadRequest);
    }
    // The chart is never shown, and so never laid out: it is given the size it is drawn at, as
    // a chart on the screen has it, for what its drawing makes of its size (whether the
    // symbols stand apart).
    plotWindow.Graph1->resize(size);
    plotWindow.Graph1->view().resize(size);
    try {
        plotWindow.Form_Load();
        if (request.fit)
            plotWindow.putFitIntoBoxes();
        for (const PanelText& setting : request.panel)
            if (const QString failure = putIntoBox(plotWindow, setting.box, setting.text);
                !failure.isEmpty()) {
                tellError(QStringLiteral("%1 \"%2\": %3, the number does not fit the panel's box")
                              .arg(setting.option, setting.text, failure));
                return int(ExitStatus::BadRequest);
            }
        plotWindow.Command1_Click();
        if (!request.compare.isEmpty())
            plotWindow.showCompared(request.compare, std::move(compared));
    } catch (const Failure& failure) {
        tellError(QStringLiteral("\"Show Graph\" stopped with \"%1\"; nothing was written")
                      .arg(failure.name()));
        return int(ExitStatus::BadRequest);
    }

    // The chart holds its own copy of the points now, and the picture needs nothing else of
    // the table: its memory goes back before the picture's is taken.
    Module1::points = PointTable{};

    QString why;
    if (!writePictureFile(plotWindow.Graph1->view(), request.out, request.format,
                          PictureSize{size, request.scale}, why, request.file)) {
        tellError(QStringLiteral("\"%1\" could not be written: %2")
                      .arg(QDir::toNativeSeparators(request.out), why));
        return int(ExitStatus::BadRequest);
    }
    return int(ExitStatus::Written);
}

int run(char* program, const ExportRequest& request) {
    for (const QString& warning : request.warnings)
        tellError(warning);
    // Before the font thread starts: from then on nothing writes the environment.
    standInForRuntimeFolder();
#ifdef __GLIBC__
    // One heap for every thread: the font thread and the PNG writer's strips would each take
    // a heap of their own, whose freed memory stays with it; in one, what a thread gives back
    // the next allocation takes, and the export's peak is lower. Set before a second thread.
    ::mallopt(M_ARENA_MAX, 1);
#endif
    // fontconfig starts beside the read and the application's start; the chart's first text
    // then finds it started.
    FontWarmUp fonts;

    // The reader needs no application; the empty file's message box has no one to show it to,
    // so the status line's words say it.
    NoWait wait;
    const ReadOutcome outcome =
        readdatafile(request.file, wait, Module1::points, [](const QString&) {});
    if (!outcome.loaded()) {
        fonts.release();
        tellError(readStatus(request.file, outcome, Module1::points));
        return int(ExitStatus::NotRead);
    }
    // A table that loaded may still not hold the numbers meant: the status line's words, hint
    // and all, are said wherever the window would show that hint.
    if (!decimalCommaHint(outcome).isEmpty())
        tellError(readStatus(request.file, outcome, Module1::points));
    // The file to compare with, read by the same rules.
    PointTable compared;
    if (!request.compare.isEmpty()) {
        const ReadOutcome comparedOutcome =
            readdatafile(request.compare, wait, compared, [](const QString&) {});
        if (!comparedOutcome.loaded()) {
            fonts.release();
            tellError(compareStatus(request.compare, comparedOutcome));
            return int(ExitStatus::NotRead);
        }
    }

    // The platform is given on Qt's own command line, which takes it over DISPLAY and
    // QT_QPA_PLATFORM.
    char platformOption[] = "-platform";
    char platformName[] = "offscreen";
    char* qtArguments[] = {program, platformOption, platformName, nullptr};
    int argc = 3;
    QApplication app(argc, qtArguments);
    // Its platform loaded, the export needs no other plugin: it reads and writes only the
    // image formats built into Qt, and shows nothing. Without this, writing a PNG loads every
    // image plugin (and the libraries behind them) to ask whether it writes PNG.
    QCoreApplication::setLibraryPaths({});
    fonts.wait();
    return drawAndWrite(request, std::move(compared));
}
} // namespace

int exportPicture(char* program, const ExportRequest& request) {
    try {
        return run(program, request);
    } catch (const std::bad_alloc&) {
        tellError(QStringLiteral("out of memory; nothing was written"));
        return int(ExitStatus::BadRequest);
    }
}
