#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

// The table of points read last from a data file. Point k (1..npoints) sits at index k of
// each array; index 0 is never used. The three arrays always have equal sizes.
struct PointTable {
    std::int16_t npoints = 0;
    std::vector<float> xvalues;
    std::vector<float> series1;
    std::vector<float> series2;

    // Member by member; a NaN is equal to nothing, not even to itself.
    bool operator==(const PointTable&) const = default;
};

// Points 1..npoints of one of a table's arrays, as far as the array holds them: point k at
// index k - 1.
inline std::span<const float> pointsOf(const std::vector<float>& column, int npoints) {
    if (column.size() <= 1 || npoints <= 0)
        return {};
    return std::span<const float>(column).subspan(
        1, std::min(std::size_t(npoints), column.size() - 1));
}
