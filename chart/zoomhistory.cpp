/*
 * Keeps the views in a vector with an index to the one shown. While the history is empty, add()
 * stores nothing and back() and forward() return nullopt. Everything but a wheel notch ends the
 * wheel run.
 */
#include "zoomhistory.h"

void ZoomHistory::start(const Step& drawn) {
    m_steps = {drawn};
    m_current = 0;
    m_lastNotch.reset();
}

void ZoomHistory::clear() {
    m_steps.clear();
    m_current = 0;
    m_lastNotch.reset();
}

void ZoomHistory::add(const Step& step) {
    if (m_steps.empty())
        return;
    // With four steps and the second current, this leaves two, even if the new view then equals
    // the current one and is not stored.
    m_steps.resize(m_current + 1);
    if (m_steps.back() == step)
        return;
    m_steps.push_back(step);
    m_current = m_steps.size() - 1;
}

void ZoomHistory::record(const Step& step) {
    m_lastNotch.reset();
    add(step);
}

void ZoomHistory::recordWheel(const Step& step, std::uint64_t ms) {
    // Testing the order first keeps the unsigned difference from wrapping. Requiring m_current > 0
    // protects the first step from being overwritten.
    const bool sameRun = m_lastNotch && ms >= *m_lastNotch && ms - *m_lastNotch <= wheelPause &&
                         m_current > 0 && m_current + 1 == m_steps.size();
    if (sameRun) {
        m_steps.back() = step;
        // A run that ends where it began is no step; a notch after it begins another.
        if (m_steps.back() == m_steps[m_current - 1]) {
            m_steps.pop_back();
            --m_current;
            m_lastNotch.reset();
            return;
        }
    } else {
        add(step);
    }
    m_lastNotch = ms;
}

std::optional<ZoomHistory::Step> ZoomHistory::back() {
    if (!canGoBack())
        return std::nullopt;
    m_lastNotch.reset();
    return m_steps[--m_current];
}

std::optional<ZoomHistory::Step> ZoomHistory::forward() {
    if (!canGoForward())
        return std::nullopt;
    m_lastNotch.reset();
    return m_steps[++m_current];
}
