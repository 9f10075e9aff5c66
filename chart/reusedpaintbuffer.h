#pragma once

#include <qcustomplot.h>

#include <QImage>

// A chart's paint buffer that keeps its memory while the chart changes size within it. A
// buffer of QCustomPlot's own is allocated anew at every change of size, and each step of a
// resize would pay for two fresh full-size images; this one allocates only when the chart
// outgrows it (then with room to grow by a little more) or shrinks to well below it.
class ReusedPaintBuffer : public QCPAbstractPaintBuffer {
public:
    ReusedPaintBuffer(const QSize& size, double devicePixelRatio);

    QCPPainter* startPainting() override;
    void draw(QCPPainter* painter) const override;
    void clear(const QColor& colour) override;

protected:
    void reallocateBuffer() override;
    const QImage& image() const { return m_image; }
    // The memory: where the buffer shrinks, it keeps what was drawn beyond the buffer's edges.
    QImage& store() { return m_store; }

private:
    QImage m_store; // the memory, at least as large as the buffer
    QImage m_image; // the buffer: the top left part of the store, sharing its memory
};
