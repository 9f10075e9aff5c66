#pragma once

#include "chartmenu.h"
#include "chartnavigation.h"

#include <QObject>
#include <QPoint>
#include <QRegion>

class ChartReadout;
class ChartView;
struct ChartContent;
class QAction;
class QContextMenuEvent;
class QHelpEvent;
class QMouseEvent;
class QWheelEvent;

// What the mouse and the keys do on a chart's view while a drawing shows: the readout follows
// the mouse over the plot area; the wheel zooms both axes about the mouse; a left-button drag
// zooms to the rectangle it draws; a middle-button drag, or a left-button drag with Ctrl held,
// pans; a double click goes back to the drawn view; Escape ends a drag where it began. On a
// cleared chart none of them does anything. The context menu (right click, or the Menu key
// while the chart has the focus) opens on either. Only what is shown changes, never anything
// written to the chart.
class ChartInteraction : public QObject {
    Q_OBJECT
public:
    explicit ChartInteraction(ChartView* view);

    // A drawing of content now shows, in its drawn view.
    void drawn(const ChartContent& content);
    // The chart is cleared; the view returns to that of the last drawing.
    void cleared();

    // The chart was laid out anew, for a replot or a picture.
    void laidOut();

    // Back to the drawn view.
    void resetView();
    // Shows the ranges x and y, kept within the limits that zoom and pan keep to.
    void showRanges(const QCPRange& x, const QCPRange& y);

    ChartNavigation& navigation() { return m_navigation; }
    const ChartNavigation& navigation() const { return m_navigation; }
    const ChartReadout& readout() const { return *m_readout; }
    // The context menu, to which other code adds its own actions by place, e.g.
    // menu().add(ChartMenuPlace::Data, {reload}). "Copy Image", "Save Image As..." and "Print..."
    // stand at ChartMenuPlace::Picture, "Reset View" at ChartMenuPlace::View.
    ChartMenu& menu() { return m_menu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Pending, Zoom, Pan };

    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    bool doubleClick(QMouseEvent* event);
    bool wheel(QWheelEvent* event);
    bool contextMenu(QContextMenuEvent* event);
    bool toolTip(QHelpEvent* event);
    // Ends a drag; restore takes a pan back to where it began. Returns whether one was under way.
    bool cancelDrag(bool restore = false);
    bool inPlotArea(QPointF pixel) const;
    void showReadout(QPoint mouse);
    void hideReadout();
    QRegion overlay() const;
    void repaintOverlay(const QRegion& before);
    void showBand(const QRect& band);
    void hideBand();
    void viewChanged(QPoint mouse);

    ChartView* m_view;
    ChartReadout* m_readout;
    QCPItemRect* m_band;
    QRect m_bandRect;
    ChartNavigation m_navigation;
    ChartMenu m_menu;
    QAction* m_resetView;
    bool m_hasDrawing = false;
    // The chart was resized with the readout shown: it is placed again at the next layout.
    bool m_placeReadout = false;

    Drag m_drag = Drag::None;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    QPoint m_pressAt;
    QSize m_pressArea;
    QCPRange m_pressX, m_pressY;
};
