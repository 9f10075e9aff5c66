#pragma once

#include "xscale.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QCPAxis;
class QCPGraph;
class QCPRange;
struct StoredChart;
class ChartView;

// What the readout, the cursors, the crossings and the data read off a drawing: its graphs'
// values, with the names, labels and X scale the drawing had, so that later writes to the chart
// do not change what they read.
struct ChartDrawing {
    struct Series {
        QString name;
        QColor colour;
        QPointer<QCPGraph> graph; // point k at index k - 1
    };
    std::vector<Series> series;
    // Curves drawn beside the series to compare with them (chartcompanion.h); an earlier run
    // of a series names it by its index, for the difference between them.
    struct Companion : Series {
        int earlierOf = -1;
    };
    std::vector<Companion> companions;
    std::map<int, QString> labels; // by point number, within 1 to count
    QString xTitle;
    int count = 0;
    std::optional<XScale> xScale; // none when the labels give none
    QList<float> spacing;         // point k at index k - 1; empty when none was handed over

    // The drawing of content on view's graphs.
    static ChartDrawing of(const StoredChart& content, const ChartView& view);

    // The value of a series at a point; NaN where it has none.
    double value(std::size_t series, int point) const;
    // The same of a companion; NaN beyond its points.
    double companionValue(std::size_t companion, int point) const;
    // Takes the companions of view in place of its own.
    void takeCompanionsOf(const ChartView& view);
    // A drawing that differs from this one only in its companions, those of view.
    ChartDrawing withCompanionsOf(const ChartView& view) const;
    // The X value of a point as the scale gives it, or else the label written there; empty
    // where neither gives one.
    QString xText(int point) const;
    // The X axis's title, or "X" where it has none, to name X values.
    QString xName() const { return xTitle.isEmpty() ? QStringLiteral("X") : xTitle; }

    // The drawing's points as a table: a column for the point, one for its X value, then one
    // for each series.
    static constexpr int fixedColumns = 2; // the point and its X value, before the series
    int columnCount() const { return fixedColumns + int(series.size()); }
    // A column's name: "point", the X values' name or the series' name; empty beyond them.
    QString columnName(int column) const;
    // A point's text in a column: its number, its X value or the series' value there.
    QString cellText(int point, int column) const;
};

// The first and the last of points 1 to count within an X range (its ends included, but for
// rounding); the first lies beyond the last where none is.
std::pair<int, int> pointsIn(const QCPRange& x, int count);

// The point of points 1 to count nearest to a pixel along an X axis, among those within its
// range; 0 where none is.
int nearestPoint(const QCPAxis& x, int count, double pixel);
