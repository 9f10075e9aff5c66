#include "chartprint.h"

#include "chartpainting.h"
#include "wholefile.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>
#include <qcustomplot.h>

namespace {
// The largest rectangle of the chart's shape on a page of paint size, centred.
QRectF fitted(QSizeF chart, QSizeF paint) {
    const QSizeF size = chart.scaled(paint, Qt::KeepAspectRatio);
    return QRectF(QPointF((paint.width() - size.width()) / 2, (paint.height() - size.height()) / 2),
                  size);
}

bool paintPage(QCustomPlot& plot, QPaintDevice* device, QSizeF paint) {
    const QRectF target = fitted(QSizeF(plot.size()), paint);
    const QSize layout(std::max(1, int(std::lround(target.width()))),
                       std::max(1, int(std::lround(target.height()))));
    return paintChartVectors(plot, device, layout, target);
}
} // namespace

bool printChart(QCustomPlot& plot, QPrinter& printer, QString& why, const QString& keep) {
    // Page units of the chart's logical pixels, so that its texts keep their sizes in points.
    const int dpi = plot.logicalDpiX();
    printer.setResolution(dpi);
    const QSizeF paint = printer.pageLayout().paintRectPixels(dpi).size();

    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // Qt's printer would write into the file as it goes: a full disk would leave a cut
        // file in place of the one it replaces.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(dpi);
            pdf.setPageLayout(printer.pageLayout());
            pdf.setCreator(printer.creator().isEmpty() ? QStringLiteral("Kelvora")
                                                       : printer.creator());
            pdf.setTitle(printer.docName());
            if (!paintPage(plot, &pdf, paint)) {
                why = QStringLiteral("The page could not be drawn");
                return false;
            }
        }
        return writeWholeFile(printer.outputFileName(), bytes, why, keep);
    }

    if (!paintPage(plot, &printer, paint) || printer.printerState() == QPrinter::Error) {
        why = printer.printerName().isEmpty()
                  ? QStringLiteral("The printer did not take the page")
                  : QStringLiteral("The printer \"%1\" did not take the page")
                        .arg(printer.printerName());
        return false;
    }
    return true;
}
