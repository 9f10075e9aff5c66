#pragma once

#include <cstdint>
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
