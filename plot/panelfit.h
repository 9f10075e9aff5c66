#pragma once

#include <QString>
#include <optional>

struct PointTable;

// The panel's X labels and Y range fitted to a table of points, for "Fit the Panel to the File".
//
// X: the labels run from the first point's spacing to the last one's. Where the spacing grows by
// the same amount d from each point to the next, the step between labels is the smallest round
// value (1, 2, 2.5 or 5 times a power of ten, and a whole number of tenths, as the labels show
// one decimal) that is a whole number of points' d and leaves at most mostXLabels labels; where
// no round value is, the smallest whole number of tenths that is, and else the step of the
// fewest points that leaves at most mostXLabels. Where the spacing is not even, the labels
// stand at the first and the last point only.
//
// Y: both curves' lowest and highest values, widened by yMargin of their span (not across zero
// when they are all on one side of it), or by a tenth of a constant value (1 for 0), then
// rounded out to the smallest round step (1, 2, 2.5 or 5 times a power of ten) that gives at
// most mostYIntervals intervals.
struct PanelFit {
    static constexpr int mostXLabels = 11;
    static constexpr int mostYIntervals = 8;
    static constexpr double yMargin = 0.02;

    double xFrom = 0;
    double xTo = 0;
    double xStep = 1;
    int ticksPer = 1; // points from one label to the next
    // Whether each point's spacing is the one before it plus the same amount; the smallest and
    // the largest amount between neighbouring points.
    bool evenSpacing = true;
    double smallestGap = 0;
    double largestGap = 0;

    double yFrom = 0;
    double yTo = 0;
    int yIntervals = 1;

    // What the fit put where, for the status line, after the file's name.
    QString describe() const;
};

// The fit of the table's points 1 to npoints; nothing when it has none.
std::optional<PanelFit> fitPanel(const PointTable& table);

// A fitted number as it goes into a box: the shortest text that reads back as the same Single,
// "." as the decimal point, a whole number with ".0" as the panel writes its own.
QString fitText(double value);
