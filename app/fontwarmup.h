#pragma once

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
