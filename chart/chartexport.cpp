/*
 * Renders the plot to the clipboard, or writes it to a file picked in the host's save dialog. Both
 * actions belong to this object, itself a child of the plot, and the clipboard, the dialog and the
 * message box are reached through the host. A position in the type table serves as the dialog's
 * type index and as the remembered choice, so each save starts from the last type and takes over a
 * new one before it writes.
 */
#include "chartexport.h"

#include "charthost.h"
#include "chartpicture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <qcustomplot.h>

namespace {
struct PictureType {
    const char* description;
    const char* suffix;
    PictureFormat format;
};
// In the order of the save dialog's file types; the first is selected at first.
constexpr PictureType pictureTypes[] = {{"PNG image", "png", PictureFormat::Png},
                                        {"SVG drawing", "svg", PictureFormat::Svg},
                                        {"PDF document", "pdf", PictureFormat::Pdf}};
constexpr int typeCount = int(std::size(pictureTypes));

// The name proposed when the host has none.
const char* const unnamed = "chart";

// name with the suffix of type, in place of a picture type's suffix it ends in.
QString withSuffix(const QString& name, int type) {
    // Just a picture suffix is replaced, in upper or lower case: for SVG, "run.PNG" becomes
    // "run.svg", while "run.v2" becomes "run.v2.svg".
    const QString suffix = QFileInfo(name).suffix();
    const bool picture =
        std::any_of(std::begin(pictureTypes), std::end(pictureTypes), [&](const PictureType& t) {
            return suffix.compare(QLatin1String(t.suffix), Qt::CaseInsensitive) == 0;
        });
    const QString base = picture ? name.left(name.lastIndexOf(u'.')) : name;
    return base + u'.' + QLatin1String(pictureTypes[type].suffix);
}

QString failureText(const QString& path, QString why) {
    // The sentence below ends in a full stop of its own, so one at the end of the reason would be
    // doubled.
    if (why.endsWith(u'.'))
        why.chop(1);
    return QStringLiteral("The picture could not be saved to \"%1\": %2.")
        .arg(QDir::toNativeSeparators(path), why);
}
} // namespace

ChartExport::ChartExport(QCustomPlot* plot, ChartHost& host)
    : QObject(plot), m_plot(plot), m_host(host),
      m_copy(new QAction(QStringLiteral("Copy Image"), this)),
      m_save(new QAction(QStringLiteral("Save Image As..."), this)) {
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(m_copy, &QAction::triggered, this, &ChartExport::copyImage);
    connect(m_save, &QAction::triggered, this, &ChartExport::saveImageAs);
}

void ChartExport::copyImage() {
    m_host.setClipboardImage(chartImage(*m_plot, m_plot->devicePixelRatioF()));
}

void ChartExport::saveImageAs() {
    ChartHost::SaveRequest request;
    request.title = QStringLiteral("Save Image As");
    for (const PictureType& t : pictureTypes)
        request.types << ChartHost::FileType{QString::fromLatin1(t.description),
                                             QString::fromLatin1(t.suffix)};
    request.type = m_type;
    request.folder = m_host.pictureFolder();
    const QString name = m_host.pictureName();
    request.fileName = withSuffix(name.isEmpty() ? QString::fromLatin1(unnamed) : name, m_type);
    const std::optional<ChartHost::SaveChoice> choice =
        m_host.askSaveFile(m_plot->window(), request);
    if (!choice)
        return;
    // An index outside the table leaves the former type in force, so that the lookup below stays
    // within the array.
    if (choice->type >= 0 && choice->type < typeCount)
        m_type = choice->type;
    QString why;
    const PictureSize shown{m_plot->size(), m_plot->devicePixelRatioF()};
    if (!saveChartPicture(*m_plot, choice->path, pictureTypes[m_type].format, shown, why))
        m_host.showMessage(m_plot->window(), failureText(choice->path, why));
}
