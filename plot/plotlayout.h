#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

// The plot window's controls at their designed places, with the chart taking the room a larger
// window gives. Up to the designed size (what the controls reach, and the layout's margin of
// 120 twips beyond them, as on its left and top) nothing moves. Beyond it the chart keeps its
// left and top edges and grows right and down to the window's edges less that margin; the
// panel beside it keeps its place relative to the chart's top right corner, and the titles'
// frame above it keeps its place and follows the chart's width.
class PlotLayout {
public:
    // Takes the designed places from where the controls stand now.
    PlotLayout(QWidget* chart, QWidget* titles, const QList<QWidget*>& panel);

    // How far the controls reach at their designed places: how small the window can be with
    // every control in it.
    QSize reach() const { return m_reach; }
    // Places the controls for a window of that size.
    void fit(QSize window);

private:
    struct Place {
        QWidget* control;
        QRect designed;
    };
    Place m_chart;
    Place m_titles;
    QList<Place> m_panel;
    QSize m_reach;
    int m_margin;
};
