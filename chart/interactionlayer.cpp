#include "interactionlayer.h"

#include "interactionbuffer.h"

#include <memory>

InteractionLayer::InteractionLayer(QCustomPlot* plot, const QString& name) : QCPLayer(plot, name) {
    setMode(lmBuffered);
}

bool InteractionLayer::redraw(const QRegion& dirty) {
    const QSharedPointer<QCPAbstractPaintBuffer> buffer = mPaintBuffer.toStrongRef();
    if (!buffer)
        return false;
    std::unique_ptr<QCPPainter> painter(buffer->startPainting());
    if (!painter || !painter->isActive())
        return false;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    // Rectangle by rectangle: the region is a few thin strips, far smaller than their bounds.
    for (const QRect& r : dirty)
        painter->fillRect(r, Qt::transparent);
    painter->restore();
    if (InteractionBuffer* b = drawnBuffer())
        b->cleared(dirty);
    // Each child draws within dirty alone: its pixels outside it are still in the buffer.
    m_redrawn = dirty;
    draw(painter.get());
    m_redrawn = QRegion();
    painter.reset();
    buffer->donePainting();
    buffer->setInvalidated(false);
    return true;
}

void InteractionLayer::drawnOn(const QRegion& pixels) {
    if (InteractionBuffer* b = drawnBuffer())
        b->drawnOn(pixels);
}

InteractionBuffer* InteractionLayer::drawnBuffer() const {
    return dynamic_cast<InteractionBuffer*>(mPaintBuffer.toStrongRef().data());
}
