/*
 * Sorts a drop into one local path to read or a refusal in words for the status line, testing the
 * number of items, then whether the item is local, then whether it is a folder.
 */
#include "droppedfile.h"

#include "readstatus.h"

#include <QFileInfo>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

DroppedFile droppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.isEmpty())
        return {};
    QStringList shown;
    for (const QUrl& url : urls)
        shown << (url.isLocalFile() ? fullPath(url.toLocalFile()) : url.toDisplayString());
    const QString all = shown.join(QLatin1Char('\n'));
    if (urls.size() != 1)
        return {
            QString(),
            QStringLiteral("Nothing was read: %1 items were dropped; drop one data file at a time")
                .arg(urls.size()),
            all};
    const QUrl& url = urls.first();
    if (!url.isLocalFile())
        return {QString(),
                QStringLiteral("Nothing was read: %1 is not a file on this computer").arg(all),
                all};
    const QFileInfo info(url.toLocalFile());
    // A path ending in a slash has an empty file name, so the full path stands in.
    if (info.isDir())
        return {QString(),
                QStringLiteral("Nothing was read: %1 is a folder; drop a data file")
                    .arg(info.fileName().isEmpty() ? all : info.fileName()),
                all};
    // Whether the file exists or can be read is left to the reader.
    return {shown.first(), QString(), all};
}
