#pragma once

#include <QString>
#include <vector>

// A curve drawn beside the chart's own series, to compare with them: the table of an earlier
// run of the same file (behind the series, lighter and dashed), or a series of another file
// (dashed, over them). It takes the colour of the series it belongs to and is drawn over the
// same point numbers, as far as the chart's points go.
struct ChartCompanion {
    enum class Kind { Previous, Compared };
    Kind kind = Kind::Previous;
    QString name;              // in the legend, the readout, the cursors' box and the data out
    int series = 0;            // the series it belongs to, from 0
    std::vector<float> values; // point k at index k - 1
};
