#include "yticker.h"

#include "localnumber.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
// Pixels of axis per round tick while zoomed.
constexpr double pixelsPerTick = 50;
} // namespace

bool YTicker::isDrawnRange(const QCPRange& range) const {
    return sameRange(range, m_drawn);
}

double YTicker::roundTickStep(const QCPRange& range) {
    const double pixels = axis()->axisRect() ? axis()->axisRect()->height() : 300;
    setTickCount(std::clamp(int(pixels / pixelsPerTick), 2, 10));
    m_step = QCPAxisTicker::getTickStep(range);
    return m_step;
}

QString YTicker::roundTickLabel(double tick, const QLocale&, QChar, int) {
    // A tick that is zero but for rounding reads as 0, not as -1.4e-17.
    if (std::abs(tick) < m_step * 1e-9)
        tick = 0;
    return localNumber(tick, 'g', 7);
}
