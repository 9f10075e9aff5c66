#pragma once

#include <qcustomplot.h>

#include <QFont>
#include <QVector>

// Text labels at fixed places on an axis, with labels left out where they would overlap at the
// axis's present scale: every tick and its grid line stay, only texts thin out. Going along the
// axis from its first label, a label shows when it keeps a gap to the last one shown and to the
// last label; the first and the last label always show. Only the scale decides, never where the
// view stands, so panning keeps the same labels. The ticks are set before the first drawing.
class ThinnedTextTicker : public QCPAxisTickerText {
public:
    explicit ThinnedTextTicker(QCPAxis* axis) : m_axis(axis) {}

protected:
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale,
                                       QChar formatChar, int precision) override;

    // The written ticks, or round ticks made for the range: which of them an axis shows is
    // decided anew for each range, before its ticks are made. The written ticks are thinned all
    // together, visible or not; round ticks only among those made for the visible range.
    virtual bool showsWrittenTicks(const QCPRange& /*range*/) const { return true; }
    // The round ticks: their step, the ticks themselves and their labels.
    virtual double roundTickStep(const QCPRange& range) {
        return QCPAxisTicker::getTickStep(range);
    }
    virtual QVector<double> roundTicks(double tickStep, const QCPRange& range) {
        return QCPAxisTicker::createTickVector(tickStep, range);
    }
    virtual QString roundTickLabel(double tick, const QLocale& locale, QChar formatChar,
                                   int precision) {
        return QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
    }
    // Whether the ticks made last are the written ones.
    bool showsWritten() const { return m_showsWritten; }

    QCPAxis* axis() const { return m_axis; }
    // Whether two ranges are the same but for rounding: a view back at the drawn one.
    static bool sameRange(const QCPRange& a, const QCPRange& b);

private:
    double getTickStep(const QCPRange& range) final;
    int getSubTickCount(double tickStep) final;
    QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) final;
    QVector<double> createTickVector(double tickStep, const QCPRange& range) final;

    struct Labels {
        QVector<double> positions;
        QVector<QString> texts;
        QVector<double> halfSizes; // half the text's size along the axis, in pixels
    };
    void measure(Labels& labels) const;
    QVector<bool> shown(const Labels& labels) const;
    const Labels& writtenLabels();

    QCPAxis* m_axis;
    // The written labels, measured once: a long axis of labels is measured at its first drawing
    // only, not at every step of a pan.
    Labels m_written;
    QFont m_writtenFont;
    bool m_measured = false;
    bool m_showsWritten = true;
};
