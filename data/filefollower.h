#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Follows a file that another program writes again and again, and says once per save that
// the file changed. The file and its folder are watched, so that a save that renames a new
// file over the old one, or deletes it and makes it again, is followed as well as one that
// writes into it. A save is taken as ended once writes have been quiet for a short time and
// the file's size and times stand still; a writer that never pauses is still reported after a
// longer time. Where the system gives no notice of changes (a network folder), the file's size
// and times are looked at on a timer, and only while looking is allowed (its window shows).
// Nothing runs while the file does not change.
class FileFollower : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int quietMs = 150;    // writes quiet this long end a save
        int longestMs = 1000; // a save still under way after this long is reported all the same
        int lookMs = 2000;    // between two looks where no notice of changes comes
    };
    // How changes are found: by the system's notices, except in a network folder, where the
    // file is looked at on a timer; or always one way (for tests and for a user's choice).
    enum class Finding { Automatic, Notices, Looking };

    explicit FileFollower(QObject* parent = nullptr);

    void setTiming(Timing timing) { m_timing = timing; }
    void setFinding(Finding finding);

    // Follows path from now on, the file as it is now taken as seen; a path already followed
    // is kept as it is.
    void follow(const QString& path);
    void stop();
    QString path() const { return m_path; }
    bool isFollowing() const { return !m_path.isEmpty(); }

    // Whether the timer that looks at the file may run (the window that shows it is shown).
    void setLookingAllowed(bool allowed);
    // Whether the file is looked at on a timer now, and whether a save is being waited out.
    bool isLooking() const { return m_look.isActive(); }
    bool isWaiting() const { return m_quiet.isActive() || m_longest.isActive(); }
    // Whether the file's folder is one whose changes the system does not tell (a network file
    // system).
    static bool inNetworkFolder(const QString& path);

signals:
    // A save of the file has ended (or has run for the longest time); the file is there.
    void changed();

private:
    struct Stamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        QDateTime metadataChanged;
        bool operator==(const Stamp&) const = default;
    };
    Stamp stamp() const;
    void watch();
    void noticed();
    void folderNoticed();
    void quietEnded();
    void longestEnded();
    void looked();
    void report(const Stamp& now);
    void updateLooking();

    Timing m_timing;
    Finding m_finding = Finding::Automatic;
    QString m_path;
    QString m_folder;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer m_quiet;
    QTimer m_longest;
    QTimer m_look;
    bool m_lookingAllowed = false;
    bool m_network = false;
    Stamp m_reported; // the file as last reported (or as first seen)
    Stamp m_noticed;  // the file at the last notice
};
