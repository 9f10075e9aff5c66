/*
 * Gathers what the chart's overlays and tables read about a drawing: titles, labels and scale are
 * taken from the stored chart, while curve values are read from the view's graphs when asked for.
 * The same point numbers, from 1, run through all of it. The free functions at the end turn an
 * axis range or a pixel into such numbers.
 */
#include "chartdrawing.h"

#include "chartview.h"
#include "localnumber.h"
#include "storedchart.h"

#include <algorithm>
#include <cmath>

ChartDrawing ChartDrawing::of(const StoredChart& content, const ChartView& view) {
    ChartDrawing d;
    d.count = std::max<int>(0, content.count);
    d.xTitle = content.xAxisTitle;
    for (const auto& [point, text] : content.labels)
        if (point >= 1 && point <= d.count)
            d.labels.emplace(point, text);
    // Stops at the shorter of the two lists, so each series here has both a name and a graph.
    for (int g = 0; g < int(content.series.size()) && g < view.graphCount(); ++g) {
        QCPGraph* graph = view.graph(g);
        d.series.push_back({content.legendName(g + 1), graph->pen().color(), graph});
    }
    d.takeCompanionsOf(view);
    d.xScale = labelScale(content);
    // The chart's own list, shared; only its first count points are read.
    if (content.spacing.size() >= d.count)
        d.spacing = content.spacing;
    return d;
}

namespace {
// Point k is the graph's entry k - 1. NaN, not 0, answers for a missing graph or point, as 0 is a
// real value.
double valueOf(const QCPGraph* graph, int point) {
    if (!graph || point < 1 || point > graph->data()->size())
        return NAN;
    return graph->data()->at(point - 1)->value;
}
} // namespace

double ChartDrawing::value(std::size_t s, int point) const {
    return s < series.size() ? valueOf(series[s].graph, point) : NAN;
}

double ChartDrawing::companionValue(std::size_t c, int point) const {
    return c < companions.size() ? valueOf(companions[c].graph, point) : NAN;
}

ChartDrawing ChartDrawing::withCompanionsOf(const ChartView& view) const {
    ChartDrawing d = *this;
    d.takeCompanionsOf(view);
    return d;
}

void ChartDrawing::takeCompanionsOf(const ChartView& view) {
    companions.clear();
    const QList<QPointer<QCPGraph>>& graphs = view.companionGraphs();
    // The two lists match by index. A graph that is null keeps its entry, with no colour and no
    // values, so later companions keep their index.
    for (qsizetype i = 0; i < graphs.size() && i < qsizetype(view.companions().size()); ++i) {
        const ChartCompanion& c = view.companions()[std::size_t(i)];
        Companion companion;
        companion.name = c.name;
        companion.colour = graphs[i] ? graphs[i]->pen().color() : QColor();
        companion.graph = graphs[i];
        if (c.kind == ChartCompanion::Kind::Previous)
            companion.earlierOf = c.series;
        companions.push_back(companion);
    }
}

QString ChartDrawing::xText(int point) const {
    if (xScale)
        return xScale->text(xScale->at(point));
    const auto it = labels.find(point);
    return it == labels.end() ? QString() : it->second;
}

QString ChartDrawing::columnName(int column) const {
    if (column == 0)
        return QStringLiteral("point");
    if (column == 1)
        return xName();
    // A column below fixedColumns wraps to a huge index and so fails the check as one past the
    // last series does.
    const auto s = std::size_t(column - fixedColumns);
    return s < series.size() ? series[s].name : QString();
}

QString ChartDrawing::cellText(int point, int column) const {
    if (column == 0)
        return QString::number(point);
    if (column == 1)
        return xText(point);
    return valueText(value(std::size_t(column - fixedColumns), point));
}

// For a range of 2.3 to 7.8 and 6 points this is 3 to 6. The small slack keeps a point that
// rounding put just outside the edge. With none in view first exceeds last: 8 to 9 gives 8 and 6.
std::pair<int, int> pointsIn(const QCPRange& x, int count) {
    return {std::max(1, int(std::ceil(x.lower - 1e-9))),
            std::min(count, int(std::floor(x.upper + 1e-9)))};
}

int nearestPoint(const QCPAxis& x, int count, double pixel) {
    const auto [first, last] = pointsIn(x.range(), count);
    // 0 says that no point is in view; clamp also needs its bounds in order.
    if (first > last)
        return 0;
    return int(std::clamp<double>(std::round(x.pixelToCoord(pixel)), first, last));
}
