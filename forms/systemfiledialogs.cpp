#include "systemfiledialogs.h"

#include "filedialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <optional>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformdialoghelper.h>
#include <qpa/qplatformtheme.h>

namespace {
std::unique_ptr<QPlatformFileDialogHelper> fileDialogHelper() {
    QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    if (!theme || !theme->usePlatformNativeDialog(QPlatformTheme::FileDialog))
        return nullptr;
    return std::unique_ptr<QPlatformFileDialogHelper>(static_cast<QPlatformFileDialogHelper*>(
        theme->createPlatformDialogHelper(QPlatformTheme::FileDialog)));
}

// What one showing of the system's dialog gave: the file named and the type selected.
struct Picked {
    QString file;
    QString filter;
};

// Shows the system's dialog modally over parent's window; nothing when the user cancels.
std::optional<Picked> pick(QWidget* parent, const QSharedPointer<QFileDialogOptions>& options) {
    const std::unique_ptr<QPlatformFileDialogHelper> helper = fileDialogHelper();
    if (!helper)
        return std::nullopt;
    helper->setOptions(options);
    bool accepted = false;
    QObject::connect(helper.get(), &QPlatformDialogHelper::accept, [&] { accepted = true; });
    QWindow* owner = parent ? parent->window()->windowHandle() : nullptr;
    if (!helper->show(Qt::Dialog, Qt::ApplicationModal, owner))
        return std::nullopt;
    helper->exec();
    helper->hide();
    const QList<QUrl> files = helper->selectedFiles();
    if (!accepted || files.isEmpty() || !files.first().isLocalFile())
        return std::nullopt;
    return Picked{files.first().toLocalFile(), helper->selectedNameFilter()};
}

QSharedPointer<QFileDialogOptions> optionsFor(QFileDialogOptions::AcceptMode mode,
                                              const QString& title, const QStringList& filters,
                                              const QString& filter, const QString& folder,
                                              const QString& name) {
    QSharedPointer<QFileDialogOptions> options = QFileDialogOptions::create();
    options->setWindowTitle(title);
    options->setAcceptMode(mode);
    options->setFileMode(mode == QFileDialogOptions::AcceptOpen ? QFileDialogOptions::ExistingFile
                                                                : QFileDialogOptions::AnyFile);
    // The replace question is the program's own, about the file that is written.
    options->setOption(QFileDialogOptions::DontConfirmOverwrite);
    options->setNameFilters(filters);
    options->setInitiallySelectedNameFilter(filter);
    if (!folder.isEmpty())
        options->setInitialDirectory(QUrl::fromLocalFile(folder));
    if (!name.isEmpty())
        options->setInitiallySelectedFiles({QUrl::fromLocalFile(name)});
    return options;
}
} // namespace

bool systemFileDialogs() {
    return QGuiApplication::platformName() == QLatin1String("windows") && fileDialogHelper();
}

bool showSystemOpen(QWidget* parent, FileDialogSettings& dialog) {
    // The folder given, else that of the last file; the name of the last use.
    const QString start = dialog.startFolder();
    const QString folder = start.isEmpty() ? QString() : QFileInfo(start).absoluteFilePath();
    const QString filter = dialog.filters.value(dialog.filterIndex - 1);
    const QString name = QFileInfo(dialog.fileName).fileName();
    const std::optional<Picked> picked =
        pick(parent, optionsFor(QFileDialogOptions::AcceptOpen, QString(), dialog.filters, filter,
                                folder, name));
    if (!picked)
        return false;
    dialog.fileName = QDir::toNativeSeparators(picked->file);
    return true;
}

bool showSystemSave(QWidget* parent, SaveDialogSettings& dialog) {
    const QStringList filters = dialog.nameFilters();
    QString folder = dialog.initDir;
    int type = dialog.typeIndex;
    QString name = dialog.fileName;
    for (;;) {
        // The name is shown without its type's extension, as Explorer shows names; the dialog
        // adds the extension of the type selected when the user saves.
        const QString shown = dialog.withoutTypeSuffix(name);
        const bool inFolder = !folder.isEmpty() && QFileInfo(folder).isDir();
        const std::optional<Picked> picked =
            pick(parent, optionsFor(QFileDialogOptions::AcceptSave, dialog.title, filters,
                                    filters.value(type), inFolder ? folder : QString(), shown));
        if (!picked)
            return false;
        type = std::max<int>(0, int(filters.indexOf(picked->filter)));
        const QString typed = dialog.typedInSystemDialog(picked->file, type);
        const QString path = dialog.resolved(typed, type);
        const QFileInfo target(path);
        if (target.isDir()) {
            // A folder: the dialog again, in it.
            folder = target.absoluteFilePath();
            name.clear();
            continue;
        }
        if (target.exists() && !confirmReplace(parent, dialog.title, target.fileName())) {
            // The dialog again, at the file it asked about.
            folder = target.absolutePath();
            name = target.fileName();
            continue;
        }
        dialog.fileName = QDir::toNativeSeparators(path);
        dialog.typeIndex = type;
        return true;
    }
}
