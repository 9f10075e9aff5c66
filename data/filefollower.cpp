#include "filefollower.h"

#include <QFileInfo>
#include <QStorageInfo>

FileFollower::FileFollower(QObject* parent) : QObject(parent) {
    for (QTimer* timer : {&m_quiet, &m_longest})
        timer->setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &FileFollower::quietEnded);
    connect(&m_longest, &QTimer::timeout, this, &FileFollower::longestEnded);
    connect(&m_look, &QTimer::timeout, this, &FileFollower::looked);
}

bool FileFollower::inNetworkFolder(const QString& path) {
    // A share named by its server: //server/share, or \\server\share on Windows.
    if (path.startsWith(QLatin1String("//")) || path.startsWith(QLatin1String("\\\\")))
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    const QStorageInfo storage(folder);
    if (!storage.isValid())
        return false;
    if (storage.device().startsWith("//") || storage.device().startsWith("\\\\"))
        return true;
    const QByteArray type = storage.fileSystemType().toLower();
    static const char* const network[] = {
        "nfs",  "nfs4",  "cifs",  "smb3",       "smbfs",       "9p",        "afs",
        "ceph", "ncpfs", "davfs", "fuse.sshfs", "fuse.davfs2", "glusterfs", "fuse.glusterfs"};
    for (const char* name : network)
        if (type == name)
            return true;
    return false;
}

void FileFollower::setFinding(Finding finding) {
    m_finding = finding;
    if (isFollowing()) {
        const QString path = m_path;
        stop();
        follow(path);
    }
}

void FileFollower::follow(const QString& path) {
    if (path.isEmpty()) {
        stop();
        return;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (absolute == m_path)
        return;
    stop();
    m_path = absolute;
    m_folder = QFileInfo(absolute).absolutePath();
    m_network = m_finding == Finding::Looking ||
                (m_finding == Finding::Automatic && inNetworkFolder(absolute));
    m_reported = m_noticed = stamp();
    if (m_finding != Finding::Looking) {
        m_watcher = new QFileSystemWatcher(this);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileFollower::noticed);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
                &FileFollower::folderNoticed);
        watch();
    }
    updateLooking();
}

void FileFollower::stop() {
    delete m_watcher;
    m_watcher = nullptr;
    m_path.clear();
    m_folder.clear();
    m_quiet.stop();
    m_longest.stop();
    updateLooking();
}

void FileFollower::setLookingAllowed(bool allowed) {
    m_lookingAllowed = allowed;
    updateLooking();
}

void FileFollower::updateLooking() {
    const bool look = isFollowing() && m_network && m_lookingAllowed;
    if (look && !m_look.isActive())
        m_look.start(m_timing.lookMs);
    else if (!look)
        m_look.stop();
}

FileFollower::Stamp FileFollower::stamp() const {
    QFileInfo info(m_path);
    info.setCaching(false);
    Stamp s;
    s.exists = info.isFile();
    if (s.exists) {
        s.size = info.size();
        s.modified = info.lastModified();
        s.metadataChanged = info.metadataChangeTime();
    }
    return s;
}

// The file and its folder under watch. A file renamed over the followed one, or made again
// after it was deleted, is another file: the watch is moved onto it at each change of the folder.
void FileFollower::watch() {
    if (!m_watcher)
        return;
    if (!m_watcher->directories().contains(m_folder) && QFileInfo(m_folder).isDir())
        m_watcher->addPath(m_folder);
    if (m_watcher->files().contains(m_path))
        m_watcher->removePath(m_path);
    if (QFileInfo(m_path).isFile())
        m_watcher->addPath(m_path);
}

void FileFollower::noticed() {
    if (!isFollowing())
        return;
    watch();
    m_noticed = stamp();
    m_quiet.start(m_timing.quietMs);
    if (!m_longest.isActive())
        m_longest.start(m_timing.longestMs);
}

// A change of the folder that leaves the followed file as it was (another file made, renamed or
// deleted beside it) costs a look at the file and nothing more, however busy the folder.
void FileFollower::folderNoticed() {
    if (m_watcher && m_watcher->files().contains(m_path) && !isWaiting() && stamp() == m_noticed)
        return;
    noticed();
}

void FileFollower::quietEnded() {
    const Stamp now = stamp();
    if (now != m_noticed) {
        // Written to since the last notice, which the system has not told yet (or never
        // tells): still under way.
        m_noticed = now;
        m_quiet.start(m_timing.quietMs);
        return;
    }
    m_longest.stop();
    report(now);
}

void FileFollower::longestEnded() {
    // The writer has not paused for the longest time: the file as it is now, and once the
    // writes end, as it is then.
    report(stamp());
}

void FileFollower::looked() {
    if (stamp() != m_noticed)
        noticed();
}

void FileFollower::report(const Stamp& now) {
    // Nothing to read while the file is away (deleted, before it is made again), and nothing
    // new where it is as it was.
    if (!now.exists || now == m_reported)
        return;
    m_reported = now;
    emit changed();
}
