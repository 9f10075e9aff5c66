#pragma once

#include "chartdrawing.h"
#include "overlay.h"

#include <QStringList>
#include <memory>

// The values under the mouse: a thin vertical line at the nearest point number, a marker on
// each curve at its value there, and a box beside the line with the point number, the point's
// X value (or its X label, where the labels give no scale), each series' value under its legend
// name (saying "above the range" or "below the range" of one beyond the Y range in view, which
// has no marker), each companion's value (an earlier run's with the change since), and a note on
// what else is near the mouse (a crossing). The values are those of the drawn graphs. Pictures
// of the chart leave it out.
class ChartReadout : public Overlay {
    Q_OBJECT
public:
    ChartReadout(QCustomPlot* plot, InteractionLayer* layer, const QFont& font);

    void setDrawing(std::shared_ptr<const ChartDrawing> drawing);

    // Shows the readout for the visible point nearest to the mouse, with the note as its last
    // line when there is one, or hides it when the mouse is outside the plot area or no point is
    // visible. Either returns whether what shows changed.
    bool showAt(QPoint mouse, const QString& note = QString());
    // Shows the readout at a point in view, as the keys move it: the line at the point, the box
    // halfway down the plot area. Hides it for a point not in view.
    bool showPoint(int point);
    bool hide();
    // Once the plot area has moved or changed its size: the readout again for where the mouse
    // stood, at the point nearest to it now, or at its point when the keys placed it.
    bool showAgain() { return isShown() && (m_keyed ? showPoint(m_point) : showAt(m_mouse)); }
    // Whether the keys placed it rather than the mouse.
    bool isKeyed() const { return isShown() && m_keyed; }

    bool isShown() const { return m_point > 0; }
    int point() const { return m_point; }
    QStringList lines() const { return m_lines; }
    // In the view's pixels: the box, and the curves' values at the point.
    QRect box() const { return m_box; }
    QVector<QPointF> markers() const { return m_markers; }
    // The pixels it draws on.
    QRegion region() const override;

protected:
    void paint(QCPPainter* painter) override;

private:
    QStringList linesFor(int point) const;
    // The lines after the first that name a curve: a series' or a companion's.
    qsizetype curveLines() const {
        return qsizetype(m_drawing->series.size() + m_drawing->companions.size());
    }
    bool place(int point, QPoint mouse, const QString& note);
    // Each line's width in the box's font: a line as it stood at the last update keeps its
    // width, so that a move along the same point measures no text again.
    QVector<int> advances(const QStringList& lines) const;
    QSize boxSize(const QVector<int>& advances) const;

    QFont m_font;
    std::shared_ptr<const ChartDrawing> m_drawing;
    int m_point = 0;
    QPoint m_mouse;
    bool m_keyed = false;
    double m_lineX = 0;
    QString m_note;
    QStringList m_lines;
    QVector<int> m_advances; // of m_lines
    QRect m_box;
    QVector<QPointF> m_markers;
    QVector<QColor> m_markerColours;
};
