#pragma once

#include "thinnedticker.h"
#include "xscale.h"

#include <optional>

// The X axis's ticks: the written labels at their points. Once a zoom leaves fewer than two
// written labels in view, ticks at round values of the labels' X scale instead (at whole point
// numbers where the labels give no scale), about one for every 100 pixels, which the view draws
// in a lighter style than the written labels: a zoomed view always reads X values. Over the
// drawn range the written labels stand, however few.
class XTicker : public ThinnedTextTicker {
public:
    XTicker(QCPAxis* axis, const QCPRange& drawn, std::optional<XScale> scale)
        : ThinnedTextTicker(axis), m_drawn(drawn), m_scale(scale) {}

    // Whether the ticks made last are of the scale rather than the written labels.
    bool showsScale() const { return !showsWritten(); }

protected:
    bool showsWrittenTicks(const QCPRange& range) const override;
    double roundTickStep(const QCPRange& range) override;
    QVector<double> roundTicks(double tickStep, const QCPRange& range) override;
    QString roundTickLabel(double tick, const QLocale& locale, QChar formatChar,
                           int precision) override;

private:
    bool twoWrittenIn(const QCPRange& range) const;
    // The X values the range shows, lowest first.
    QCPRange valuesOf(const QCPRange& range) const;

    QCPRange m_drawn;
    std::optional<XScale> m_scale;
    double m_step = 1; // between two ticks, in X values (in points without a scale)
    int m_decimals = 0;
};
