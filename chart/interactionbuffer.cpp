#include "interactionbuffer.h"

#include <cstring>

namespace {
// Beyond this many rectangles of it in the part painted, their bounds are painted at once.
constexpr int mostRects = 16;
} // namespace

void InteractionBuffer::draw(QCPPainter* painter) const {
    if (!painter || !painter->isActive() || m_drawnOn.isEmpty())
        return;
    // At another pixel ratio a part of the buffer is not a whole number of pixels on the
    // widget: the buffer is painted whole, as QCustomPlot paints it.
    if (devicePixelRatio() != 1) {
        ReusedPaintBuffer::draw(painter);
        return;
    }
    const QRegion painted = painter->hasClipping()
                                ? m_drawnOn & painter->clipBoundingRect().toAlignedRect()
                                : m_drawnOn;
    if (painted.rectCount() > mostRects) {
        const QRect bounds = painted.boundingRect();
        painter->drawImage(bounds.topLeft(), image(), bounds);
        return;
    }
    for (const QRect& r : painted)
        painter->drawImage(r.topLeft(), image(), r);
}

void InteractionBuffer::clear(const QColor& colour) {
    QImage& memory = store();
    if (colour.alpha() != 0 || m_unknown) {
        memory.fill(colour);
        m_unknown = devicePixelRatio() != 1;
        m_drawnOn = colour.alpha() == 0 ? QRegion() : QRegion(memory.rect());
        return;
    }
    // Transparent is all bits zero.
    uchar* const bits = memory.bits();
    const qsizetype line = memory.bytesPerLine();
    for (const QRect& r : m_drawnOn& memory.rect())
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memset(bits + y * line + r.left() * 4, 0, std::size_t(r.width()) * 4);
    m_drawnOn = QRegion();
}

void InteractionBuffer::reallocateBuffer() {
    const uchar* const before = store().constBits();
    ReusedPaintBuffer::reallocateBuffer();
    if (store().constBits() != before || devicePixelRatio() != 1)
        m_unknown = true;
}
