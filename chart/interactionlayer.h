#pragma once

#include <qcustomplot.h>

#include <QRegion>

class InteractionBuffer;

// A buffered layer that draws again only part of itself: the readout, the cursors and the zoom
// rectangle change a few pixels at a time, so only those are cleared and drawn in the layer's
// buffer, and only they need painting on the widget. The curves' buffers stay as they are.
class InteractionLayer : public QCPLayer {
    Q_OBJECT
public:
    InteractionLayer(QCustomPlot* plot, const QString& name);

    // Clears dirty in the layer's buffer and draws the layer's children there; false when the
    // layer has no buffer to draw into yet.
    bool redraw(const QRegion& dirty);
    // While redraw runs, the part drawn again, to which each child keeps its drawing; empty
    // while the whole layer is drawn.
    const QRegion& redrawn() const { return m_redrawn; }
    // A child drew on pixels of the layer's buffer, which it names in the layer's pixels, so
    // that the buffer paints them (every child of the layer is an Overlay, which does).
    void drawnOn(const QRegion& pixels);

private:
    InteractionBuffer* drawnBuffer() const;

    QRegion m_redrawn;
};
