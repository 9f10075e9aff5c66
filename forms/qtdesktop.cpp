#include "qtdesktop.h"

#include "filedialogs.h"
#include "picturesizedialog.h"
#include "systemfiledialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPrintDialog>
#include <QScreen>
#include <QWidget>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
Desktop* installed = nullptr;

// Whether a drive's root can be read, asked without the box in which Windows would otherwise
// ask the user to insert a disk: a drive that cannot be read is reported, never announced.
bool driveRootReadable(const QString& drive) {
#ifdef Q_OS_WIN
    DWORD before = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &before);
#endif
    const QDir dir(drive);
    const bool readable = dir.exists() && dir.isReadable();
#ifdef Q_OS_WIN
    SetThreadErrorMode(before, nullptr);
#endif
    return readable;
}
} // namespace

Desktop& desktop() {
    static QtDesktop real;
    return installed ? *installed : real;
}

void installDesktop(Desktop* d) {
    installed = d;
}

QtDesktop::QtDesktop() {
    keepNoToolkitSettings();
}

bool QtDesktop::showOpen(QWidget* parent, FileDialogSettings& dialog) {
    if (systemFileDialogs())
        return showSystemOpen(parent, dialog);
    // One dialog serves every use from a window, which owns it: a new dialog for each use
    // would keep some memory each time. One without a window lives for this call only.
    std::unique_ptr<OpenFileDialog> once;
    OpenFileDialog* box = nullptr;
    if (parent) {
        if (!m_open || m_open->parentWidget() != parent) {
            delete m_open.data();
            m_open = new OpenFileDialog(parent);
        }
        box = m_open;
    } else {
        once = std::make_unique<OpenFileDialog>(nullptr);
        box = once.get();
    }
    box->prepare(dialog);
    if (box->exec() != QDialog::Accepted)
        return false;
    const QString chosen = box->chosenFile();
    if (chosen.isEmpty())
        return false;
    dialog.fileName = QDir::toNativeSeparators(chosen);
    return true;
}

void QtDesktop::showMessage(QWidget* parent, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

QString QtDesktop::environment(const QString& name) {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QSize QtDesktop::screenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

void QtDesktop::endProgram() {
    // Every window disappears now; the event loop ends when this handler returns.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

QStringList QtDesktop::drives() {
    QStringList names;
    for (const QFileInfo& d : QDir::drives())
        names << d.filePath();
    return names;
}

bool QtDesktop::canReadDrive(const QString& drive) {
    return driveRootReadable(drive);
}

bool QtDesktop::showSave(QWidget* parent, SaveDialogSettings& dialog) {
    if (systemFileDialogs())
        return showSystemSave(parent, dialog);
    SaveFileDialog box(parent, dialog);
    if (box.exec() != QDialog::Accepted || box.chosenFile().isEmpty())
        return false;
    dialog.fileName = QDir::toNativeSeparators(box.chosenFile());
    dialog.typeIndex = box.chosenType();
    return true;
}

bool QtDesktop::showPictureSize(QWidget* parent, PictureSizeSettings& settings) {
    PictureSizeDialog box(settings, parent);
    if (box.exec() != QDialog::Accepted)
        return false;
    settings = box.chosen();
    return true;
}

bool QtDesktop::showPrint(QWidget* parent, QPrinter& printer) {
    // A chart is one page: no range of pages to choose.
    QPrintDialog box(&printer, parent);
    box.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return box.exec() == QDialog::Accepted;
}

void QtDesktop::setClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

void QtDesktop::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
