#include "wholefile.h"

#include <QDir>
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

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString& why) {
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
