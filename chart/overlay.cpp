/*
 * Draws the items of the interaction layer and lays out their boxes. When the layer redraws a part
 * of itself, draw skips an overlay that lies outside that part or clips it to it, calls paint,
 * then tells the layer which pixels now hold drawing. The layer's buffer paints and clears by that
 * record, so region has to cover everything paint touches. The free functions place a box beside a
 * line, clear of the markers, and frame it.
 */
#include "overlay.h"

#include "interactionlayer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int lineGap = 10; // from the line to the box
} // namespace

// The base class finds the layer by its name, so it must already have been added to the plot.
Overlay::Overlay(QCustomPlot* plot, InteractionLayer* layer, InPictures inPictures)
    : QCPLayerable(plot, layer->name()), m_layer(layer), m_inPictures(inPictures) {}

// Only the pmNoCaching mode tells the two apart: a painter without it is treated as drawing into
// the layer's buffer.
bool Overlay::isPicture(const QCPPainter* painter) {
    return painter->modes().testFlag(QCPPainter::pmNoCaching);
}

void Overlay::draw(QCPPainter* painter) {
    if (m_inPictures == InPictures::No && isPicture(painter))
        return;
    const QRegion& redrawn = m_layer->redrawn();
    QRegion mine = region();
    if (!redrawn.isEmpty()) {
        if (!redrawn.intersects(mine))
            return;
        // Clipped only where it reaches beyond the part drawn again, in the layer's pixels:
        // QCPPainter shifts antialiased drawing by half a pixel. The layer restores the
        // painter after each child.
        if (!mine.subtracted(redrawn).isEmpty()) {
            // A clip region is mapped through the painter's transform, so that is reset while the
            // clip is set and put back for paint.
            const QTransform shifted = painter->transform();
            painter->setTransform(QTransform());
            painter->setClipRegion(redrawn, Qt::IntersectClip);
            painter->setTransform(shifted);
            mine &= redrawn;
        }
    }
    paint(painter);
    // A picture's painter does not draw into the layer's buffer, so there is nothing to record.
    if (!isPicture(painter))
        m_layer->drawnOn(mine);
}

// Lets a caller leave out pieces that lie outside the part drawn again. An empty region means the
// whole layer is being drawn, hence true.
bool Overlay::drawsOn(const QRect& pixels) const {
    const QRegion& redrawn = m_layer->redrawn();
    return redrawn.isEmpty() || redrawn.intersects(pixels);
}

void Overlay::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    applyAntialiasingHint(painter, mAntialiased, QCP::aeOther);
}

QRect Overlay::clipRect() const {
    return plotArea();
}

// One pixel wider and taller than the axis rectangle: with columns 0 to 99, column 100 still
// counts as inside.
bool inPlotArea(const QCustomPlot& plot, QPoint pixel) {
    return plot.xAxis->axisRect()->rect().adjusted(0, 0, 1, 1).contains(pixel);
}

QRegion markerRegion(const QVector<QPointF>& markers) {
    // Half a marker, its pen and the antialiased edge.
    const int r = int(std::ceil(markerRadius)) + 2;
    QRegion region;
    for (const QPointF& m : markers)
        region += QRect(m.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
    return region;
}

bool coversAny(const QRect& box, const QVector<QPointF>& markers) {
    const QRectF around = QRectF(box).adjusted(-markerRadius - 2, -markerRadius - 2,
                                               markerRadius + 2, markerRadius + 2);
    return std::any_of(markers.cbegin(), markers.cend(),
                       [&](const QPointF& m) { return around.contains(m); });
}

// Tries the right of the line, then the left. In an area of columns 0 to 399 with the line at
// 350.6, x is 350 and the right has 39 pixels, so a box 120 wide goes left, at 220. If neither
// side fits, it goes to the edge with more room and may cover the line.
QRect placeBox(const QRect& area, QSize size, double lineX, int top,
               const QVector<QPointF>& keepClear) {
    const int x = int(std::floor(lineX));
    const int rightRoom = area.right() - (x + lineGap);
    const int leftRoom = (x - lineGap) - area.left();
    int left;
    if (size.width() <= rightRoom)
        left = x + lineGap;
    else if (size.width() <= leftRoom)
        left = x - lineGap - size.width();
    else
        left = rightRoom >= leftRoom ? area.right() - size.width() : area.left();
    // std::max keeps the upper bound from falling below the lower one, which std::clamp requires;
    // a box larger than the area starts at its left or top edge.
    left = std::clamp(left, area.left(), std::max(area.left(), area.right() - size.width()));
    top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() - size.height()));
    QRect box(QPoint(left, top), size);

    if (coversAny(box, keepClear)) {
        double highest = area.bottom(), lowest = area.top();
        for (const QPointF& m : keepClear) {
            highest = std::min(highest, m.y());
            lowest = std::max(lowest, m.y());
        }
        // Clear of all the markers, not just those covered. Above is preferred; when neither place
        // fits, the box stays where it was.
        const int over = int(highest - markerRadius - 4) - size.height();
        const int under = int(lowest + markerRadius + 4);
        if (over >= area.top())
            box.moveTop(over);
        else if (under + size.height() <= area.bottom())
            box.moveTop(under);
    }
    return box;
}

void drawBoxFrame(QCPPainter* painter, const QRect& box) {
    // On whole pixels: smoothed, the line would spread over two in half its shade.
    const bool antialiased = painter->antialiasing();
    painter->setAntialiasing(false);
    painter->setPen(QPen(QColor(120, 120, 120), 1));
    painter->setBrush(QColor(255, 255, 255, 235));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the
    // rectangle is shrunk to keep the frame inside box.
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    painter->setAntialiasing(antialiased);
}
