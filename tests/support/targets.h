#pragma once

// What a writer may meet where it is told to write, beside the data file a table was read
// from: that file under other names, and nodes that are not regular files.

#include "filenames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

// The kinds of target, as the rows of a test name them. Windows has no FIFOs and no device
// nodes, and its symbolic links need a right that users seldom have; there a device is reached
// by the names the system keeps for devices.
inline QStringList targetKinds() {
#ifdef Q_OS_WIN
    return {QStringLiteral("the data file"), QStringLiteral("a path through .."),
            QStringLiteral("a hard link of it"), QStringLiteral("a name kept for a device")};
#else
    return {QStringLiteral("the data file"),
            QStringLiteral("a symbolic link to it"),
            QStringLiteral("a path through .."),
            QStringLiteral("a hard link of it"),
            QStringLiteral("a FIFO"),
            QStringLiteral("a symbolic link to a FIFO"),
            QStringLiteral("a device")};
#endif
}

// A column "kind" of a test's data, a row for each kind.
inline void addTargetRows() {
    QTest::addColumn<QString>("kind");
    for (const QString& kind : targetKinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// Whether every writer refuses a target of kind; whether kind is a name of the data file; the
// reason a window's writer gives for refusing it.
inline bool targetRefused(const QString& kind) {
    return kind != QLatin1String("a hard link of it");
}
inline bool targetIsTheDataFile(const QString& kind) {
    return kind == QLatin1String("the data file") ||
           kind == QLatin1String("a symbolic link to it") ||
           kind == QLatin1String("a path through ..") || kind == QLatin1String("a hard link of it");
}
inline QString refusedBecause(const QString& kind) {
    return targetIsTheDataFile(kind) ? QStringLiteral("It is the data file the table was read from")
                                     : QStringLiteral("Not a regular file");
}

// Makes a target of kind named name in folder, data being a regular file in folder; returns
// the path a writer is given, or an empty text when it cannot be made (a device node needs
// root).
inline QString makeTarget(const QString& folder, const QString& data, const QString& kind,
                          const QString& name) {
    const QDir dir(folder);
    const QString path = dir.filePath(name);
    if (kind == QLatin1String("the data file"))
        return data;
    if (kind == QLatin1String("a path through .."))
        return dir.mkpath(QStringLiteral("sub"))
                   ? dir.filePath(QStringLiteral("./sub/../") + QFileInfo(data).fileName())
                   : QString();
#ifdef Q_OS_WIN
    if (kind == QLatin1String("a hard link of it"))
        return CreateHardLinkW(reinterpret_cast<const wchar_t*>(path.utf16()),
                               reinterpret_cast<const wchar_t*>(data.utf16()), nullptr)
                   ? path
                   : QString();
    if (kind == QLatin1String("a name kept for a device"))
        return dir.filePath(QStringLiteral("NUL.") + QFileInfo(name).suffix());
    return QString();
#else
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("a symbolic link to it"))
        return QFile::link(data, path) ? path : QString();
    if (kind == QLatin1String("a hard link of it"))
        return ::link(QFile::encodeName(data).constData(), native.constData()) == 0 ? path
                                                                                    : QString();
    if (kind == QLatin1String("a FIFO"))
        return ::mkfifo(native.constData(), 0600) == 0 ? path : QString();
    if (kind == QLatin1String("a symbolic link to a FIFO")) {
        const QString fifo = path + QStringLiteral(".fifo");
        return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, path)
                   ? path
                   : QString();
    }
    if (kind == QLatin1String("a device"))
        // A null device of the test's own, never the system's.
        return ::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0 ? path : QString();
    return QString();
#endif
}

// Whether path is still the node kind made: a FIFO or a device, not a plain file.
inline bool stillANode(const QString& path) {
#ifdef Q_OS_WIN
    // The device behind a kept name is the system's; no file of that name can appear.
    return isDeviceName(path);
#else
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
           (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
#endif
}
