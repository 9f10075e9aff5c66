#include "chartpicture.h"

#include "chartpainting.h"
#include "filetypes.h"
#include "pngwriter.h"
#include "svgdevice.h"
#include "wholefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <cmath>
#include <qcustomplot.h>

namespace {
constexpr double metresPerInch = 0.0254;

// The layout of a vector picture, in whole logical pixels.
QSize layoutOf(QSizeF size) {
    return QSize(std::max(1, int(std::lround(size.width()))),
                 std::max(1, int(std::lround(size.height()))));
}

bool encodeChartPng(QCustomPlot& plot, const PictureSize& size, QByteArray& bytes, QString& why) {
    QImage image = paintChartImage(plot, picturePixels(size), size.scale);
    if (image.isNull()) {
        why = QStringLiteral("Not enough memory for a picture of that size");
        return false;
    }
    // Shown at its size on a screen of the usual 96 dots per inch times the scale.
    const int dotsPerMetre = int(std::lround(96 * size.scale / metresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return encodePng(image, bytes, why);
}

// The chart as SVG, written whole by the chart's own SVG device. A zoomed view would draw its
// curves across the axes and the titles: they are painted apart, in a group clipped to the plot
// area, between what lies under them and what lies over them.
bool encodeChartSvg(QCustomPlot& plot, QSizeF size, const QString& title, QByteArray& bytes) {
    const QSize layout = layoutOf(size);
    const QRectF target(QPointF(0, 0), QSizeF(layout));
    // The screen's dots per inch, so that the text has the size it has on the screen relative
    // to the lines.
    SvgDevice svg(layout, plot.logicalDpiX());
    // Shown at its size in CSS pixels (96 to the inch), drawn in the layout's pixels.
    const QSizeF css = size * 96.0 / plot.logicalDpiX();
    QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                      "<svg width=\"";
    appendSvgNumber(head, css.width());
    head += "\" height=\"";
    appendSvgNumber(head, css.height());
    head += "\" viewBox=\"0 0 " + QByteArray::number(layout.width()) + ' ' +
            QByteArray::number(layout.height()) +
            "\" xmlns=\"http://www.w3.org/2000/svg\" "
            "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\">\n<title>";
    appendSvgText(head, title);
    head += "</title>\n<desc>Kelvora chart</desc>\n";
    svg.appendRaw(head);

    QRect area;
    if (!paintChartVectors(plot, &svg, layout, target, PaintedPart::UnderCurves, &area))
        return false;
    svg.appendRaw(QStringLiteral("<defs><clipPath id=\"plot-area\"><rect x=\"%1\" y=\"%2\" "
                                 "width=\"%3\" height=\"%4\"/></clipPath></defs>\n"
                                 "<g clip-path=\"url(#plot-area)\">\n")
                      .arg(area.x())
                      .arg(area.y())
                      .arg(area.width())
                      .arg(area.height())
                      .toUtf8());
    if (!paintChartVectors(plot, &svg, layout, target, PaintedPart::Curves, &area))
        return false;
    svg.appendRaw("</g>\n");
    if (!paintChartVectors(plot, &svg, layout, target, PaintedPart::OverCurves, &area))
        return false;
    svg.appendRaw("</svg>\n");
    bytes = svg.takeElements();
    return true;
}

bool encodeChartPdf(QCustomPlot& plot, QSizeF size, const QString& title, QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    const int dpi = plot.logicalDpiX();
    pdf.setResolution(dpi);
    pdf.setCreator(QStringLiteral("Kelvora"));
    pdf.setTitle(title);
    // One page of exactly the picture's size, without margins.
    const QSizeF points = size * pointsPerInch / dpi;
    // A custom size keeps its width and height as given; landscape would turn it round.
    pdf.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return paintChartVectors(plot, &pdf, layoutOf(size), QRectF(QPointF(0, 0), size));
}
} // namespace

QSize picturePixels(const PictureSize& size) {
    return QSize(int(std::lround(size.size.width() * size.scale)),
                 int(std::lround(size.size.height() * size.scale)));
}

QSizeF pictureSides(PictureFormat format, const PictureSize& size) {
    const bool png = format == PictureFormat::Png;
    const double scale = png ? size.scale : 1;
    return QSizeF(std::max(png ? 0.0 : 1.0, std::round(size.size.width() * scale)),
                  std::max(png ? 0.0 : 1.0, std::round(size.size.height() * scale)));
}

bool pictureSidesFit(QSizeF sides) {
    const auto fits = [](double side) {
        return side >= smallestPictureSide && side <= largestPictureSide;
    };
    return fits(sides.width()) && fits(sides.height());
}

QString pictureSizeProblem(PictureFormat format, const PictureSize& size) {
    const QSizeF& s = size.size;
    if (!std::isfinite(s.width()) || !std::isfinite(s.height()) || !std::isfinite(size.scale) ||
        size.scale <= 0 || s.width() > 1e9 || s.height() > 1e9)
        return QStringLiteral("That is no size for a picture");
    const QSizeF sides = pictureSides(format, size);
    if (pictureSidesFit(sides))
        return QString();
    return QStringLiteral("A side of a picture must be %1 to %2 pixels; this one would be %3 x %4")
        .arg(smallestPictureSide)
        .arg(largestPictureSide)
        .arg(QString::number(sides.width(), 'g', 12), QString::number(sides.height(), 'g', 12));
}

QImage chartImage(QCustomPlot& plot, double pixelRatio) {
    return paintChartImage(plot, picturePixels({QSizeF(plot.size()), pixelRatio}), pixelRatio);
}

bool writePictureFile(QCustomPlot& plot, const QString& path, PictureFormat format,
                      const PictureSize& size, QString& why, const QString& keep) {
    why = pictureSizeProblem(format, size);
    if (!why.isEmpty())
        return false;
    const QString title = QFileInfo(path).completeBaseName();
    QByteArray bytes;
    bool drawn = false;
    switch (format) {
    case PictureFormat::Png:
        drawn = encodeChartPng(plot, size, bytes, why);
        break;
    case PictureFormat::Svg:
        drawn = encodeChartSvg(plot, size.size, title, bytes);
        break;
    case PictureFormat::Pdf:
        drawn = encodeChartPdf(plot, size.size, title, bytes);
        break;
    }
    if (!drawn) {
        if (why.isEmpty())
            why = QStringLiteral("The picture could not be drawn");
        return false;
    }
    return writeWholeFile(path, bytes, why, keep);
}

QList<FileType> pictureFileTypes() {
    QList<FileType> types;
    for (const PictureType& t : pictureTypes)
        types << FileType{QString::fromLatin1(t.description), QString::fromLatin1(t.suffix)};
    return types;
}

std::optional<PictureFormat> pictureFormatOfName(const QString& name) {
    const int type = typeOfName(pictureFileTypes(), name);
    if (type < 0)
        return std::nullopt;
    return pictureTypes[type].format;
}
