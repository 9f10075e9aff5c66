#pragma once

#include <qcustomplot.h>

#include <QPointer>
#include <QStringList>
#include <map>
#include <vector>

// The values under the mouse: a thin vertical line at the nearest point number, a marker on
// each curve at its value there, and a box beside the line with the point number, the point's
// X label if one was written there, and each series' value under its legend name. The values
// are those of the drawn graphs; names and labels are kept as the drawing had them, so that
// later writes to the chart do not change what it reads.
class ChartReadout : public QCPLayerable {
    Q_OBJECT
public:
    struct Series {
        QString name;
        QColor colour;
        QPointer<QCPGraph> graph; // point k at index k - 1
    };
    struct Drawing {
        std::vector<Series> series;
        std::map<int, QString> labels; // by point number
        QString xTitle;
        int count = 0;
    };

    ChartReadout(QCustomPlot* plot, const QString& layer, const QFont& font);

    void setDrawing(Drawing drawing);

    // Shows the readout for the visible point nearest to the mouse, or hides it when the mouse is
    // outside the plot area or no point is visible. Either returns whether what shows changed.
    bool showAt(QPoint mouse);
    bool hide();
    // Once the plot area has moved or changed its size: the readout again for where the mouse
    // stood, at the point nearest to it now.
    bool showAgain() { return isShown() && showAt(m_mouse); }

    bool isShown() const { return m_point > 0; }
    int point() const { return m_point; }
    QStringList lines() const { return m_lines; }
    // In the view's pixels: the box, and the curves' values at the point.
    QRect box() const { return m_box; }
    QVector<QPointF> markers() const { return m_markers; }
    // The pixels it draws on.
    QRegion region() const;

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;
    QRect clipRect() const override;

private:
    // The value of a series at a point; NaN where it has none.
    double valueAt(const Series& s, int point) const;
    QStringList linesFor(int point) const;
    QSize boxSize(const QStringList& lines) const;
    QRect placeBox(QSize size, double lineX, QPoint mouse) const;

    QFont m_font;
    Drawing m_drawing;
    int m_point = 0;
    QPoint m_mouse;
    double m_lineX = 0;
    QStringList m_lines;
    QRect m_box;
    QVector<QPointF> m_markers;
    QVector<QColor> m_markerColours;
};
