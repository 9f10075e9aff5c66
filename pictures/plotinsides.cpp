/*
 * Reaches protected members of QCustomPlot and its layerables through member pointers, which lets
 * other code lay out the plot, stack layers, swap paint buffers and repaint from them on an
 * ordinary plot object.
 */
#include "plotinsides.h"

#include <qcustomplot.h>

namespace {
// Pointers to protected members, taken in a class derived from their own, reach them on any
// object of that class.
struct PlotInside : QCustomPlot {
    using QCustomPlot::drawBackground;
    using QCustomPlot::hasInvalidatedPaintBuffers;
    using QCustomPlot::mBackgroundBrush;
    using QCustomPlot::mLayers;
    using QCustomPlot::mPaintBuffers;
    using QCustomPlot::mViewport;
    using QCustomPlot::updateLayerIndices;
    using QCustomPlot::updateLayout;
};
struct LayerableInside : QCPLayerable {
    using QCPLayerable::mParentLayerable;
};
} // namespace

namespace PlotInsides {

QBrush background(const QCustomPlot& plot) {
    return plot.*(&PlotInside::mBackgroundBrush);
}

void layOut(QCustomPlot& plot) {
    (plot.*(&PlotInside::updateLayout))();
}

// A reference into element itself, so assigning to it changes the parent; PartShown clears it this
// way and later puts it back. element must not be null.
QPointer<QCPLayerable>& parentOf(QCPLayerable* element) {
    return element->*(&LayerableInside::mParentLayerable);
}

// Appending alone would leave the layer's index stale, and painting by part compares those
// indices.
void addLayerOnTop(QCustomPlot& plot, QCPLayer* layer) {
    (plot.*(&PlotInside::mLayers)).append(layer);
    (plot.*(&PlotInside::updateLayerIndices))();
}

const QList<QSharedPointer<QCPAbstractPaintBuffer>>& paintBuffers(const QCustomPlot& plot) {
    return plot.*(&PlotInside::mPaintBuffers);
}

// Copies the shared pointers, not the pixels: both lists then refer to the same buffers.
void setPaintBuffers(QCustomPlot& plot,
                     const QList<QSharedPointer<QCPAbstractPaintBuffer>>& buffers) {
    plot.*(&PlotInside::mPaintBuffers) = buffers;
}

bool hasInvalidatedBuffers(QCustomPlot& plot) {
    return (plot.*(&PlotInside::hasInvalidatedPaintBuffers))();
}

// Composes rect from the existing buffers without replotting, later ones over earlier; the painter
// keeps the clip afterwards.
void paintRect(QCustomPlot& plot, QCPPainter& painter, const QRect& rect) {
    painter.setClipRect(rect);
    const QBrush brush = background(plot);
    // drawBackground paints just the background pixmap, so the brush has to be filled first,
    // beneath it.
    if (brush.style() != Qt::NoBrush)
        painter.fillRect(plot.*(&PlotInside::mViewport) & rect, brush);
    (plot.*(&PlotInside::drawBackground))(&painter);
    for (const QSharedPointer<QCPAbstractPaintBuffer>& buffer : paintBuffers(plot))
        buffer->draw(&painter);
}

} // namespace PlotInsides
