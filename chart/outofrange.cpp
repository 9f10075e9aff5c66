#include "outofrange.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double halfBase = 4; // of a mark, in pixels
constexpr double height = 6;
// Marks on one edge nearer to each other than this, in pixels, are drawn as one.
constexpr double nearest = 3;

enum class Side { Below, Within, Above };

// How many of the first points lie within the range for sure, a block of them at a time: a
// block without an early way out is compared at once, several values to an instruction.
std::ptrdiff_t runWithin(const QCPGraphData* points, std::ptrdiff_t count, const QCPRange& range) {
    constexpr std::ptrdiff_t block = 8;
    std::ptrdiff_t done = 0;
    for (; count - done >= block; done += block) {
        bool beyond = false;
        for (std::ptrdiff_t i = 0; i < block; ++i) {
            const double v = points[done + i].value;
            beyond |= !(v >= range.lower && v <= range.upper);
        }
        if (beyond)
            break;
    }
    return done;
}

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
        const auto begin = data.findBegin(x.lower, true), end = data.findEnd(x.upper, true);
        const auto inRange = [&](double v) { return v >= y.lower && v <= y.upper; };
        bool lastWithin = false;
        for (auto it = begin; it != end; ++it) {
            // Most points lie within, as does the one before: nothing to mark between them.
            if (joined && lastWithin) {
                it += runWithin(&*it, end - it, y);
                while (it != end && inRange(it->value))
                    ++it;
                if (it == end)
                    break;
            }
            const double key = it->key, value = it->value;
            const double lastKey = it != begin ? (it - 1)->key : NAN;
            const double lastValue = it != begin ? (it - 1)->value : NAN;
            const bool lastInView = x.contains(lastKey);
            lastWithin = inRange(value);
            if (!std::isfinite(value)) {
                // A break in the curve: it ends at the point before.
                if (joined && lastInView && std::isfinite(lastValue))
                    atPoint(lastKey, lastValue);
                continue;
            }
            if (!joined || !std::isfinite(lastValue) || (x.contains(key) && !lastInView))
                atPoint(key, value);
            if (!joined || !std::isfinite(lastValue))
                continue;
            if (lastInView && !x.contains(key))
                atPoint(lastKey, lastValue);
            const Side from = sideOf(lastValue, y), to = sideOf(value, y);
            // Where the straight line between the two points meets the edges it crosses, in
            // the order it meets them: the edge it leaves by, then the one it enters by.
            const auto meet = [&](Side side) {
                const double edge = side == Side::Above ? y.upper : y.lower;
                add(lastKey + (key - lastKey) * (edge - lastValue) / (value - lastValue), side);
            };
            if (from != to && from != Side::Within)
                meet(from);
            if (from != to && to != Side::Within)
                meet(to);
        }
        if (joined && begin != end && x.contains((end - 1)->key) && std::isfinite((end - 1)->value))
            atPoint((end - 1)->key, (end - 1)->value);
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
