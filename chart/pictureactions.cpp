#include "pictureactions.h"

#include "chartpicture.h"
#include "chartprint.h"
#include "filetypes.h"
#include "wholefile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <qcustomplot.h>

namespace {
// The first of the picture types is selected at first.
constexpr int typeCount = int(std::size(pictureTypes));

// The name proposed when the host has none.
const char* const unnamed = "chart";

QString withoutStop(QString why) {
    if (why.endsWith(u'.'))
        why.chop(1);
    return why;
}

// A length for the status line: up to two decimals.
QString lengthText(double value) {
    return QString::number(std::round(value * 100) / 100, 'g', 12);
}

// "577 x 409" for pixels, "297 x 210 mm" for a size in points shown in millimetres.
QString sizeText(const ChartHost::PictureSizeChoice& choice) {
    if (choice.pixels)
        return QStringLiteral("%1 x %2")
            .arg(std::lround(choice.size.width()))
            .arg(std::lround(choice.size.height()));
    const double unit = choice.millimetres ? millimetresPerPoint : 1;
    return QStringLiteral("%1 x %2 %3")
        .arg(lengthText(choice.size.width() * unit), lengthText(choice.size.height() * unit),
             choice.millimetres ? QStringLiteral("mm") : QStringLiteral("pt"));
}

int typeOf(PictureFormat format) {
    for (int t = 0; t < typeCount; ++t)
        if (pictureTypes[t].format == format)
            return t;
    return 0;
}

bool sameChoice(const ChartHost::PictureSizeChoice& a, const ChartHost::PictureSizeChoice& b) {
    return a.pixels == b.pixels && a.size == b.size && a.scale == b.scale;
}
} // namespace

PictureActions::PictureActions(QCustomPlot* plot, ChartHost& host)
    : QObject(plot), m_plot(plot), m_host(host),
      m_copy(new QAction(QStringLiteral("Copy Image"), this)),
      m_save(new QAction(QStringLiteral("Save Image As..."), this)),
      m_print(new QAction(QStringLiteral("Print..."), this)) {
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_print->setShortcut(QKeySequence::Print);
    m_print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    plot->addAction(m_print);
    connect(m_copy, &QAction::triggered, this, &PictureActions::copyImage);
    connect(m_save, &QAction::triggered, this, &PictureActions::saveImageAs);
    connect(m_print, &QAction::triggered, this, &PictureActions::print);
}

PictureActions::~PictureActions() = default;

void PictureActions::copyImage() {
    const QImage image = chartImage(*m_plot, m_plot->devicePixelRatioF());
    m_host.setClipboardImage(image);
    m_host.showStatus(
        QStringLiteral("Copied the chart, %1 x %2").arg(image.width()).arg(image.height()),
        QString());
}

// The chart as shown: its pixels times the screen's ratio, or its size in points.
ChartHost::PictureSizeChoice PictureActions::shownSize(bool pixels) const {
    ChartHost::PictureSizeChoice shown;
    shown.pixels = pixels;
    if (pixels) {
        shown.scale = m_plot->devicePixelRatioF();
        shown.size = QSizeF(picturePixels({QSizeF(m_plot->size()), shown.scale}));
    } else {
        shown.size = QSizeF(m_plot->size()) * pointsPerInch / m_plot->logicalDpiX();
        shown.millimetres = m_millimetres;
    }
    return shown;
}

std::optional<ChartHost::PictureSizeChoice> PictureActions::askSize(bool pixels) {
    const ChartHost::PictureSizeChoice shown = shownSize(pixels);
    std::optional<ChartHost::PictureSizeChoice>& chosen = pixels ? m_pixelSize : m_pointSize;
    ChartHost::PictureSizeRequest request;
    request.proposed = chosen.value_or(shown);
    request.proposed.millimetres = m_millimetres;
    // The limits of a PNG's pixels, or of a vector picture's logical pixels in points.
    const double perPixel = pixels ? 1.0 : pointsPerInch / m_plot->logicalDpiX();
    request.smallest = smallestPictureSide * perPixel;
    request.largest = largestPictureSide * perPixel;
    const std::optional<ChartHost::PictureSizeChoice> answer =
        m_host.askPictureSize(m_plot->window(), request);
    if (!answer)
        return std::nullopt;
    // A size the user left as the chart is shown follows the chart when it changes.
    if (sameChoice(*answer, shown))
        chosen.reset();
    else
        chosen = answer;
    if (!pixels)
        m_millimetres = answer->millimetres;
    return answer;
}

void PictureActions::reportFailure(const QString& text, const QString& status,
                                   const QString& detail) {
    m_host.showStatus(status, detail);
    m_host.showMessage(m_plot->window(), text);
}

// The file proposed for a picture of type: the host's folder and name, never the data file.
QString PictureActions::proposedFile(const QString& folder, int type) const {
    const QString name = m_host.pictureName();
    const QString suffix = QString::fromLatin1(pictureTypes[type].suffix);
    const QString base =
        withoutTypeSuffix(pictureFileTypes(), name.isEmpty() ? QString::fromLatin1(unnamed) : name);
    return proposedName(folder, base, suffix, m_host.dataFile());
}

void PictureActions::reportNotPrinted(const QString& file, const QString& detail,
                                      const QString& why) {
    const QString onto = file.isEmpty() ? QString() : QStringLiteral(" to \"%1\"").arg(detail);
    reportFailure(
        QStringLiteral("The chart could not be printed%1: %2.").arg(onto, withoutStop(why)),
        QStringLiteral("The chart was not printed: %1").arg(withoutStop(why)), detail);
}

void PictureActions::saveImageAs() {
    ChartHost::SaveRequest request;
    request.title = QStringLiteral("Save Image As");
    request.types = pictureFileTypes();
    request.type = m_type;
    request.folder = m_host.pictureFolder();
    request.fileName = proposedFile(request.folder, m_type);
    const std::optional<ChartHost::SaveChoice> choice =
        m_host.askSaveFile(m_plot->window(), request);
    if (!choice)
        return;
    if (choice->type >= 0 && choice->type < typeCount)
        m_type = choice->type;
    // Before the size is asked for: nothing could be saved there.
    if (const QString why = refusalReason(targetRefusal(choice->path, m_host.dataFile()));
        !why.isEmpty()) {
        reportNotSaved(m_host, m_plot->window(), QStringLiteral("picture"), choice->path, why);
        return;
    }
    const PictureFormat format = pictureTypes[m_type].format;
    const std::optional<ChartHost::PictureSizeChoice> size = askSize(format == PictureFormat::Png);
    if (!size)
        return;
    const PictureSize picture =
        size->pixels ? PictureSize{size->size / size->scale, size->scale}
                     : PictureSize{size->size * m_plot->logicalDpiX() / pointsPerInch, 1};

    const QString fileName = QFileInfo(choice->path).fileName();
    const QString detail = QDir::toNativeSeparators(choice->path);
    QString why;
    if (!writePictureFile(*m_plot, choice->path, format, picture, why, m_host.dataFile())) {
        reportNotSaved(m_host, m_plot->window(), QStringLiteral("picture"), choice->path, why);
        return;
    }
    ChartHost::PictureSizeChoice saved = *size;
    if (saved.pixels)
        saved.size = QSizeF(picturePixels(picture));
    m_host.showStatus(QStringLiteral("Saved %1, %2").arg(fileName, sizeText(saved)), detail);
}

void PictureActions::print() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QString name = m_host.pictureName();
    m_printer->setDocName(name.isEmpty() ? QString::fromLatin1(unnamed) : name);
    // A PDF goes where a saved picture would, under the picture's name.
    const QString folder = m_host.pictureFolder();
    const QString proposal =
        QDir(folder).absoluteFilePath(proposedFile(folder, typeOf(PictureFormat::Pdf)));
    if (!m_host.askPrint(m_plot->window(), *m_printer, proposal))
        return;
    QString why;
    const QString file =
        m_printer->outputFormat() == QPrinter::PdfFormat ? m_printer->outputFileName() : QString();
    const QString detail =
        file.isEmpty() ? m_printer->printerName() : QDir::toNativeSeparators(file);
    // Refused before the page is drawn; the printer keeps its settings for the next try, but
    // the proposal in place of the refused file.
    if (!file.isEmpty())
        why = refusalReason(targetRefusal(file, m_host.dataFile()));
    if (!why.isEmpty()) {
        m_printer->setOutputFileName(proposal);
        reportNotPrinted(file, detail, why);
        return;
    }
    if (!printChart(*m_plot, *m_printer, why, m_host.dataFile())) {
        // A printer that failed stays busy and takes no settings: the next print starts anew.
        m_printer.reset();
        reportNotPrinted(file, detail, why);
        return;
    }
    if (!file.isEmpty())
        m_host.showStatus(QStringLiteral("Printed the chart to %1").arg(QFileInfo(file).fileName()),
                          detail);
    else if (!m_printer->printerName().isEmpty())
        m_host.showStatus(QStringLiteral("Printed the chart on %1").arg(m_printer->printerName()),
                          detail);
    else
        m_host.showStatus(QStringLiteral("Printed the chart"), detail);
}
