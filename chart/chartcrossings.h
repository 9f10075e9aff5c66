#pragma once

#include "chartdrawing.h"
#include "overlay.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Where a curve crosses zero, or two curves cross each other.
struct Crossing {
    double point; // in point numbers: between the two points around it, or at a point
    double value; // the curves' value there
    int series;   // the series crossing zero, or the first of the two crossing each other
    int other;    // the second of the two; -1 for a crossing of zero
    bool operator==(const Crossing&) const = default;
};

// The crossings of the curves values[0], values[1], ... (point k at index k - 1), sorted by
// point, found by linear interpolation between the two points around each: a sign change
// between two points crosses where the straight line between them does; a point exactly at zero
// (or a run of them) between values of opposite signs is the crossing itself (the middle of the
// run); a curve that touches zero and turns back does not cross. A value that is not finite
// breaks its curve there.
std::vector<Crossing> findCrossings(const std::vector<std::vector<double>>& values);

// The crossings of a drawing's curves, shown on request: a small marker at each, the crossing's
// X value in a tooltip and in the readout near it. With more than mostMarkers in view, only
// their count shows until a zoom leaves fewer. Pictures of the chart show them as shown.
class ChartCrossings : public Overlay {
    Q_OBJECT
public:
    static constexpr std::size_t mostMarkers = 300;
    // How near the mouse comes to a marker to name its crossing, in pixels.
    static constexpr double nearPixels = 8;

    ChartCrossings(QCustomPlot* plot, InteractionLayer* layer, const QFont& font);

    // A new drawing; its crossings are found while they are shown.
    void setDrawing(std::shared_ptr<const ChartDrawing> drawing);
    bool isShown() const { return m_shown; }
    void setShown(bool shown);

    const std::vector<Crossing>& crossings() const { return m_crossings; }
    // The crossings within the X range in view, as indices [first, last) into crossings().
    std::pair<std::size_t, std::size_t> inView() const;
    // Whether their markers show: shown, and few enough in view.
    bool showsMarkers() const;
    // The crossing whose marker shows nearest to a pixel, within nearPixels.
    std::optional<Crossing> near(QPointF pixel) const;
    // "X21 = 0 at d/wl 0.4375", "R21 = X21 at d/wl 1.25 (12.5)".
    QString describe(const Crossing& crossing) const;
    // The pixels they draw on: their markers, or the box of their count.
    QRegion region() const override;

protected:
    void paint(QCPPainter* painter) override;

private:
    QPointF pixelOf(const Crossing& crossing) const;
    // The pixels of a marker at a crossing's pixel.
    static QRect markerPixels(QPointF at);
    QString countText(std::size_t count) const;
    QRect countBox(const QString& text) const;

    QFont m_font;
    std::shared_ptr<const ChartDrawing> m_drawing;
    std::vector<Crossing> m_crossings;
    bool m_shown = false;
    bool m_found = false; // for the present drawing
    // The region, kept for the view it was found at: each move of the readout asks for it.
    struct Region {
        QCPRange x, y;
        QRect area;
        QRegion pixels;
    };
    mutable std::optional<Region> m_region;
};
