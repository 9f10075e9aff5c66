#pragma once

#include "chartcompanion.h"

#include <qcustomplot.h>

#include <vector>

class PictureActions;
class ChartHost;
class OutOfRangeMarks;
class ChartInteraction;
class InteractionLayer;
class ChartTitle;
struct StoredChart;

// What a chart shows, drawn with QCustomPlot: either a cleared chart or the drawing of what the
// property store holds (StoredChart). It reads that and never changes it. What the mouse and
// the keys do on it is its interaction's; what it needs of the program comes from its host.
//
// How it paints: every layer's buffer is a ReusedPaintBuffer, which keeps its memory through a
// resize. The curves lie on layers that are replotted only when the drawing or the view
// changes. Over them an InteractionLayer, whose buffer is an InteractionBuffer, holds every
// Overlay (the readout, the cursors, the crossings, the zoom rectangle): a mouse move clears and
// paints again only the pixels its overlays drew on, and never replots the curves.
class ChartView : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartView(ChartHost& host, QWidget* parent = nullptr);

    // The whole drawing of content, replotted once control is back in the event loop.
    void draw(const StoredChart& content);
    // The empty frame only: no series, titles, labels or legend.
    void showCleared();
    bool isDrawn() const { return m_drawn; }

    // Curves drawn beside the series to compare with them, in their order; the legend names
    // them after the series. A drawing shows them at once, and every drawing after it.
    void setCompanions(std::vector<ChartCompanion> companions);
    const std::vector<ChartCompanion>& companions() const { return m_companions; }
    // The graph of each companion while a drawing shows (none where it is cleared).
    const QList<QPointer<QCPGraph>>& companionGraphs() const { return m_companionGraphs; }

    // QCustomPlot's thinning of dense lines to what the pixels can show; on by default.
    void setAdaptiveSampling(bool enabled) { m_adaptiveSampling = enabled; }

    // The readout, zoom and pan, and the context menu (right click, or the Menu key while the
    // chart has the focus), to which other code adds its own actions by place.
    ChartInteraction& interaction() const { return *m_interaction; }
    // Copy Image, Save Image As... and Print..., whose actions head the context menu.
    PictureActions& pictureActions() const { return *m_pictures; }
    ChartHost& host() const { return m_host; }
    // The marks where the curves leave the Y range in view.
    OutOfRangeMarks* outOfRangeMarks() const { return m_outOfRange; }
    // The titles, for a look at what they show.
    ChartTitle* title() const { return m_title; }
    ChartTitle* bottomTitle() const { return m_bottomTitle; }

    // The buffered layer on top, for the readout and the zoom rectangle, and the one way to show
    // a change of it: only the pixels in dirty are drawn again and painted.
    InteractionLayer* interactionLayer() const { return m_interactionLayer; }
    void repaintInteraction(const QRegion& dirty);

    // The drawing buffers take the device pixel ratio of the screen the chart is on, so that it
    // stays sharp at any scale; QCustomPlot reads the ratio only once, when it is made.
    void followDevicePixelRatio();

    // The frame that the chart draws round itself while it has the focus, once the focus came by
    // the keyboard or a key was pressed on it.
    static QColor focusFrameColour() { return QColor(0, 84, 166); }

protected:
    void updateLayout() override;
    // The buffers painted rectangle by rectangle of what changed.
    void paintEvent(QPaintEvent* event) override;
    // Once shown, the chart follows the ratio, and again whenever its window changes screen.
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintFocusFrame(const QRegion& region);
    void drawFrame(const StoredChart& content);
    void drawXAxis(const StoredChart& content);
    void drawYAxis(const StoredChart& content);
    void drawSeries(const StoredChart& content);
    void drawLegend(const StoredChart& content);
    void drawCompanions(int count);
    void removeCompanionGraphs();
    // Each graph's symbols, or none where they would not stand apart at the laid-out width.
    void fitSymbols();
    void styleXTicks();

    // The X axis's look with its written labels, and with the ticks of its scale.
    struct XStyle {
        QColor labels;
        QPen ticks, grid;
        // Lighter than the written labels' ticks and grid, yet readable on white.
        QColor scaleLabels{110, 110, 110};
        QPen scaleTicks{QColor(140, 140, 140), 0};
        QPen scaleGrid{QColor(145, 145, 145), 0, Qt::DotLine};
    };
    XStyle m_xStyle;

    ChartHost& m_host;
    ChartTitle* m_title = nullptr;
    ChartTitle* m_bottomTitle = nullptr;
    InteractionLayer* m_interactionLayer = nullptr;
    OutOfRangeMarks* m_outOfRange = nullptr;
    ChartInteraction* m_interaction = nullptr;
    // The drawn graphs' symbols, and the width that their points need to stand apart.
    struct Symbols {
        std::vector<QCPScatterStyle> shapes;
        double spacing = 0;
    } m_symbols;
    PictureActions* m_pictures = nullptr;
    std::vector<ChartCompanion> m_companions;
    QList<QPointer<QCPGraph>> m_companionGraphs;
    // Below the series' layer: an earlier run lies behind the curves it is compared with.
    QCPLayer* m_behind = nullptr;
    int m_drawnCount = 0;
    bool m_drawn = false;
    bool m_adaptiveSampling = true;
    bool m_focusFrameShown = false;
};
