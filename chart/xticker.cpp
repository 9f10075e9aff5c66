/*
 * Decides whether a range of point numbers shows the written labels or round ticks, and makes the
 * round ones. With a scale, multiples of the step are found among the X values and turned back
 * into points. roundTickStep has to run first, as it sets the step and decimals that roundTicks
 * and roundTickLabel use.
 */
#include "xticker.h"

#include "localnumber.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
// Pixels of axis per round tick while zoomed.
constexpr double pixelsPerTick = 100;
// Most round ticks made, however the range and the step meet.
constexpr int maxTicks = 100;
} // namespace

bool XTicker::twoWrittenIn(const QCPRange& range) const {
    int written = 0;
    for (auto it = mTicks.lowerBound(range.lower);
         it != mTicks.cend() && it.key() <= range.upper && written < 2; ++it)
        if (!it.value().isEmpty())
            ++written;
    return written >= 2;
}

QCPRange XTicker::valuesOf(const QCPRange& range) const {
    QCPRange values(m_scale->at(range.lower), m_scale->at(range.upper));
    values.normalize();
    return values;
}

bool XTicker::showsWrittenTicks(const QCPRange& range) const {
    return sameRange(range, m_drawn) || twoWrittenIn(range);
}

double XTicker::roundTickStep(const QCPRange& range) {
    const double pixels = axis()->axisRect() ? axis()->axisRect()->width() : 500;
    setTickCount(std::clamp(int(pixels / pixelsPerTick), 2, 10));
    if (m_scale) {
        m_step = QCPAxisTicker::getTickStep(valuesOf(range));
        m_decimals = std::max(m_scale->labelDecimals, decimalsOfStep(m_step));
    } else {
        // A step of 0.2 points rounds to 0 and is raised to 1, so roundTicks never divides by zero
        // here.
        m_step = std::max(1.0, std::round(QCPAxisTicker::getTickStep(range)));
        m_decimals = 0;
    }
    return m_step;
}

QVector<double> XTicker::roundTicks(double, const QCPRange& range) {
    const QCPRange values = m_scale ? valuesOf(range) : range;
    // The 1e-9 keeps a tick that rounding pushed just past a bound: 2.0000000002 steps still gives
    // 2, not 3.
    const double first = std::ceil(values.lower / m_step - 1e-9);
    const double last = std::min(std::floor(values.upper / m_step + 1e-9), first + maxTicks);
    QVector<double> ticks;
    for (double k = first; k <= last; ++k)
        ticks << (m_scale ? m_scale->pointOf(k * m_step) : k * m_step);
    // Where the label step is negative, rising values give falling points.
    std::sort(ticks.begin(), ticks.end());
    return ticks;
}

QString XTicker::roundTickLabel(double tick, const QLocale&, QChar, int) {
    if (!m_scale)
        return localNumber(std::round(tick), 'f', 0);
    // The round value the tick was made for, without the noise of the conversions.
    double value = std::round(m_scale->at(tick) / m_step) * m_step;
    // Rounding a tiny negative quotient gives -0.0, which is replaced by plain zero.
    if (std::abs(value) < m_step * 1e-9)
        value = 0;
    return localNumber(value, 'f', m_decimals);
}
