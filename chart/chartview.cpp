#include "chartview.h"

#include "chartaccessible.h"
#include "charthost.h"
#include "chartinteraction.h"
#include "charttitle.h"
#include "failure.h"
#include "interactionbuffer.h"
#include "interactionlayer.h"
#include "localnumber.h"
#include "outofrange.h"
#include "pictureactions.h"
#include "plotinsides.h"
#include "reusedpaintbuffer.h"
#include "storedchart.h"
#include "thinnedticker.h"
#include "xticker.h"
#include "yticker.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
using P = ChartProperty;

// Most Y intervals drawn, so that a huge tick count cannot stall the drawing.
constexpr int maxYIntervals = 100;

// The 16-colour palette of the style numbers.
QColor paletteColour(int index) {
    static const QColor colours[16] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
    return colours[std::clamp(index, 0, 15)];
}

// Series colours, chosen to be told apart at a glance and to stay readable on white.
QColor seriesColour(int series) {
    static const QColor colours[] = {{0, 0, 200},   {200, 0, 0},   {0, 140, 0},  {160, 0, 160},
                                     {0, 140, 140}, {140, 100, 0}, {90, 90, 90}, {255, 120, 0}};
    return colours[series % std::size(colours)];
}

QCPScatterStyle::ScatterShape symbolShape(int code) {
    switch (code) {
    case 1:
        return QCPScatterStyle::ssCross;
    case 2:
        return QCPScatterStyle::ssCircle;
    case 3:
        return QCPScatterStyle::ssSquare;
    case 4:
        return QCPScatterStyle::ssDiamond;
    case 5:
        return QCPScatterStyle::ssTriangle;
    default:
        return QCPScatterStyle::ssNone;
    }
}

// A Y range that QCustomPlot can show: a reversed range is turned round, an empty or
// non-finite one widened, so that the chart always draws something readable.
QCPRange readableRange(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high))
        return QCPRange(0, 1);
    if (low > high)
        std::swap(low, high);
    if (high - low < std::max(std::abs(low), std::abs(high)) * 1e-6 || high == low) {
        const double margin = std::max(1.0, std::abs(low) * 0.1);
        low -= margin;
        high += margin;
    }
    return QCPRange(low, high);
}

// Points 1 to count of a graph, from values. A graph of that many points already is
// overwritten in place, without a new allocation.
void setGraphValues(QCPGraph* g, const std::vector<float>& values, int count) {
    QSharedPointer<QCPGraphDataContainer> container = g->data();
    if (count <= 0) {
        container->clear();
        return;
    }
    if (container->size() != count)
        container->set(QVector<QCPGraphData>(count), true);
    // The fields one by one: QCPGraphData's constructor is not inline.
    QCPGraphData* point = &*container->begin();
    for (int i = 0; i < count; ++i) {
        point[i].key = i + 1;
        point[i].value = values[std::size_t(i)];
    }
}
} // namespace

ChartView::ChartView(ChartHost& host, QWidget* parent) : QCustomPlot(parent), m_host(host) {
    const ChartFonts fonts = host.fonts();
    plotLayout()->insertRow(0);
    m_title = new ChartTitle(this, fonts.title);
    plotLayout()->addElement(0, 0, m_title);
    m_bottomTitle = new ChartTitle(this, fonts.bottomTitle);
    plotLayout()->addElement(2, 0, m_bottomTitle);
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTickLabelFont(fonts.tickLabels);
        axis->setLabelFont(fonts.axisTitles);
        axis->setSubTicks(false);
        // Dots that end where they end, as the screen draws them: with square ends a vector
        // picture would draw each dot a pixel longer, and the grid would look dashed.
        QPen grid = axis->grid()->pen();
        grid.setCapStyle(Qt::FlatCap);
        // Dark enough to be seen on white.
        grid.setColor(QColor(125, 125, 125));
        axis->grid()->setPen(grid);
    }
    legend->setFont(fonts.legend);
    m_xStyle = {xAxis->tickLabelColor(), xAxis->tickPen(), xAxis->grid()->pen()};
    // QCustomPlot's own overlay, for a selection rectangle that this chart does not use, shares
    // the buffer of the layers below it: one buffer less to paint at each step. The readout and
    // the zoom rectangle have a buffered layer of their own, on top of every other.
    layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    addLayer(QStringLiteral("behind"), layer(QStringLiteral("main")), QCustomPlot::limBelow);
    m_behind = layer(QStringLiteral("behind"));
    m_outOfRange = new OutOfRangeMarks(this);
    m_interactionLayer = new InteractionLayer(this, QStringLiteral("interaction"));
    PlotInsides::addLayerOnTop(*this, m_interactionLayer);
    // Its two buffers (the layers below the readout's, and the readout's own, which paints and
    // clears only what its overlays drew on) keep their memory through the steps of a resize;
    // QCustomPlot draws into the buffers it finds.
    PlotInsides::setPaintBuffers(
        *this, {QSharedPointer<QCPAbstractPaintBuffer>(
                    new ReusedPaintBuffer(viewport().size(), bufferDevicePixelRatio())),
                QSharedPointer<QCPAbstractPaintBuffer>(
                    new InteractionBuffer(viewport().size(), bufferDevicePixelRatio()))});
    // Tick labels drawn as text, never from a cache of pictures at whole pixels: the screen then
    // shows the very letters that a copy or a saved picture of the chart holds.
    setPlottingHint(QCP::phCacheLabels, false);
    // It paints every pixel of itself (the background brush is a solid colour): nothing under
    // it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_interaction = new ChartInteraction(this);
    // What a screen reader is told of the chart as it changes.
    new ChartAnnouncer(this);
    // Sees the keys before the interaction does, for the focus frame.
    installEventFilter(this);
    // "Copy Image", "Save Image As..." and "Print..." head the context menu. The first two answer
    // their keys on the chart; "Print..." answers Ctrl+P anywhere in the chart's window.
    m_pictures = new PictureActions(this, host);
    m_interaction->menu().add(ChartMenuPlace::Picture, m_pictures->actions());
    QList<QAction*> keyed = m_pictures->actions();
    keyed.removeOne(m_pictures->printAction());
    m_interaction->answerKeys(keyed);
    showCleared();
}

void ChartView::repaintInteraction(const QRegion& dirty) {
    if (dirty.isEmpty())
        return;
    // Until every buffer has been drawn once, only a whole replot shows anything.
    if (PlotInsides::hasInvalidatedBuffers(*this) || !m_interactionLayer->redraw(dirty))
        replot(QCustomPlot::rpQueuedReplot);
    else
        update(dirty);
}

// QCustomPlot paints its background and every buffer under the changed region as one clip. The
// readout's region is a few thin strips, a line as tall as the plot area among them: under a
// clip of many rectangles Qt blends an image span by span (a thousand spans for such a line,
// handed to its thread pool), under a clip of one rectangle it blends the rectangle at once.
// The same pixels, composed in the same order, a rectangle at a time.
void ChartView::paintEvent(QPaintEvent* event) {
    constexpr int mostRects = 64; // beyond this, one clip costs less than many blends
    const QRegion& region = event->region();
    // QCustomPlot's own painting also follows a change of the screen's pixel ratio.
    if (region.rectCount() <= 1 || region.rectCount() > mostRects ||
        !qFuzzyCompare(bufferDevicePixelRatio(), devicePixelRatioF())) {
        QCustomPlot::paintEvent(event);
        paintFocusFrame(region);
        return;
    }
    {
        QCPPainter painter(this);
        if (!painter.isActive())
            return;
        for (const QRect& r : region)
            PlotInsides::paintRect(*this, painter, r);
    }
    paintFocusFrame(region);
}

// The focused chart is framed inside its edge once the focus came by the keyboard, or a key was
// pressed on it; on the screen only: pictures of it never are.
void ChartView::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        m_focusFrameShown = true;
    else if (reason == Qt::MouseFocusReason)
        m_focusFrameShown = false;
    QCustomPlot::focusInEvent(event);
    update();
}

void ChartView::focusOutEvent(QFocusEvent* event) {
    QCustomPlot::focusOutEvent(event);
    update();
}

// Every key pressed on the focused chart comes here first, be it the chart's own or a shortcut's.
bool ChartView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::ShortcutOverride &&
        !std::exchange(m_focusFrameShown, true))
        update();
    return QCustomPlot::eventFilter(watched, event);
}

void ChartView::paintFocusFrame(const QRegion& region) {
    if (!hasFocus() || !m_focusFrameShown)
        return;
    const QRect frame = rect().adjusted(1, 1, -2, -2);
    if (!region.intersects(QRegion(rect()) - QRegion(frame.adjusted(3, 3, -3, -3))))
        return;
    QPainter painter(this);
    painter.setClipRegion(region);
    painter.setPen(QPen(focusFrameColour(), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(frame).adjusted(0.5, 0.5, 0.5, 0.5));
}

void ChartView::updateLayout() {
    fitSymbols();
    // Tick labels are thinned for the plot area's size before the layout sizes it: when the
    // layout moved it, they are chosen once more for where it now is.
    const QRect before = axisRect()->rect();
    QCustomPlot::updateLayout();
    if (axisRect()->rect() != before)
        QCustomPlot::updateLayout();
    if (m_interaction)
        m_interaction->laidOut();
    styleXTicks();
}

// The ticks of the X scale that a zoom shows are lighter than the written labels.
void ChartView::styleXTicks() {
    const auto ticker = xAxis->ticker().dynamicCast<XTicker>();
    const bool scale = ticker && ticker->showsScale();
    xAxis->setTickLabelColor(scale ? m_xStyle.scaleLabels : m_xStyle.labels);
    xAxis->setTickPen(scale ? m_xStyle.scaleTicks : m_xStyle.ticks);
    xAxis->grid()->setPen(scale ? m_xStyle.scaleGrid : m_xStyle.grid);
}

void ChartView::followDevicePixelRatio() {
    const double ratio = devicePixelRatioF();
    if (qFuzzyCompare(bufferDevicePixelRatio(), ratio))
        return;
    setBufferDevicePixelRatio(ratio);
    replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::showEvent(QShowEvent* event) {
    QCustomPlot::showEvent(event);
    followDevicePixelRatio();
    if (QWindow* shown = window()->windowHandle())
        connect(shown, &QWindow::screenChanged, this, &ChartView::followDevicePixelRatio,
                Qt::UniqueConnection);
}

void ChartView::showCleared() {
    m_drawn = false;
    // The graphs stay for the next drawing, hidden; their points are kept, so that the next
    // drawing of as many points overwrites them in place.
    removeCompanionGraphs();
    for (int g = 0; g < graphCount(); ++g)
        graph(g)->setVisible(false);
    legend->setVisible(false);
    m_title->setText(QString());
    m_bottomTitle->setText(QString());
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setTicker(QSharedPointer<QCPAxisTickerText>::create());
        axis->setLabel(QString());
        axis->grid()->setVisible(false);
    }
    setBackground(QBrush(paletteColour(15)));
    m_interaction->cleared();
    replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::draw(const StoredChart& content) {
    m_drawn = true;
    setBackground(QBrush(paletteColour(content.style(P::Background, 0, 15, 15))));
    m_title->setText(content.text(P::PlotTitle));
    m_bottomTitle->setText(content.text(P::BottomTitle));
    drawFrame(content);
    drawXAxis(content);
    drawYAxis(content);
    // The series' graphs are the first ones, the companions' after them.
    removeCompanionGraphs();
    drawSeries(content);
    m_drawnCount = std::max<int>(0, content.count);
    drawCompanions(m_drawnCount);
    drawLegend(content);
    m_interaction->drawn(content);
    // Drawn once control is back in the event loop, however many writes came before.
    replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::drawFrame(const StoredChart& content) {
    const bool boxed = content.style(P::AxisFrame, 0, 1, 0) == 0;
    for (QCPAxis* axis : {xAxis2, yAxis2}) {
        axis->setVisible(boxed);
        axis->setTicks(false);
        axis->setTickLabels(false);
    }
    const int grid = content.style(P::Grid, 0, 3, 3);
    yAxis->grid()->setVisible(grid == 1 || grid == 3);
    xAxis->grid()->setVisible(grid == 2 || grid == 3);
    const bool outside = content.style(P::TickSide, 0, 1, 1) == 1;
    for (QCPAxis* axis : {xAxis, yAxis}) {
        if (outside)
            axis->setTickLength(0, 5);
        else
            axis->setTickLength(5, 0);
    }
}

void ChartView::drawXAxis(const StoredChart& content) {
    // Over the point numbers; labels stand at the points they were written to.
    const QCPRange range = content.count >= 2 ? QCPRange(1, content.count) : QCPRange(0, 2);
    auto ticker = QSharedPointer<XTicker>::create(xAxis, range, labelScale(content));
    for (const auto& [point, text] : content.labels)
        if (point >= 1 && point <= content.count)
            ticker->addTick(point, text);
    xAxis->setTicker(ticker);
    xAxis->setLabel(content.xAxisTitle);
    xAxis->setRange(range);
}

void ChartView::drawYAxis(const StoredChart& content) {
    QCPRange range;
    if (content.style(P::YRangeMode, 0, 2, 0) == 2) {
        range = readableRange(content.number(P::YMin), content.number(P::YMax));
    } else {
        // Fitted to the data.
        double low = INFINITY, high = -INFINITY;
        for (const StoredChart::Series& s : content.series)
            for (float v : s.values)
                if (std::isfinite(v)) {
                    low = std::min<double>(low, v);
                    high = std::max<double>(high, v);
                }
        range = readableRange(low, high);
    }
    const double ticks = std::round(content.number(P::YTicks));
    const int intervals = ticks >= 1 ? int(std::min<double>(ticks, maxYIntervals)) : 1;
    auto ticker = QSharedPointer<YTicker>::create(yAxis, range);
    for (int i = 0; i <= intervals; ++i) {
        const double v = range.lower + range.size() * i / intervals;
        ticker->addTick(v, localNumber(v, 'g', 7));
    }
    yAxis->setTicker(ticker);
    yAxis->setLabel(content.yAxisTitle);
    yAxis->setRange(range);
}

void ChartView::drawSeries(const StoredChart& content) {
    const int seriesCount = int(content.series.size());
    // One graph per series, kept from one drawing to the next.
    while (graphCount() > seriesCount)
        removeGraph(graphCount() - 1);
    while (graphCount() < seriesCount)
        addGraph();
    m_outOfRange->setSeriesCount(seriesCount);
    const bool coloured = content.style(P::ColourScheme, 0, 1, 1) == 1;
    const bool joined = content.style(P::LineJoin, 0, 1, 1) == 1;
    const int thickness = content.style(P::LineThickness, 0, 5, 1);
    const int symbolSize = content.style(P::SymbolSize, 1, 100, 6);
    const int count = std::max<int>(0, content.count);
    m_symbols.shapes.clear();
    // Where the points are joined, their symbols show only where they stand apart (at the size
    // the chart is laid out at): on dense data they would hide the line.
    m_symbols.spacing = joined ? std::max(0, count - 1) * 1.5 * symbolSize : 0;

    for (int s = 0; s < seriesCount; ++s) {
        QCPGraph* g = graph(s);
        g->setVisible(true);
        const QColor colour = coloured ? seriesColour(s) : QColor(Qt::black);
        g->setPen(QPen(colour, thickness));
        g->setLineStyle(joined ? QCPGraph::lsLine : QCPGraph::lsNone);
        int symbol = 0;
        try {
            symbol = integerOf(content.series[s].symbol);
        } catch (const Failure&) {
            // A symbol number that does not fit draws no symbol.
        }
        // A line needs two points: a lone point without a symbol of its own is drawn as a dot.
        const QCPScatterStyle::ScatterShape shape = symbolShape(symbol);
        m_symbols.shapes.push_back(
            count == 1 && shape == QCPScatterStyle::ssNone
                ? QCPScatterStyle(QCPScatterStyle::ssDisc, std::max(4, thickness + 3))
                : QCPScatterStyle(shape, symbolSize));
        g->setName(content.legendName(s + 1));
        g->setAdaptiveSampling(m_adaptiveSampling);

        setGraphValues(g, content.series[s].values, count);
    }
    fitSymbols();
}

void ChartView::fitSymbols() {
    const bool fit = m_symbols.spacing <= viewport().width() * 0.85;
    for (int g = 0; g < graphCount() && g < int(m_symbols.shapes.size()); ++g) {
        QCPScatterStyle style = m_symbols.shapes[std::size_t(g)];
        if (!fit)
            style.setShape(QCPScatterStyle::ssNone);
        if (graph(g)->scatterStyle().shape() != style.shape() ||
            graph(g)->scatterStyle().size() != style.size())
            graph(g)->setScatterStyle(style);
    }
}

void ChartView::drawLegend(const StoredChart& content) {
    const int place = content.style(P::LegendPlace, 0, 4, 4);
    legend->setVisible(place != 0 && !content.series.empty());
    static const Qt::Alignment corners[] = {
        Qt::AlignTop | Qt::AlignRight, Qt::AlignTop | Qt::AlignLeft,
        Qt::AlignBottom | Qt::AlignLeft, Qt::AlignBottom | Qt::AlignRight,
        Qt::AlignTop | Qt::AlignRight};
    axisRect()->insetLayout()->setInsetAlignment(0, corners[place]);
}

void ChartView::setCompanions(std::vector<ChartCompanion> companions) {
    m_companions = std::move(companions);
    if (!m_drawn)
        return;
    removeCompanionGraphs();
    drawCompanions(m_drawnCount);
    m_interaction->companionsChanged();
    replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::removeCompanionGraphs() {
    for (const QPointer<QCPGraph>& g : std::as_const(m_companionGraphs))
        if (g)
            removeGraph(g);
    m_companionGraphs.clear();
}

// Each companion in its series' colour: an earlier run lighter and dashed, behind the series;
// another file's curve dashed in longer strokes, over them. Drawn as far as both go.
void ChartView::drawCompanions(int count) {
    for (const ChartCompanion& c : m_companions) {
        const QCPGraph* own = c.series >= 0 && c.series < graphCount() ? graph(c.series) : nullptr;
        const QColor colour = own ? own->pen().color() : seriesColour(c.series);
        const int width = own ? own->pen().width() : 1;
        auto* g = addGraph();
        QPen pen(colour, width);
        if (c.kind == ChartCompanion::Kind::Previous) {
            // Halfway to white.
            pen.setColor(QColor((colour.red() + 255) / 2, (colour.green() + 255) / 2,
                                (colour.blue() + 255) / 2));
            pen.setStyle(Qt::DashLine);
            g->setLayer(m_behind);
        } else {
            pen.setDashPattern({8, 4});
        }
        g->setPen(pen);
        g->setLineStyle(QCPGraph::lsLine);
        g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
        g->setName(c.name);
        g->setAdaptiveSampling(m_adaptiveSampling);
        setGraphValues(g, c.values, std::min<int>(count, int(c.values.size())));
        m_companionGraphs << g;
    }
}
