/*
 * Makes an axis's ticks in one of two modes, written texts or round numbers, and blanks the labels
 * that would crowd each other. QCustomPlot asks for the tick step first, and the mode settled
 * there steers the ticks, subticks and labels that follow. Sizes of written texts are kept between
 * drawings, while their pixel places are worked out anew, so a change of scale thins them afresh
 * without measuring.
 */
#include "thinnedticker.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

// The tolerance scales with b: for a b from 0 to 1000, each end may differ by 0.000001.
bool ThinnedTextTicker::sameRange(const QCPRange& a, const QCPRange& b) {
    const double tolerance = b.size() * 1e-9;
    return std::abs(a.lower - b.lower) <= tolerance && std::abs(a.upper - b.upper) <= tolerance;
}

double ThinnedTextTicker::getTickStep(const QCPRange& range) {
    m_showsWritten = showsWrittenTicks(range);
    return m_showsWritten ? QCPAxisTickerText::getTickStep(range) : roundTickStep(range);
}

int ThinnedTextTicker::getSubTickCount(double tickStep) {
    return m_showsWritten ? QCPAxisTickerText::getSubTickCount(tickStep) : 0;
}

QString ThinnedTextTicker::getTickLabel(double tick, const QLocale& locale, QChar formatChar,
                                        int precision) {
    return m_showsWritten ? QCPAxisTickerText::getTickLabel(tick, locale, formatChar, precision)
                          : roundTickLabel(tick, locale, formatChar, precision);
}

QVector<double> ThinnedTextTicker::createTickVector(double tickStep, const QCPRange& range) {
    return m_showsWritten ? QCPAxisTickerText::createTickVector(tickStep, range)
                          : roundTicks(tickStep, range);
}

void ThinnedTextTicker::measure(Labels& labels) const {
    const QFontMetricsF metrics(m_axis->tickLabelFont());
    const bool across = m_axis->orientation() == Qt::Horizontal;
    labels.halfSizes.resize(labels.texts.size());
    for (qsizetype i = 0; i < labels.texts.size(); ++i)
        labels.halfSizes[i] =
            (across ? metrics.horizontalAdvance(labels.texts[i]) : metrics.height()) / 2;
}

QVector<bool> ThinnedTextTicker::shown(const Labels& labels) const {
    const qsizetype n = labels.positions.size();
    QVector<bool> result(n, false);
    const QFontMetricsF metrics(m_axis->tickLabelFont());
    // Between two labels two blanks along a horizontal axis, a quarter line along a vertical one.
    const double gap = m_axis->orientation() == Qt::Horizontal
                           ? 2 * metrics.horizontalAdvance(QLatin1Char(' '))
                           : metrics.height() / 4;
    const auto pixel = [&](qsizetype i) { return m_axis->coordToPixel(labels.positions[i]); };
    // Labels count as centred on their ticks: halves of 15 and 15 with a gap of 8 need 38 pixels
    // between ticks.
    const auto apart = [&](qsizetype a, double pa, qsizetype b, double pb) {
        return std::abs(pa - pb) >= labels.halfSizes[a] + labels.halfSizes[b] + gap;
    };

    qsizetype first = 0, last = n - 1;
    while (first < n && labels.texts[first].isEmpty())
        ++first;
    while (last > first && labels.texts[last].isEmpty())
        --last;
    // Without a single text, or without labels at all, first has reached n and must not be used as
    // an index.
    if (first >= n)
        return result;
    result[first] = true;
    if (last == first)
        return result;
    const double lastPixel = pixel(last);
    qsizetype previous = first;
    double previousPixel = pixel(first);
    // Goes greedily from the first label, holding room for the last. Where 38 pixels are needed
    // and ticks stand at 0, 30, 60 and 100, the one at 30 is too near 0, while 60 clears both 0
    // and 100 and shows.
    for (qsizetype i = first + 1; i < last; ++i) {
        if (labels.texts[i].isEmpty())
            continue;
        const double here = pixel(i);
        if (apart(previous, previousPixel, i, here) && apart(i, here, last, lastPixel)) {
            result[i] = true;
            previous = i;
            previousPixel = here;
        }
    }
    // A middle label shown was already checked against the last, so this fails only when the first
    // label alone precedes it, too near.
    result[last] = apart(previous, previousPixel, last, lastPixel);
    return result;
}

// Only a new font or number of ticks measures again, so texts must be set before the first call.
// The map yields ascending keys, which the binary search in createLabelVector needs.
const ThinnedTextTicker::Labels& ThinnedTextTicker::writtenLabels() {
    if (!m_measured || m_writtenFont != m_axis->tickLabelFont() ||
        m_written.positions.size() != mTicks.size()) {
        m_written = Labels();
        for (auto it = mTicks.cbegin(); it != mTicks.cend(); ++it) {
            m_written.positions.append(it.key());
            m_written.texts.append(it.value());
        }
        measure(m_written);
        m_writtenFont = m_axis->tickLabelFont();
        m_measured = true;
    }
    return m_written;
}

QVector<QString> ThinnedTextTicker::createLabelVector(const QVector<double>& ticks,
                                                      const QLocale& locale, QChar formatChar,
                                                      int precision) {
    QVector<QString> texts =
        QCPAxisTickerText::createLabelVector(ticks, locale, formatChar, precision);
    if (!m_showsWritten) {
        Labels visible{ticks, texts, {}};
        measure(visible);
        const QVector<bool> show = shown(visible);
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (!show[i])
                texts[i].clear();
        return texts;
    }
    // Thins the whole set, since starting from the first label in view would change the choice
    // while panning.
    const Labels& written = writtenLabels();
    const QVector<bool> show = shown(written);
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        // Exact comparison works because these ticks are the map's own keys.
        const auto at =
            std::lower_bound(written.positions.cbegin(), written.positions.cend(), ticks[i]);
        if (at == written.positions.cend() || *at != ticks[i] ||
            !show[at - written.positions.cbegin()])
            texts[i].clear();
    }
    return texts;
}
