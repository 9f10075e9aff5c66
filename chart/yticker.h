#pragma once

#include "thinnedticker.h"

// The Y axis's ticks: over the drawn range the written intervals, each ending in a tick; over
// any other range (zoomed or panned) round steps of 1, 2, 2.5 or 5 times a power of ten, about
// one for every 50 pixels of the axis, so that the ticks stay readable at any zoom. Labels are
// written with the system's decimal symbol and thinned where they would overlap.
class YTicker : public ThinnedTextTicker {
public:
    YTicker(QCPAxis* axis, const QCPRange& drawn) : ThinnedTextTicker(axis), m_drawn(drawn) {}

    // Whether range is the drawn one, so that the written ticks are used.
    bool isDrawnRange(const QCPRange& range) const;

protected:
    bool showsWrittenTicks(const QCPRange& range) const override { return isDrawnRange(range); }
    double roundTickStep(const QCPRange& range) override;
    QString roundTickLabel(double tick, const QLocale& locale, QChar formatChar,
                           int precision) override;

private:
    QCPRange m_drawn;
    double m_step = 1;
};
