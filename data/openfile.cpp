#include "openfile.h"

#include "failure.h"
#include "filenames.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString notRegular() {
    return QStringLiteral("Not a regular file");
}

// A name that does not exist: the file is missing, or a folder on its way.
QString missing(const QString& path) {
    return QFileInfo(path).absoluteDir().exists() ? Failure::fileNotFound().name()
                                                  : Failure::pathNotFound().name();
}

#ifdef Q_OS_UNIX

// The system's reason for an error, in English whatever the locale, like every other name.
QString systemReason(int error) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32))
    if (const char* text = strerrordesc_np(error))
        return QString::fromLatin1(text);
#endif
    return QString::fromLocal8Bit(std::strerror(error));
}

bool exists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Whether the folder holds an entry whose name Qt reads as name.
bool listedAs(const QString& folder, const QString& name) {
    DIR* const dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir))
        if ((found = QFile::decodeName(entry->d_name) == name))
            break;
    ::closedir(dir);
    return found;
}

// Whether path names an entry that exists under other bytes than the ones path turns into.
// Qt reads file names as UTF-8 and puts U+FFFD for each byte that is none (its own folder
// listings leave such names out, but a file chooser's or a dropped file's URL brings them in),
// so a name that is not valid UTF-8 reaches the program changed and no longer leads to its file.
bool nameChangedOnTheWay(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter))
        return false;
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString reached = QStringLiteral("/");
    for (const QString& part : absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QString next =
            reached.endsWith(QLatin1Char('/')) ? reached + part : reached + QLatin1Char('/') + part;
        if (exists(next)) {
            reached = next;
            continue;
        }
        // The first part that does not lead on: is it there under other bytes?
        return part.contains(QChar::ReplacementCharacter) && listedAs(reached, part);
    }
    return false;
}

// Whether the name stands for something that is not a regular file.
bool namesOtherThanRegular(const QByteArray& name) {
    struct stat info {};
    return ::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

QString openFailure(const QString& path, int error) {
    switch (error) {
    case ENOENT:
        return nameChangedOnTheWay(path) ? QStringLiteral("File name not valid UTF-8")
                                         : missing(path);
    case ENOTDIR:
        return Failure::pathNotFound().name();
    case ENXIO:
        // A Unix socket, or /dev/tty in a process without a terminal: no device for the system,
        // no regular file for the user.
        return namesOtherThanRegular(QFile::encodeName(path)) ? notRegular() : systemReason(error);
    default:
        return systemReason(error);
    }
}

#endif

} // namespace

QString openRegularFile(const QString& path, QFile& file) {
    // The system reads a name up to its first NUL, which would lead to another file.
    if (path.contains(QChar(0)))
        return Failure::fileNotFound().name();
    // Never opened: opening a console or a port could wait for input that never comes.
    if (isDeviceName(path))
        return notRegular();
#ifdef Q_OS_UNIX
    // Opened without waiting, then asked what it is: a check of the name before the open would
    // leave a moment in which a pipe put in the file's place makes the open wait for a writer.
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return openFailure(path, errno);
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        const QString why = known ? notRegular() : systemReason(errno);
        ::close(fd);
        return why;
    }
    // The descriptor stays non-blocking: reads of a file on disk wait for the disk all the
    // same, and a kernel file that says it is regular yet would wait for data (/proc/kmsg)
    // fails the read at once.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return QString();
#else
    // Checked before opening: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    if (!info.exists())
        return missing(path);
    if (!info.isFile())
        return notRegular();
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("Permission denied");
    if (file.isSequential()) {
        file.close();
        return notRegular();
    }
    return QString();
#endif
}
