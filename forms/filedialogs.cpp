#include "filedialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTreeView>
#include <algorithm>

namespace {
// The dialog's files as Qt's file model gives them, but for the name column's heading: the
// model makes a new picture for it at every paint, and the style caches each new picture
// anew, so that every showing of the dialog kept a little more memory. This one is made once.
class SteadyHeading : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DecorationRole || orientation != Qt::Horizontal || section != 0)
            return QIdentityProxyModel::headerData(section, orientation, role);
        if (!m_decorationMade) {
            m_decoration = QIdentityProxyModel::headerData(section, orientation, role);
            if (m_decoration.canConvert<QIcon>())
                m_decoration = qvariant_cast<QIcon>(m_decoration);
            m_decorationMade = true;
        }
        return m_decoration;
    }

private:
    mutable QVariant m_decoration;
    mutable bool m_decorationMade = false;
};

QLineEdit* nameBox(const QFileDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

// Return may accept while the name box's completions are open: they close first, or a kept
// dialog, hidden and not destroyed, would keep them as the application's open popup, and with
// them the keyboard.
void closeCompletions(const QFileDialog& dialog) {
    const QLineEdit* box = nameBox(dialog);
    if (QCompleter* completer = box ? box->completer() : nullptr)
        completer->popup()->hide();
}

// Nothing of the last use in the list (the detail view shares its selection): no selection.
void clearSelection(const QFileDialog& dialog) {
    if (auto* list = dialog.findChild<QListView*>(QStringLiteral("listView")))
        list->selectionModel()->clear();
}

// The detail view with every column as wide as what it shows, in a dialog half the screen
// wide and three fifths as tall: at 1920 x 1080 long names, sizes, types and dates all fit.
// Never smaller than Qt's own size for the dialog, never larger than the screen.
void showInFull(QFileDialog& dialog, const QWidget* parent) {
    dialog.setProxyModel(new SteadyHeading(&dialog));
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size();
    dialog.resize(QSize(room.width() / 2, room.height() * 3 / 5)
                      .expandedTo(dialog.sizeHint())
                      .boundedTo(room));
}
} // namespace

void keepNoToolkitSettings() {
    // A settings folder inside the null device can never be made, so nothing is read from
    // there or written; the INI format is used on every system (on Windows the native one
    // would be the registry, which has no path to point elsewhere).
    QSettings::setDefaultFormat(QSettings::IniFormat);
    for (const QSettings::Format format : {QSettings::IniFormat, QSettings::NativeFormat})
        QSettings::setPath(format, QSettings::UserScope, QProcess::nullDevice());
}

bool confirmReplace(QWidget* parent, const QString& title, const QString& fileName) {
    return QMessageBox::warning(
               parent, title,
               QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(fileName),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

OpenFileDialog::OpenFileDialog(QWidget* parent) : QFileDialog(parent) {
    // Qt's own widget dialog, so that it looks and behaves the same on every desktop.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    showInFull(*this, parent);
}

void OpenFileDialog::prepare(const FileDialogSettings& settings) {
    m_named.clear();
    setNameFilters(settings.filters);
    if (settings.filterIndex >= 1 && settings.filterIndex <= settings.filters.size())
        selectNameFilter(settings.filters.at(settings.filterIndex - 1));
    if (const QString folder = settings.startFolder(); !folder.isEmpty())
        setDirectory(folder);
    // Nothing of the last use but its file name: no selection, no text typed since.
    clearSelection(*this);
    if (QLineEdit* box = nameBox(*this))
        box->clear();
    if (!settings.fileName.isEmpty())
        selectFile(QFileInfo(settings.fileName).fileName());
}

void OpenFileDialog::done(int result) {
    closeCompletions(*this);
    QFileDialog::done(result);
}

QString OpenFileDialog::chosenFile() const {
    return m_named.isEmpty() ? selectedFiles().value(0) : m_named;
}

void OpenFileDialog::accept() {
    // The file that the name box names, whenever that is an existing file. Typing a path
    // through a folder named by one letter can leave that folder selected in the list, and the
    // dialog would then open the folder instead of the file.
    const QLineEdit* box = nameBox(*this);
    const QString text = box ? box->text() : QString();
    const QFileInfo named(directory(), text);
    if (!text.isEmpty() && named.isFile()) {
        m_named = named.absoluteFilePath();
        QDialog::accept();
        return;
    }
    QFileDialog::accept();
}

SaveFileDialog::SaveFileDialog(QWidget* parent) : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    showInFull(*this, parent);
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) {
        if (m_preparing)
            return;
        // With no name typed the dialog gives its folder, which keeps its name.
        const QFileInfo current(selectedFiles().value(0));
        if (!current.fileName().isEmpty() && !current.isDir())
            selectFile(m_settings.renamedFor(current.fileName(), int(m_filters.indexOf(filter))));
    });
}

void SaveFileDialog::prepare(const SaveDialogSettings& settings) {
    m_preparing = true;
    m_settings = settings;
    m_chosen.clear();
    m_chosenType = 0;
    setWindowTitle(settings.title);
    m_filters = settings.nameFilters();
    setNameFilters(m_filters);
    selectNameFilter(m_filters.value(settings.typeIndex));
    if (!settings.initDir.isEmpty() && QFileInfo(settings.initDir).isDir())
        setDirectory(settings.initDir);
    clearSelection(*this);
    if (QLineEdit* box = nameBox(*this))
        box->clear();
    selectFile(settings.fileName);
    m_preparing = false;
}

void SaveFileDialog::done(int result) {
    closeCompletions(*this);
    QFileDialog::done(result);
}

int SaveFileDialog::selectedType() const {
    return std::max<int>(0, int(m_filters.indexOf(selectedNameFilter())));
}

void SaveFileDialog::accept() {
    // Qt's own accept reads the name box again after this, and Return leaves the box as the
    // user typed it: the file is settled here, once, and the question asked here.
    const QString typed = selectedFiles().value(0);
    // No name, "..", or a folder: the dialog's own way, which opens the folder.
    if (typed.isEmpty() || QFileInfo(typed).isDir()) {
        QFileDialog::accept();
        return;
    }
    int type = selectedType();
    const QString path = m_settings.resolved(typed, type);
    const QFileInfo target(path);
    if (target.isDir()) {
        setDirectory(path);
        if (QLineEdit* box = nameBox(*this))
            box->clear();
        return;
    }
    if (target.exists() && !testOption(QFileDialog::DontConfirmOverwrite)) {
        // The dialog behind the question shows the file it asks about.
        selectNameFilter(m_filters.value(type));
        setDirectory(target.absolutePath());
        if (QLineEdit* box = nameBox(*this))
            box->setText(target.fileName());
        if (!confirmReplace(this, windowTitle(), target.fileName()))
            return;
    }
    m_chosen = path;
    m_chosenType = type;
    QDialog::accept();
}
