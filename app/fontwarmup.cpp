#include "fontwarmup.h"

#ifdef KELVORA_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontWarmUp::FontWarmUp() {
#ifdef KELVORA_FONTCONFIG
    // fontconfig starts once per process: whichever caller comes second finds it started, and
    // two that come at once each build a configuration and keep one.
    m_thread = std::thread([] { FcInit(); });
#endif
}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::wait() {
    if (m_thread.joinable())
        m_thread.join();
}
