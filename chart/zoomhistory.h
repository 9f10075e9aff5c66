#pragma once

#include <qcustomplot.h>

#include <cstdint>
#include <optional>
#include <vector>

// The views a drawing was shown in, one step for each change of view, to go back and forth
// through. A new step after going back drops the steps ahead. A run of wheel notches, each
// within a short pause of the one before, is one step: the view after the last of them.
class ZoomHistory {
public:
    struct Step {
        QCPRange x, y;
        // The drawn view, shown as the drawing now has it (a reload may have changed it).
        bool drawn = false;
        bool operator==(const Step&) const = default;
    };

    // Longest pause between two wheel notches of one step, in milliseconds.
    static constexpr std::uint64_t wheelPause = 400;

    // A new history whose only step is the drawn view; clear() leaves none.
    void start(const Step& drawn);
    void clear();

    // The view now shown after a change, as a step of its own. A notch of the wheel at time ms
    // (the window system's clock) joins the step of the notch before it when it comes within
    // wheelPause of it and nothing else changed the view in between.
    void record(const Step& step);
    void recordWheel(const Step& step, std::uint64_t ms);

    bool canGoBack() const { return m_current > 0; }
    bool canGoForward() const { return m_current + 1 < m_steps.size(); }
    // The step before or after the current one, which becomes the current one.
    std::optional<Step> back();
    std::optional<Step> forward();

    const std::vector<Step>& steps() const { return m_steps; }
    std::size_t current() const { return m_current; }

private:
    void add(const Step& step);

    std::vector<Step> m_steps;
    std::size_t m_current = 0;
    std::optional<std::uint64_t> m_lastNotch; // while the current step is a wheel run
};
