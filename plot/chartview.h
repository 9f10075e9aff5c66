#pragma once

#include "chartmenu.h"

#include <qcustomplot.h>

class ChartInteraction;
class InteractionLayer;
class ChartReadout;
class ChartTitle;
struct ChartContent;

// What a chart shows, drawn with QCustomPlot: either a cleared chart or the drawing of a
// chart's content. It reads the content and never changes it.
class ChartView : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // The whole drawing of content, replotted once control is back in the event loop.
    void draw(const ChartContent& content);
    // The empty frame only: no series, titles, labels or legend.
    void showCleared();
    bool isDrawn() const { return m_drawn; }

    // QCustomPlot's thinning of dense lines to what the pixels can show; on by default.
    void setAdaptiveSampling(bool enabled) { m_adaptiveSampling = enabled; }

    // The context menu (right click, or the Menu key while the chart has the focus) shows the
    // actions of each place, top to bottom, with a line between places: other code adds its
    // own here, e.g. addMenuActions(ChartMenuPlace::Data, {reload}). The actions stay the
    // caller's; one that is destroyed drops out of the menu. The view's own "Copy Image" and
    // "Save Image As..." stand at ChartMenuPlace::Picture, "Reset View" at ChartMenuPlace::View.
    void addMenuActions(ChartMenuPlace place, const QList<QAction*>& actions);
    // The menu's actions, top to bottom.
    QList<QAction*> menuActions() const;
    // Back to the view of the last drawing: X over points 1 to the count, Y over the drawn range.
    void resetView();
    // Whether zoom and pan left the view where the last drawing put it.
    bool isAtDrawnView() const;
    // Shows the ranges x and y, kept within the limits that zoom and pan keep to.
    void showRanges(const QCPRange& x, const QCPRange& y);
    // The readout under the mouse, and the titles (for a look at what they show).
    const ChartReadout& readout() const;
    ChartTitle* title() const { return m_title; }
    ChartTitle* bottomTitle() const { return m_bottomTitle; }

    // The buffered layer on top, for the readout and the zoom rectangle, and the one way to show
    // a change of it: only the pixels in dirty are drawn again and painted.
    InteractionLayer* interactionLayer() const { return m_interactionLayer; }
    void repaintInteraction(const QRegion& dirty);

    // The drawing buffers take the device pixel ratio of the screen the chart is on, so that it
    // stays sharp at any scale; QCustomPlot reads the ratio only once, when it is made.
    void followDevicePixelRatio();

protected:
    void updateLayout() override;
    // Once shown, the chart follows the ratio, and again whenever its window changes screen.
    void showEvent(QShowEvent* event) override;

private:
    void drawFrame(const ChartContent& content);
    void drawXAxis(const ChartContent& content);
    void drawYAxis(const ChartContent& content);
    void drawSeries(const ChartContent& content);
    void drawLegend(const ChartContent& content);

    ChartTitle* m_title = nullptr;
    ChartTitle* m_bottomTitle = nullptr;
    InteractionLayer* m_interactionLayer = nullptr;
    ChartInteraction* m_interaction = nullptr;
    bool m_drawn = false;
    bool m_adaptiveSampling = true;
};
