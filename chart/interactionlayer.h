#pragma once

#include <qcustomplot.h>

#include <QRegion>

// A buffered layer that draws again only part of itself: the readout and the zoom rectangle
// change a few pixels at each mouse move, so only those are cleared and drawn in the layer's
// buffer, and only they need painting on the widget. The curves' buffers stay as they are.
class InteractionLayer : public QCPLayer {
    Q_OBJECT
public:
    InteractionLayer(QCustomPlot* plot, const QString& name);

    // Clears dirty in the layer's buffer and draws the layer's children there; false when the
    // layer has no buffer to draw into yet.
    bool redraw(const QRegion& dirty);
};
