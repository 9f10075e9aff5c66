#include "chartinteraction.h"

#include "chartcontent.h"
#include "chartreadout.h"
#include "charttitle.h"
#include "chartview.h"
#include "interactionlayer.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <utility>

namespace {
// The view's range after one step of the wheel (a turn of 15 degrees) towards the user.
constexpr double zoomPerStep = 0.8;
// A zoom rectangle smaller than this either way is taken for a click.
constexpr int smallestBand = 5;
} // namespace

ChartInteraction::ChartInteraction(ChartView* view)
    : QObject(view), m_view(view), m_navigation(view->xAxis, view->yAxis) {
    // On the view's own buffered layer, so that they are repainted alone, never the curves.
    QCPLayer* layer = view->interactionLayer();
    m_readout = new ChartReadout(view, layer->name(), view->xAxis->tickLabelFont());
    m_band = new QCPItemRect(view);
    m_band->setLayer(layer);
    m_band->setSelectable(false);
    m_band->setPen(QPen(QColor(60, 60, 60), 1, Qt::DashLine));
    m_band->setBrush(QColor(80, 120, 200, 40));
    m_band->topLeft->setType(QCPItemPosition::ptAbsolute);
    m_band->bottomRight->setType(QCPItemPosition::ptAbsolute);
    m_band->setVisible(false);

    m_resetView = new QAction(QStringLiteral("Reset View"), this);
    connect(m_resetView, &QAction::triggered, this, &ChartInteraction::resetView);
    m_menu.add(ChartMenuPlace::View, {m_resetView});

    view->setMouseTracking(true);
    // Reachable with Tab and a click, so that the Menu key can open the context menu.
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
}

void ChartInteraction::drawn(const ChartContent& content) {
    ChartReadout::Drawing drawing;
    drawing.count = std::max<int>(0, content.count);
    drawing.xTitle = content.xAxisTitle;
    for (const auto& [point, text] : content.labels)
        if (point >= 1 && point <= drawing.count)
            drawing.labels.emplace(point, text);
    QList<QPointer<QCPGraph>> graphs;
    for (int g = 0; g < int(content.series.size()) && g < m_view->graphCount(); ++g) {
        QCPGraph* graph = m_view->graph(g);
        drawing.series.push_back({content.legendName(g + 1), graph->pen().color(), graph});
        graphs << graph;
    }
    m_readout->setDrawing(std::move(drawing));
    m_navigation.setDrawn(m_view->xAxis->range(), m_view->yAxis->range(), [graphs] {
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
    m_hasDrawing = true;
    cancelDrag();
}

void ChartInteraction::cleared() {
    cancelDrag();
    m_readout->setDrawing({});
    if (m_hasDrawing)
        m_navigation.reset();
}

void ChartInteraction::laidOut() {
    if (std::exchange(m_placeReadout, false))
        m_readout->showAgain();
}

void ChartInteraction::resetView() {
    cancelDrag();
    hideReadout();
    m_navigation.reset();
    m_view->replot(QCustomPlot::rpQueuedReplot);
}

void ChartInteraction::showRanges(const QCPRange& x, const QCPRange& y) {
    if (m_navigation.show(x, y))
        m_view->replot(QCustomPlot::rpQueuedReplot);
}

// The plot area with its frame, on which the first and the last point stand.
bool ChartInteraction::inPlotArea(QPointF pixel) const {
    return m_view->axisRect()->rect().adjusted(0, 0, 1, 1).contains(pixel.toPoint());
}

QRegion ChartInteraction::overlay() const {
    QRegion region = m_readout->region();
    if (m_band->visible())
        region += m_bandRect.adjusted(-2, -2, 2, 2);
    return region;
}

// What the overlay covered before a change and what it covers now are drawn again.
void ChartInteraction::repaintOverlay(const QRegion& before) {
    m_view->repaintInteraction(before | overlay());
}

void ChartInteraction::showReadout(QPoint mouse) {
    const QRegion before = overlay();
    if (m_readout->showAt(mouse))
        repaintOverlay(before);
}

void ChartInteraction::hideReadout() {
    const QRegion before = overlay();
    if (m_readout->hide())
        repaintOverlay(before);
}

void ChartInteraction::showBand(const QRect& band) {
    const QRegion before = overlay();
    m_bandRect = band;
    m_band->topLeft->setCoords(band.topLeft());
    m_band->bottomRight->setCoords(band.bottomRight() + QPoint(1, 1));
    m_band->setVisible(true);
    repaintOverlay(before);
}

void ChartInteraction::hideBand() {
    const QRegion before = overlay();
    m_band->setVisible(false);
    repaintOverlay(before);
}

// The axes moved: everything is drawn again once control is back in the event loop, the
// readout with it where the mouse stands.
void ChartInteraction::viewChanged(QPoint mouse) {
    m_readout->hide();
    if (m_drag == Drag::None)
        m_readout->showAt(mouse);
    m_view->replot(QCustomPlot::rpQueuedReplot);
}

bool ChartInteraction::cancelDrag(bool restore) {
    const Drag was = m_drag;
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

bool ChartInteraction::mousePress(QMouseEvent* event) {
    const QPointF at = event->position();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const Qt::MouseButton button = event->button();
    if (!m_view->isDrawn() || m_drag != Drag::None || !inPlotArea(at) ||
        (button != Qt::LeftButton && button != Qt::MiddleButton))
        return false;
    m_dragButton = button;
    m_pressAt = at.toPoint();
    m_pressX = m_view->xAxis->range();
    m_pressY = m_view->yAxis->range();
    // The scale of the view as pressed, kept while the tick labels change the plot area's size.
    m_pressArea = m_view->axisRect()->rect().size();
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
        if ((at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return true;
        m_drag = Drag::Zoom;
        hideReadout();
        [[fallthrough]];
    case Drag::Zoom:
        showBand(QRect(m_pressAt, at).normalized() & m_view->axisRect()->rect());
        return true;
    case Drag::Pan:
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
    if (m_drag == Drag::None || event->button() != m_dragButton)
        return m_drag != Drag::None;
    const QPoint at = event->position().toPoint();
    const Drag was = m_drag;
    m_drag = Drag::None;
    m_dragButton = Qt::NoButton;
    if (was == Drag::Zoom) {
        // From the pixel pressed to the pixel released.
        const QRectF band = QRectF(QPointF(m_pressAt), QPointF(at)).normalized() &
                            QRectF(m_view->axisRect()->rect());
        hideBand();
        if (band.width() >= smallestBand && band.height() >= smallestBand &&
            m_navigation.zoomTo(band))
            viewChanged(at);
        else
            showReadout(at);
    } else if (was == Drag::Pan) {
        m_view->unsetCursor();
        viewChanged(at);
    }
    return true;
}

bool ChartInteraction::doubleClick(QMouseEvent* event) {
    if (!m_view->isDrawn() || event->button() != Qt::LeftButton || !inPlotArea(event->position()))
        return false;
    cancelDrag();
    if (!m_navigation.isAtDrawn()) {
        m_navigation.reset();
        viewChanged(event->position().toPoint());
    }
    return true;
}

bool ChartInteraction::wheel(QWheelEvent* event) {
    const QPointF at = event->position();
    if (!m_view->isDrawn() || m_drag != Drag::None || !inPlotArea(at)) {
        // Left to the window around the chart, which may scroll.
        event->ignore();
        return true;
    }
    const QPoint delta = event->angleDelta();
    const double steps = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
    if (steps != 0 && m_navigation.zoomAbout(at, std::pow(zoomPerStep, steps)))
        viewChanged(at.toPoint());
    event->accept();
    return true;
}

bool ChartInteraction::contextMenu(QContextMenuEvent* event) {
    cancelDrag();
    hideReadout();
    m_resetView->setEnabled(m_view->isDrawn() && !m_navigation.isAtDrawn());
    m_menu.popup(m_view, event->globalPos());
    return true;
}

bool ChartInteraction::toolTip(QHelpEvent* event) {
    for (ChartTitle* title : {m_view->title(), m_view->bottomTitle()})
        if (title->outerRect().contains(event->pos()) && title->isCut()) {
            QToolTip::showText(event->globalPos(), title->text(), m_view, title->outerRect());
            return true;
        }
    QToolTip::hideText();
    event->ignore();
    return true;
}

bool ChartInteraction::eventFilter(QObject* watched, QEvent* event) {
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
    case QEvent::KeyPress:
        return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && cancelDrag(true);
    case QEvent::Leave:
        hideReadout();
        return false;
    case QEvent::Resize:
        // A drag's pixels are those of the old size. The readout stays, placed again once the
        // chart is laid out at the new size.
        cancelDrag();
        m_placeReadout = m_readout->isShown();
        return false;
    default:
        return false;
    }
}
