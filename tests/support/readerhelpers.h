#pragma once

// What the reader's tests share: a wait indicator that records what it was told, long files
// of zeros, the outcome's name and whether a file is still held open.

#include "datafile.h"
#include "fixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

class RecordingWait : public WaitIndicator {
public:
    QStringList events; // "on" and "off", in order
    void on() override { events << QStringLiteral("on"); }
    void off() override { events << QStringLiteral("off"); }

    int ons() const { return int(events.count(QStringLiteral("on"))); }
    int offs() const { return int(events.count(QStringLiteral("off"))); }
    bool isOn() const { return !events.isEmpty() && events.last() == QLatin1String("on"); }
};

// head, then zero bytes up to size (kept sparse where the filesystem can), then tail.
inline bool writeSparse(const QString& path, const QByteArray& head, qint64 size,
                        const QByteArray& tail = QByteArray()) {
    if (!writeFile(path, head) || !QFile(path).resize(size))
        return false;
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(tail) == tail.size();
}

inline QString kindName(ReadOutcome::Kind kind) {
    switch (kind) {
    case ReadOutcome::Kind::Loaded:
        return QStringLiteral("loaded");
    case ReadOutcome::Kind::Empty:
        return QStringLiteral("empty");
    case ReadOutcome::Kind::Failed:
        return QStringLiteral("failed");
    }
    return QStringLiteral("unknown");
}

// Whether this process still holds the file open (Linux only; elsewhere not known).
inline std::optional<bool> heldOpen(const QString& path) {
#ifdef Q_OS_LINUX
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::Files))
        if (!target.isEmpty() && fd.symLinkTarget() == target)
            return true;
    return false;
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}
