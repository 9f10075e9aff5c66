#include "chartpainting.h"

#include "plotinsides.h"

#include <QPointer>
#include <cmath>
#include <optional>
#include <qcustomplot.h>

namespace {
// QCustomPlot lays the plot out for the picture it draws and leaves it so: the view on the
// screen gets its own layout back at once (its drawing buffers were never touched), so that
// the mouse finds the axes where they are shown.
void restoreScreenLayout(QCustomPlot& plot, QSize layout) {
    if (layout != plot.size())
        PlotInsides::layOut(plot);
}

// Grids drawn in dots or dashes, with the pens they had.
using GridPens = QList<std::pair<QCPGrid*, QPen>>;

// Half a pixel along their lines, so that with the lines moved half a pixel across (below) each
// dot fills the pixel it fills on the screen instead of two halves of its neighbours.
GridPens shiftGridDots(QCustomPlot& plot) {
    GridPens before;
    for (QCPAxisRect* rect : plot.axisRects())
        for (QCPAxis* axis : rect->axes()) {
            QCPGrid* grid = axis->grid();
            if (!grid || grid->pen().style() == Qt::SolidLine)
                continue;
            before.append({grid, grid->pen()});
            QPen shifted = grid->pen();
            shifted.setDashOffset(shifted.dashOffset() + 0.5);
            grid->setPen(shifted);
        }
    return before;
}
// The layers and elements left out of a painting of part, hidden until restored. Layers are
// hidden rather than elements, which would take their room from the layout with them; for as
// long, no element follows the visibility of the element it belongs to.
class PartShown {
public:
    PartShown(QCustomPlot& plot, PaintedPart part) : m_plot(plot) {
        if (part == PaintedPart::Whole)
            return;
        const QCPLayer* main = plot.layer(QStringLiteral("main"));
        const int curvesAt = main ? main->index() : plot.layerCount();
        for (int l = 0; l < plot.layerCount(); ++l) {
            QCPLayer* layer = plot.layer(l);
            const bool shown = part == PaintedPart::UnderCurves ? l <= curvesAt
                               : part == PaintedPart::Curves    ? l == curvesAt
                                                                : l > curvesAt;
            if (!shown && layer->visible()) {
                layer->setVisible(false);
                m_layers << layer;
            }
            for (QCPLayerable* element : layer->children()) {
                if (QCPLayerable* parent = PlotInsides::parentOf(element)) {
                    m_parents.append(std::pair(QPointer(element), QPointer(parent)));
                    PlotInsides::parentOf(element) = nullptr;
                }
                // On the curves' layer, the curves apart from the rest (the titles).
                const bool curve = qobject_cast<QCPAbstractPlottable*>(element) != nullptr;
                if (l == curvesAt && curve != (part == PaintedPart::Curves) && element->visible()) {
                    element->setVisible(false);
                    m_elements << element;
                }
            }
        }
        // Only the part under the curves has the background.
        if (part != PaintedPart::UnderCurves) {
            m_background = PlotInsides::background(plot);
            plot.setBackground(QBrush(Qt::NoBrush));
        }
    }
    ~PartShown() {
        for (const QPointer<QCPLayer>& layer : std::as_const(m_layers))
            if (layer)
                layer->setVisible(true);
        for (const QPointer<QCPLayerable>& element : std::as_const(m_elements))
            if (element)
                element->setVisible(true);
        for (const auto& [element, parent] : std::as_const(m_parents))
            if (element)
                PlotInsides::parentOf(element) = parent;
        if (m_background)
            m_plot.setBackground(*m_background);
    }
    PartShown(const PartShown&) = delete;
    PartShown& operator=(const PartShown&) = delete;

private:
    QCustomPlot& m_plot;
    QList<QPointer<QCPLayer>> m_layers;
    QList<QPointer<QCPLayerable>> m_elements;
    QList<std::pair<QPointer<QCPLayerable>, QPointer<QCPLayerable>>> m_parents;
    std::optional<QBrush> m_background;
};
} // namespace

QImage paintChartImage(QCustomPlot& plot, QSize pixels, double scale) {
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // The painter scales by the ratio as on the screen, where a cosmetic pen (the dotted grid)
    // stays one device pixel wide; QCustomPlot's own toPixmap widens every pen instead.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    const QSize layout(std::max(1, int(std::lround(pixels.width() / scale))),
                       std::max(1, int(std::lround(pixels.height() / scale))));
    {
        QCPPainter painter(&image);
        plot.toPainter(&painter, layout.width(), layout.height());
    }
    restoreScreenLayout(plot, layout);
    return image;
}

bool paintChartVectors(QCustomPlot& plot, QPaintDevice* device, QSize layout, const QRectF& target,
                       PaintedPart part, QRect* plotArea) {
    QCPPainter painter;
    if (!painter.begin(device))
        return false;
    const PartShown shown(plot, part);
    // Drawn as for the screen, so that every line lies where the screen puts it: the axes, the
    // ticks and the grid on whole pixels. Pens keep their widths (a cosmetic pen would be a
    // hairline on paper).
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setMode(QCPPainter::pmNonCosmetic);
    // The background reaches every edge of target, whatever the shift below.
    if (part == PaintedPart::Whole || part == PaintedPart::UnderCurves)
        painter.fillRect(target, PlotInsides::background(plot));
    painter.translate(target.topLeft());
    painter.scale(target.width() / layout.width(), target.height() / layout.height());
    // A line on a whole pixel fills that pixel on the screen; as a vector it would lie on the
    // pixels' border and come out as two half-grey pixels wherever the file is drawn at its
    // size. Half a pixel across, and nothing shifted again by antialiasing, puts every line
    // on the pixels as on the screen.
    painter.translate(0.5, 0.5);
    const QCP::AntialiasedElements antialiasedBefore = plot.antialiasedElements();
    const QCP::AntialiasedElements notAntialiasedBefore = plot.notAntialiasedElements();
    plot.setNotAntialiasedElements(QCP::aeAll);
    const GridPens gridPens = shiftGridDots(plot);
    QList<bool> sampled;
    for (int g = 0; g < plot.graphCount(); ++g) {
        sampled << plot.graph(g)->adaptiveSampling();
        plot.graph(g)->setAdaptiveSampling(false);
    }
    plot.toPainter(&painter, layout.width(), layout.height());
    if (plotArea && plot.axisRect())
        *plotArea = plot.axisRect()->rect();
    for (int g = 0; g < plot.graphCount(); ++g)
        plot.graph(g)->setAdaptiveSampling(sampled.at(g));
    for (const auto& [grid, pen] : gridPens)
        grid->setPen(pen);
    plot.setAntialiasedElements(antialiasedBefore);
    plot.setNotAntialiasedElements(notAntialiasedBefore);
    const bool ended = painter.end();
    restoreScreenLayout(plot, layout);
    return ended;
}
