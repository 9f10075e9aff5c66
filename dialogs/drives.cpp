#include "drives.h"

#include "filenames.h"

#include <QDir>

namespace {

// "/"-separated with one separator at the end, so that "C:" matches "C:/" and "/tmp/a" does
// not match a drive "/tmp/ab/".
QString withEndSeparator(const QString& path) {
    QString p = QDir::fromNativeSeparators(path);
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString driveOfPath(const QString& path, const QStringList& drives) {
    if (path.isEmpty())
        return {};
    const QString key = withEndSeparator(path);
    QString best;
    qsizetype bestLength = -1;
    for (const QString& drive : drives) {
        const QString root = withEndSeparator(drive);
        if (root.size() > bestLength && key.startsWith(root, fileNameCase())) {
            best = drive;
            bestLength = root.size();
        }
    }
    return best;
}
