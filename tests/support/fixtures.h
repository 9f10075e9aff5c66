#pragma once

// The files a test reads and writes: its area's fixtures, whose folder the build names in
// KELVORA_FIXTURES, and files written in one call.

#include <QByteArray>
#include <QFile>
#include <QString>

inline QString fixture(const QString& name) {
    return QStringLiteral(KELVORA_FIXTURES "/") + name;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}
