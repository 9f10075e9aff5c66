/*
 * Turns QPainter calls into SVG text gathered in one byte array. A painter opened on the device
 * draws through the device's single engine, which remembers the latest pen, brush, transform and
 * opacity from updateState and appends one element for each polygon or path, with that state as
 * attributes. Coordinates are written as they were painted, and the transform goes out beside them
 * as a matrix. Nothing empties the array, so several painters in turn add to the same text.
 */
#include "svgcurves.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <cmath>
#include <cstdint>
#include <cstdio>

void appendSvgNumber(QByteArray& out, double value) {
    // A value that is not finite, or is beyond 1e12, is written as 0. This keeps "nan" and "inf"
    // out of the attributes and the product with 1000 well inside what llround can return.
    if (!std::isfinite(value) || std::abs(value) > 1e12)
        value = 0;
    // Rounding to whole thousandths before splitting lets a carry reach the whole part: 1.9996
    // becomes 2000 and is written as "2". The sign is written apart because the whole part of -0.5
    // is 0 and would lose it; -0.0004 rounds to 0 and gets no sign.
    auto thousandths = std::llround(value * 1000);
    if (thousandths < 0) {
        out += '-';
        thousandths = -thousandths;
    }
    char digits[24];
    int n = std::snprintf(digits, sizeof digits, "%lld", thousandths / 1000);
    out.append(digits, n);
    int fraction = int(thousandths % 1000);
    if (fraction == 0)
        return;
    // The three digits keep their leading zeros: 0.05 gives a fraction of 50, the digits "050",
    // and after the cut ".05". The cut stops in time because a fraction of zero has already
    // returned.
    char decimals[4] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                        char('0' + fraction % 10), 0};
    int length = 3;
    while (decimals[length - 1] == '0')
        --length;
    out += '.';
    out.append(decimals, length);
}

namespace {

void appendAttribute(QByteArray& out, const char* name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendSvgNumber(out, value);
    out += '"';
}

void appendColour(QByteArray& out, const char* name, const QColor& colour) {
    out += ' ';
    out += name;
    out += "=\"";
    out += colour.name(QColor::HexRgb).toLatin1();
    out += '"';
}
} // namespace

// Receives the painter's state and shapes and writes them as elements. The state fields hold what
// updateState last reported, so an element is right only if the state change arrives before the
// shape, which is the order QPainter keeps.
class SvgCurvesEngine : public QPaintEngine {
public:
    // With all features claimed, the painter hands shapes over with the transform, opacity and
    // brush left in the state instead of working them in or emulating them itself; appendStyle has
    // to write them out.
    SvgCurvesEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // The state carries valid news only for the parts flagged as dirty, so the other fields keep
    // what an earlier call left in them.
    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
        if (dirty & DirtyOpacity)
            m_opacity = state.opacity();
    }

    // Single lines arrive here too, since the base class passes each on as a polyline of two
    // points. A polyline stays open and unfilled; of the closed modes only the odd-even one needs
    // a fill rule, as SVG's default is the winding rule.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 1)
            return;
        const bool open = mode == PolylineMode;
        m_out += open ? "<polyline" : "<polygon";
        appendStyle(open, mode == OddEvenMode);
        m_out += " points=\"";
        for (int i = 0; i < count; ++i) {
            appendSvgNumber(m_out, points[i].x());
            m_out += ',';
            appendSvgNumber(m_out, points[i].y());
            if (i + 1 < count)
                m_out += ' ';
        }
        m_out += "\"/>\n";
    }

    // The path's elements map one to one onto coordinate pairs, so a move to 0,0 and one curve
    // come out as "M0,0 C1,2 3,4 5,6". The path is never treated as open: a brush fills it even
    // where its outline is not closed, as QPainter does.
    void drawPath(const QPainterPath& path) override {
        if (path.isEmpty())
            return;
        m_out += "<path";
        appendStyle(false, path.fillRule() == Qt::OddEvenFill);
        m_out += " d=\"";
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            // A curve's two control points follow its "C" as data elements.
            m_out += e.isMoveTo() ? "M" : e.isLineTo() ? "L" : e.isCurveTo() ? "C" : "";
            appendSvgNumber(m_out, e.x);
            m_out += ',';
            appendSvgNumber(m_out, e.y);
            if (i + 1 < path.elementCount())
                m_out += ' ';
        }
        m_out += "\"/>\n";
    }

    // Curves paint no pictures.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    const QByteArray& elements() const { return m_out; }

private:
    // The pen, the brush (none for an open line), the opacity and the transform in force.
    void appendStyle(bool open, bool oddEven) {
        if (m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0) {
            m_out += " stroke=\"none\"";
        } else {
            appendColour(m_out, "stroke", m_pen.color());
            // The colour is written without its alpha, so the alpha goes here, multiplied by the
            // painter's opacity: an alpha of 51 (0.2) at opacity 0.5 gives 0.1. The fill below
            // does the same with its own alpha.
            if (m_pen.color().alpha() != 255 || m_opacity < 1)
                appendAttribute(m_out, "stroke-opacity", m_pen.color().alphaF() * m_opacity);
            // In Qt a pen of width 0 draws a line one pixel wide at any scale, while SVG draws
            // nothing for a width of 0. Width 1 stands in for it, and as Qt counts such a pen as
            // cosmetic, the vector effect below keeps the line from scaling.
            const double width = m_pen.widthF() > 0 ? m_pen.widthF() : 1;
            appendAttribute(m_out, "stroke-width", width);
            if (m_pen.isCosmetic())
                m_out += " vector-effect=\"non-scaling-stroke\"";
            m_out += m_pen.capStyle() == Qt::FlatCap    ? " stroke-linecap=\"butt\""
                     : m_pen.capStyle() == Qt::RoundCap ? " stroke-linecap=\"round\""
                                                        : " stroke-linecap=\"square\"";
            switch (m_pen.joinStyle()) {
            case Qt::MiterJoin:
            case Qt::SvgMiterJoin:
                m_out += " stroke-linejoin=\"miter\"";
                appendAttribute(m_out, "stroke-miterlimit", m_pen.miterLimit());
                break;
            case Qt::RoundJoin:
                m_out += " stroke-linejoin=\"round\"";
                break;
            default:
                m_out += " stroke-linejoin=\"bevel\"";
            }
            if (m_pen.style() != Qt::SolidLine) {
                // A pen's dashes are in units of its width.
                m_out += " stroke-dasharray=\"";
                // SVG measures dashes in user units, so a pattern of 4,2 at width 2 is written as
                // 8,4. The width used is the one chosen above, so that a pen of width 0 still gets
                // dashes.
                const QList<qreal> pattern = m_pen.dashPattern();
                for (qsizetype i = 0; i < pattern.size(); ++i) {
                    if (i > 0)
                        m_out += ',';
                    appendSvgNumber(m_out, pattern[i] * width);
                }
                m_out += '"';
                if (m_pen.dashOffset() != 0)
                    appendAttribute(m_out, "stroke-dashoffset", m_pen.dashOffset() * width);
            }
        }
        // The fill has to be refused in words, since SVG fills a shape without a fill attribute in
        // black, an open polyline included.
        if (open || m_brush.style() == Qt::NoBrush || m_brush.color().alpha() == 0) {
            m_out += " fill=\"none\"";
        } else {
            appendColour(m_out, "fill", m_brush.color());
            if (m_brush.color().alpha() != 255 || m_opacity < 1)
                appendAttribute(m_out, "fill-opacity", m_brush.color().alphaF() * m_opacity);
            if (oddEven)
                m_out += " fill-rule=\"evenodd\"";
        }
        if (!m_transform.isIdentity()) {
            m_out += " transform=\"matrix(";
            // QTransform's order matches SVG's a to f: in both, x becomes m11 * x + m21 * y + dx,
            // so the parts go out without being transposed.
            const double parts[] = {m_transform.m11(), m_transform.m12(), m_transform.m21(),
                                    m_transform.m22(), m_transform.dx(),  m_transform.dy()};
            for (int i = 0; i < 6; ++i) {
                if (i > 0)
                    m_out += ',';
                appendSvgNumber(m_out, parts[i]);
            }
            m_out += ")\"";
        }
    }

    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    double m_opacity = 1;
    QByteArray m_out;
};

SvgCurvesDevice::SvgCurvesDevice(QSize size, int dotsPerInch)
    : m_size(size), m_dotsPerInch(dotsPerInch), m_engine(std::make_unique<SvgCurvesEngine>()) {}

// Defined here, where SvgCurvesEngine is a complete type; the unique_ptr could not delete it from
// the header, which only declares the class.
SvgCurvesDevice::~SvgCurvesDevice() = default;

// The device keeps ownership. Each call gives the same engine, so the text written so far stays
// with it.
QPaintEngine* SvgCurvesDevice::paintEngine() const {
    return m_engine.get();
}

const QByteArray& SvgCurvesDevice::elements() const {
    return m_engine->elements();
}

// Sizes are in dots, and the millimetres follow from the resolution: 960 dots at 96 dots per inch
// are 254 mm. The resolution must not be zero.
int SvgCurvesDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        return int(std::lround(m_size.width() * 25.4 / m_dotsPerInch));
    case PdmHeightMM:
        return int(std::lround(m_size.height() * 25.4 / m_dotsPerInch));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dotsPerInch;
    case PdmNumColors:
        return 0xffffff;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    // Qt divides this metric by the same scale to get a fractional ratio, so returning the scale
    // itself means a ratio of exactly 1, in agreement with the case above.
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}
