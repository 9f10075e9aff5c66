#pragma once

#include <cstdint>

// The numbered properties of the chart component. The numbers are what the plot window
// writes; the names say what each one does in this component.
enum class ChartProperty : std::int16_t {
    // Background colour of the chart, an index into the 16-colour palette
    // (0 black .. 7 light grey, 8 dark grey .. 15 white).
    Background = 2,
    BottomTitle = 3, // text under the X axis
    // 1 (or anything but 3) shows a cleared chart: the empty frame only. 3 draws everything.
    DrawMode = 7,
    // Frame of the plotting area: 0 a box on all four sides, 1 the left and bottom axes only.
    AxisFrame = 8,
    Value = 16, // value of the current point of the current series
    // Where the legend sits: 0 none, 1 top left, 2 bottom left, 3 bottom right, 4 top right.
    LegendPlace = 17,
    PlotTitle = 18, // text above the chart
    // Size of the point symbols in pixels; symbols are left out where the points lie closer
    // together than one and a half symbols.
    SymbolSize = 19,
    // Grid lines at the ticks: 0 none, 1 horizontal, 2 vertical, 3 both.
    Grid = 20,
    // How the points are joined: 0 not at all (symbols only), 1 by straight lines.
    LineJoin = 22,
    // Colours of the series: 0 all black, 1 one colour per series.
    ColourScheme = 23,
    // Tick marks: 0 inside the plotting area, 1 outside it.
    TickSide = 24,
    Label = 25,       // X axis label of the current point
    PointCount = 30,  // points per series
    SeriesCount = 31, // number of series
    // Symbol of the current series: 0 none, 1 cross, 2 circle, 3 square, 4 diamond,
    // 5 triangle.
    SeriesSymbol = 33,
    // Width of the lines in pixels, 0 to 5; 0 is the thinnest line the device draws.
    LineThickness = 34,
    Point = 42,  // current point, from 1, for Value and Label
    Series = 43, // current series, from 1, for SeriesSymbol and Value
    YMax = 47,
    YMin = 48,
    // Y range: 2 from YMin to YMax with YTicks intervals; anything else fits the data.
    YRangeMode = 50,
    // Number of intervals between the Y minimum and maximum, each ending in a tick.
    YTicks = 51,
};
