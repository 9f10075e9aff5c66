#include "chartpicture.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>
#include <qcustomplot.h>

namespace {
constexpr double metresPerInch = 0.0254;

// Hands every write on to the file whole. A disk that takes only part of a write (a full one)
// makes it fail, with the file's own reason, where the file would report the part as written
// and the writers above it would carry on.
class WholeWrites : public QIODevice {
public:
    explicit WholeWrites(QFileDevice& file) : m_file(file) { open(QIODevice::WriteOnly); }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        for (qint64 done = 0; done < length;) {
            const qint64 written = m_file.write(data + done, length - done);
            if (written <= 0) {
                m_failed = true;
                return -1;
            }
            done += written;
        }
        return length;
    }

private:
    QFileDevice& m_file;
    bool m_failed = false;
};

// Paints the plot as shown onto a vector device of its size: every line a path through all
// of its points (no thinning to what the screen's pixels show, so that the file keeps its
// detail when enlarged), every text a text, no cached pixmap labels.
bool paintVectors(QCustomPlot& plot, QPaintDevice* device, QSize size) {
    QCPPainter painter;
    if (!painter.begin(device))
        return false;
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    QList<bool> sampled;
    for (int g = 0; g < plot.graphCount(); ++g) {
        sampled << plot.graph(g)->adaptiveSampling();
        plot.graph(g)->setAdaptiveSampling(false);
    }
    plot.toPainter(&painter, size.width(), size.height());
    for (int g = 0; g < plot.graphCount(); ++g)
        plot.graph(g)->setAdaptiveSampling(sampled.at(g));
    return painter.end();
}

bool writePng(QCustomPlot& plot, QIODevice* file, const PictureSize& size, QString& why) {
    QImage image = plot.toPixmap(size.size.width(), size.size.height(), size.scale).toImage();
    // Shown at its size on a screen of the usual 96 dots per inch times the scale.
    const int dotsPerMetre = int(std::lround(96 * size.scale / metresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QImageWriter writer(file, "png");
    if (writer.write(image))
        return true;
    why = writer.errorString();
    return false;
}

// Vector pictures take the screen's dots per inch, so that their text has the size it has on
// the screen relative to the lines.
bool writeSvg(QCustomPlot& plot, QIODevice* file, QSize size, const QString& title) {
    QSvgGenerator svg;
    svg.setOutputDevice(file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(plot.logicalDpiX());
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("Kelvora chart"));
    return paintVectors(plot, &svg, size);
}

bool writePdf(QCustomPlot& plot, QIODevice* file, QSize size, const QString& title) {
    QPdfWriter pdf(file);
    const int dpi = plot.logicalDpiX();
    pdf.setResolution(dpi);
    pdf.setCreator(QStringLiteral("Kelvora"));
    pdf.setTitle(title);
    // One page of exactly the picture's size, without margins.
    const QSizeF points = QSizeF(size) * 72.0 / dpi;
    // A custom size keeps its width and height as given; landscape would turn it round.
    pdf.setPageLayout(
        QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    return paintVectors(plot, &pdf, size);
}
} // namespace

QImage chartImage(QCustomPlot& plot, double pixelRatio) {
    QImage image = plot.toPixmap(plot.width(), plot.height(), pixelRatio).toImage();
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

bool saveChartPicture(QCustomPlot& plot, const QString& path, PictureFormat format,
                      const PictureSize& size, QString& why) {
    // Written beside the target and moved onto it only once complete.
    QSaveFile file(path);
    // Unbuffered, so that a write that fails fails where it is made: a buffer left for the
    // commit to flush would be committed however its flush ended. The writers above hand
    // over their data in large pieces.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        why = file.errorString();
        return false;
    }
    const QString title = QFileInfo(path).completeBaseName();
    WholeWrites whole(file);
    bool painted = false;
    switch (format) {
    case PictureFormat::Png:
        painted = writePng(plot, &whole, size, why);
        break;
    case PictureFormat::Svg:
        painted = writeSvg(plot, &whole, size.size, title);
        break;
    case PictureFormat::Pdf:
        painted = writePdf(plot, &whole, size.size, title);
        break;
    }
    // A write error of the file outranks the painter's own failure, which says less.
    if (file.error() != QFileDevice::NoError || whole.failed()) {
        why = file.error() != QFileDevice::NoError
                  ? file.errorString()
                  : QStringLiteral("The disk took only part of it");
        return false;
    }
    if (!painted) {
        if (why.isEmpty())
            why = QStringLiteral("The picture could not be drawn");
        return false;
    }
    if (!file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}
