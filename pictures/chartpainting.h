#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

class QCustomPlot;
class QPaintDevice;

// The two ways a picture of the chart is painted. Either lays the plot's current view out anew
// at a size of the chart's logical pixels (a 96th of an inch on a screen of the usual 96 dots
// per inch), its texts keeping their sizes in points, so that a larger picture has more room,
// not larger letters. The view on the screen is left as it was.

// Pixels of the view as the screen draws it at a device pixel ratio of scale, laid out at
// pixels / scale: the same lines, dashes and letters as a screen of that ratio shows. A null
// image when memory runs short.
QImage paintChartImage(QCustomPlot& plot, QSize pixels, double scale);

// What a painting of vectors holds: the whole view, or a part of it, for a device that cannot
// clip (an SVG file), which then draws the curves apart and clips them itself: what lies under
// the curves (the background, the grid, the titles), the curves alone, or what lies over them
// (the axes, the legend).
enum class PaintedPart { Whole, UnderCurves, Curves, OverCurves };

// The view as vectors, its texts as text, laid out at layout and stretched over target, in
// the units of device (whose resolution is the plot's logical dots per inch). Every line is a
// path through all of its points, so that the file keeps its detail when enlarged. plotArea,
// when given, receives the rectangle the curves are clipped to, in the layout's pixels. False
// when the device cannot be painted on.
bool paintChartVectors(QCustomPlot& plot, QPaintDevice* device, QSize layout, const QRectF& target,
                       PaintedPart part = PaintedPart::Whole, QRect* plotArea = nullptr);
