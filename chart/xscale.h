#pragma once

#include <QString>
#include <optional>

struct StoredChart;

// The X value of every point, labelled or not, as the X labels give it: the first label's value
// at point 1, and one label step for each `every` points. Values are shown with the labels'
// decimals, or more where the step from one point to the next needs them.
struct XScale {
    double first = 0;      // the value at point 1
    double step = 0;       // from one label to the next
    int every = 0;         // points from one label to the next
    int labelDecimals = 1; // of the written labels

    bool operator==(const XScale&) const = default;

    // The value at a point number, whole or between two points, and the point of a value.
    double at(double point) const { return first + step * (point - 1) / every; }
    double pointOf(double value) const { return 1 + (value - first) * every / step; }
    // Decimals that show the values of neighbouring points apart, at least the labels' own.
    int decimals() const;
    // A value in the system's number format, with decimals() plus extra decimals.
    QString text(double value, int extra = 0) const;
};

// The fewest decimals (up to a few beyond the first significant digit) that show a step of
// this size exactly.
int decimalsOfStep(double step);

// The content's X scale when its labels give one: a usable scale, and at least two labels
// written among its points. Nothing otherwise.
std::optional<XScale> labelScale(const StoredChart& content);
