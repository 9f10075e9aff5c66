/*
 * Shows one open directory as a tree of its parents and subfolders that is always unfolded. User
 * input and outside callers both come through setPath, which checks the target and may throw
 * before anything has changed. From there open stores the path, rebuilds the entries from it and
 * raises Change last, so a handler finds path and entries already up to date.
 */
#include "directorylist.h"

#include "desktop.h"
#include "drives.h"
#include "failureguard.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidgetItemIterator>

namespace {
constexpr int PathRole = Qt::UserRole;
}

DirectoryList::DirectoryList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(12);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Change is raised here before a creator can connect to it, so the first directory has to be
    // read through path().
    open(QDir::currentPath());
    onEvent(this, &QTreeWidget::itemDoubleClicked, this, [this] { openCurrent(); });
}

void DirectoryList::openCurrent() {
    if (QTreeWidgetItem* item = currentItem())
        setPath(item->data(0, PathRole).toString());
}

void DirectoryList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that one is masked out; with Ctrl, Shift
    // or Alt the key goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        FailureGuard::run([this] { openCurrent(); });
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

QString DirectoryList::path() const {
    return QDir::toNativeSeparators(m_path);
}

void DirectoryList::setPath(const QString& dir) {
    const QString drive = driveOfPath(dir, desktop().drives());
    if (drive.isEmpty()) {
        open(QDir::currentPath());
        return;
    }
    // Asked before the folder test, so that an unreadable drive is reported as such and not as a
    // missing path.
    if (!desktop().canReadDrive(drive))
        throw Failure::deviceUnavailable();
    const QFileInfo target(QDir::fromNativeSeparators(dir));
    if (!target.isDir())
        throw Failure::pathNotFound();
    open(target.absoluteFilePath());
}

void DirectoryList::open(const QString& dir) {
    const QString cleaned = QDir::cleanPath(dir);
    // Opening the same directory again neither rebuilds the list nor raises Change, which also
    // stops handlers that set each other's value from looping.
    if (cleaned == m_path)
        return;
    m_path = cleaned;
    showEntries(driveOfPath(m_path, desktop().drives()));
    emit Change();
}

void DirectoryList::showEntries(const QString& drive) {
    clear();
    // The chain from the drive's root (or the file system's) down to the open directory.
    QStringList chain;
    const QString driveRoot = QDir::cleanPath(QDir::fromNativeSeparators(drive));
    // With drive "/" and m_path "/home/data" the chain becomes "/", "/home", "/home/data". The
    // parent == p test ends the walk at the file system's root when no drive matched.
    for (QString p = m_path;;) {
        chain.prepend(p);
        const QString parent = QFileInfo(p).absolutePath();
        if (p == driveRoot || parent == p)
            break;
        p = parent;
    }

    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QTreeWidgetItem* parentItem = nullptr;
    // The chain holds at least m_path, so parentItem is set once this loop ends.
    for (const QString& p : chain) {
        const QString name =
            p == chain.front() ? QDir::toNativeSeparators(p) : QFileInfo(p).fileName();
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
        item->setText(0, name);
        item->setIcon(0, openIcon);
        item->setData(0, PathRole, p);
        item->setExpanded(true);
        parentItem = item;
    }
    const QDir here(m_path);
    const QStringList subfolders =
        here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders) {
        auto* item = new QTreeWidgetItem(parentItem);
        item->setText(0, name);
        item->setIcon(0, closedIcon);
        item->setData(0, PathRole, here.filePath(name));
    }
    parentItem->setExpanded(true);
    setCurrentItem(parentItem);
    // The chain from the top when it fits, and the open directory always in view.
    scrollToTop();
    scrollToItem(parentItem);
}

// Every entry stays open, so there is nothing to expand or collapse.
void DirectoryList::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {}

QStringList DirectoryList::entries() const {
    QStringList paths;
    // The iterator takes only a non-const tree; nothing is modified here.
    for (QTreeWidgetItemIterator it(const_cast<DirectoryList*>(this)); *it; ++it)
        paths << QDir::toNativeSeparators((*it)->data(0, PathRole).toString());
    return paths;
}
