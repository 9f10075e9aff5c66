#include "outofrange.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double halfBase = 4; // of a mark, in pixels
constexpr double height = 6;
// Marks on one edge nearer to each other than this, in pixels, are drawn as one.
constexpr double nearest = 3;

enum class Side { Below, Within, Above };

Side sideOf(double value, const QCPRange& range) {
    return value > range.upper ? Side::Above : value < range.lower ? Side::Below : Side::Within;
}
} // namespace

OutOfRangeMarks::OutOfRangeMarks(QCustomPlot* plot) : QCPLayerable(plot) {
    const QString name = QStringLiteral("outside");
    plot->addLayer(name, plot->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    plot->layer(name)->setMode(QCPLayer::lmLogical);
    setLayer(name);
}

std::vector<OutOfRangeMarks::Mark> OutOfRangeMarks::marks() const {
    std::vector<Mark> found;
    const QCPRange y = mParentPlot->yAxis->range();
    const QCPRange x = mParentPlot->xAxis->range();
    for (int g = 0; g < std::min(m_seriesCount, mParentPlot->graphCount()); ++g) {
        const QCPGraph* graph = mParentPlot->graph(g);
        if (!graph->visible() || graph->keyAxis() != mParentPlot->xAxis)
            continue;
        const QCPGraphDataContainer& data = *graph->data();
        const QColor colour = graph->pen().color();
        const bool joined = graph->lineStyle() != QCPGraph::lsNone;
        const auto add = [&](double key, Side side) {
            if (side != Side::Within && x.contains(key))
                found.push_back({key, side == Side::Above, colour});
        };
        // A point beyond the range where the curve starts, or where the view begins or ends.
        const auto atPoint = [&](double key, double value) { add(key, sideOf(value, y)); };
        // One point on either side of the range in view, for the lines that leave it.
        double lastKey = NAN, lastValue = NAN;
        for (auto it = data.findBegin(x.lower, true), end = data.findEnd(x.upper, true); it != end;
             ++it) {
            const double key = it->key, value = it->value;
            const bool lastInView = x.contains(lastKey);
            if (!std::isfinite(value)) {
                // A break in the curve: it ends at the point before.
                if (joined && lastInView && std::isfinite(lastValue))
                    atPoint(lastKey, lastValue);
                lastKey = key;
                lastValue = NAN;
                continue;
            }
            if (!joined || !std::isfinite(lastValue) || (x.contains(key) && !lastInView))
                atPoint(key, value);
            if (joined && std::isfinite(lastValue)) {
                if (lastInView && !x.contains(key))
                    atPoint(lastKey, lastValue);
                const Side from = sideOf(lastValue, y), to = sideOf(value, y);
                // Where the straight line between the two points meets the edges it crosses,
                // in the order it meets them.
                std::vector<std::pair<double, Side>> edges;
                for (const Side side : {from, to})
                    if (from != to && side != Side::Within) {
                        const double edge = side == Side::Above ? y.upper : y.lower;
                        edges.push_back(
                            {lastKey + (key - lastKey) * (edge - lastValue) / (value - lastValue),
                             side});
                    }
                std::sort(edges.begin(), edges.end());
                for (const auto& [at, side] : edges)
                    add(at, side);
            }
            lastKey = key;
            lastValue = value;
        }
        if (joined && x.contains(lastKey) && std::isfinite(lastValue))
            atPoint(lastKey, lastValue);
    }
    return found;
}

void OutOfRangeMarks::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    applyAntialiasingHint(painter, mAntialiased, QCP::aeOther);
}

QRect OutOfRangeMarks::clipRect() const {
    return mParentPlot->xAxis->axisRect()->rect();
}

void OutOfRangeMarks::draw(QCPPainter* painter) {
    const std::vector<Mark> all = marks();
    if (all.empty())
        return;
    const QRect area = clipRect();
    const QCPAxis* x = mParentPlot->xAxis;
    painter->setPen(Qt::NoPen);
    double lastTop = -INFINITY, lastBottom = -INFINITY;
    QColor lastColour;
    for (const Mark& m : all) {
        const double px = x->coordToPixel(m.key);
        double& last = m.above ? lastTop : lastBottom;
        if (m.colour == lastColour && std::abs(px - last) < nearest)
            continue;
        if (m.colour != lastColour)
            lastTop = lastBottom = -INFINITY;
        last = px;
        lastColour = m.colour;
        const double edge = m.above ? area.top() : area.bottom() + 1;
        const double base = m.above ? edge + height : edge - height;
        painter->setBrush(m.colour);
        const QPointF triangle[] = {{px - halfBase, base}, {px + halfBase, base}, {px, edge}};
        painter->drawPolygon(triangle, 3);
    }
}

std::vector<OutsideCount> OutOfRangeMarks::countOutside(const QCPRange& range) const {
    std::vector<OutsideCount> counts;
    for (int g = 0; g < std::min(m_seriesCount, mParentPlot->graphCount()); ++g) {
        const QCPGraph* graph = mParentPlot->graph(g);
        if (!graph->visible())
            continue;
        OutsideCount count{graph->name()};
        for (const QCPGraphData& point : *graph->data()) {
            count.above += point.value > range.upper ? 1 : 0;
            count.below += point.value < range.lower ? 1 : 0;
        }
        counts.push_back(count);
    }
    return counts;
}

QString describeOutside(const std::vector<OutsideCount>& counts) {
    QStringList parts;
    const auto say = [&](int n, const QString& name, const char* where) {
        if (n > 0)
            parts << (n == 1 ? QStringLiteral("1 point of %1 lies %2 the Y range")
                                   .arg(name, QLatin1String(where))
                             : QStringLiteral("%1 points of %2 lie %3 the Y range")
                                   .arg(n)
                                   .arg(name, QLatin1String(where)));
    };
    for (const OutsideCount& c : counts) {
        say(c.above, c.name, "above");
        say(c.below, c.name, "below");
    }
    return parts.join(QStringLiteral("; "));
}
