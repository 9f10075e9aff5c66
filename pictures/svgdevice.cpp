/*
 * Turns the calls of a QPainter into SVG markup, gathered in one growing byte array. The device
 * hands its engine to the painter; the painter reports changed state to updateState, which keeps
 * copies, and each draw call then writes elements that carry those copies as attributes. Raw
 * markup goes into the same array, so the order of calls is the order of the elements, and with it
 * what lies on top. takeElements hands the array over and leaves it empty. The enclosing svg
 * element is left to the caller.
 */
#include "svgdevice.h"

#include "filetypes.h"

#include <QBuffer>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

// Works on a whole count of thousandths, so that rounding happens once and no locale can put a
// comma for the point. 12.0496 becomes 12050, written as "12", then the fraction 50 as "050" cut
// to "05": "12.05". A value such as -0.0004 rounds to 0 before the sign is looked at, so "-0" does
// not occur.
void appendSvgNumber(QByteArray& out, double value) {
    // SVG has no spelling for NaN or infinity, and the bound keeps value * 1000 within what
    // llround can return in a long long. Such a value is written as 0.
    if (!std::isfinite(value) || std::abs(value) > 1e12)
        value = 0;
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
    char decimals[4] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10),
                        char('0' + fraction % 10), 0};
    // The loop needs no lower bound: fraction is not 0 here, so one of the three digits stops it.
    int length = 3;
    while (decimals[length - 1] == '0')
        --length;
    out += '.';
    out.append(decimals, length);
}

void appendSvgText(QByteArray& out, QStringView text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // Kept as references, so that an attribute keeps them too.
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (c >= 0x20 && c != 0x7f)
                    out += char(c);
            }
            continue;
        }
        char32_t code = c;
        // Characters beyond U+FFFF come as two UTF-16 units, joined here into one code, and the
        // extra step of i passes the second. U+1F600 arrives as D83D DE00 and leaves as the bytes
        // F0 9F 98 80.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c) || c == 0xfffe || c == 0xffff || c < 0xa0) {
            // Reached only from 0x80 up, so the last test drops the control characters 0x80 to
            // 0x9f. A surrogate that gets here has no partner.
            continue;
        }
        // UTF-8, written here rather than through a converted copy of every text.
        if (code < 0x800) {
            out += char(0xc0 | (code >> 6));
        } else if (code < 0x10000) {
            out += char(0xe0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3f));
        } else {
            out += char(0xf0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3f));
            out += char(0x80 | ((code >> 6) & 0x3f));
        }
        // The last six bits close every sequence of two, three or four bytes, so the branches
        // above write only what precedes them. U+00E9 gives C3 there and A9 here.
        out += char(0x80 | (code & 0x3f));
    }
}

namespace {

void appendAttribute(QByteArray& out, const char* name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendSvgNumber(out, value);
    out += '"';
}

// The name has the form #rrggbb and leaves the alpha out; callers write that as an opacity
// attribute of its own.
void appendColour(QByteArray& out, const char* name, const QColor& colour) {
    out += ' ';
    out += name;
    out += "=\"";
    out += colour.name(QColor::HexRgb).toLatin1();
    out += '"';
}

// The weight of a font in CSS's terms, which Qt's weights follow (400 normal, 700 bold).
int cssWeight(const QFont& font) {
    // Rounds down to a whole hundred: 650 gives 600, and anything above 900 gives 900.
    return std::clamp(int(font.weight()), 100, 900) / 100 * 100;
}
} // namespace

class SvgEngine : public QPaintEngine {
public:
    // AllFeatures tells QPainter that the engine handles everything itself, so shapes arrive in
    // the painter's own coordinates with the transform as state, instead of being converted
    // beforehand.
    explicit SvgEngine(int dotsPerInch) : QPaintEngine(AllFeatures), m_dotsPerInch(dotsPerInch) {}

    // Leaves m_out alone, so that a second painting goes on after the first.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Takes over only what is marked as changed; the rest keeps its value from earlier calls,
    // which is why the engine holds copies. The draw methods read these copies and never the
    // painter.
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

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 1)
            return;
        const bool open = mode == PolylineMode;
        m_out += open ? "<polyline" : "<polygon";
        // Only OddEvenMode asks for the even-odd rule; the other closed modes rely on SVG's
        // default, nonzero.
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

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // SVG does not allow a negative width or height. A rectangle at x 10 with width -4 is
            // written as x 6, width 4.
            const QRectF r = rects[i].normalized();
            m_out += "<rect";
            appendStyle(false, false);
            appendAttribute(m_out, "x", r.x());
            appendAttribute(m_out, "y", r.y());
            appendAttribute(m_out, "width", r.width());
            appendAttribute(m_out, "height", r.height());
            m_out += "/>\n";
        }
    }

    // A text in the pen's colour, at its baseline, in the face the painter has.
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        m_out += "<text";
        appendColour(m_out, "fill", m_pen.color());
        // SVG's default is 1, so the attribute is left out when both are full. Otherwise they
        // multiply: an alpha of 51 (0.2) under an opacity of 0.5 gives 0.1.
        if (m_pen.color().alpha() != 255 || m_opacity < 1)
            appendAttribute(m_out, "fill-opacity", m_pen.color().alphaF() * m_opacity);
        appendAttribute(m_out, "x", baseline.x());
        appendAttribute(m_out, "y", baseline.y());
        m_out += " font-family=\"";
        // Escaped like any text, since a quote or an ampersand in a family name would break the
        // attribute.
        appendSvgText(m_out, font.family());
        m_out += '"';
        // A font sized in points has a pixelSize of -1 and is converted with the device's
        // resolution: 9 points at 96 dots per inch are 12 pixels.
        const double pixels = font.pixelSize() > 0
                                  ? font.pixelSize()
                                  : font.pointSizeF() * m_dotsPerInch / pointsPerInch;
        appendAttribute(m_out, "font-size", pixels);
        m_out += " font-weight=\"";
        m_out += QByteArray::number(cssWeight(font));
        m_out += '"';
        if (font.style() != QFont::StyleNormal)
            m_out += font.style() == QFont::StyleItalic ? " font-style=\"italic\""
                                                        : " font-style=\"oblique\"";
        const QTextItem::RenderFlags flags = item.renderFlags();
        if (flags & (QTextItem::Underline | QTextItem::Overline | QTextItem::StrikeOut)) {
            m_out += " text-decoration=\"";
            if (flags & QTextItem::Underline)
                m_out += "underline ";
            if (flags & QTextItem::Overline)
                m_out += "overline ";
            if (flags & QTextItem::StrikeOut)
                m_out += "line-through ";
            // Each word above brings a space after it; this drops the last one.
            m_out.chop(1);
            m_out += '"';
        }
        appendTransform();
        // Without this, runs of spaces would collapse into one and the text would come out
        // narrower than the painter laid it out.
        m_out += " xml:space=\"preserve\">";
        appendSvgText(m_out, text);
        m_out += "</text>\n";
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

    // A picture as a PNG inside the file, stretched over target.
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        // Widened to whole pixels, then kept within the image, as copy would fill anything outside
        // it with blank pixels.
        const QRect part = source.toAlignedRect().intersected(image.rect());
        if (part.isEmpty() || target.isEmpty())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Encoded before any markup is written, so that a failure leaves no half-written element.
        if (!image.copy(part).save(&buffer, "PNG"))
            return;
        m_out += "<image";
        appendAttribute(m_out, "x", target.x());
        appendAttribute(m_out, "y", target.y());
        appendAttribute(m_out, "width", target.width());
        appendAttribute(m_out, "height", target.height());
        // An image has no fill or stroke, so the painter's opacity goes on the element as a whole.
        if (m_opacity < 1)
            appendAttribute(m_out, "opacity", m_opacity);
        appendTransform();
        // The xlink prefix must be declared by an element around this one; none is declared here.
        m_out += " preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,";
        m_out += png.toBase64();
        m_out += "\"/>\n";
    }

    void appendRaw(QByteArrayView markup) { m_out += markup; }
    QByteArray take() { return std::exchange(m_out, QByteArray()); }

private:
    // The pen, the brush (none for an open line), the opacity and the transform in force.
    void appendStyle(bool open, bool oddEven) {
        if (m_pen.style() == Qt::NoPen || m_pen.color().alpha() == 0) {
            m_out += " stroke=\"none\"";
        } else {
            appendColour(m_out, "stroke", m_pen.color());
            if (m_pen.color().alpha() != 255 || m_opacity < 1)
                appendAttribute(m_out, "stroke-opacity", m_pen.color().alphaF() * m_opacity);
            // Qt draws a pen of width 0 one pixel wide, whereas a stroke-width of 0 would draw
            // nothing in SVG.
            const double width = m_pen.widthF() > 0 ? m_pen.widthF() : 1;
            appendAttribute(m_out, "stroke-width", width);
            // A cosmetic pen keeps its width whatever the transform, which SVG would otherwise
            // scale along with the shape.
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
                // Uses the width as written above, so a pen of width 0 still gets dashes. A
                // pattern of 4,2 at width 3 becomes "12,6".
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
        if (open || m_brush.style() == Qt::NoBrush || m_brush.color().alpha() == 0) {
            m_out += " fill=\"none\"";
        } else {
            appendColour(m_out, "fill", m_brush.color());
            if (m_brush.color().alpha() != 255 || m_opacity < 1)
                appendAttribute(m_out, "fill-opacity", m_brush.color().alphaF() * m_opacity);
            if (oddEven)
                m_out += " fill-rule=\"evenodd\"";
        }
        appendTransform();
    }

    // SVG's matrix takes its six numbers in the order Qt names them, the translation last: scaling
    // by 2 and moving by (10, 20) gives matrix(2,0,0,2,10,20).
    void appendTransform() {
        if (m_transform.isIdentity())
            return;
        m_out += " transform=\"matrix(";
        const double parts[] = {m_transform.m11(), m_transform.m12(), m_transform.m21(),
                                m_transform.m22(), m_transform.dx(),  m_transform.dy()};
        for (int i = 0; i < 6; ++i) {
            if (i > 0)
                m_out += ',';
            appendSvgNumber(m_out, parts[i]);
        }
        m_out += ")\"";
    }

    int m_dotsPerInch;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    double m_opacity = 1;
    QByteArray m_out;
};

// The engine gets the same resolution that metric reports, so that the font sizes it writes agree
// with those the painter measures with. It must be above 0, since metric divides by it.
SvgDevice::SvgDevice(QSize size, int dotsPerInch)
    : m_size(size), m_dotsPerInch(dotsPerInch), m_engine(std::make_unique<SvgEngine>(dotsPerInch)) {
}

// Defined here, where SvgEngine is complete: the unique_ptr could not delete the type the header
// only declares.
SvgDevice::~SvgDevice() = default;

// The device keeps ownership; the pointer is good for as long as the device lives.
QPaintEngine* SvgDevice::paintEngine() const {
    return m_engine.get();
}

void SvgDevice::appendRaw(QByteArrayView markup) {
    m_engine->appendRaw(markup);
}

QByteArray SvgDevice::takeElements() {
    return m_engine->take();
}

int SvgDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // The physical size follows from pixels and resolution: 960 pixels at 96 dots per inch are
        // 10 inches, or 254 mm.
        return int(std::lround(m_size.width() * millimetresPerInch / m_dotsPerInch));
    case PdmHeightMM:
        return int(std::lround(m_size.height() * millimetresPerInch / m_dotsPerInch));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dotsPerInch;
    case PdmNumColors:
        return 0xffffff;
    case PdmDepth:
        return 32;
    // A ratio of 1 makes one unit of the painter one unit in the SVG.
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}
