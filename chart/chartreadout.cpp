/*
 * Builds, places and paints the box of values at one point, with a vertical line and a marker on
 * each curve in range. The mouse and the keys enter by different methods, but both end in place(),
 * which works out text and geometry and stores them; region() and paint() then work from that
 * stored state. Point 0 stands for no readout. The methods that show or hide return whether the
 * readout changed, so that a caller can tell when a repaint is due.
 */
#include "chartreadout.h"

#include "localnumber.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int padding = 5;       // inside the box
constexpr int swatch = 14;       // the series' colour before its name
constexpr int belowPointer = 20; // from the mouse down to the box, clear of the pointer
constexpr int abovePointer = 8;

// A companion's value, or "none" beyond its points.
QString companionNumber(double value) {
    return std::isfinite(value) ? localNumber(value, 'g', 6) : QStringLiteral("none");
}
} // namespace

// Starts with an empty drawing rather than a null pointer, because the other methods use m_drawing
// without a check.
ChartReadout::ChartReadout(QCustomPlot* plot, InteractionLayer* layer, const QFont& font)
    : Overlay(plot, layer, InPictures::No), m_font(font),
      m_drawing(std::make_shared<const ChartDrawing>()) {}

// The stored lines, colours and point number belong to the old drawing, so the readout is hidden
// with the change.
void ChartReadout::setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
    m_drawing = std::move(drawing);
    hide();
}

// The order is fixed: the head, then the series, then the companions. boxSize() and paint() find a
// line's curve by its index, so a line added in between would shift the swatches.
QStringList ChartReadout::linesFor(int point) const {
    QString head = QStringLiteral("point %1").arg(point);
    if (const QString x = m_drawing->xText(point); !x.isEmpty())
        head += QStringLiteral("   ") +
                (m_drawing->xTitle.isEmpty() ? x : m_drawing->xTitle + u' ' + x);
    QStringList lines{head};
    const QCPRange range = yAxis()->range();
    for (std::size_t s = 0; s < m_drawing->series.size(); ++s) {
        // A NaN fails both comparisons below and so gets no remark about the range.
        const double v = m_drawing->value(s, point);
        QString line = m_drawing->series[s].name + u' ' + localNumber(v, 'g', 6);
        // A value that the view leaves out, which has no marker on its curve.
        if (v > range.upper)
            line += QStringLiteral(" above the range");
        else if (v < range.lower)
            line += QStringLiteral(" below the range");
        lines << line;
    }
    // Each companion, an earlier run with how much its series changed since.
    for (std::size_t c = 0; c < m_drawing->companions.size(); ++c) {
        const ChartDrawing::Companion& companion = m_drawing->companions[c];
        const double v = m_drawing->companionValue(c, point);
        QString line = companion.name + u' ' + companionNumber(v);
        // A negative earlierOf means there is no series to compare with. The change is the present
        // value less the earlier one: 12 now and 10 then gives 2.
        if (companion.earlierOf >= 0 && std::isfinite(v))
            line +=
                QStringLiteral("   change ") +
                localNumber(m_drawing->value(std::size_t(companion.earlierOf), point) - v, 'g', 6);
        lines << line;
    }
    return lines;
}

// Measures only lines that differ from the stored line at the same index, which relies on m_lines
// and m_advances staying parallel.
QVector<int> ChartReadout::advances(const QStringList& lines) const {
    const QFontMetrics metrics(m_font);
    QVector<int> widths;
    widths.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        widths << (i < m_lines.size() && lines[i] == m_lines[i]
                       ? m_advances[i]
                       : metrics.horizontalAdvance(lines[i]));
    return widths;
}

// Only curve lines have a swatch, which adds 14 + 4 pixels; the head and the note do not. A widest
// curve line of 80 pixels thus makes a box 80 + 18 + 10 = 108 wide.
QSize ChartReadout::boxSize(const QVector<int>& advances) const {
    const auto series = curveLines();
    int width = 0;
    for (qsizetype i = 0; i < advances.size(); ++i)
        width = std::max(width, advances[i] + (i > 0 && i <= series ? swatch + 4 : 0));
    return QSize(width + 2 * padding,
                 int(advances.size()) * QFontMetrics(m_font).height() + 2 * padding);
}

bool ChartReadout::showAt(QPoint mouse, const QString& note) {
    const int point = nearestPoint(*xAxis(), m_drawing->count, mouse.x());
    if (!inPlotArea(*mParentPlot, mouse) || point < 1)
        return hide();
    // Passing from keys to mouse counts as a change even where the box stays put. place() stands
    // first in the return so that it runs in either case.
    const bool wasKeyed = std::exchange(m_keyed, false);
    return place(point, mouse, note) || wasKeyed;
}

bool ChartReadout::showPoint(int point) {
    if (point < 1 || point > m_drawing->count || !xAxis()->range().contains(point))
        return hide();
    const QRect area = plotArea();
    const bool wasKeyed = std::exchange(m_keyed, true);
    // With no mouse to go by, the box is placed as if the pointer were on the point's line,
    // halfway down the plot area.
    const QPoint middle(int(std::lround(xAxis()->coordToPixel(point))), area.center().y());
    return place(point, middle, QString()) || !wasKeyed;
}

bool ChartReadout::place(int point, QPoint mouse, const QString& note) {
    QCPAxis* x = xAxis();
    QCPAxis* y = yAxis();
    const QCPAxisRect* rect = x->axisRect();
    const double lineX = x->coordToPixel(point);
    QVector<QPointF> markers;
    QVector<QColor> colours;
    for (std::size_t s = 0; s < m_drawing->series.size(); ++s) {
        const double v = m_drawing->value(s, point);
        // Values outside the view get no marker; markers and colours are appended together because
        // paint() pairs them by index.
        if (std::isfinite(v) && y->range().contains(v)) {
            markers << QPointF(lineX, y->coordToPixel(v));
            colours << m_drawing->series[s].colour;
        }
    }
    for (std::size_t c = 0; c < m_drawing->companions.size(); ++c) {
        const double v = m_drawing->companionValue(c, point);
        if (std::isfinite(v) && y->range().contains(v)) {
            markers << QPointF(lineX, y->coordToPixel(v));
            colours << m_drawing->companions[c].colour;
        }
    }
    // While the point stays the same its text is reused, cut after the curve lines to drop the old
    // note. hide() sets m_point to 0, so the text is made afresh after it.
    QStringList lines = point == m_point ? m_lines.mid(0, curveLines() + 1) : linesFor(point);
    if (!note.isEmpty())
        lines << note;
    m_markers = markers;
    // Must come before m_lines is replaced below, since advances() compares with the old lines.
    const QVector<int> widths = advances(lines);
    const QSize size = boxSize(widths);
    // Below the pointer, or above it near the bottom.
    int top = mouse.y() + belowPointer;
    // With the mouse at 380, a box 60 high and the area's bottom at 400, 400 + 60 overshoots, so
    // the top becomes 380 - 8 - 60 = 312.
    if (top + size.height() > rect->rect().bottom())
        top = mouse.y() - abovePointer - size.height();
    const QRect box = placeBox(rect->rect(), size, lineX, top, markers);
    // Compared before the members are overwritten; afterwards nothing would ever differ.
    const bool changed = point != m_point || box != m_box || lineX != m_lineX || note != m_note;
    m_point = point;
    m_mouse = mouse;
    m_lineX = lineX;
    m_note = note;
    m_lines = lines;
    m_advances = widths;
    m_box = box;
    m_markerColours = colours;
    return changed;
}

bool ChartReadout::hide() {
    const bool changed = m_point != 0;
    m_point = 0;
    m_keyed = false;
    m_note.clear();
    m_lines.clear();
    m_advances.clear();
    m_box = QRect();
    m_markers.clear();
    m_markerColours.clear();
    return changed;
}

QRegion ChartReadout::region() const {
    if (!isShown())
        return QRegion();
    const QRect area = plotArea();
    // Must cover all that paint() draws. For a line at 120.7, painted at 120.5, this takes pixel
    // columns 119 to 121.
    QRegion region(QRect(int(std::floor(m_lineX)) - 1, area.top() - 1, 3, area.height() + 2));
    region += m_box.adjusted(-1, -1, 1, 1);
    return region + markerRegion(m_markers);
}

void ChartReadout::paint(QCPPainter* painter) {
    if (!isShown())
        return;
    const QRect area = plotArea();
    // The middle of a pixel column, so that the one-pixel line fills that column instead of
    // straddling two.
    const double x = std::floor(m_lineX) + 0.5;
    painter->setPen(QPen(QColor(90, 90, 90), 1));
    painter->drawLine(QLineF(x, area.top(), x, area.bottom()));
    for (qsizetype i = 0; i < m_markers.size(); ++i) {
        painter->setPen(QPen(m_markerColours[i], 2));
        painter->setBrush(Qt::white);
        painter->drawEllipse(m_markers[i], markerRadius, markerRadius);
    }

    drawBoxFrame(painter, m_box);
    painter->setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int height = metrics.height();
    const auto series = qsizetype(m_drawing->series.size());
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const int top = m_box.top() + padding + int(i) * height;
        int left = m_box.left() + padding;
        if (i > 0 && i <= curveLines()) {
            const double middle = top + height / 2.0;
            // A companion's swatch dashed, as its curve.
            painter->setPen(i <= series
                                ? QPen(m_drawing->series[std::size_t(i - 1)].colour, 2)
                                : QPen(m_drawing->companions[std::size_t(i - 1 - series)].colour, 2,
                                       Qt::DashLine));
            painter->drawLine(QLineF(left, middle, left + swatch, middle));
            left += swatch + 4;
        }
        painter->setPen(Qt::black);
        painter->drawText(QRect(left, top, m_box.right() - left, height),
                          Qt::AlignLeft | Qt::AlignVCenter, m_lines[i]);
    }
}
