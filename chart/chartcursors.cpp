#include "chartcursors.h"

#include <QFontMetrics>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
constexpr int padding = 5;    // inside the box
constexpr int columnGap = 12; // between two columns of the box
constexpr int tagPadding = 3;
constexpr int boxBelowTags = 6;
constexpr double lineWidth = 1.5;

QString number(double value) {
    return QLocale().toString(value, 'g', 6);
}
} // namespace

ChartCursors::ChartCursors(QCustomPlot* plot, InteractionLayer* layer, const QFont& font)
    : Overlay(plot, layer, InPictures::Yes), m_font(font), m_tagFont(font),
      m_drawing(std::make_shared<const ChartDrawing>()) {
    m_tagFont.setBold(true);
}

QColor ChartCursors::colour(Cursor cursor) {
    // Apart from the series' blue and red and from the readout's grey.
    return cursor == A ? QColor(220, 110, 0) : QColor(120, 50, 190);
}

void ChartCursors::setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
    m_drawing = std::move(drawing);
    m_points = {};
    updateRows();
}

bool ChartCursors::set(Points points) {
    const auto valid = [&](int p) { return p >= 1 && p <= m_drawing->count ? p : 0; };
    points = {valid(points.a), valid(points.b)};
    if (points == m_points)
        return false;
    m_points = points;
    updateRows();
    return true;
}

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

void ChartCursors::updateRows() {
    m_rows.clear();
    if (!anyPinned())
        return;
    const ChartDrawing& d = *m_drawing;
    const std::optional<XScale>& scale = d.xScale;
    QStringList header{QString(), QStringLiteral("point")};
    if (scale)
        header << d.xName();
    for (const ChartDrawing::Series& s : d.series)
        header << s.name;
    m_rows << header;
    for (Cursor c : {A, B}) {
        const int p = pointOf(c);
        if (p == 0)
            continue;
        QStringList row{c == A ? QStringLiteral("A") : QStringLiteral("B"), QString::number(p)};
        if (scale)
            row << d.xText(p);
        for (std::size_t s = 0; s < d.series.size(); ++s)
            row << number(d.value(s, p));
        m_rows << row;
    }
    if (m_points.a > 0 && m_points.b > 0) {
        const int a = m_points.a, b = m_points.b;
        QStringList row{QStringLiteral("B - A"), QString::number(b - a)};
        if (scale)
            row << scale->text(scale->at(b) - scale->at(a));
        for (std::size_t s = 0; s < d.series.size(); ++s)
            row << number(d.value(s, b) - d.value(s, a));
        m_rows << row;
    }
}

QVector<int> ChartCursors::columnWidths() const {
    const QFontMetrics metrics(m_font);
    QVector<int> widths;
    for (const QStringList& row : m_rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (widths.size() <= c)
                widths << 0;
            widths[c] = std::max(widths[c], metrics.horizontalAdvance(row[c]));
        }
    return widths;
}

QSize ChartCursors::boxSize() const {
    const QVector<int> widths = columnWidths();
    int width = 2 * padding + columnGap * std::max<int>(0, int(widths.size()) - 1);
    for (int w : widths)
        width += w;
    return QSize(width, int(m_rows.size()) * QFontMetrics(m_font).height() + 2 * padding);
}

ChartCursors::Layout ChartCursors::layout() const {
    Layout l;
    if (!anyPinned())
        return l;
    const QRect area = plotArea();
    const QCPAxis* x = mParentPlot->axisRect()->axis(QCPAxis::atBottom);
    const QCPAxis* y = mParentPlot->axisRect()->axis(QCPAxis::atLeft);
    const QFontMetrics tagMetrics(m_tagFont);
    const QSize tag(tagMetrics.horizontalAdvance(u'M') + 2 * tagPadding,
                    tagMetrics.height() + tagPadding);
    QVector<QPointF> keepClear;
    for (Cursor c : {A, B}) {
        const int p = pointOf(c);
        if (p == 0 || !x->range().contains(p))
            continue;
        l.shown[c] = true;
        l.lineX[c] = x->coordToPixel(p);
        l.tags[c] =
            QRect(QPoint(int(std::lround(l.lineX[c])) - tag.width() / 2, area.top() + 1), tag);
        keepClear << QPointF(l.tags[c].center());
        for (std::size_t s = 0; s < m_drawing->series.size(); ++s) {
            const double v = m_drawing->value(s, p);
            if (std::isfinite(v) && y->range().contains(v)) {
                l.markers << QPointF(l.lineX[c], y->coordToPixel(v));
                l.markerCursors << c;
            }
        }
    }
    keepClear += l.markers;
    const QSize size = boxSize();
    const int top = area.top() + tag.height() + boxBelowTags;
    // Beside the line of B, else of A; with neither in view, in the top right corner.
    const Cursor beside = l.shown[B] ? B : A;
    const double lineX = l.shown[beside] ? l.lineX[beside] : area.right() + 1e6;
    l.box = placeBox(area, size, lineX, top, keepClear);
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
            region += QRect(int(std::floor(l.lineX[c])) - 3, area.top() - 1, 7, area.height() + 2);
            region += l.tags[c].adjusted(-1, -1, 1, 1);
        }
    const int r = int(std::ceil(markerRadius)) + 2;
    for (const QPointF& m : l.markers)
        region += QRect(m.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
    return region;
}

void ChartCursors::paint(QCPPainter* painter) {
    if (!anyPinned())
        return;
    const Layout l = layout();
    const QRect area = plotArea();
    for (Cursor c : {A, B}) {
        if (!l.shown[c])
            continue;
        QPen pen(colour(c), lineWidth, c == A ? Qt::SolidLine : Qt::DashLine);
        painter->setPen(pen);
        painter->drawLine(QLineF(l.lineX[c], area.top(), l.lineX[c], area.bottom()));
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour(c));
        painter->drawRect(l.tags[c]);
        painter->setPen(Qt::white);
        painter->setFont(m_tagFont);
        painter->drawText(l.tags[c], Qt::AlignCenter,
                          c == A ? QStringLiteral("A") : QStringLiteral("B"));
    }
    for (qsizetype i = 0; i < l.markers.size(); ++i) {
        painter->setPen(QPen(colour(l.markerCursors[i]), 2));
        painter->setBrush(Qt::white);
        painter->drawRect(QRectF(l.markers[i] - QPointF(markerRadius, markerRadius),
                                 QSizeF(2 * markerRadius, 2 * markerRadius)));
    }

    drawBoxFrame(painter, l.box);
    painter->setFont(m_font);
    const QVector<int> widths = columnWidths();
    const int height = QFontMetrics(m_font).height();
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        const int top = l.box.top() + padding + int(r) * height;
        int left = l.box.left() + padding;
        for (qsizetype c = 0; c < m_rows[r].size(); ++c) {
            // The row's name in its cursor's colour, the header grey, values right-aligned.
            QColor ink = Qt::black;
            if (r == 0)
                ink = QColor(90, 90, 90);
            else if (c == 0 && m_rows[r][0] == QLatin1String("A"))
                ink = colour(A);
            else if (c == 0 && m_rows[r][0] == QLatin1String("B"))
                ink = colour(B);
            painter->setPen(ink);
            const Qt::Alignment align = c == 0 ? Qt::AlignLeft : Qt::AlignRight;
            painter->drawText(QRect(left, top, widths[c], height), align | Qt::AlignVCenter,
                              m_rows[r][c]);
            left += widths[c] + columnGap;
        }
    }
}
