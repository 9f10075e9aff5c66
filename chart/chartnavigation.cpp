/*
 * Turns zooms, pans and range requests into new axis ranges. They all pass through show(), which
 * fits both ranges into the limits and touches the axes only when something changes. setDrawn()
 * supplies the view that reset() returns to and the limits; the Y limit is worked out on first
 * need and kept until the next setDrawn().
 */
#include "chartnavigation.h"

#include <algorithm>
#include <cmath>

namespace {
// The range of at least minSpan and at most the limit's size, moved inside the limit.
QCPRange within(QCPRange range, const QCPRange& limit, double minSpan) {
    if (range.size() >= limit.size())
        return limit;
    if (range.size() < minSpan) {
        const double centre = range.center();
        range = QCPRange(centre - minSpan / 2, centre + minSpan / 2);
    }
    // The range is no larger than the limit here, so a shift is enough and keeps its span: within
    // 1 to 100, 95 to 110 becomes 85 to 100.
    if (range.lower < limit.lower)
        range += limit.lower - range.lower;
    if (range.upper > limit.upper)
        range -= range.upper - limit.upper;
    return range;
}

// The range scaled by factor about anchor, its size kept within [smallest, largest].
QCPRange scaled(const QCPRange& range, double anchor, double factor, double smallest,
                double largest) {
    const double size = std::clamp(range.size() * factor, smallest, largest);
    // Taken from the clamped size, so the anchor stays in place even at a size limit: 0 to 10
    // about 2 by 0.5 gives 1 to 6.
    const double f = size / range.size();
    return QCPRange(anchor + (range.lower - anchor) * f, anchor + (range.upper - anchor) * f);
}
} // namespace

void ChartNavigation::setDrawn(const QCPRange& x, const QCPRange& y,
                               std::function<std::optional<QCPRange>()> dataY) {
    m_drawnX = x;
    m_drawnY = y;
    m_limitX = x;
    m_dataY = std::move(dataY);
    m_limitY.reset();
}

const QCPRange& ChartNavigation::limitY() const {
    if (!m_limitY) {
        m_limitY = m_drawnY;
        if (m_dataY)
            if (const std::optional<QCPRange> data = m_dataY())
                m_limitY->expand(*data);
    }
    return *m_limitY;
}

void ChartNavigation::reset() {
    m_x->setRange(m_drawnX);
    m_y->setRange(m_drawnY);
}

bool ChartNavigation::isAtDrawn() const {
    return m_x->range() == m_drawnX && m_y->range() == m_drawnY;
}

QCPRange ChartNavigation::limitedX(QCPRange range) const {
    // A limit narrower than 1 becomes the minimum itself, which must not exceed it.
    return within(range, m_limitX, std::min(1.0, m_limitX.size()));
}

QCPRange ChartNavigation::limitedY(QCPRange range) const {
    return within(range, limitY(), limitY().size() * 1e-6);
}

bool ChartNavigation::show(const QCPRange& x, const QCPRange& y) {
    const QCPRange newX = limitedX(x), newY = limitedY(y);
    if (newX == m_x->range() && newY == m_y->range())
        return false;
    m_x->setRange(newX);
    m_y->setRange(newY);
    return true;
}

bool ChartNavigation::zoomAbout(QPointF pixel, double factor) {
    const QCPRange x = m_x->range(), y = m_y->range();
    return show(
        scaled(x, m_x->pixelToCoord(pixel.x()), factor, std::min(1.0, m_limitX.size()),
               m_limitX.size()),
        scaled(y, m_y->pixelToCoord(pixel.y()), factor, limitY().size() * 1e-6, limitY().size()));
}

bool ChartNavigation::zoomTo(const QRectF& pixels) {
    const QRectF r = pixels.normalized();
    return show(QCPRange(m_x->pixelToCoord(r.left()), m_x->pixelToCoord(r.right())),
                QCPRange(m_y->pixelToCoord(r.bottom()), m_y->pixelToCoord(r.top())));
}

bool ChartNavigation::panFrom(const QCPRange& x, const QCPRange& y, QSize area, QPointF pixels) {
    // Starts from the ranges passed in, so pixels is the whole distance from them, not the last
    // move. With X 0 to 100 over 500 pixels, 50 to the right gives -10.
    const double dx = -pixels.x() * x.size() / std::max(1, area.width());
    const double dy = pixels.y() * y.size() / std::max(1, area.height());
    return show(x + dx, y + dy);
}
