#pragma once

#include "chartcursors.h"
#include "chartkeycursor.h"
#include "chartmenu.h"
#include "chartnavigation.h"
#include "zoomhistory.h"

#include <QObject>
#include <QPoint>
#include <QRegion>
#include <memory>
#include <optional>
#include <utility>

class ChartCrossings;
class DataActions;
class ChartDataTable;
class ChartReadout;
class ChartView;
class ZoomBand;
struct StoredChart;
class QAction;
class QContextMenuEvent;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// What the mouse and the keys do on a chart's view while a drawing shows: the readout follows
// the mouse over the plot area; the wheel zooms both axes about the mouse; a left-button drag
// zooms to the rectangle it draws; a middle-button drag, or a left-button drag with Ctrl held,
// pans; a double click goes back to the drawn view; Escape ends a drag where it began. A click
// pins cursor A at the nearest point, Shift and a click cursor B, a click at a pinned cursor's
// point unpins it, Escape unpins both. Every change of view is a step of the zoom history, which
// Back and Forward (Alt+Left or Backspace, Alt+Right, the mouse's back and forward buttons) go
// through. With the chart focused, + and - (= and the keypad's too) zoom about the centre, the
// arrow keys move the view by a tenth, Home resets it. On a cleared chart none of them does
// anything. The context menu (right click, or the Menu key while the chart has the focus) opens
// on either. Only what is shown changes, never anything written to the chart.
class ChartInteraction : public QObject {
    Q_OBJECT
public:
    explicit ChartInteraction(ChartView* view);

    // A drawing of content now shows, in its drawn view, with a new zoom history and no cursor.
    void drawn(const StoredChart& content);
    // The chart is cleared; the view returns to that of the last drawing.
    void cleared();

    // The chart was laid out anew, for a replot or a picture.
    void laidOut();
    // The view's companions changed while its drawing shows: read off as they are now, the
    // view and the cursors kept.
    void companionsChanged();

    // Back to the drawn view.
    void resetView();
    // Shows the ranges x and y, kept within the limits that zoom and pan keep to.
    void showRanges(const QCPRange& x, const QCPRange& y);
    // The step before or after in the zoom history.
    void zoomBack();
    void zoomForward();
    void setCursors(ChartCursors::Points points);
    void clearCursors() { setCursors({}); }
    void setCrossingsShown(bool shown);

    // The readout moved by the keys (ChartKeyCursor), the view following when its point leaves
    // it; each stands as a step of the zoom history.
    void stepReadout(ReadoutStep step);
    // The readout at a point, the view following it.
    void showReadoutAt(int point);
    // Pins a cursor at the readout's point (the first point in view when none shows), or unpins
    // it when it stands there already.
    void pinAtReadout(ChartCursors::Cursor cursor);
    // The first and the last point in view; first > last when none is.
    std::pair<int, int> pointsInView() const;
    // The drawing shown, for what reads its values.
    std::shared_ptr<const ChartDrawing> drawing() const { return m_drawing; }

    // What a drawing of the same chart again keeps (a reload): the zoomed view, as far as the
    // new drawing reaches, the cursors on their points (dropped where a point is gone) and the
    // zoom history.
    struct Kept {
        std::optional<std::pair<QCPRange, QCPRange>> zoom;
        ChartCursors::Points cursors;
        ZoomHistory history;
        bool drawn = false;
    };
    Kept keep() const;
    void restore(const Kept& kept);

    ChartNavigation& navigation() { return m_navigation; }
    const ChartNavigation& navigation() const { return m_navigation; }
    const ChartReadout& readout() const { return *m_readout; }
    const ChartCursors& cursors() const { return *m_cursors; }
    const ChartCrossings& crossings() const { return *m_crossings; }
    const ZoomHistory& history() const { return m_history; }
    DataActions& dataActions() { return *m_data; }
    ChartKeyCursor& keyCursor() { return *m_keyCursor; }
    // "Show Data Table": every point in a window of its own, the rows in view and the cursors'
    // rows marked; choosing a row moves the readout there. Off at start.
    QAction* dataTableAction() const { return m_showDataTable; }
    ChartDataTable* dataTable() const { return m_dataTable; }
    // The context menu, to which other code adds its own actions by place, e.g.
    // menu().add(ChartMenuPlace::Data, {reload}). "Copy Image", "Save Image As..." and "Print..."
    // stand at ChartMenuPlace::Picture; "Reset View", "Zoom Back", "Zoom Forward", "Show
    // Crossings" and "Clear Cursors" at ChartMenuPlace::View; "Copy Data" and "Save Data As..."
    // at ChartMenuPlace::Data.
    ChartMenu& menu() { return m_menu; }
    // Actions of the chart whose shortcuts answer while the chart has the focus, shown in the
    // context menu.
    void answerKeys(const QList<QAction*>& actions);

signals:
    // What the chart shows may have changed: drawn or cleared, its view, the readout or the
    // cursors.
    void shownChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, Pending, Zoom, Pan };

    void createActions();
    void setDrawing(std::shared_ptr<const ChartDrawing> drawing);
    void updateActions();
    bool mousePress(QMouseEvent* event);
    bool mouseMove(QMouseEvent* event);
    bool mouseRelease(QMouseEvent* event);
    bool doubleClick(QMouseEvent* event);
    bool wheel(QWheelEvent* event);
    bool keyPress(QKeyEvent* event);
    bool shortcutOverride(QKeyEvent* event);
    bool contextMenu(QContextMenuEvent* event);
    bool toolTip(QHelpEvent* event);
    void click(QPoint mouse);
    void setDataTableShown(bool shown);
    // Shift+F10: the context menu at the readout, or at the middle of the plot area.
    void keyboardContextMenu();
    // Ends a drag; restore takes a pan back to where it began. Returns whether one was under way.
    bool cancelDrag(bool restore = false);
    QPoint mouse() const;
    QString noteAt(QPoint mouse) const;
    void showReadout(QPoint mouse);
    void hideReadout();
    QRegion overlay() const;
    void repaintOverlay(const QRegion& before);
    void showBand(const QRect& band);
    void hideBand();
    ZoomHistory::Step shownStep() const;
    void showStep(const ZoomHistory::Step& step);
    // The view changed: drawn again, the readout at the mouse; a step of the zoom history, a
    // wheel notch at a time of the window system's clock joining the run of notches before it.
    void viewChanged(QPoint mouse, std::optional<quint64> wheelAt = std::nullopt);
    void showReadoutAgain(QPoint mouse);

    ChartView* m_view;
    std::shared_ptr<const ChartDrawing> m_drawing;
    ChartCrossings* m_crossings;
    ChartCursors* m_cursors;
    ChartReadout* m_readout;
    ZoomBand* m_band;
    DataActions* m_data;
    ChartNavigation m_navigation;
    ZoomHistory m_history;
    ChartMenu m_menu;
    QAction* m_resetView = nullptr;
    QAction* m_zoomBack = nullptr;
    QAction* m_zoomForward = nullptr;
    QAction* m_showCrossings = nullptr;
    QAction* m_clearCursors = nullptr;
    QAction* m_showDataTable = nullptr;
    ChartKeyCursor* m_keyCursor = nullptr;
    ChartDataTable* m_dataTable = nullptr;
    bool m_hasDrawing = false;
    // The chart was resized with the readout shown: it is placed again at the next layout.
    bool m_placeReadout = false;

    Drag m_drag = Drag::None;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    QPoint m_pressAt;
    bool m_pressShift = false;
    QSize m_pressArea;
    QCPRange m_pressX, m_pressY;
    // The cursors as the last press found them, for a double click to leave them as they were.
    ChartCursors::Points m_cursorsAtPress;
};
