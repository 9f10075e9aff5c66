// How much memory File > Open keeps: the main window's real open dialog, opened and cancelled
// again and again. Prints the growth of the resident set over the counted rounds, after warm-up
// rounds that fill the caches every dialog shares, and with Qt's painting threads started:
//     ratio dialog-growth-kib VALUE goal OP LIMIT (the goal from bench/goals.txt)
// Arguments: [FOLDER] the folder the dialog starts in (default: a folder of its own with 40
// data files and 4 folders, so that nothing else changes what the dialog lists), [WARMUP]
// [ROUNDS] (default 20 and 200).

#include "goals.h"
#include "mainwindow.h"
#include "module1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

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
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
}

// Cancels the open dialog as a user does who looks at the folder and presses Escape: once the
// dialog has painted the folder's files, or after a second for a folder that lists nothing.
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
            if (fileList && view->viewport() == watched && view->model() &&
                view->model()->rowCount(view->rootIndex()) > 0)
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
    for (int i = 0; i < warmup; ++i)
        openAndCancel(window, canceller);
    const long before = residentKib();
    for (int i = 0; i < rounds; ++i)
        openAndCancel(window, canceller);
    const long after = residentKib();
    if (before < 0 || after < 0) {
        std::fprintf(stderr, "dialoggrowth: /proc/self/status gives no resident set\n");
        return 1;
    }
    printFigure("dialog-growth-kib", double(after - before), 0);
    std::printf("  resident set %ld KiB after %d warm-up rounds, %ld KiB after %d more\n", before,
                warmup, after, rounds);
    return 0;
}
