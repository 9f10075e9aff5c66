/*
 * Keeps up to two pinned point numbers and draws them over the plot. Each change of the points or
 * the drawing goes through updateRows, which builds the box's text and then measures it, so the
 * text and its sizes stay in step. What depends on the zoom is never stored: layout works it out
 * from the axes' present ranges at each call, and region and paint both start from it, so the
 * pixels announced and the pixels drawn have the same source.
 */
#include "chartcursors.h"

#include "localnumber.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
constexpr int padding = 5;    // inside the box
constexpr int columnGap = 12; // between two columns of the box
constexpr int tagPadding = 3;
// Also the gap kept between the box and the legend when the box has to move away from it.
constexpr int boxBelowTags = 6;
// The width of 3 in region() is made for this: a wider line needs a wider strip there.
constexpr int lineWidth = 2;
constexpr int dash = 6; // B's line: this long, then a gap as long
} // namespace

// Starts from an empty drawing, so that a call before the first setDrawing finds a count to check
// against. Measuring here gives the tags their size, which does not depend on the rows.
ChartCursors::ChartCursors(QCustomPlot* plot, InteractionLayer* layer, const QFont& font)
    : Overlay(plot, layer, InPictures::Yes), m_font(font), m_tagFont(font),
      m_drawing(std::make_shared<const ChartDrawing>()) {
    m_tagFont.setBold(true);
    measure();
}

QColor ChartCursors::colour(Cursor cursor) {
    // Apart from the series' blue and red and from the readout's grey, also to eyes that tell
    // red from green poorly, and dark enough for text on white and for a white letter on them.
    return cursor == A ? QColor(0, 100, 140) : QColor(200, 0, 100);
}

// The points are cleared directly, not through set, because the rows must be built again even if
// no cursor was pinned.
void ChartCursors::setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
    m_drawing = std::move(drawing);
    m_points = {};
    updateRows();
}

// A point outside 1 to count becomes 0 before the comparison: with 10 points, {3, 12} is taken as
// {3, 0}, and asking for it again returns false. Nothing here asks for a redraw; the result tells
// the caller that one is due.
bool ChartCursors::set(Points points) {
    const auto valid = [&](int p) { return p >= 1 && p <= m_drawing->count ? p : 0; };
    points = {valid(points.a), valid(points.b)};
    if (points == m_points)
        return false;
    m_points = points;
    updateRows();
    return true;
}

// With A at 3 and B at 7, a click with A at 7 unpins B and leaves A at 3. With both at 5, a click
// with A at 5 unpins A, and a second one unpins B. A point outside the drawing gets 0 in set, so
// it unpins the clicked cursor.
bool ChartCursors::click(Cursor cursor, int point) {
    Points points = m_points;
    const Cursor other = cursor == A ? B : A;
    if (pointOf(cursor) == point)
        (cursor == A ? points.a : points.b) = 0;
    else if (pointOf(other) == point)
        (other == A ? points.a : points.b) = 0;
    else
        (cursor == A ? points.a : points.b) = point;
    return set(points);
}

// Measuring comes last, as the sizes follow from the rows, and also runs for an empty table so
// that no old widths stay behind.
void ChartCursors::updateRows() {
    m_rows.clear();
    if (anyPinned())
        addRows();
    measure();
}

void ChartCursors::addRows() {
    const ChartDrawing& d = *m_drawing;
    const std::optional<XScale>& scale = d.xScale;
    // The value columns: each series, each companion, then for each earlier run the change of
    // its series since.
    struct Column {
        QString name;
        // Reads the column's value at a point. The functions hold the drawing by reference, so
        // they must not outlive this call.
        std::function<double(int)> at;
    };
    std::vector<Column> columns;
    for (std::size_t s = 0; s < d.series.size(); ++s)
        columns.push_back({d.series[s].name, [&d, s](int p) { return d.value(s, p); }});
    for (std::size_t c = 0; c < d.companions.size(); ++c)
        columns.push_back(
            {d.companions[c].name, [&d, c](int p) { return d.companionValue(c, p); }});
    // The change is the series less its earlier run: 12 now and 10 before gives 2. A companion
    // whose earlierOf is no index into the series gets no such column.
    for (std::size_t c = 0; c < d.companions.size(); ++c)
        if (const int s = d.companions[c].earlierOf; s >= 0 && std::size_t(s) < d.series.size())
            columns.push_back(
                {d.series[std::size_t(s)].name + QStringLiteral(" change"), [&d, c, s](int p) {
                     return d.value(std::size_t(s), p) - d.companionValue(c, p);
                 }});
    // NaN stands for a missing value. A difference with a missing side is NaN as well, so it reads
    // "none" without a check of its own.
    const auto shown = [](double v) {
        return std::isnan(v) ? QStringLiteral("none") : valueText(v);
    };

    QStringList header{QString(), QStringLiteral("point")};
    if (scale)
        header << d.xName();
    for (const Column& column : columns)
        header << column.name;
    m_rows << header;
    for (Cursor c : {A, B}) {
        const int p = pointOf(c);
        if (p == 0)
            continue;
        QStringList row{c == A ? QStringLiteral("A") : QStringLiteral("B"), QString::number(p)};
        if (scale)
            row << d.xText(p);
        for (const Column& column : columns)
            row << shown(column.at(p));
        m_rows << row;
    }
    // With A at 4 and B at 10 the point cell is 6; with B left of A it is negative. The X cell is
    // the difference of the two X values put through the scale's text, not a difference of labels,
    // so without a scale there is no such cell in any row.
    if (m_points.a > 0 && m_points.b > 0) {
        const int a = m_points.a, b = m_points.b;
        QStringList row{QStringLiteral("B - A"), QString::number(b - a)};
        if (scale)
            row << scale->text(scale->at(b) - scale->at(a));
        for (const Column& column : columns)
            row << shown(column.at(b) - column.at(a));
        m_rows << row;
    }
}

// The columns' widths and the box's size, measured once for its rows.
void ChartCursors::measure() {
    const QFontMetrics metrics(m_font);
    m_widths.clear();
    for (const QStringList& row : m_rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (m_widths.size() <= c)
                m_widths << 0;
            m_widths[c] = std::max(m_widths[c], metrics.horizontalAdvance(row[c]));
        }
    // Column widths of 10, 30 and 40 give 2 * 5 + 2 * 12 + 80 = 114. With no rows only the padding
    // is left, a size layout never uses because it returns first.
    int width = 2 * padding + columnGap * std::max<int>(0, int(m_widths.size()) - 1);
    for (int w : m_widths)
        width += w;
    m_boxSize = QSize(width, int(m_rows.size()) * metrics.height() + 2 * padding);
    const QFontMetrics tagMetrics(m_tagFont);
    // One letter's width serves both tags, so A and B get the same size.
    m_tagSize = QSize(tagMetrics.horizontalAdvance(u'M') + 2 * tagPadding,
                      tagMetrics.height() + tagPadding);
}

ChartCursors::Layout ChartCursors::layout() const {
    Layout l;
    if (!anyPinned())
        return l;
    const QRect area = plotArea();
    const QCPAxis* x = xAxis();
    const QCPAxis* y = yAxis();
    const QSize tag = m_tagSize;
    QVector<QPointF> keepClear;
    for (Cursor c : {A, B}) {
        const int p = pointOf(c);
        // A pinned cursor outside the X range gets no line, tag or marker, but its row stays in
        // the box.
        if (p == 0 || !x->range().contains(p))
            continue;
        l.shown[c] = true;
        l.lineX[c] = x->coordToPixel(p);
        // Centred on the rounded line: at 100.6 with a tag 16 wide, its left edge is at 101 - 8 =
        // 93.
        l.tags[c] =
            QRect(QPoint(int(std::lround(l.lineX[c])) - tag.width() / 2, area.top() + 1), tag);
        keepClear << QPointF(l.tags[c].center());
        for (std::size_t s = 0; s < m_drawing->series.size(); ++s) {
            const double v = m_drawing->value(s, p);
            // A missing or infinite value, or one outside the Y range, has no place on the plot
            // and so no marker.
            if (std::isfinite(v) && y->range().contains(v)) {
                l.markers << QPointF(l.lineX[c], y->coordToPixel(v));
                // Kept index for index with the markers: paint takes each marker's colour from
                // here.
                l.markerCursors << c;
            }
        }
    }
    keepClear += l.markers;
    const QSize size = m_boxSize;
    // The tags start one pixel below the area's top, so this leaves 5 free pixels between them and
    // the box.
    const int top = area.top() + tag.height() + boxBelowTags;
    // Beside the line of B, else of A; with neither in view, in the top right corner.
    const Cursor beside = l.shown[B] ? B : A;
    // With neither line in view, beside is A and not shown, and a line far beyond the right edge
    // stands in for it.
    const double lineX = l.shown[beside] ? l.lineX[beside] : area.right() + 1e6;
    l.box = placeBox(area, size, lineX, top, keepClear);
    // Clear of the legend too: beside it, or else under it, where that covers no marker.
    const QCPLegend* legend = mParentPlot->legend;
    if (legend && legend->visible() && l.box.intersects(legend->outerRect())) {
        const QRect key = legend->outerRect();
        const auto clear = [&](const QRect& box) {
            return area.contains(box) && !box.intersects(key) && !coversAny(box, keepClear);
        };
        // Tried in order: left of the legend, right of it, under it, each a shift along one axis.
        // With the legend's left edge at 300 and the box's right edge at 340, the first shift is
        // 300 - 6 - 340 = -46, which puts that edge at 294. If no place is clear, the box stays
        // where placeBox put it.
        for (const QRect& box : {l.box.translated(key.left() - boxBelowTags - l.box.right(), 0),
                                 l.box.translated(key.right() + boxBelowTags - l.box.left(), 0),
                                 l.box.translated(0, key.bottom() + boxBelowTags - l.box.top())})
            if (clear(box)) {
                l.box = box;
                break;
            }
    }
    return l;
}

QRegion ChartCursors::region() const {
    const Layout l = layout();
    if (!anyPinned())
        return QRegion();
    const QRect area = plotArea();
    QRegion region = l.box.adjusted(-1, -1, 1, 1);
    for (Cursor c : {A, B})
        if (l.shown[c]) {
            // One pixel more than paint fills, on the left: a line at 57.8 is painted on 57 and
            // 58, and this covers 56 to 58.
            region += QRect(int(std::floor(l.lineX[c])) - 1, area.top() - 1, 3, area.height() + 2);
            region += l.tags[c].adjusted(-1, -1, 1, 1);
        }
    return region + markerRegion(l.markers);
}

void ChartCursors::paint(QCPPainter* painter) {
    if (!anyPinned())
        return;
    const Layout l = layout();
    const QRect area = plotArea();
    // Where only part of the layer is drawn again, each piece that lies wholly outside it (with
    // a margin for antialiasing and the ink beyond a text's box) is left as it is.
    const auto drawn = [this](const QRect& piece) { return drawsOn(piece.adjusted(-4, -4, 4, 4)); };
    // The lines and tags crisp, on whole pixels.
    const bool antialiased = painter->antialiasing();
    painter->setAntialiasing(false);
    for (Cursor c : {A, B}) {
        if (!l.shown[c])
            continue;
        // Two pixels wide: whole for A, dashed for B.
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour(c));
        const int x = int(std::floor(l.lineX[c]));
        const int bottom = area.top() + area.height();
        // A's step of bottom ends the loop after one full-height rectangle. B steps by 12 and the
        // last dash is cut at the edge: from 10 to 60 the dashes start at 10, 22, 34, 46 and 58,
        // the last only 2 long.
        if (drawn(QRect(x, area.top(), lineWidth, area.height())))
            for (int y = area.top(); y < bottom; y += c == A ? bottom : 2 * dash)
                painter->drawRect(
                    QRect(x, y, lineWidth, c == A ? area.height() : std::min(dash, bottom - y)));
        if (!drawn(l.tags[c]))
            continue;
        // Filled with the line's brush, still without a pen. The white pen set next for the letter
        // is why each pass sets NoPen again.
        painter->drawRect(l.tags[c]);
        painter->setPen(Qt::white);
        painter->setFont(m_tagFont);
        painter->drawText(l.tags[c], Qt::AlignCenter,
                          c == A ? QStringLiteral("A") : QStringLiteral("B"));
    }
    // The markers sit at fractional pixels, so they are drawn with the setting the painter came
    // with.
    painter->setAntialiasing(antialiased);
    const QPointF corner(markerRadius, markerRadius);
    for (qsizetype i = 0; i < l.markers.size(); ++i) {
        const QRectF marker(l.markers[i] - corner, l.markers[i] + corner);
        if (!drawn(marker.toAlignedRect()))
            continue;
        painter->setPen(QPen(colour(l.markerCursors[i]), 2));
        painter->setBrush(Qt::white);
        painter->drawRect(marker);
    }

    if (!drawn(l.box))
        return;
    drawBoxFrame(painter, l.box);
    painter->setFont(m_font);
    const QVector<int>& widths = m_widths;
    // Must come from the font measure() used, or the rows would not fit the box's height.
    const int height = QFontMetrics(m_font).height();
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const int top = l.box.top() + padding + int(r) * height;
        int left = l.box.left() + padding;
        for (qsizetype c = 0; c < m_rows[r].size(); ++c) {
            const QRect cell(left, top, widths[c], height);
            // Moved on before the cell may be skipped, so that the cells after it keep their
            // places.
            left += widths[c] + columnGap;
            if (!drawn(cell))
                continue;
            // The row's name in its cursor's colour, the header grey, values right-aligned.
            QColor ink = Qt::black;
            // Found by the text addRows puts in the first column, so the two must agree; the "B -
            // A" row matches neither and stays black.
            if (r == 0)
                ink = QColor(90, 90, 90);
            else if (c == 0 && m_rows[r][0] == QLatin1String("A"))
                ink = colour(A);
            else if (c == 0 && m_rows[r][0] == QLatin1String("B"))
                ink = colour(B);
            painter->setPen(ink);
            const Qt::Alignment align = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
            painter->drawText(cell, align | Qt::AlignVCenter, m_rows[r][c]);
        }
    }
}
