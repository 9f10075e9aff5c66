#pragma once

// Counting the pixels of a colour in a rendered chart, and what the screen shows.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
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

// What the screen shows of a widget: on the offscreen platform, its window's backing store as
// last flushed, painted in the parts the program painted.
inline QImage onScreen(const QWidget& widget) {
    const QPoint at = widget.mapTo(widget.window(), QPoint());
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget and what lies under and over it painted whole, now.
inline QImage paintedWhole(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
