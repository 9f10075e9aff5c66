#pragma once

#include <qcustomplot.h>

#include <QRegion>
#include <QVector>

class InteractionLayer;

// Half the size of a marker on a curve, in pixels.
constexpr double markerRadius = 4;

// Something drawn on a chart's interaction layer, over the plot area. When only part of the
// layer is drawn again, it draws within that part alone, so that its pixels outside are neither
// cleared nor drawn twice. What only describes the mouse (the readout, the zoom rectangle) is
// left out of pictures of the chart; what the user pinned (cursors, crossings) is in them.
class Overlay : public QCPLayerable {
    Q_OBJECT
public:
    enum class InPictures { Yes, No };
    Overlay(QCustomPlot* plot, InteractionLayer* layer, InPictures inPictures);

    // Whether a painter paints a picture of the chart rather than the screen's buffers:
    // QCustomPlot paints every picture (toPixmap, toPainter) without its pixmap cache, the
    // screen's buffers never.
    static bool isPicture(const QCPPainter* painter);

    // The pixels it draws on.
    virtual QRegion region() const = 0;

protected:
    virtual void paint(QCPPainter* painter) = 0;

    void draw(QCPPainter* painter) final;
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    QRect clipRect() const override;

    // The chart's axes and its plot area. QCustomPlot's axisRect() walks its layout at each
    // call; the axes that it keeps lead to the plot area at once.
    QCPAxis* xAxis() const { return mParentPlot->xAxis; }
    QCPAxis* yAxis() const { return mParentPlot->yAxis; }
    QRect plotArea() const { return xAxis()->axisRect()->rect(); }
    // Whether pixels are drawn now: the whole layer is drawn, or they meet the part of it drawn
    // again. What is not is left out, its pixels kept as they are.
    bool drawsOn(const QRect& pixels) const;

private:
    InteractionLayer* m_layer;
    InPictures m_inPictures;
};

// Whether a pixel of plot is in its plot area or on the area's frame, on which the first and the
// last point stand.
bool inPlotArea(const QCustomPlot& plot, QPoint pixel);

// Where a box of values stands in the plot area: beside a vertical line, to its right where
// there is room, else to its left, else where the room is larger; at top, moved into the area;
// and when it would cover one of the points to keep clear (the markers on the curves), above or
// below all of them instead.
QRect placeBox(const QRect& area, QSize size, double lineX, int top,
               const QVector<QPointF>& keepClear);

// The pixels that markers on the curves at these places draw on, antialiasing included.
QRegion markerRegion(const QVector<QPointF>& markers);

// Whether a box covers one of the markers, or comes nearer to it than a marker's size.
bool coversAny(const QRect& box, const QVector<QPointF>& markers);

// The frame and ground of such a box.
void drawBoxFrame(QCPPainter* painter, const QRect& box);
