#pragma once

#include <QByteArray>
#include <thread>

// Starts fontconfig (reading its configuration and font caches, most of the time the first
// text of a process costs) in a thread of its own, while the main thread connects to the
// display. wait() returns once it is done; Qt's own start of fontconfig then finds it done,
// instead of doing it on the main thread at the first window's first text. fontconfig reads
// the environment as it starts: nothing may write the environment once this is made.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void wait();
    // Waits, then gives fontconfig's memory back: for a process that ends without Qt's font
    // database, which otherwise takes fontconfig over.
    void release();

private:
    std::thread m_thread;
};

// What Qt's start reads of the environment to decide whether it writes the environment.
struct QtStartEnvironment {
    QByteArray startupId;      // DESKTOP_STARTUP_ID, a launcher's start-up notice
    QByteArray platform;       // QT_QPA_PLATFORM
    QByteArray waylandDisplay; // WAYLAND_DISPLAY
    QByteArray sessionType;    // XDG_SESSION_TYPE
    static QtStartEnvironment ofProcess();
};

// Whether Qt's start may write the environment, so that fontconfig must not be starting beside
// it: the X11 connection takes a launcher's start-up notice away (it unsets DESKTOP_STARTUP_ID),
// and a Wayland platform may set the cursor theme's variables.
bool qtStartWritesEnvironment(const QtStartEnvironment& environment);
