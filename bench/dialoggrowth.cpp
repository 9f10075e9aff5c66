// How much memory the program's dialogs keep: the main window's real open dialog (File >
// Open), and the save and picture size dialogs of Save Image As... over the main window, each
// opened and cancelled again and again. Prints the growth of the resident set over the counted
// rounds of each, after warm-up rounds that fill the caches every dialog shares, and with Qt's
// painting threads started; the figure is the largest of the three:
//     ratio dialog-growth-kib VALUE goal OP LIMIT (the goal from bench/goals.txt)
// Arguments: [FOLDER] the folder the file dialogs start in (default: a folder of its own with
// 40 data files and 4 folders, so that nothing else changes what the dialogs list), [WARMUP]
// [ROUNDS] (default 20 and 200).

#include "desktop.h"
#include "goals.h"
#include "mainwindow.h"
#include "module1.h"
#include "chartpicture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {
// The resident set of this process in KiB, from /proc/self/status.
long residentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Fills folder with files and folders as a working folder has them.
bool fillFolder(const QString& folder) {
    QDir dir(folder);
    for (int i = 1; i <= 4; ++i)
        if (!dir.mkpath(QStringLiteral("run-%1").arg(i)))
            return false;
    for (int i = 1; i <= 40; ++i) {
        QFile file(dir.filePath(QStringLiteral("mutual-impedance-spacing-%1.txt").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || !file.write(QByteArray(i * 997, '1')))
            return false;
    }
    return true;
}

// Qt's painting shares its large fills and scalings out among threads that it starts as the
// work comes, for every window of the program, each with memory of its own. A large fill and
// a large scaling start them all before anything is counted, so that none is counted as the
// dialog's.
void startPaintingThreads() {
    QImage canvas(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), QColor(255, 0, 255, 128));
    }
    [[maybe_unused]] const QImage larger =
        canvas.scaled(2880, 1620, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void cancelDialog() {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
}

// Cancels a dialog as a user does who looks at it and presses Escape: a file dialog once it
// has painted the folder's files (or after a second for a folder that lists nothing), any
// other once it has painted itself.
class Canceller : public QObject {
public:
    Canceller() {
        m_late.setSingleShot(true);
        m_late.setInterval(1000);
        connect(&m_late, &QTimer::timeout, this, &Canceller::cancel);
    }
    void arm() {
        m_armed = true;
        m_late.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_armed && event->type() == QEvent::Paint) {
            // The paint of a file list's viewport, with the folder's files in it.
            const auto* view = qobject_cast<const QAbstractItemView*>(watched->parent());
            const bool fileList = view && (view->objectName() == QLatin1String("treeView") ||
                                           view->objectName() == QLatin1String("listView"));
            const bool painted = fileList ? view->viewport() == watched && view->model() &&
                                                view->model()->rowCount(view->rootIndex()) > 0
                                          : watched == QApplication::activeModalWidget() &&
                                                !qobject_cast<QFileDialog*>(watched);
            if (painted)
                QMetaObject::invokeMethod(this, &Canceller::cancel, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void cancel() {
        if (!m_armed)
            return;
        m_armed = false;
        m_late.stop();
        cancelDialog();
    }
    bool m_armed = false;
    QTimer m_late; // for a folder that lists nothing
};

// One File > Open, cancelled once its dialog shows the folder.
void openAndCancel(MDIForm1& window, Canceller& canceller) {
    canceller.arm();
    window.open_Click();
}

// The save dialog of Save Image As... over the main window, cancelled once it shows the
// folder.
void saveAndCancel(MDIForm1& window, Canceller& canceller) {
    SaveDialogSettings dialog;
    dialog.title = QStringLiteral("Save Image As");
    dialog.initDir = Module1::workdir;
    dialog.types = pictureFileTypes();
    dialog.fileName = QStringLiteral("chart.png");
    canceller.arm();
    desktop().showSave(&window, dialog);
}

// Its picture size dialog, for a PNG and for a vector picture in turn, cancelled once shown.
void sizeAndCancel(MDIForm1& window, Canceller& canceller) {
    static bool pixels = false;
    pixels = !pixels;
    PictureSizeSettings settings;
    settings.pixels = pixels;
    settings.size = pixels ? QSizeF(577, 409) : QSizeF(432.75, 306.75);
    settings.smallest = pixels ? 16 : 12;
    settings.largest = pixels ? 16384 : 12288;
    canceller.arm();
    desktop().showPictureSize(&window, settings);
}

// The resident set in KiB before and after rounds of one dialog, after warmup of them; false
// when the system does not say.
bool measure(void (*round)(MDIForm1&, Canceller&), MDIForm1& window, Canceller& canceller,
             int warmup, int rounds, long& before, long& after) {
    for (int i = 0; i < warmup; ++i)
        round(window, canceller);
    before = residentKib();
    for (int i = 0; i < rounds; ++i)
        round(window, canceller);
    after = residentKib();
    return before >= 0 && after >= 0;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTemporaryDir own;
    if (args.size() < 2 && (!own.isValid() || !fillFolder(own.path()))) {
        std::fprintf(stderr, "dialoggrowth: could not make its folder of files\n");
        return 1;
    }
    const QString folder = args.size() < 2 ? own.path() : args.at(1);
    const int warmup = args.value(2, QStringLiteral("20")).toInt();
    const int rounds = args.value(3, QStringLiteral("200")).toInt();

    Canceller canceller;
    app.installEventFilter(&canceller);
    MDIForm1 window;
    window.show();
    // No file read yet: File > Open goes straight to its dialog.
    window.graph->setEnabled(false);
    Module1::workdir = folder;

    startPaintingThreads();
    struct Measured {
        const char* name;
        void (*round)(MDIForm1&, Canceller&);
        long before = 0, after = 0;
    };
    Measured dialogs[] = {{"open dialog", openAndCancel},
                          {"save dialog", saveAndCancel},
                          {"size dialog", sizeAndCancel}};
    long largest = std::numeric_limits<long>::min();
    for (Measured& m : dialogs) {
        if (!measure(m.round, window, canceller, warmup, rounds, m.before, m.after)) {
            std::fprintf(stderr, "dialoggrowth: /proc/self/status gives no resident set\n");
            return 1;
        }
        largest = std::max(largest, m.after - m.before);
    }
    printFigure("dialog-growth-kib", double(largest), 0);
    for (const Measured& m : dialogs)
        std::printf("  %s: %ld KiB, resident set %ld KiB after %d warm-up rounds, %ld KiB after "
                    "%d more\n",
                    m.name, m.after - m.before, m.before, warmup, m.after, rounds);
    return 0;
}
