/*
 * Finds where curves cross zero or each other and draws those places over the plot. Both a new
 * drawing and a change of visibility go through setShown, which searches at most once per drawing
 * and keeps the result sorted by point. inView then cuts out the part within the X range by binary
 * search, and the size of that part decides for painting, hit testing and the region alike whether
 * markers or only a count box appear.
 */
#include "chartcrossings.h"

#include "localnumber.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace {
constexpr int padding = 5;
constexpr double markerSize = 4.5; // half the marker's size

// The crossings of zero of the curve f(0), f(1), ... f(n - 1), at point numbers from 1.
template <class F>
void crossingsOfZero(std::size_t n, F f, const std::vector<double>& values, int series, int other,
                     std::vector<Crossing>& out) {
    std::ptrdiff_t last = -1; // the last point with a value other than zero
    for (std::size_t i = 0; i < n; ++i) {
        const double v = f(i);
        if (!std::isfinite(v)) {
            // Forgetting the last point keeps a sign change across the gap from counting as a
            // crossing.
            last = -1;
            continue;
        }
        // A zero leaves last alone, so the next value is compared with the one before the whole
        // run of zeros.
        if (v == 0)
            continue;
        if (last >= 0 && (v > 0) != (f(std::size_t(last)) > 0)) {
            // With 3 at index 1 and -1 at index 2, at is 1 + 3 / 4 = 1.75. With zeros at indices 2
            // and 3 between opposite signs at 1 and 4, it is 2.5.
            const double before = f(std::size_t(last));
            // Between two points where the line between them crosses; after a run of zeros, in
            // its middle.
            const double at = std::size_t(last) + 1 == i ? double(last) + before / (before - v)
                                                         : (double(last) + double(i)) / 2;
            // The value there, on the line between the points around it.
            const std::size_t below = std::size_t(std::floor(at));
            // at never goes beyond i, so below + 1 is read only for a t above 0 and stays within
            // the points. For a pair of curves the value is taken from the first, which equals the
            // second there.
            const double t = at - double(below);
            const double y =
                other < 0 ? 0
                          : (t == 0 ? values[below]
                                    : values[below] + t * (values[below + 1] - values[below]));
            // From an index counted from 0 to a point number counted from 1.
            out.push_back({at + 1, y, series, other});
        }
        last = std::ptrdiff_t(i);
    }
}

std::vector<std::vector<double>> valuesOf(const ChartDrawing& d) {
    std::vector<std::vector<double>> values(d.series.size());
    for (std::size_t s = 0; s < d.series.size(); ++s) {
        const QCPGraph* graph = d.series[s].graph;
        // A series without a graph keeps an empty list rather than being left out, so that index s
        // means the same series here and in the drawing.
        if (!graph)
            continue;
        values[s].reserve(std::size_t(graph->data()->size()));
        for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
            values[s].push_back(it->value);
    }
    return values;
}
} // namespace

std::vector<Crossing> findCrossings(const std::vector<std::vector<double>>& values) {
    std::vector<Crossing> out;
    for (std::size_t s = 0; s < values.size(); ++s) {
        const std::vector<double>& v = values[s];
        crossingsOfZero(
            v.size(), [&](std::size_t i) { return v[i]; }, v, int(s), -1, out);
    }
    // Each pair is taken once, the lower index first, as the zeros of a - b. Only the points that
    // both curves have are compared.
    for (std::size_t s = 0; s < values.size(); ++s)
        for (std::size_t o = s + 1; o < values.size(); ++o) {
            const std::vector<double>& a = values[s];
            const std::vector<double>& b = values[o];
            crossingsOfZero(
                std::min(a.size(), b.size()), [&](std::size_t i) { return a[i] - b[i]; }, a, int(s),
                int(o), out);
        }
    // inView's binary searches rely on this order. Crossings at the same point keep the order they
    // were found in: those of zero before those of pairs.
    std::stable_sort(out.begin(), out.end(),
                     [](const Crossing& l, const Crossing& r) { return l.point < r.point; });
    return out;
}

ChartCrossings::ChartCrossings(QCustomPlot* plot, InteractionLayer* layer, const QFont& font)
    : Overlay(plot, layer, InPictures::Yes), m_font(font),
      m_drawing(std::make_shared<const ChartDrawing>()) {}

void ChartCrossings::setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
    // The old crossings and the found flag must go before setShown runs, since it searches again
    // only while the flag is false. If the crossings are hidden, the search waits until they are
    // next shown.
    m_drawing = std::move(drawing);
    m_crossings.clear();
    m_found = false;
    m_region.reset();
    setShown(m_shown);
}

void ChartCrossings::setShown(bool shown) {
    m_shown = shown;
    // The kept region is dropped even if the view has not moved, because it does not record
    // whether the crossings were shown.
    m_region.reset();
    if (m_shown && !m_found) {
        m_crossings = findCrossings(valuesOf(*m_drawing));
        m_found = true;
    }
}

std::pair<std::size_t, std::size_t> ChartCrossings::inView() const {
    const QCPRange x = xAxis()->range();
    const auto below = [](const Crossing& c, double p) { return c.point < p; };
    // Crossings exactly on either edge count as in view. With points 2.5, 4 and 6.25 and a range
    // of 4 to 6, the result is [1, 2).
    const auto first = std::lower_bound(m_crossings.begin(), m_crossings.end(), x.lower, below);
    const auto last = std::upper_bound(m_crossings.begin(), m_crossings.end(), x.upper,
                                       [](double p, const Crossing& c) { return p < c.point; });
    return {std::size_t(first - m_crossings.begin()), std::size_t(last - m_crossings.begin())};
}

bool ChartCrossings::showsMarkers() const {
    const auto [first, last] = inView();
    return m_shown && last - first <= mostMarkers;
}

QPointF ChartCrossings::pixelOf(const Crossing& c) const {
    return QPointF(xAxis()->coordToPixel(c.point), yAxis()->coordToPixel(c.value));
}

std::optional<Crossing> ChartCrossings::near(QPointF pixel) const {
    if (!showsMarkers())
        return std::nullopt;
    const auto [first, last] = inView();
    std::optional<Crossing> nearest;
    // Squared distances are compared, which saves the roots: the limit of 8 pixels becomes 64. A
    // crossing exactly at the limit still counts, and of two equally near the later one wins.
    double best = nearPixels * nearPixels;
    for (std::size_t i = first; i < last; ++i) {
        const QPointF d = pixelOf(m_crossings[i]) - pixel;
        const double distance = d.x() * d.x() + d.y() * d.y();
        if (distance <= best) {
            best = distance;
            nearest = m_crossings[i];
        }
    }
    return nearest;
}

QString ChartCrossings::describe(const Crossing& c) const {
    const ChartDrawing& d = *m_drawing;
    // An index outside the drawing's series gives an empty name instead of reading past the end.
    const auto name = [&](int s) {
        return s >= 0 && std::size_t(s) < d.series.size() ? d.series[std::size_t(s)].name
                                                          : QString();
    };
    // Between two points: two more decimals than a point's X value has.
    const QString where = d.xScale ? d.xName() + u' ' + d.xScale->text(d.xScale->at(c.point), 2)
                                   : QStringLiteral("point ") + localNumber(c.point, 'f', 2);
    // For a crossing of zero the value is left out, as the text already says it is 0.
    if (c.other < 0)
        return QStringLiteral("%1 = 0 at %2").arg(name(c.series), where);
    return QStringLiteral("%1 = %2 at %3 (%4)")
        .arg(name(c.series), name(c.other), where, localNumber(c.value, 'g', 6));
}

QString ChartCrossings::countText(std::size_t count) const {
    return QStringLiteral("%1 crossings in view: zoom in to see them").arg(count);
}

QRect ChartCrossings::markerPixels(QPointF at) {
    // Half a marker, its pen and the half pixel that antialiased drawing is shifted by.
    const int r = int(std::ceil(markerSize)) + 2;
    // The half size of 4.5 gives r = 7, so the square is 15 pixels wide with the marker's pixel in
    // its middle.
    return QRect(at.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
}

// In the plot area's bottom left corner.
QRect ChartCrossings::countBox(const QString& text) const {
    const QFontMetrics metrics(m_font);
    const QRect area = plotArea();
    // The height holds the text and a padding above and below it: a font height of 14 makes a box
    // 24 high whose top lies 29 above the area's bottom.
    return QRect(area.left() + padding, area.bottom() - padding - metrics.height() - 2 * padding,
                 metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + 2 * padding);
}

QRegion ChartCrossings::region() const {
    if (!m_shown)
        return QRegion();
    const QCPRange x = xAxis()->range(), y = yAxis()->range();
    const QRect area = plotArea();
    // The pixels depend on both ranges and on the plot area, so all three must match. Changes of
    // the drawing or of visibility are not compared here; setDrawing and setShown reset the kept
    // region instead.
    if (m_region && m_region->x == x && m_region->y == y && m_region->area == area)
        return m_region->pixels;
    QRegion pixels;
    const auto [first, last] = inView();
    // The same limit as in paint: 300 crossings give markers, 301 give the box. The two must stay
    // in step, or the region would not match what is drawn.
    if (last - first > mostMarkers) {
        pixels = countBox(countText(last - first)).adjusted(-1, -1, 1, 1);
    } else {
        // Crossings outside the Y range add nothing, just as paint passes over them.
        for (std::size_t i = first; i < last; ++i)
            if (y.contains(m_crossings[i].value))
                pixels += markerPixels(pixelOf(m_crossings[i]));
    }
    m_region = Region{x, y, area, pixels};
    return pixels;
}

void ChartCrossings::paint(QCPPainter* painter) {
    if (!m_shown)
        return;
    const auto [first, last] = inView();
    if (last - first > mostMarkers) {
        const QString text = countText(last - first);
        const QRect box = countBox(text);
        drawBoxFrame(painter, box);
        painter->setPen(Qt::black);
        painter->setFont(m_font);
        painter->drawText(box, Qt::AlignCenter, text);
        return;
    }
    const QCPRange y = yAxis()->range();
    for (std::size_t i = first; i < last; ++i) {
        const Crossing& c = m_crossings[i];
        if (!y.contains(c.value))
            continue;
        const QPointF at = pixelOf(c);
        // Where only part of the layer is drawn again, the markers outside it stay as they are.
        if (!drawsOn(markerPixels(at)))
            continue;
        if (c.other < 0) {
            // On the zero line, a diamond in the colour of the curve that crosses it.
            const QPointF diamond[] = {at + QPointF(0, -markerSize), at + QPointF(markerSize, 0),
                                       at + QPointF(0, markerSize), at + QPointF(-markerSize, 0)};
            painter->setPen(QPen(Qt::white, 1));
            // The index is valid because the crossings were found in this same drawing; setDrawing
            // replaces both together.
            painter->setBrush(m_drawing->series[std::size_t(c.series)].colour);
            painter->drawPolygon(diamond, 4);
        } else {
            painter->setPen(QPen(QColor(40, 40, 40), 1.5));
            painter->setBrush(QColor(255, 220, 0));
            // The radius of 4 and half the 1.5 pen reach 4.75 pixels from the centre, well within
            // markerPixels.
            painter->drawEllipse(at, markerSize - 0.5, markerSize - 0.5);
        }
    }
}
