#include "panelfit.h"

#include "pointtable.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace {
// A round value: mantissa times ten to the power, kept apart so that multiples of it come out
// as the decimal numbers they are (3 tenths is 3 / 10, not 3 * 0.1).
struct Round {
    double mantissa = 1;
    int power = 0;
    double times(double k) const {
        return power >= 0 ? k * mantissa * std::pow(10.0, power)
                          : k * mantissa / std::pow(10.0, -power);
    }
    double value() const { return times(1); }
};

constexpr double mantissas[] = {1, 2, 2.5, 5};

// The first round value from about `from` up to `upTo`, smallest first, for which take(value)
// holds; none once the values pass `upTo`.
template <typename Take>
std::optional<Round> firstRound(double from, double upTo, int lowestPower, Take take) {
    int power = std::max(lowestPower, int(std::floor(std::log10(from))) - 1);
    for (; power < 400; ++power)
        for (double m : mantissas) {
            const Round r{m, power};
            const double v = r.value();
            if (v > upTo)
                return std::nullopt;
            if (v >= from * (1 - 1e-9) && take(r))
                return r;
        }
    return std::nullopt;
}

// Labels from one end to the other at a step, the first included.
int labelsOver(double span, double step) {
    return int(std::floor(span / step + 1e-6)) + 1;
}

// Whether a step of labels is `every` points of d, close enough that at the last of the labels
// the drift is under a hundredth of a step.
bool wholePoints(double step, double d, int& every) {
    const double points = step / d;
    const double whole = std::round(points);
    if (whole < 1 || whole > 32767)
        return false;
    every = int(whole);
    return std::abs(points - whole) * PanelFit::mostXLabels <= 0.01 * whole;
}

void fitX(const PointTable& t, PanelFit& fit) {
    const int n = t.npoints;
    const auto x = [&](int k) { return double(t.xvalues[std::size_t(k)]); };
    fit.xFrom = x(1);
    fit.xTo = x(n);
    if (n == 1)
        return;
    double largest = 0;
    double smallestGap = INFINITY, largestGap = -INFINITY;
    for (int k = 1; k <= n; ++k) {
        largest = std::max(largest, std::abs(x(k)));
        if (k < n) {
            smallestGap = std::min(smallestGap, x(k + 1) - x(k));
            largestGap = std::max(largestGap, x(k + 1) - x(k));
        }
    }
    fit.smallestGap = smallestGap;
    fit.largestGap = largestGap;
    const double d = (x(n) - x(1)) / (n - 1);
    // Within a hundredth of a step, and the rounding of the file's Singles.
    const double tolerance = 0.01 * std::abs(d) + 4 * FLT_EPSILON * largest;
    fit.evenSpacing =
        d != 0 && std::isfinite(d) && largestGap - d <= tolerance && d - smallestGap <= tolerance;
    if (!fit.evenSpacing) {
        fit.xStep = x(n) - x(1);
        fit.ticksPer = n - 1;
        return;
    }
    const double span = std::abs(x(n) - x(1));
    const double ad = std::abs(d);
    int every = 0;
    // A round step, a whole number of tenths (0.25 is not one: the labels show 0.3).
    std::optional<Round> step = firstRound(std::max(ad, 0.1), span, -1, [&](const Round& r) {
        return !(r.mantissa == 2.5 && r.power < 0) && wholePoints(r.value(), ad, every) &&
               labelsOver(span, r.value()) <= PanelFit::mostXLabels;
    });
    double size = step ? step->value() : 0;
    // The fewest points between labels that keep them within the most labels.
    const int fewestEvery = (n - 1 + PanelFit::mostXLabels - 2) / (PanelFit::mostXLabels - 1);
    if (!step) {
        // A whole number of tenths, however round.
        for (int e = std::max(1, fewestEvery); e < n && size == 0; ++e) {
            const double tenths = std::round(e * ad * 10);
            int whole = 0;
            if (tenths >= 1 && wholePoints(tenths / 10, ad, whole) && whole == e &&
                labelsOver(span, tenths / 10) <= PanelFit::mostXLabels) {
                size = tenths / 10;
                every = e;
            }
        }
    }
    if (size == 0) {
        every = fewestEvery;
        size = every * ad;
    }
    fit.xStep = d < 0 ? -size : size;
    fit.ticksPer = every;
}

void fitY(const PointTable& t, PanelFit& fit) {
    double low = INFINITY, high = -INFINITY;
    for (const std::vector<float>* series : {&t.series1, &t.series2})
        for (int k = 1; k <= t.npoints && std::size_t(k) < series->size(); ++k)
            if (const double v = (*series)[std::size_t(k)]; std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
    if (!(low <= high)) {
        low = -1;
        high = 1;
    } else if (low == high) {
        const double half = low == 0 ? 1 : std::abs(low) * 0.1;
        low -= half;
        high += half;
    } else {
        const double margin = (high - low) * PanelFit::yMargin;
        low = low > 0 ? std::max(0.0, low - margin) : low - margin;
        high = high < 0 ? std::min(0.0, high + margin) : high + margin;
    }
    // The multiples of s, in steps, at or below low and at or above high (a billionth of a
    // step past a multiple counts as on it).
    const auto ends = [&](double s) {
        return std::pair{std::floor(low / s + 1e-9), std::ceil(high / s - 1e-9)};
    };
    const auto intervals = [&](const Round& r) {
        const auto [bottom, top] = ends(r.value());
        return top - bottom;
    };
    const std::optional<Round> step =
        firstRound((high - low) / PanelFit::mostYIntervals, INFINITY, -400,
                   [&](const Round& r) { return intervals(r) <= PanelFit::mostYIntervals; });
    if (!step) {
        fit.yFrom = low;
        fit.yTo = high;
        fit.yIntervals = PanelFit::mostYIntervals;
        return;
    }
    const auto [bottom, top] = ends(step->value());
    // Held by Single boxes: a range rounded out beyond the largest Single ends there.
    fit.yFrom = std::max<double>(step->times(bottom), -FLT_MAX);
    fit.yTo = std::min<double>(step->times(top), FLT_MAX);
    fit.yIntervals = int(top - bottom);
}
} // namespace

std::optional<PanelFit> fitPanel(const PointTable& table) {
    if (table.npoints < 1 || table.xvalues.size() <= std::size_t(table.npoints))
        return std::nullopt;
    PanelFit fit;
    fitX(table, fit);
    fitY(table, fit);
    return fit;
}

QString fitText(double value) {
    if (value == 0)
        return QStringLiteral("0.0");
    // The shortest text that reads back as the same Single.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, float(value), std::chars_format::general);
    QString text = QString::fromLatin1(buffer, written.ptr - buffer);
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString PanelFit::describe() const {
    QString x;
    if (evenSpacing && xFrom == xTo)
        x = QStringLiteral("one point, its X label %1").arg(fitText(xFrom));
    else if (evenSpacing)
        x = QStringLiteral("X labels %1 to %2 in steps of %3, %4")
                .arg(fitText(xFrom), fitText(xTo), fitText(xStep),
                     ticksPer == 1 ? QStringLiteral("one at every point")
                                   : QStringLiteral("one every %1 points").arg(ticksPer));
    else if (smallestGap == largestGap)
        x = QStringLiteral("every point has the spacing %1, its one X label").arg(fitText(xFrom));
    else
        x = QStringLiteral("the spacing is not even (from %1 to %2 between points): X labels at "
                           "the first and the last point only, %3 and %4")
                .arg(QString::number(smallestGap, 'g', 6), QString::number(largestGap, 'g', 6),
                     fitText(xFrom), fitText(xTo));
    return QStringLiteral("%1; Y %2 to %3 in %4 intervals")
        .arg(x, fitText(yFrom), fitText(yTo))
        .arg(yIntervals);
}
