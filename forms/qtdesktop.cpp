#include "qtdesktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
Desktop* installed = nullptr;

// Qt's widget dialog, taking the file that its name box names whenever that is an existing
// file. Typing a path through a folder named by one letter can leave that folder selected in
// the list, and the dialog would then open the folder instead of the file.
class OpenDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file the name box named when the user accepted, or empty to take the selection.
    QString namedFile() const { return m_named; }

    void accept() override {
        const auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString text = box ? box->text() : QString();
        const QFileInfo named(directory(), text);
        if (!text.isEmpty() && named.isFile()) {
            m_named = named.absoluteFilePath();
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    QString m_named;
};
} // namespace

Desktop& desktop() {
    static QtDesktop real;
    return installed ? *installed : real;
}

void installDesktop(Desktop* d) { installed = d; }

bool QtDesktop::showOpen(QWidget* parent, FileDialogSettings& dialog) {
    // Qt's own widget dialog, so it looks and behaves the same on every desktop.
    OpenDialog box(parent);
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFile);
    box.setNameFilters(dialog.filters);
    if (dialog.filterIndex >= 1 && dialog.filterIndex <= dialog.filters.size())
        box.selectNameFilter(dialog.filters.at(dialog.filterIndex - 1));
    QFileInfo last(dialog.fileName);
    if (!dialog.initDir.isEmpty() && QFileInfo(dialog.initDir).isDir())
        box.setDirectory(dialog.initDir);
    else if (!dialog.fileName.isEmpty())
        box.setDirectory(last.absolutePath());
    if (!dialog.fileName.isEmpty())
        box.selectFile(last.fileName());
    if (box.exec() != QDialog::Accepted)
        return false;
    QString chosen = box.namedFile();
    if (chosen.isEmpty() && !box.selectedFiles().isEmpty())
        chosen = box.selectedFiles().constFirst();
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
    QDir dir(drive);
    return dir.exists() && dir.isReadable();
}

namespace {
// The save dialog: picking another type gives the proposed name that type's suffix, and the
// name is resolved before the dialog's own check for a file it would replace.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const SaveDialogSettings& settings)
        : QFileDialog(parent, settings.title), m_settings(settings) {
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        for (const SaveDialogSettings::FileType& t : settings.types)
            m_filters << QStringLiteral("%1 (*.%2)").arg(t.description, t.suffix);
        setNameFilters(m_filters);
        selectNameFilter(m_filters.value(settings.typeIndex));
        if (!settings.initDir.isEmpty() && QFileInfo(settings.initDir).isDir())
            setDirectory(settings.initDir);
        selectFile(settings.fileName);
        connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
            // With no name typed the dialog gives its folder, which keeps its name.
            const QFileInfo current(selectedFiles().value(0));
            if (!current.fileName().isEmpty() && !current.isDir())
                selectFile(
                    m_settings.renamedFor(current.fileName(), int(m_filters.indexOf(filter))));
        });
    }

    int type() const { return std::max<int>(0, int(m_filters.indexOf(selectedNameFilter()))); }

    void accept() override {
        const QString chosen = selectedFiles().value(0);
        if (!chosen.isEmpty() && !QFileInfo(chosen).isDir()) {
            int type = this->type();
            const QString path = m_settings.resolved(chosen, type);
            if (path != chosen) {
                selectNameFilter(m_filters.value(type));
                selectFile(path);
            }
        }
        QFileDialog::accept();
    }

private:
    SaveDialogSettings m_settings;
    QStringList m_filters;
};
} // namespace

bool QtDesktop::showSave(QWidget* parent, SaveDialogSettings& dialog) {
    SaveFileDialog box(parent, dialog);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    int type = box.type();
    dialog.fileName =
        QDir::toNativeSeparators(dialog.resolved(box.selectedFiles().constFirst(), type));
    dialog.typeIndex = type;
    return true;
}

void QtDesktop::setClipboardImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

void QtDesktop::setClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
