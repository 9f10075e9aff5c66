#pragma once

#include "chartdrawing.h"
#include "overlay.h"

#include <QList>
#include <QStringList>
#include <array>
#include <memory>

// Two cursors pinned at points of a drawing, A and B. Each is a vertical line in its own style
// with a small tag "A" or "B" at its top and a marker on each curve; a box (placed as the
// readout's is, never over a marker) gives for each the point number, its X value and the
// series' values, and with both pinned the differences B - A. They stand on their points, so
// they follow zoom, pan and resize; pictures of the chart show them as shown.
class ChartCursors : public Overlay {
    Q_OBJECT
public:
    enum Cursor { A, B };
    // The point each stands at; 0 where it is not pinned.
    struct Points {
        int a = 0, b = 0;
        bool operator==(const Points&) const = default;
    };

    ChartCursors(QCustomPlot* plot, InteractionLayer* layer, const QFont& font);

    // A new drawing, with no cursor pinned.
    void setDrawing(std::shared_ptr<const ChartDrawing> drawing);

    Points points() const { return m_points; }
    bool anyPinned() const { return m_points.a > 0 || m_points.b > 0; }
    // Pins the cursors at points, a point not in the drawing unpinning its cursor. Each returns
    // whether anything changed.
    bool set(Points points);
    // A click at a point with a cursor: unpins the cursor pinned at that point (this one first,
    // when both are), or else pins this one there.
    bool click(Cursor cursor, int point);

    // The box as a table: a header, a row for each pinned cursor, and B - A with both; each
    // row's cells by column. Empty with none pinned.
    const QList<QStringList>& rows() const { return m_rows; }
    // In the view's pixels at its present ranges: the box, and the markers on the curves.
    QRect box() const { return layout().box; }
    QVector<QPointF> markers() const { return layout().markers; }
    // The pixels they draw on.
    QRegion region() const override;

    // Each cursor's colour.
    static QColor colour(Cursor cursor);

protected:
    void paint(QCPPainter* painter) override;

private:
    struct Layout {
        std::array<double, 2> lineX{};
        std::array<bool, 2> shown{}; // pinned, and within the X range in view
        QVector<QPointF> markers;
        QVector<Cursor> markerCursors;
        std::array<QRect, 2> tags;
        QRect box;
    };
    Layout layout() const;
    int pointOf(Cursor cursor) const { return cursor == A ? m_points.a : m_points.b; }
    void updateRows();
    void addRows();
    void measure();

    QFont m_font;
    QFont m_tagFont;
    std::shared_ptr<const ChartDrawing> m_drawing;
    Points m_points;
    QList<QStringList> m_rows;
    QVector<int> m_widths;
    QSize m_boxSize;
    QSize m_tagSize;
};
