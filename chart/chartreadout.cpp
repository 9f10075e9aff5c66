#include "chartreadout.h"

#include "localnumber.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace {
constexpr int padding = 5;       // inside the box
constexpr int swatch = 14;       // the series' colour before its name
constexpr int belowPointer = 20; // from the mouse down to the box, clear of the pointer
constexpr int abovePointer = 8;
} // namespace

ChartReadout::ChartReadout(QCustomPlot* plot, InteractionLayer* layer, const QFont& font)
    : Overlay(plot, layer, InPictures::No), m_font(font),
      m_drawing(std::make_shared<const ChartDrawing>()) {}

void ChartReadout::setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
    m_drawing = std::move(drawing);
    hide();
}

QStringList ChartReadout::linesFor(int point) const {
    QString head = QStringLiteral("point %1").arg(point);
    if (const QString x = m_drawing->xText(point); !x.isEmpty())
        head += QStringLiteral("   ") +
                (m_drawing->xTitle.isEmpty() ? x : m_drawing->xTitle + u' ' + x);
    QStringList lines{head};
    for (std::size_t s = 0; s < m_drawing->series.size(); ++s)
        lines << m_drawing->series[s].name + u' ' + localNumber(m_drawing->value(s, point), 'g', 6);
    return lines;
}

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

QSize ChartReadout::boxSize(const QVector<int>& advances) const {
    const auto series = qsizetype(m_drawing->series.size());
    int width = 0;
    for (qsizetype i = 0; i < advances.size(); ++i)
        width = std::max(width, advances[i] + (i > 0 && i <= series ? swatch + 4 : 0));
    return QSize(width + 2 * padding,
                 int(advances.size()) * QFontMetrics(m_font).height() + 2 * padding);
}

bool ChartReadout::showAt(QPoint mouse, const QString& note) {
    QCPAxis* x = xAxis();
    QCPAxis* y = yAxis();
    const QCPAxisRect* rect = x->axisRect();
    const int point = nearestPoint(*x, m_drawing->count, mouse.x());
    // The plot area with its frame, on which the first and the last point stand.
    if (!rect->rect().adjusted(0, 0, 1, 1).contains(mouse) || point < 1)
        return hide();

    const double lineX = x->coordToPixel(point);
    QVector<QPointF> markers;
    QVector<QColor> colours;
    for (std::size_t s = 0; s < m_drawing->series.size(); ++s) {
        const double v = m_drawing->value(s, point);
        if (std::isfinite(v) && y->range().contains(v)) {
            markers << QPointF(lineX, y->coordToPixel(v));
            colours << m_drawing->series[s].colour;
        }
    }
    QStringList lines = point == m_point ? m_lines.mid(0, qsizetype(m_drawing->series.size()) + 1)
                                         : linesFor(point);
    if (!note.isEmpty())
        lines << note;
    m_markers = markers;
    const QVector<int> widths = advances(lines);
    const QSize size = boxSize(widths);
    // Below the pointer, or above it near the bottom.
    int top = mouse.y() + belowPointer;
    if (top + size.height() > rect->rect().bottom())
        top = mouse.y() - abovePointer - size.height();
    const QRect box = placeBox(rect->rect(), size, lineX, top, markers);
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
    QRegion region(QRect(int(std::floor(m_lineX)) - 1, area.top() - 1, 3, area.height() + 2));
    region += m_box.adjusted(-1, -1, 1, 1);
    return region + markerRegion(m_markers);
}

void ChartReadout::paint(QCPPainter* painter) {
    if (!isShown())
        return;
    const QRect area = plotArea();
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
        if (i > 0 && i <= series) {
            const double middle = top + height / 2.0;
            painter->setPen(QPen(m_drawing->series[std::size_t(i - 1)].colour, 2));
            painter->drawLine(QLineF(left, middle, left + swatch, middle));
            left += swatch + 4;
        }
        painter->setPen(Qt::black);
        painter->drawText(QRect(left, top, m_box.right() - left, height),
                          Qt::AlignLeft | Qt::AlignVCenter, m_lines[i]);
    }
}
