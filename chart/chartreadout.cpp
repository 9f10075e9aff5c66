#include "chartreadout.h"

#include <QFontMetrics>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
constexpr int padding = 5;       // inside the box
constexpr int swatch = 14;       // the series' colour before its name
constexpr int lineGap = 10;      // from the cursor line to the box
constexpr int belowPointer = 20; // from the mouse down to the box, clear of the pointer
constexpr int abovePointer = 8;
constexpr double markerRadius = 4;
} // namespace

ChartReadout::ChartReadout(QCustomPlot* plot, const QString& layer, const QFont& font)
    : QCPLayerable(plot, layer), m_font(font) {}

void ChartReadout::setDrawing(Drawing drawing) {
    m_drawing = std::move(drawing);
    hide();
}

double ChartReadout::valueAt(const Series& s, int point) const {
    if (!s.graph || point < 1 || point > s.graph->data()->size())
        return NAN;
    return s.graph->data()->at(point - 1)->value;
}

QStringList ChartReadout::linesFor(int point) const {
    const QLocale locale;
    QString head = QStringLiteral("point %1").arg(point);
    if (auto it = m_drawing.labels.find(point);
        it != m_drawing.labels.end() && !it->second.isEmpty())
        head += QStringLiteral("   ") +
                (m_drawing.xTitle.isEmpty() ? it->second : m_drawing.xTitle + u' ' + it->second);
    QStringList lines{head};
    for (const Series& s : m_drawing.series)
        lines << s.name + u' ' + locale.toString(valueAt(s, point), 'g', 6);
    return lines;
}

QSize ChartReadout::boxSize(const QStringList& lines) const {
    const QFontMetrics metrics(m_font);
    int width = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        width = std::max(width, metrics.horizontalAdvance(lines[i]) + (i > 0 ? swatch + 4 : 0));
    return QSize(width + 2 * padding, int(lines.size()) * metrics.height() + 2 * padding);
}

QRect ChartReadout::placeBox(QSize size, double lineX, QPoint mouse) const {
    const QRect area = mParentPlot->axisRect()->rect();
    const int x = int(std::floor(lineX));
    // Beside the line, to its right where there is room, else to its left, else where the room
    // is larger.
    const int rightRoom = area.right() - (x + lineGap);
    const int leftRoom = (x - lineGap) - area.left();
    int left;
    if (size.width() <= rightRoom)
        left = x + lineGap;
    else if (size.width() <= leftRoom)
        left = x - lineGap - size.width();
    else
        left = rightRoom >= leftRoom ? area.right() - size.width() : area.left();
    left = std::clamp(left, area.left(), std::max(area.left(), area.right() - size.width()));
    // Below the pointer, or above it near the bottom.
    int top = mouse.y() + belowPointer;
    if (top + size.height() > area.bottom())
        top = mouse.y() - abovePointer - size.height();
    top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() - size.height()));
    QRect box(QPoint(left, top), size);

    // Squeezed onto the line: above or below every marker instead.
    const auto covers = [&](const QRect& r) {
        return std::any_of(m_markers.cbegin(), m_markers.cend(), [&](const QPointF& m) {
            return QRectF(r)
                .adjusted(-markerRadius - 2, -markerRadius - 2, markerRadius + 2, markerRadius + 2)
                .contains(m);
        });
    };
    if (covers(box)) {
        double highest = area.bottom(), lowest = area.top();
        for (const QPointF& m : m_markers) {
            highest = std::min(highest, m.y());
            lowest = std::max(lowest, m.y());
        }
        const int over = int(highest - markerRadius - 4) - size.height();
        const int under = int(lowest + markerRadius + 4);
        if (over >= area.top())
            box.moveTop(over);
        else if (under + size.height() <= area.bottom())
            box.moveTop(under);
    }
    return box;
}

bool ChartReadout::showAt(QPoint mouse) {
    const QCPAxisRect* rect = mParentPlot->axisRect();
    const QCPRange visible = rect->axis(QCPAxis::atBottom)->range();
    const int first = std::max(1, int(std::ceil(visible.lower - 1e-9)));
    const int last = std::min(m_drawing.count, int(std::floor(visible.upper + 1e-9)));
    // The plot area with its frame, on which the first and the last point stand.
    if (!rect->rect().adjusted(0, 0, 1, 1).contains(mouse) || first > last || m_drawing.count < 1)
        return hide();

    QCPAxis* x = rect->axis(QCPAxis::atBottom);
    QCPAxis* y = rect->axis(QCPAxis::atLeft);
    const double nearest = std::round(x->pixelToCoord(mouse.x()));
    const int point = int(std::clamp<double>(nearest, first, last));
    const double lineX = x->coordToPixel(point);
    QVector<QPointF> markers;
    QVector<QColor> colours;
    for (const Series& s : m_drawing.series) {
        const double v = valueAt(s, point);
        if (std::isfinite(v) && y->range().contains(v)) {
            markers << QPointF(lineX, y->coordToPixel(v));
            colours << s.colour;
        }
    }
    const QStringList lines = point == m_point ? m_lines : linesFor(point);
    m_markers = markers;
    const QRect box = placeBox(boxSize(lines), lineX, mouse);
    const bool changed = point != m_point || box != m_box || lineX != m_lineX;
    m_point = point;
    m_mouse = mouse;
    m_lineX = lineX;
    m_lines = lines;
    m_box = box;
    m_markerColours = colours;
    return changed;
}

bool ChartReadout::hide() {
    const bool changed = m_point != 0;
    m_point = 0;
    m_lines.clear();
    m_box = QRect();
    m_markers.clear();
    m_markerColours.clear();
    return changed;
}

QRegion ChartReadout::region() const {
    if (!isShown())
        return QRegion();
    const QRect area = mParentPlot->axisRect()->rect();
    QRegion region(QRect(int(std::floor(m_lineX)) - 1, area.top() - 1, 3, area.height() + 2));
    region += m_box.adjusted(-1, -1, 1, 1);
    const int r = int(std::ceil(markerRadius)) + 2;
    for (const QPointF& m : m_markers)
        region += QRect(m.toPoint() - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
    return region;
}

void ChartReadout::applyDefaultAntialiasingHint(QCPPainter* painter) const {
    applyAntialiasingHint(painter, mAntialiased, QCP::aeOther);
}

QRect ChartReadout::clipRect() const {
    return mParentPlot->axisRect()->rect();
}

void ChartReadout::draw(QCPPainter* painter) {
    if (!isShown())
        return;
    const QRect area = mParentPlot->axisRect()->rect();
    const double x = std::floor(m_lineX) + 0.5;
    painter->setPen(QPen(QColor(90, 90, 90), 1));
    painter->drawLine(QLineF(x, area.top(), x, area.bottom()));
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        painter->setPen(QPen(m_markerColours[i], 2));
        painter->setBrush(Qt::white);
        painter->drawEllipse(m_markers[i], markerRadius, markerRadius);
    }

    painter->setPen(QPen(QColor(120, 120, 120), 1));
    painter->setBrush(QColor(255, 255, 255, 235));
    painter->drawRect(QRectF(m_box).adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int height = metrics.height();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const int top = m_box.top() + padding + int(i) * height;
        int left = m_box.left() + padding;
        if (i > 0) {
            const double middle = top + height / 2.0;
            painter->setPen(QPen(m_drawing.series[std::size_t(i - 1)].colour, 2));
            painter->drawLine(QLineF(left, middle, left + swatch, middle));
            left += swatch + 4;
        }
        painter->setPen(Qt::black);
        painter->drawText(QRect(left, top, m_box.right() - left, height),
                          Qt::AlignLeft | Qt::AlignVCenter, m_lines[i]);
    }
}
