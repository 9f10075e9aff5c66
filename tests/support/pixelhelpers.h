#pragma once

// Counting the pixels of a colour in a rendered chart.

#include <QColor>
#include <QImage>
#include <algorithm>
#include <array>
#include <cstdlib>

// Pixels within a small distance of a colour, so that antialiased edges do not count.
inline int pixelsNear(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                ++n;
        }
    return n;
}

// Pixels tinted by a colour whose one strong channel stands out, even blended into the white
// background by antialiasing; greys, black and white never count.
inline int pixelsTinted(const QImage& image, QColor colour) {
    const auto channels = [](QColor c) { return std::array<int, 3>{c.red(), c.green(), c.blue()}; };
    const std::array<int, 3> target = channels(colour);
    const auto strong =
        std::size_t(std::max_element(target.begin(), target.end()) - target.begin());
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::array<int, 3> c = channels(image.pixelColor(x, y));
            bool tinted = true;
            for (std::size_t i = 0; i < 3; ++i)
                if (i != strong && c[strong] - c[i] < 50)
                    tinted = false;
            n += tinted;
        }
    return n;
}
