#pragma once

#include "chartproperty.h"
#include "xscale.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

// A value written to the chart: a 16-bit integer, a Single or a text.
using ChartValue = std::variant<std::int16_t, float, QString>;

// A written value read as a number, as a 16-bit integer (one that does not fit is an
// overflow) and as text.
double numberOf(const ChartValue& value);
std::int16_t integerOf(const ChartValue& value);
QString textOf(const ChartValue& value);

// Everything a chart holds: each setting as it was last written, the series, the labels and
// the chart's own texts. The chart writes it; the view draws from it and never changes it.
struct StoredChart {
    struct Series {
        std::vector<float> values; // point k at index k - 1
        ChartValue symbol = std::int16_t(0);
    };

    std::map<ChartProperty, ChartValue> settings;
    std::vector<Series> series;
    std::map<int, QString> labels; // by point number
    std::int16_t count = 0;

    // The chart's own texts, which no numbered property replaces.
    QString xAxisTitle;
    QString legendNames; // one name per series, separated by commas
    QString yAxisTitle;

    // Handed over beside the numbered properties, for measuring on the chart: the scale the X
    // labels were written on, and each point's spacing (point k at index k - 1), the first
    // number of the data file.
    std::optional<XScale> xScale;
    // Shared with each drawing of the chart, which holds it as it was (a list copies only on a
    // change): one spacing of 32767 points is 128 KiB.
    QList<float> spacing;

    double number(ChartProperty property) const;
    // A style number within its range; anything else reads as the fallback.
    int style(ChartProperty property, int lowest, int highest, int fallback) const;
    QString text(ChartProperty property) const;
    QString legendName(int series) const;
};
