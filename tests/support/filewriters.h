#pragma once

// Programs saving a data file the ways programs do, piece by piece on the event loop's timers,
// so that whoever follows the file sees each save as it happens.

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QString>
#include <QTimer>
#include <memory>

// A table of n points whose values start at first, as a computation writes it.
inline QByteArray tableText(int n, double first) {
    QByteArray text = QByteArray::number(n) + "\r\n";
    for (int k = 1; k <= n; ++k)
        text += QByteArray::number(k * 0.001, 'f', 3) + ", " +
                QByteArray::number(first + k, 'f', 1) + ", " +
                QByteArray::number(-first - 0.5 * k, 'f', 2) + "\r\n";
    return text;
}

class TableWriter : public QObject {
public:
    enum class Kind {
        InPlace,        // into the file itself, in 64 KiB pieces
        Renamed,        // a new file beside it, renamed over it once written
        Recreated,      // the file deleted, then made again and written
        AppendedSlowly, // emptied, then a piece now and then, with pauses
        NeverPausing,   // emptied, then a small piece every few milliseconds for seconds
    };

    TableWriter(Kind kind, QString path, QByteArray content)
        : m_kind(kind), m_path(std::move(path)), m_content(std::move(content)) {
        connect(&m_timer, &QTimer::timeout, this, &TableWriter::step);
    }

    void start() {
        switch (m_kind) {
        case Kind::InPlace:
            m_piece = 64 * 1024;
            open(QIODevice::WriteOnly | QIODevice::Truncate);
            m_timer.start(2);
            break;
        case Kind::Renamed:
            m_piece = 64 * 1024;
            m_save = std::make_unique<QSaveFile>(m_path);
            m_save->open(QIODevice::WriteOnly);
            m_timer.start(2);
            break;
        case Kind::Recreated:
            // Made again a while after it was deleted, once the deletion has been seen.
            m_piece = 16 * 1024;
            QFile::remove(m_path);
            m_timer.start(30);
            break;
        case Kind::AppendedSlowly:
            m_piece = qsizetype(m_content.size() / 5 + 1);
            open(QIODevice::WriteOnly | QIODevice::Truncate);
            m_timer.start(250);
            break;
        case Kind::NeverPausing:
            m_piece = qsizetype(m_content.size() / 90 + 1);
            open(QIODevice::WriteOnly | QIODevice::Truncate);
            m_timer.start(20);
            break;
        }
    }
    bool isDone() const { return m_done; }

private:
    void open(QIODevice::OpenMode mode) {
        m_file = std::make_unique<QFile>(m_path);
        m_file->open(mode);
    }
    void step() {
        if (m_kind == Kind::Recreated && !m_file)
            open(QIODevice::WriteOnly | QIODevice::NewOnly);
        QIODevice* out = m_save ? static_cast<QIODevice*>(m_save.get()) : m_file.get();
        const QByteArray piece = m_content.mid(m_written, m_piece);
        out->write(piece);
        if (m_file)
            m_file->flush();
        m_written += piece.size();
        if (m_written < m_content.size())
            return;
        m_timer.stop();
        if (m_save)
            m_save->commit();
        else
            m_file->close();
        m_done = true;
    }

    Kind m_kind;
    QString m_path;
    QByteArray m_content;
    qsizetype m_piece = 0;
    qsizetype m_written = 0;
    QTimer m_timer;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QSaveFile> m_save;
    bool m_done = false;
};
