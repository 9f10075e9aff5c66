#pragma once

#include <QTreeWidget>

// A list of folders: the open directory with the chain of its parents down from its drive,
// and below it its subfolders. A double click opens an entry, and so do Return and Enter; a
// single click only highlights it. Change is raised whenever the open directory changes, by the
// user or by setPath, and in the latter case before setPath returns.
class DirectoryList : public QTreeWidget {
    Q_OBJECT
public:
    // Opens the process's current directory.
    explicit DirectoryList(QWidget* parent = nullptr);

    // The open directory's full path, with the platform's separators and no separator at the
    // end (but for a drive's root).
    QString path() const;
    // Opens dir, or a drive's root when given the drive. An empty dir or one on none of the
    // desktop's drives opens the process's current directory. Throws
    // Failure::deviceUnavailable() when dir lies on a drive that cannot be read and
    // Failure::pathNotFound() when it names no folder; the open directory stays as it was.
    void setPath(const QString& dir);

    // The full paths of the entries, top to bottom.
    QStringList entries() const;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void openCurrent();
    void open(const QString& dir);
    void showEntries(const QString& drive);

    QString m_path; // absolute, "/"-separated, cleaned
};
