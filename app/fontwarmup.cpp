#include "fontwarmup.h"

#ifdef KELVORA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#endif

FontWarmUp::FontWarmUp() {
#ifdef KELVORA_FONTCONFIG
    // fontconfig starts once per process: whichever caller comes second finds it started, and
    // two that come at once each build a configuration and keep one.
    m_thread = std::thread([] { FcInit(); });
    // On another core than the main thread's: a scheduler may well leave a new thread on its
    // parent's core at first, where the two would only take turns.
    cpu_set_t others;
    CPU_ZERO(&others);
    const int here = sched_getcpu();
    if (here >= 0 && sched_getaffinity(0, sizeof others, &others) == 0) {
        CPU_CLR(here, &others);
        if (CPU_COUNT(&others) > 0)
            pthread_setaffinity_np(m_thread.native_handle(), sizeof others, &others);
    }
#endif
}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::wait() {
    if (m_thread.joinable())
        m_thread.join();
}

void FontWarmUp::release() {
    wait();
#ifdef KELVORA_FONTCONFIG
    FcFini();
#endif
}

QtStartEnvironment QtStartEnvironment::ofProcess() {
    return {qgetenv("DESKTOP_STARTUP_ID"), qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY"),
            qgetenv("XDG_SESSION_TYPE")};
}

bool qtStartWritesEnvironment(const QtStartEnvironment& environment) {
    if (!environment.startupId.isEmpty())
        return true;
    // A platform named takes the place of Qt's own choice, which goes to Wayland wherever a
    // Wayland session is in sight.
    if (!environment.platform.isEmpty())
        return environment.platform.startsWith("wayland");
    return !environment.waylandDisplay.isEmpty() || environment.sessionType == "wayland";
}
