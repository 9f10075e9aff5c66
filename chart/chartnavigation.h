#pragma once

#include <qcustomplot.h>

#include <functional>
#include <optional>

// Zoom and pan of a chart's view, within limits: X never leaves points 1 to the count (the
// drawn X range), Y never leaves the drawn Y range joined with the extent of the data (so that
// data beyond the written Y range can be looked at). X shows at least one point's width, Y at
// least a millionth of its limits. Only the axes' ranges change.
class ChartNavigation {
public:
    ChartNavigation(QCPAxis* x, QCPAxis* y) : m_x(x), m_y(y) {}

    // The view of a drawing; dataY gives the Y extent of its data (nothing for none), asked
    // only once a zoom or pan needs it, so that a drawing costs no pass over its points.
    void setDrawn(const QCPRange& x, const QCPRange& y,
                  std::function<std::optional<QCPRange>()> dataY);
    QCPRange drawnX() const { return m_drawnX; }
    QCPRange drawnY() const { return m_drawnY; }
    // Back to the drawn view.
    void reset();
    bool isAtDrawn() const;

    // Each returns whether the view changed.
    // Zooms both axes about a pixel; a factor below 1 zooms in.
    bool zoomAbout(QPointF pixel, double factor);
    // Zooms to a rectangle of pixels.
    bool zoomTo(const QRectF& pixels);
    // Shows x and y, drawn over a plot area of the given size, moved by a distance in pixels:
    // the content follows the mouse.
    bool panFrom(const QCPRange& x, const QCPRange& y, QSize area, QPointF pixels);
    // Shows x and y as they are, within the limits.
    bool show(const QCPRange& x, const QCPRange& y);

private:
    QCPRange limitedX(QCPRange range) const;
    QCPRange limitedY(QCPRange range) const;
    const QCPRange& limitY() const;

    QCPAxis* m_x;
    QCPAxis* m_y;
    QCPRange m_drawnX{0, 1}, m_drawnY{0, 1};
    QCPRange m_limitX{0, 1};
    std::function<std::optional<QCPRange>()> m_dataY;
    mutable std::optional<QCPRange> m_limitY;
};
