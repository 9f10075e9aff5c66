#pragma once

// Data files made point by point, for the tests of the panel's fit and of points beyond the
// Y range: the count, then each point's spacing and two values on a line of their own.

#include "fixtures.h"

#include <QByteArray>
#include <QString>
#include <cmath>
#include <functional>

struct TableFile {
    int points = 0;
    std::function<double(int)> spacing; // of point k, 1 to points
    std::function<double(int)> r21;
    std::function<double(int)> x21;

    QByteArray text() const {
        QByteArray bytes = QByteArray::number(points) + "\n";
        for (int k = 1; k <= points; ++k)
            bytes += QByteArray::number(spacing(k), 'g', 9) + ", " +
                     QByteArray::number(r21(k), 'g', 9) + ", " +
                     QByteArray::number(x21(k), 'g', 9) + "\n";
        return bytes;
    }
};

// The tables that the fit is tried on.
inline TableFile fiveHundredAtOne() {
    return {500, [](int k) { return double(k); }, [](int k) { return 10 + 0.2 * k; },
            [](int k) { return -0.1 * k; }};
}
// As the benchmarks' largest file: 32767 points, spacing 0.0005 from 0.0005.
inline TableFile largestTable() {
    return {32767, [](int k) { return k * 0.0005; },
            [](int k) { return 73.1 * std::cos(6.2832 * k * 0.0005) / (1 + 3 * k * 0.0005); },
            [](int k) { return -42.5 * std::sin(6.2832 * k * 0.0005) / (1 + 3 * k * 0.0005); }};
}
inline TableFile unevenTable() {
    static const double at[] = {0, 0.1, 0.3, 0.6, 1.0};
    return {5, [](int k) { return at[k - 1]; }, [](int k) { return 10.0 * k; },
            [](int k) { return -5.0 * k; }};
}
