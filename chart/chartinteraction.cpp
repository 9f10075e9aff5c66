/*
 * Turns the mouse, wheel and key events of the chart view into zooming, panning, cursors, a
 * readout and menu actions. An event filter on the view passes them to handlers that share one
 * drag state, which decides what a press becomes and holds off other gestures until it ends.
 * Ranges change through the navigation; a finished gesture is then recorded in the history and
 * replotted, while cursors, readout and zoom rectangle repaint just their own regions. All readers
 * share one constant drawing, replaced as a whole when the chart is drawn, cleared or given other
 * companions.
 */
#include "chartinteraction.h"

#include "chartcrossings.h"
#include "chartdatatable.h"
#include "chartreadout.h"
#include "charttitle.h"
#include "chartview.h"
#include "dataactions.h"
#include "interactionlayer.h"
#include "overlay.h"
#include "storedchart.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <utility>

namespace {
// The view's range after one step of the wheel (a turn of 15 degrees) towards the user, and
// after one press of +.
constexpr double zoomPerStep = 0.8;
// A zoom rectangle smaller than this either way is taken for a click.
constexpr int smallestBand = 5;
// How far an arrow key moves the view, in its width or height.
constexpr double keyPan = 0.1;
} // namespace

// The rectangle of a left-button drag, which zooms to it once released.
class ZoomBand : public Overlay {
public:
    ZoomBand(QCustomPlot* plot, InteractionLayer* layer) : Overlay(plot, layer, InPictures::No) {}

    QRect rect;
    bool shown = false;

    QRegion region() const override {
        // Two pixels wider on each side than the rectangle, to take in the pen. Hidden, the region
        // is empty, so joining the regions before and after a change serves for showing, moving
        // and hiding alike.
        return shown ? QRegion(rect.adjusted(-2, -2, 2, 2)) : QRegion();
    }

protected:
    void paint(QCPPainter* painter) override {
        if (!shown)
            return;
        painter->setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
        painter->setBrush(QColor(80, 120, 200, 40));
        // QRect::bottomRight() lies one pixel short of left plus width, so one is added: a
        // rectangle from 10 with width 5 is drawn to 15, not 14.
        painter->drawRect(QRectF(rect.topLeft(), rect.bottomRight() + QPoint(1, 1)));
    }
};

ChartInteraction::ChartInteraction(ChartView* view)
    : QObject(view), m_view(view), m_navigation(view->xAxis, view->yAxis) {
    // On the view's own buffered layer, so that they are repainted alone, never the curves;
    // the readout over the cursors and crossings, the zoom rectangle over everything.
    InteractionLayer* layer = view->interactionLayer();
    const QFont font = view->xAxis->tickLabelFont();
    m_crossings = new ChartCrossings(view, layer, font);
    m_cursors = new ChartCursors(view, layer, font);
    m_readout = new ChartReadout(view, layer, font);
    m_band = new ZoomBand(view, layer);
    m_data = new DataActions(view, view->host());
    // An empty drawing, so that m_drawing can be read before the first chart is drawn. It is
    // handed to the overlays and the data actions, which therefore have to exist by now.
    setDrawing(std::make_shared<const ChartDrawing>());
    createActions();

    // Without tracking, Qt sends moves only while a button is held, and the readout would not
    // follow the mouse.
    view->setMouseTracking(true);
    // Reachable with Tab and a click, so that the keys and the Menu key reach it.
    view->setFocusPolicy(Qt::StrongFocus);
    // Comes after createActions(), because the handlers reach updateActions(), which uses the
    // actions.
    view->installEventFilter(this);
    // Reset View follows the view however it changed.
    for (QCPAxis* axis : {view->xAxis, view->yAxis})
        connect(axis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
                &ChartInteraction::updateActions);
}

void ChartInteraction::createActions() {
    const auto action = [this](const char* text, QList<QKeySequence> keys, auto slot) {
        auto* a = new QAction(QString::fromLatin1(text), this);
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_resetView = action("Reset View", {Qt::Key_Home}, &ChartInteraction::resetView);
    m_zoomBack = action("Zoom Back", {QKeySequence(Qt::ALT | Qt::Key_Left), Qt::Key_Backspace},
                        &ChartInteraction::zoomBack);
    m_zoomForward = action("Zoom Forward", {QKeySequence(Qt::ALT | Qt::Key_Right)},
                           &ChartInteraction::zoomForward);
    // Connected through toggled rather than triggered, so that setChecked() from code takes effect
    // just as a click in the menu does.
    m_showCrossings = new QAction(QStringLiteral("Show Crossings"), this);
    m_showCrossings->setCheckable(true);
    connect(m_showCrossings, &QAction::toggled, this, &ChartInteraction::setCrossingsShown);
    m_clearCursors = action("Clear Cursors", {Qt::Key_Escape}, &ChartInteraction::clearCursors);
    const QList<QAction*> view{m_resetView, m_zoomBack, m_zoomForward, m_showCrossings,
                               m_clearCursors};
    m_menu.add(ChartMenuPlace::View, view);
    answerKeys(view);
    m_showDataTable = new QAction(QStringLiteral("Show Data Table"), this);
    m_showDataTable->setCheckable(true);
    connect(m_showDataTable, &QAction::toggled, this, &ChartInteraction::setDataTableShown);
    m_menu.add(ChartMenuPlace::View, {m_showDataTable});
    m_keyCursor = new ChartKeyCursor(this);
    m_menu.add(ChartMenuPlace::Keys, {m_keyCursor->menuAction()});
    answerKeys(m_keyCursor->actions());
    m_menu.add(ChartMenuPlace::Data, m_data->actions());
    answerKeys(m_data->actions());
}

void ChartInteraction::answerKeys(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        // In this context a shortcut answers only while a widget that the action was added to has
        // the focus, hence addAction() on the view below. Elsewhere in the window the same keys
        // stay free.
        a->setShortcutContext(Qt::WidgetShortcut);
        a->setShortcutVisibleInContextMenu(true);
        m_view->addAction(a);
    }
}

// Runs on each range change as well, thus before a gesture's step is in the history; the callers
// that record a step run it again afterwards.
void ChartInteraction::updateActions() {
    const bool drawn = m_view->isDrawn();
    m_resetView->setEnabled(drawn && !m_navigation.isAtDrawn());
    m_zoomBack->setEnabled(drawn && m_history.canGoBack());
    m_zoomForward->setEnabled(drawn && m_history.canGoForward());
    m_showCrossings->setEnabled(drawn);
    m_clearCursors->setEnabled(m_cursors->anyPinned());
    m_keyCursor->setEnabled(drawn);
    // Sent on each call, whether or not anything changed. A receiver that changes an axis range in
    // answer comes back here through rangeChanged.
    emit shownChanged();
}

void ChartInteraction::drawn(const StoredChart& content) {
    setDrawing(std::make_shared<const ChartDrawing>(ChartDrawing::of(content, *m_view)));
    // The callable below gets guarded pointers of its own, so it does not depend on m_drawing,
    // which may be replaced. A graph deleted meanwhile reads as null, leaves found false and is
    // skipped.
    QList<QPointer<QCPGraph>> graphs;
    for (const ChartDrawing::Series& s : m_drawing->series)
        graphs << s.graph;
    m_navigation.setDrawn(m_view->xAxis->range(), m_view->yAxis->range(), [graphs] {
        // Stays empty when no graph has a value, which differs from an extent of zero height.
        // Graphs from 1 to 4 and from 3 to 9 give 1 to 9.
        std::optional<QCPRange> extent;
        for (const QPointer<QCPGraph>& graph : graphs) {
            bool found = false;
            const QCPRange r = graph ? graph->getValueRange(found) : QCPRange();
            if (!found)
                continue;
            if (extent)
                extent->expand(r);
            else
                extent = r;
        }
        return extent;
    });
    // Needs setDrawn() first, whose ranges it reads back. The history begins at the drawn view,
    // marked as such so that showStep() returns to it by a reset.
    m_history.start({m_navigation.drawnX(), m_navigation.drawnY(), true});
    m_hasDrawing = true;
    cancelDrag();
    updateActions();
}

// Hands the same object to every reader, so that they agree on points and values. The data table
// may not exist yet; setDataTableShown() gives it the drawing when it creates it.
void ChartInteraction::setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
    m_drawing = std::move(drawing);
    m_readout->setDrawing(m_drawing);
    m_cursors->setDrawing(m_drawing);
    m_crossings->setDrawing(m_drawing);
    m_data->setDrawing(m_drawing);
    if (m_dataTable)
        m_dataTable->setDrawing(m_drawing);
}

void ChartInteraction::cleared() {
    cancelDrag();
    setDrawing(std::make_shared<const ChartDrawing>());
    m_history.clear();
    // Before the first drawing no drawn ranges have been set, so there is nothing to go back to.
    if (m_hasDrawing)
        m_navigation.reset();
    updateActions();
}

void ChartInteraction::companionsChanged() {
    if (!m_hasDrawing || !m_view->isDrawn())
        return;
    // Read before the drawing is replaced and set again after it, so the pins hold whatever the
    // replacement does to them. Their numbers stay valid, as the new drawing differs only in its
    // companions.
    const ChartCursors::Points points = m_cursors->points();
    setDrawing(std::make_shared<const ChartDrawing>(m_drawing->withCompanionsOf(*m_view)));
    m_cursors->set(points);
    updateActions();
}

void ChartInteraction::laidOut() {
    // The flag is cleared as it is read, so one resize places the readout again once, and a layout
    // without a resize leaves it alone.
    if (std::exchange(m_placeReadout, false))
        m_readout->showAgain();
}

void ChartInteraction::resetView() {
    // A pan under way need not be put back, since the reset replaces its ranges anyway.
    cancelDrag();
    if (!m_view->isDrawn() || m_navigation.isAtDrawn())
        return;
    m_navigation.reset();
    // Records the reset as a step, so that Zoom Back can undo it.
    viewChanged(mouse());
}

// Records nothing in the history and leaves the readout alone. restore() relies on the former,
// having just put the kept history back.
void ChartInteraction::showRanges(const QCPRange& x, const QCPRange& y) {
    if (m_navigation.show(x, y))
        m_view->replot(QCustomPlot::rpQueuedReplot);
}

ZoomHistory::Step ChartInteraction::shownStep() const {
    return {m_view->xAxis->range(), m_view->yAxis->range(), m_navigation.isAtDrawn()};
}

// Goes to a step the history already holds, so unlike viewChanged() it records none; a new record
// here would disturb the walk back and forth.
void ChartInteraction::showStep(const ZoomHistory::Step& step) {
    if (step.drawn)
        m_navigation.reset();
    else
        m_navigation.show(step.x, step.y);
    showReadoutAgain(mouse());
    m_view->replot(QCustomPlot::rpQueuedReplot);
    updateActions();
}

void ChartInteraction::zoomBack() {
    // An unfinished pan is put back first, so that the step is taken from the view before the
    // press and not from a half-made one.
    cancelDrag(true);
    if (m_view->isDrawn())
        if (const std::optional<ZoomHistory::Step> step = m_history.back())
            showStep(*step);
}

void ChartInteraction::zoomForward() {
    cancelDrag(true);
    if (m_view->isDrawn())
        if (const std::optional<ZoomHistory::Step> step = m_history.forward())
            showStep(*step);
}

void ChartInteraction::setCursors(ChartCursors::Points points) {
    // Taken before the change and joined with the region after it: the old part has to be erased
    // and the new one drawn.
    const QRegion before = m_cursors->region();
    if (m_cursors->set(points))
        m_view->repaintInteraction(before | m_cursors->region());
    updateActions();
}

void ChartInteraction::setCrossingsShown(bool shown) {
    // The nested call finds the action already in step and does the work itself.
    if (m_showCrossings->isChecked() != shown)
        m_showCrossings->setChecked(shown); // comes back here through toggled
    // After such a nested call the state already matches, so the outer call ends here and nothing
    // is repainted twice.
    if (m_crossings->isShown() == shown)
        return;
    const QRegion before = m_crossings->region();
    m_crossings->setShown(shown);
    m_view->repaintInteraction(before | m_crossings->region());
}

ChartInteraction::Kept ChartInteraction::keep() const {
    Kept kept;
    kept.drawn = m_view->isDrawn();
    if (!kept.drawn)
        return kept;
    // At the drawn view no zoom is kept, so that restore() leaves a new drawing at its own ranges
    // instead of forcing the old ones on it.
    if (!m_navigation.isAtDrawn())
        kept.zoom = {m_view->xAxis->range(), m_view->yAxis->range()};
    kept.cursors = m_cursors->points();
    kept.history = m_history;
    return kept;
}

void ChartInteraction::restore(const Kept& kept) {
    if (!kept.drawn || !m_view->isDrawn())
        return;
    // Copied back before the ranges change, which adds no step, so the kept history stands as it
    // was.
    m_history = kept.history;
    if (kept.zoom)
        showRanges(kept.zoom->first, kept.zoom->second);
    setCursors(kept.cursors);
    updateActions();
}

// Where the mouse is over the view, for a change that no mouse event made.
QPoint ChartInteraction::mouse() const {
    return m_view->mapFromGlobal(QCursor::pos());
}

// Empty where no crossing is near; the readout is then shown without a note.
QString ChartInteraction::noteAt(QPoint mouse) const {
    const std::optional<Crossing> crossing = m_crossings->near(mouse);
    return crossing ? m_crossings->describe(*crossing) : QString();
}

// Covers the readout and the zoom rectangle only. Code that changes cursors or crossings has to
// add their regions itself.
QRegion ChartInteraction::overlay() const {
    return m_readout->region() | m_band->region();
}

// What the overlay covered before a change and what it covers now are drawn again.
void ChartInteraction::repaintOverlay(const QRegion& before) {
    m_view->repaintInteraction(before | overlay());
}

void ChartInteraction::showReadout(QPoint mouse) {
    // Has to be read before showAt() moves the readout, or its former place would not be
    // repainted.
    const QRegion before = overlay();
    if (m_readout->showAt(mouse, noteAt(mouse))) {
        repaintOverlay(before);
        emit shownChanged();
    }
}

void ChartInteraction::hideReadout() {
    const QRegion before = overlay();
    if (m_readout->hide()) {
        repaintOverlay(before);
        emit shownChanged();
    }
}

// By whole point numbers: a view from 2.5 to 7.5 gives 3 and 7. With no point in view the first
// lies beyond the last.
std::pair<int, int> ChartInteraction::pointsInView() const {
    return pointsIn(m_view->xAxis->range(), m_drawing->count);
}

void ChartInteraction::stepReadout(ReadoutStep step) {
    if (!m_view->isDrawn() || m_drag != Drag::None)
        return;
    // A hidden readout counts as point 0. A target outside 1 to count is dropped by
    // showReadoutAt().
    const auto [first, last] = pointsInView();
    showReadoutAt(readoutStepTarget(step, m_readout->isShown() ? m_readout->point() : 0, first,
                                    last, m_drawing->count));
}

void ChartInteraction::showReadoutAt(int point) {
    if (!m_view->isDrawn() || m_drag != Drag::None || point < 1 || point > m_drawing->count)
        return;
    const QCPRange x = m_view->xAxis->range();
    if (!x.contains(point)) {
        // The view moves just far enough for the point to stand at its edge.
        const double by = point > x.upper ? point - x.upper : point - x.lower;
        // With 2 to 8 in view, point 10 gives a shift of 2 and the view 4 to 10; point 1 gives -1
        // and the view 1 to 7. If the navigation reports no change, the point is shown in the view
        // as it stands.
        if (m_navigation.show(x + by, m_view->yAxis->range())) {
            m_readout->hide();
            m_readout->showPoint(point);
            // The replot draws the readout along with the new ranges, so this branch needs no
            // repaint of the overlay.
            m_view->replot(QCustomPlot::rpQueuedReplot);
            m_history.record(shownStep());
            updateActions();
            return;
        }
    }
    const QRegion before = overlay();
    if (m_readout->showPoint(point)) {
        repaintOverlay(before);
        emit shownChanged();
    }
}

void ChartInteraction::pinAtReadout(ChartCursors::Cursor cursor) {
    if (!m_view->isDrawn() || m_drag != Drag::None)
        return;
    if (!m_readout->isShown())
        stepReadout(ReadoutStep::FirstInView);
    // Read again, as the step above may have placed the readout; below 1 there is no point to pin.
    const int point = m_readout->point();
    if (point < 1)
        return;
    ChartCursors::Points points = m_cursors->points();
    // Refers into the local copy, so the other cursor keeps its point. With the readout at 7, a
    // cursor at 7 becomes 0 and is unpinned, while one at 3 moves to 7.
    int& pinned = cursor == ChartCursors::A ? points.a : points.b;
    pinned = pinned == point ? 0 : point;
    setCursors(points);
}

void ChartInteraction::setDataTableShown(bool shown) {
    // The nested call runs the whole method, and the outer one then goes through it again, so the
    // steps below have to bear being run twice.
    if (m_showDataTable->isChecked() != shown)
        m_showDataTable->setChecked(shown); // comes back here through toggled
    // Created when first shown and merely hidden afterwards. Closing the window unchecks the
    // action, which leads back here with false, so action and window stay in step.
    if (shown && !m_dataTable) {
        m_dataTable = new ChartDataTable(this, m_view);
        m_dataTable->setDrawing(m_drawing);
        connect(m_dataTable, &ChartDataTable::closed, this,
                [this] { m_showDataTable->setChecked(false); });
    }
    if (!m_dataTable)
        return;
    m_dataTable->setVisible(shown);
    if (shown) {
        // The keyboard goes on in the table, at the readout's row where one shows.
        m_dataTable->activateWindow();
        m_dataTable->table()->setFocus(Qt::OtherFocusReason);
        // Rows count from 0 and points from 1: a readout at point 5 selects row 4.
        if (m_readout->isShown())
            m_dataTable->table()->setCurrentIndex(
                m_dataTable->table()->model()->index(m_readout->point() - 1, 0));
    }
}

void ChartInteraction::keyboardContextMenu() {
    cancelDrag();
    const QRect area = m_view->axisRect()->rect();
    // Worked out before contextMenu(), which hides the readout. The menu opens at the readout's
    // point, halfway up the plot area, or else in the middle of the area.
    const QPoint at =
        m_readout->isShown()
            ? QPoint(int(m_view->xAxis->coordToPixel(m_readout->point())), area.center().y())
            : area.center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, m_view->mapToGlobal(at));
    contextMenu(&event);
}

void ChartInteraction::showBand(const QRect& band) {
    // Read before rect changes, because the band's region is computed from it; otherwise traces of
    // the former outline would remain.
    const QRegion before = overlay();
    m_band->rect = band;
    m_band->shown = true;
    repaintOverlay(before);
}

void ChartInteraction::hideBand() {
    const QRegion before = overlay();
    m_band->shown = false;
    repaintOverlay(before);
}

// After a change of view: the readout that the keys placed stays at its point while in view;
// one of the mouse's stands at the mouse.
void ChartInteraction::showReadoutAgain(QPoint mouse) {
    // Read before hide(), after which the readout no longer has to know its point. Zero stands for
    // a readout that the keys did not place.
    const int keyed = m_readout->isKeyed() ? m_readout->point() : 0;
    m_readout->hide();
    // While a drag goes on the readout stays hidden; the release shows it again.
    if (m_drag != Drag::None)
        return;
    if (keyed > 0)
        m_readout->showPoint(keyed);
    else
        m_readout->showAt(mouse, noteAt(mouse));
}

// The common end of a finished change of view. The ranges have to be set already, since the
// readout is placed by them and shownStep() reads them from the axes. wheelAt, given for the wheel
// only, is the event's time and sends the step to recordWheel().
void ChartInteraction::viewChanged(QPoint mouse, std::optional<quint64> wheelAt) {
    showReadoutAgain(mouse);
    m_view->replot(QCustomPlot::rpQueuedReplot);
    if (wheelAt)
        m_history.recordWheel(shownStep(), *wheelAt);
    else
        m_history.record(shownStep());
    // Comes after the record, because Zoom Back and Zoom Forward are enabled by what the history
    // now holds.
    updateActions();
}

// Without restore, a pan stays where it has got to and is not recorded. The result says whether a
// drag was under way, which keyPress() uses to decide whether Escape was spent.
bool ChartInteraction::cancelDrag(bool restore) {
    const Drag was = m_drag;
    // Cleared before show() is called, so that whatever its range signals set off no longer finds
    // a drag.
    m_drag = Drag::None;
    m_dragButton = Qt::NoButton;
    if (was == Drag::Zoom) {
        hideBand();
    } else if (was == Drag::Pan) {
        m_view->unsetCursor();
        if (restore && m_navigation.show(m_pressX, m_pressY))
            m_view->replot(QCustomPlot::rpQueuedReplot);
    }
    return was != Drag::None;
}

// A click where pressed pins a cursor at the nearest point, or unpins the one pinned there; the
// cursors and the readout at the mouse are drawn again in one go.
void ChartInteraction::click(QPoint mouse) {
    const QRegion readout = overlay();
    QRegion dirty = m_cursors->region();
    // Measured from the pixel pressed, not the one released, so a slight slip of the hand does not
    // pick a neighbouring point.
    const int point = nearestPoint(*m_view->xAxis, m_drawing->count, m_pressAt.x());
    // dirty already holds the cursors' former region. If no cursor changed it is emptied, and at
    // most the readout is repainted.
    if (point >= 1 && m_cursors->click(m_pressShift ? ChartCursors::B : ChartCursors::A, point))
        dirty |= m_cursors->region();
    else
        dirty = QRegion();
    if (m_readout->showAt(mouse, noteAt(mouse)))
        dirty |= readout | overlay();
    m_view->repaintInteraction(dirty);
    updateActions();
}

bool ChartInteraction::mousePress(QMouseEvent* event) {
    const QPointF at = event->position();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const Qt::MouseButton button = event->button();
    // These buttons act on the press and start no drag, so their release finds none to end.
    if (button == Qt::BackButton || button == Qt::ForwardButton) {
        if (!m_view->isDrawn() || m_drag != Drag::None)
            return false;
        if (button == Qt::BackButton)
            zoomBack();
        else
            zoomForward();
        return true;
    }
    if (!m_view->isDrawn() || m_drag != Drag::None || !inPlotArea(*m_view, at.toPoint()) ||
        (button != Qt::LeftButton && button != Qt::MiddleButton))
        return false;
    m_dragButton = button;
    m_pressAt = at.toPoint();
    m_pressShift = event->modifiers() & Qt::ShiftModifier;
    // The ranges at the press are what a pan is measured from, what a cancelled one returns to and
    // what the release compares with.
    m_pressX = m_view->xAxis->range();
    m_pressY = m_view->yAxis->range();
    // Qt sends the second press of a double click as an event of its own, which does not come
    // through here, so this still holds the cursors from before the first click.
    m_cursorsAtPress = m_cursors->points();
    // The scale of the view as pressed, kept while the tick labels change the plot area's size.
    m_pressArea = m_view->axisRect()->rect().size();
    // The middle button, or the left one with Ctrl, pans at once. A plain left press waits until
    // its movement tells a click from a zoom.
    if (button == Qt::MiddleButton || ctrl) {
        m_drag = Drag::Pan;
        m_view->setCursor(Qt::ClosedHandCursor);
        hideReadout();
    } else {
        m_drag = Drag::Pending;
    }
    return true;
}

bool ChartInteraction::mouseMove(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    switch (m_drag) {
    case Drag::Pending:
        // The length is the sum of both directions: with a drag distance of 10, a move by 4 and 5
        // makes 9 and still counts as a click.
        if ((at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return true;
        m_drag = Drag::Zoom;
        hideReadout();
        [[fallthrough]];
    case Drag::Zoom:
        // The corners may lie in any order, hence normalized(). Cutting it to the plot area lets
        // the mouse leave the area during the drag.
        showBand(QRect(m_pressAt, at).normalized() & m_view->axisRect()->rect());
        return true;
    case Drag::Pan:
        // Always reckoned from the press and not from the last move, so rounding does not add up
        // and returning to the pressed pixel gives the old view.
        if (m_navigation.panFrom(m_pressX, m_pressY, m_pressArea, at - m_pressAt))
            m_view->replot(QCustomPlot::rpQueuedReplot);
        return true;
    case Drag::None:
        break;
    }
    if (!m_view->isDrawn())
        return false;
    showReadout(at);
    return true;
}

bool ChartInteraction::mouseRelease(QMouseEvent* event) {
    // Another button released during a drag is swallowed and the drag goes on; without a drag the
    // event is left to the view.
    if (m_drag == Drag::None || event->button() != m_dragButton)
        return m_drag != Drag::None;
    const QPoint at = event->position().toPoint();
    const Drag was = m_drag;
    // Cleared before viewChanged(), whose showReadoutAgain() would otherwise keep the readout
    // hidden.
    m_drag = Drag::None;
    m_dragButton = Qt::NoButton;
    if (was == Drag::Zoom) {
        // From the pixel pressed to the pixel released.
        const QRectF band = QRectF(QPointF(m_pressAt), QPointF(at)).normalized() &
                            QRectF(m_view->axisRect()->rect());
        hideBand();
        // Both sides have to reach 5 pixels: a band of 200 by 4 is dropped, one of 5 by 5 zooms if
        // the navigation accepts it.
        if (band.width() >= smallestBand && band.height() >= smallestBand &&
            m_navigation.zoomTo(band))
            viewChanged(at);
        else
            showReadout(at);
    } else if (was == Drag::Pan) {
        m_view->unsetCursor();
        // The axes moved during the drag, so just the step is left to record. A pan that ends
        // where it began adds none to the history.
        if (m_view->xAxis->range() != m_pressX || m_view->yAxis->range() != m_pressY)
            viewChanged(at);
        else
            showReadout(at);
    } else if (was == Drag::Pending && event->button() == Qt::LeftButton) {
        click(at);
    }
    return true;
}

bool ChartInteraction::doubleClick(QMouseEvent* event) {
    if (!m_view->isDrawn() || event->button() != Qt::LeftButton ||
        !inPlotArea(*m_view, event->position().toPoint()))
        return false;
    cancelDrag();
    // The click before the double click leaves the cursors as they were.
    setCursors(m_cursorsAtPress);
    // At the drawn view already, only the cursors are put back, and the history gains no step that
    // changes nothing.
    if (!m_navigation.isAtDrawn()) {
        m_navigation.reset();
        viewChanged(event->position().toPoint());
    }
    return true;
}

bool ChartInteraction::wheel(QWheelEvent* event) {
    const QPointF at = event->position();
    if (!m_view->isDrawn() || m_drag != Drag::None || !inPlotArea(*m_view, at.toPoint())) {
        // Left to the window around the chart, which may scroll.
        event->ignore();
        return true;
    }
    const QPoint delta = event->angleDelta();
    // Qt counts 120 to a wheel step, and finer wheels send less. A sideways turn counts only where
    // there is no vertical one.
    const double steps = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
    // A delta of 120 multiplies the range by 0.8, one of -240 by 0.8 to the power -2, about 1.56,
    // so equal turns either way cancel out.
    if (steps != 0 && m_navigation.zoomAbout(at, std::pow(zoomPerStep, steps)))
        viewChanged(at.toPoint(), event->timestamp());
    // Accepted even where the zoom did not change, so that a window around the chart does not
    // start to scroll at the limit.
    event->accept();
    return true;
}

namespace {
// The keys that zoom and move the view: + and - (= too, the keypad's as well), the arrows.
// Shift makes + on many keyboards; any other modifier leaves the key to others.
bool isViewKey(const QKeyEvent* event) {
    // Qt marks the keypad's keys with a modifier, which must not count as one held down.
    const Qt::KeyboardModifiers others =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}
} // namespace

namespace {
// Shift+F10 opens the context menu, as the Menu key does.
bool isMenuKey(const QKeyEvent* event) {
    // Shift has to be the only modifier left, so Ctrl+Shift+F10 is not taken.
    return event->key() == Qt::Key_F10 &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}
} // namespace

bool ChartInteraction::keyPress(QKeyEvent* event) {
    // With no drag to cancel this gives false, and Escape is left to others.
    if (event->key() == Qt::Key_Escape)
        return cancelDrag(true);
    if (isMenuKey(event)) {
        keyboardContextMenu();
        return true;
    }
    if (!m_view->isDrawn() || m_drag != Drag::None || !isViewKey(event))
        return false;
    const QCPRange x = m_view->xAxis->range(), y = m_view->yAxis->range();
    // zoomAbout() takes a pixel, so the middle of the ranges is turned into one and the zoom keeps
    // to the centre of the view.
    const QPointF centre(m_view->xAxis->coordToPixel(x.center()),
                         m_view->yAxis->coordToPixel(y.center()));
    bool changed = false;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        changed = m_navigation.zoomAbout(centre, zoomPerStep);
        break;
    case Qt::Key_Minus:
        // The inverse of the other key's factor, 1 / 0.8 = 1.25: a range of 100 goes to 80 and
        // back to 100.
        changed = m_navigation.zoomAbout(centre, 1 / zoomPerStep);
        break;
    case Qt::Key_Left:
        // A tenth of the width: from 0 to 50, Left asks for -5 to 45.
        changed = m_navigation.show(x - keyPan * x.size(), y);
        break;
    case Qt::Key_Right:
        changed = m_navigation.show(x + keyPan * x.size(), y);
        break;
    case Qt::Key_Up:
        changed = m_navigation.show(x, y + keyPan * y.size());
        break;
    case Qt::Key_Down:
        changed = m_navigation.show(x, y - keyPan * y.size());
        break;
    default:
        break;
    }
    if (changed)
        viewChanged(mouse());
    // Taken even where the view could not change, so the key does nothing else at a limit.
    return true;
}

// Keys the chart takes itself while it has the focus, before any shortcut: Escape during a
// drag, and the keys that zoom and move the view.
bool ChartInteraction::shortcutOverride(QKeyEvent* event) {
    // Once the override is accepted, Qt sends the key as a key press instead of triggering a
    // shortcut. During a drag Escape therefore cancels it and does not clear the cursors.
    const bool mine = (event->key() == Qt::Key_Escape && m_drag != Drag::None) ||
                      (m_view->isDrawn() && isViewKey(event)) || isMenuKey(event);
    if (mine)
        event->accept();
    return mine;
}

bool ChartInteraction::contextMenu(QContextMenuEvent* event) {
    cancelDrag();
    hideReadout();
    // Brings the enabled states up to date just before the menu shows them.
    updateActions();
    m_menu.popup(m_view, event->globalPos());
    return true;
}

bool ChartInteraction::toolTip(QHelpEvent* event) {
    for (ChartTitle* title : {m_view->title(), m_view->bottomTitle()})
        if (title->outerRect().contains(event->pos()) && title->isCut()) {
            QToolTip::showText(event->globalPos(), title->text(), m_view, title->outerRect());
            return true;
        }
    if (const std::optional<Crossing> crossing = m_crossings->near(event->pos())) {
        // The tip stays while the mouse is within this square, nearPixels to each side of where it
        // was asked for; a distance of 6 makes it 12 pixels wide.
        const int r = int(ChartCrossings::nearPixels);
        QToolTip::showText(event->globalPos(), m_crossings->describe(*crossing), m_view,
                           QRect(event->pos() - QPoint(r, r), QSize(2 * r, 2 * r)));
        return true;
    }
    // Takes away a tip still showing from before; the event is ignored because there is nothing to
    // show here.
    QToolTip::hideText();
    event->ignore();
    return true;
}

bool ChartInteraction::eventFilter(QObject* watched, QEvent* event) {
    // True ends an event here, and false lets the view handle it too. The casts below rest on the
    // event's type.
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return mouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick:
        return doubleClick(static_cast<QMouseEvent*>(event));
    case QEvent::Wheel:
        return wheel(static_cast<QWheelEvent*>(event));
    case QEvent::ContextMenu:
        return contextMenu(static_cast<QContextMenuEvent*>(event));
    case QEvent::ToolTip:
        return toolTip(static_cast<QHelpEvent*>(event));
    case QEvent::ShortcutOverride:
        return shortcutOverride(static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::Leave:
        // A readout that the keys placed stays when the mouse goes.
        if (!m_readout->isKeyed())
            hideReadout();
        return false;
    case QEvent::Resize:
        // A drag's pixels are those of the old size. The readout stays, placed again once the
        // chart is laid out at the new size.
        cancelDrag();
        // The filter runs before the view handles the resize, so the axes still have their old
        // pixels; laidOut() takes up the flag later.
        m_placeReadout = m_readout->isShown();
        return false;
    default:
        return false;
    }
}
