#include "qtdesktop.h"

#include "filedialogs.h"
#include "picturesizedialog.h"
#include "systemfiledialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
Desktop* installed = nullptr;

// A box of one short word is narrower than its title bar needs: the window manager then drops
// the title. A spacer as wide as the title with room for the bar's buttons keeps it readable.
void keepTitleInView(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int titleRoom =
        box.fontMetrics().horizontalAdvance(box.windowTitle()) + 8 * box.fontMetrics().height();
    grid->addItem(new QSpacerItem(titleRoom, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// One dialog of a kind serves every use from a window, which owns it: a new dialog for each
// use would keep some memory each time. One without a window lives in once, for this call only.
template <class Dialog, class Make>
Dialog* dialogFor(QPointer<Dialog>& kept, std::unique_ptr<Dialog>& once, QWidget* parent,
                  Make make) {
    if (!parent) {
        once.reset(make(nullptr));
        return once.get();
    }
    if (!kept || kept->parentWidget() != parent) {
        delete kept.data();
        kept = make(parent);
    }
    return kept;
}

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
    // Built on the first call, even when another desktop is installed, and its constructor runs
    // keepNoToolkitSettings() before this desktop can open a dialog.
    static QtDesktop real;
    return installed ? *installed : real;
}

void installDesktop(Desktop* d) {
    // Only the pointer is kept, so d must outlive its use here; null brings back the Qt desktop.
    installed = d;
}

QtDesktop::QtDesktop() {
    keepNoToolkitSettings();
}

bool QtDesktop::showOpen(QWidget* parent, FileDialogSettings& dialog) {
    if (systemFileDialogs())
        return showSystemOpen(parent, dialog);
    std::unique_ptr<OpenFileDialog> once;
    OpenFileDialog* box =
        dialogFor(m_open, once, parent, [](QWidget* p) { return new OpenFileDialog(p); });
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
    keepTitleInView(box);
    box.exec();
}

QString QtDesktop::environment(const QString& name) {
    // A variable that is not set gives an empty string.
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QSize QtDesktop::screenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // The whole screen, including any part a task bar covers; the fixed size stands in when Qt
    // reports no screen.
    return screen ? screen->geometry().size() : QSize(800, 600);
}

// Hiding sends no close event, so no window's closeEvent() runs here.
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
    std::unique_ptr<SaveFileDialog> once;
    SaveFileDialog* box =
        dialogFor(m_save, once, parent, [](QWidget* p) { return new SaveFileDialog(p); });
    box->prepare(dialog);
    if (box->exec() != QDialog::Accepted || box->chosenFile().isEmpty())
        return false;
    dialog.fileName = QDir::toNativeSeparators(box->chosenFile());
    dialog.typeIndex = box->chosenType();
    return true;
}

bool QtDesktop::showPictureSize(QWidget* parent, PictureSizeSettings& settings) {
    std::unique_ptr<PictureSizeDialog> once;
    PictureSizeDialog* box =
        dialogFor(settings.pixels ? m_pixelSize : m_pointSize, once, parent,
                  [&settings](QWidget* p) { return new PictureSizeDialog(settings, p); });
    box->prepare(settings);
    if (box->exec() != QDialog::Accepted)
        return false;
    settings = box->chosen();
    return true;
}

bool QtDesktop::showPrint(QWidget* parent, QPrinter& printer, const QString& proposedFile) {
    // A chart is one page: no range of pages to choose.
    QPrintDialog box(&printer, parent);
    box.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // Qt's dialog would propose a PDF in the home folder; the printer's own file, once it has
    // one, is what the dialog shows by itself.
    if (printer.outputFileName().isEmpty() && !proposedFile.isEmpty())
        if (auto* name = box.findChild<QLineEdit*>(QStringLiteral("filename")))
            name->setText(QDir::toNativeSeparators(proposedFile));
    return box.exec() == QDialog::Accepted;
}

void QtDesktop::setClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

void QtDesktop::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
