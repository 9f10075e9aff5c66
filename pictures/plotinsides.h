#pragma once

#include <QBrush>
#include <QList>
#include <QPointer>
#include <QSharedPointer>

class QCPAbstractPaintBuffer;
class QCPLayer;
class QCPLayerable;
class QCPPainter;
class QCustomPlot;
class QRect;

// The one place where the chart reaches what QCustomPlot keeps to itself (its protected
// members), written against QCustomPlot 2.1.0 on Qt 6.4. Beside these, ChartView overrides the
// protected virtual updateLayout, which QCustomPlot calls at every replot before it draws.
// tests/chart/test_plot_insides.cpp checks each thing relied on here on a plain QCustomPlot,
// so that a version that changes one fails there by name rather than as a wrong picture.
namespace PlotInsides {

// The brush its background is filled with (mBackgroundBrush; the setter has no getter).
QBrush background(const QCustomPlot& plot);
// Lays its elements out for its present viewport without drawing (updateLayout).
void layOut(QCustomPlot& plot);

// The element a layerable belongs to (mParentLayerable: a grid's axis, a curve's plot area),
// whose layer's visibility it follows; set to nullptr, it follows its own.
QPointer<QCPLayerable>& parentOf(QCPLayerable* element);

// Adds a layer made on plot on top of all others (mLayers, which QCPLayer's constructor leaves
// alone when it is not made through addLayer).
void addLayerOnTop(QCustomPlot& plot, QCPLayer* layer);

// Its drawing buffers (mPaintBuffers): at a replot QCustomPlot draws into the buffers it finds,
// one per run of layers up to a buffered one, and makes new ones only where they are too few.
const QList<QSharedPointer<QCPAbstractPaintBuffer>>& paintBuffers(const QCustomPlot& plot);
void setPaintBuffers(QCustomPlot& plot,
                     const QList<QSharedPointer<QCPAbstractPaintBuffer>>& buffers);
// Whether a buffer waits for a replot (hasInvalidatedPaintBuffers).
bool hasInvalidatedBuffers(QCustomPlot& plot);

// What its paint event paints within rect, in its order: the background brush over the
// viewport, the background pixmap, then every buffer.
void paintRect(QCustomPlot& plot, QCPPainter& painter, const QRect& rect);

} // namespace PlotInsides
