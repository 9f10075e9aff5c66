#include "wholefile.h"

#include "filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// The written bytes on the disk. Qt's own commit syncs too but does not say when that fails.
bool syncToDisk(QSaveFile& file, QString& why) {
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(why);
#endif
    return true;
}
} // namespace

TargetRefusal targetRefusal(const QString& path, const QString& keep) {
    // QFileInfo follows symbolic links, as the write would: a link is judged by what it leads
    // to.
    const QFileInfo target(path);
    // A name Windows keeps for a device is one in every folder, whether or not it shows.
    if (isDeviceName(path))
        return TargetRefusal::NotRegular;
    if (!target.exists())
        return TargetRefusal::None;
    if (!keep.isEmpty()) {
        const QString kept = QFileInfo(keep).canonicalFilePath();
        if (!kept.isEmpty() && target.canonicalFilePath().compare(kept, fileNameCase()) == 0)
            return TargetRefusal::KeptFile;
    }
    return target.isFile() ? TargetRefusal::None : TargetRefusal::NotRegular;
}

QString refusalReason(TargetRefusal refusal) {
    switch (refusal) {
    case TargetRefusal::None:
        break;
    case TargetRefusal::NotRegular:
        return QStringLiteral("Not a regular file");
    case TargetRefusal::KeptFile:
        return QStringLiteral("It is the data file the table was read from");
    }
    return QString();
}

QString proposedName(const QString& folder, const QString& name, const QString& suffix,
                     const QString& keep) {
    const QDir dir(folder);
    QString proposal = name + u'.' + suffix;
    // A handful of tries: beyond them the dialog still asks before it replaces anything.
    for (int n = 2; n < 100 && targetRefusal(dir.filePath(proposal), keep) != TargetRefusal::None;
         ++n)
        proposal = QStringLiteral("%1-%2.%3").arg(name).arg(n).arg(suffix);
    return proposal;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString& why,
                    const QString& keep) {
    if (const TargetRefusal refusal = targetRefusal(path, keep); refusal != TargetRefusal::None) {
        why = refusalReason(refusal);
        return false;
    }
    QSaveFile file(path);
    // Unbuffered, so that each write reaches the system at once and its failure is seen here,
    // with the system's reason; a buffered file would meet it only in commit(), which flushes
    // and does not report it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    const char* next = bytes.constData();
    qint64 left = bytes.size();
    // A write that stops short (the disk filled up part way) is followed by one that fails
    // with the reason.
    while (left > 0) {
        const qint64 written = file.write(next, left);
        if (written <= 0) {
            why = file.errorString();
            file.cancelWriting();
            return false;
        }
        next += written;
        left -= written;
    }
    if (!file.flush() || !syncToDisk(file, why)) {
        if (why.isEmpty())
            why = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

QString notSavedText(const QString& what, const QString& path, QString why) {
    if (why.endsWith(u'.'))
        why.chop(1);
    return QStringLiteral("The %1 could not be saved to \"%2\": %3.")
        .arg(what, QDir::toNativeSeparators(path), why);
}
