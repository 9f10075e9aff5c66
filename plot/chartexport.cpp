/*
 * Offers a chart's picture through two actions, one to the clipboard and one to a file. Saving
 * fills the dialog from the pictureTypes table, then uses the chosen index to look up the format;
 * m_type carries that index from one save to the next.
 */
#include "chartexport.h"

#include "chartpicture.h"
#include "desktop.h"
#include "module1.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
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

// The name proposed when no data file was read yet.
const char* const unnamed = "chart";

// The sentence ends with its own full stop, so one is taken off the reason: "Disk full." does not
// end in two.
QString failureText(const QString& path, QString why) {
    if (why.endsWith(u'.'))
        why.chop(1);
    // Both texts go in with one arg call, so a %2 inside the path is not taken for a placeholder.
    return QStringLiteral("The picture could not be saved to \"%1\": %2.")
        .arg(QDir::toNativeSeparators(path), why);
}
} // namespace

// The plot owns this object and this object owns the actions, so they go when the plot does.
ChartExport::ChartExport(QCustomPlot* plot)
    : QObject(plot), m_plot(plot), m_copy(new QAction(QStringLiteral("Copy Image"), this)),
      m_save(new QAction(QStringLiteral("Save Image As..."), this)) {
    connect(m_copy, &QAction::triggered, this, &ChartExport::copyImage);
    connect(m_save, &QAction::triggered, this, &ChartExport::saveImageAs);
}

void ChartExport::copyImage() {
    desktop().setClipboardImage(chartImage(*m_plot, m_plot->devicePixelRatioF()));
}

void ChartExport::saveImageAs() {
    SaveDialogSettings dialog;
    dialog.title = QStringLiteral("Save Image As");
    for (const PictureType& t : pictureTypes)
        dialog.types << SaveDialogSettings::FileType{QString::fromLatin1(t.description),
                                                     QString::fromLatin1(t.suffix)};
    dialog.typeIndex = m_type;
    // Beside the data file read last, under its name; before any was read, in the folder the
    // open dialog starts in.
    const QFileInfo data(Module1::datafile);
    // Only the last suffix goes: run.1.txt gives run.1.
    const QString name = data.completeBaseName();
    dialog.initDir = Module1::datafile.isEmpty() ? Module1::workdir : data.absolutePath();
    dialog.fileName =
        dialog.renamedFor(name.isEmpty() ? QString::fromLatin1(unnamed) : name, m_type);
    if (!desktop().showSave(m_plot->window(), dialog))
        return;
    // An index outside the table, such as -1 or 3, keeps the earlier type instead of reaching past
    // the table.
    if (dialog.typeIndex >= 0 && dialog.typeIndex < typeCount)
        m_type = dialog.typeIndex;
    QString why;
    if (!saveChartPicture(*m_plot, dialog.fileName, pictureTypes[m_type].format,
                          m_plot->devicePixelRatioF(), why))
        desktop().showMessage(m_plot->window(), failureText(dialog.fileName, why),
                              QStringLiteral("Kelvora"));
}
