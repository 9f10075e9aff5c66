#pragma once

// Point tables that the chart's tests draw.

#include "pointtable.h"

#include <cstddef>
#include <cstdint>

// A table of n points: series 1 rises from 1.5 by 1, series 2 falls from -2 by 1.5.
inline PointTable rampTable(int n) {
    PointTable t;
    t.npoints = std::int16_t(n);
    t.xvalues.assign(std::size_t(n) + 1, 0.0f);
    t.series1.assign(std::size_t(n) + 1, 0.0f);
    t.series2.assign(std::size_t(n) + 1, 0.0f);
    for (int k = 1; k <= n; ++k) {
        t.series1[std::size_t(k)] = 0.5f + float(k);
        t.series2[std::size_t(k)] = -0.5f - 1.5f * float(k);
    }
    return t;
}

// A table of n points, series 1 at +value and series 2 at -value throughout.
inline PointTable constantTable(int n, float value) {
    PointTable t;
    t.npoints = std::int16_t(n);
    t.xvalues.assign(std::size_t(n) + 1, 0.0f);
    t.series1.assign(std::size_t(n) + 1, value);
    t.series2.assign(std::size_t(n) + 1, -value);
    t.series1[0] = t.series2[0] = 0;
    return t;
}
