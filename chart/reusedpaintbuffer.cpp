#include "reusedpaintbuffer.h"

namespace {
// Sides are allocated in steps of this many pixels, so that a chart growing a few pixels at a
// time allocates once every several steps.
constexpr int step = 128;

int roundedUp(int pixels) {
    return (pixels + step - 1) / step * step;
}
} // namespace

ReusedPaintBuffer::ReusedPaintBuffer(const QSize& size, double devicePixelRatio)
    : QCPAbstractPaintBuffer(size, devicePixelRatio) {
    ReusedPaintBuffer::reallocateBuffer();
}

QCPPainter* ReusedPaintBuffer::startPainting() {
    return new QCPPainter(&m_image);
}

void ReusedPaintBuffer::draw(QCPPainter* painter) const {
    if (painter && painter->isActive())
        painter->drawImage(0, 0, m_image);
}

void ReusedPaintBuffer::clear(const QColor& colour) {
    m_image.fill(colour);
}

void ReusedPaintBuffer::reallocateBuffer() {
    setInvalidated();
    const QSize pixels = (QSizeF(mSize) * mDevicePixelRatio).toSize().expandedTo(QSize(1, 1));
    const qint64 needed = qint64(pixels.width()) * pixels.height();
    const qint64 held = qint64(m_store.width()) * m_store.height();
    // Kept while the buffer fits and uses at least a quarter of it.
    if (m_store.width() < pixels.width() || m_store.height() < pixels.height() ||
        held > 4 * needed) {
        m_image = QImage();
        m_store = QImage(roundedUp(pixels.width()), roundedUp(pixels.height()),
                         QImage::Format_ARGB32_Premultiplied);
    }
    m_image = QImage(m_store.bits(), pixels.width(), pixels.height(), m_store.bytesPerLine(),
                     m_store.format());
    m_image.setDevicePixelRatio(mDevicePixelRatio);
}
