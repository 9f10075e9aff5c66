/*
 * Turns a drawing's points into delimited text for the clipboard or a CSV file. Both actions go
 * through pointsText, which builds all the bytes in memory; they differ in the range, the
 * separator and the line end they pass. The actions read m_drawing when they run and are enabled
 * by its count, so setDrawing has to be called whenever the chart shows another drawing. The file
 * type picked in the save dialog stays in m_type and is proposed the next time.
 */
#include "dataactions.h"

#include "charthost.h"
#include "wholefile.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <qcustomplot.h>

namespace {
// The save dialog's two file types, both CSV: which points it writes.
enum SaveType { AllPoints, PointsInView };

// The name proposed when the host has none.
const char* const unnamed = "data";

// With ',' as the separator the name A,B goes out as "A,B", while with a tab it stays bare; a
// quote inside a quoted name is doubled. Going byte by byte suits UTF-8, where an ASCII byte never
// occurs inside a longer character.
void appendName(QByteArray& out, const QString& name, char separator) {
    const QByteArray bytes = name.toUtf8();
    const bool quoted = bytes.contains(separator) || bytes.contains('"') || bytes.contains('\n') ||
                        bytes.contains('\r');
    if (!quoted) {
        out += bytes;
        return;
    }
    out += '"';
    for (char c : bytes) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// std::to_chars ignores the locale and writes the shortest text that reads back to the same value
// of its type, so the argument's type matters: 0.1 held as a float gives 0.1, but widened to a
// double it would give 0.10000000149011612.
template <class Number> void appendNumber(QByteArray& out, Number value) {
    char buffer[32];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr - buffer);
}

// "21 points", "1 point": how many of first to last there are.
QString pointsCount(int first, int last) {
    const int count = std::max(0, last - first + 1);
    return count == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(count);
}
} // namespace

QByteArray pointsText(const ChartDrawing& d, int first, int last, char separator,
                      std::string_view lineEnd) {
    // Points count from 1 and p - 1 indexes the spacings, so the range is cut to 1..count: -3 to
    // 12 of 10 points becomes 1 to 10. When first is beyond last, the header is the whole text.
    first = std::max(first, 1);
    last = std::min(last, d.count);
    // With fewer spacings than points the whole column is left out, header included, so no index
    // runs past the list.
    const bool spacing = d.spacing.size() >= std::max(0, d.count);
    QByteArray out;
    out.reserve(qsizetype(std::max(0, last - first + 2)) * 48);
    out += "point";
    if (spacing)
        out += separator + QByteArray("spacing");
    for (const ChartDrawing::Series& s : d.series) {
        out += separator;
        appendName(out, s.name, separator);
    }
    for (const ChartDrawing::Companion& c : d.companions) {
        out += separator;
        appendName(out, c.name, separator);
    }
    out.append(lineEnd.data(), qsizetype(lineEnd.size()));
    for (int p = first; p <= last; ++p) {
        appendNumber(out, p);
        if (spacing) {
            out += separator;
            appendNumber(out, d.spacing[p - 1]);
        }
        for (std::size_t s = 0; s < d.series.size(); ++s) {
            out += separator;
            // The graphs hold each Single as a double, exactly.
            appendNumber(out, float(d.value(s, p)));
        }
        // A companion's field stays empty beyond its points.
        for (std::size_t c = 0; c < d.companions.size(); ++c) {
            // Written before the value is tested, so that an empty field still holds its column.
            out += separator;
            if (const double v = d.companionValue(c, p); !std::isnan(v))
                appendNumber(out, float(v));
        }
        out.append(lineEnd.data(), qsizetype(lineEnd.size()));
    }
    return out;
}

// The plot is the parent of this object, and this object of both actions. The host is held by
// reference and must outlive them.
DataActions::DataActions(QCustomPlot* plot, ChartHost& host)
    : QObject(plot), m_plot(plot), m_host(host), m_drawing(std::make_shared<const ChartDrawing>()),
      m_copy(new QAction(QStringLiteral("Copy Data"), this)),
      m_save(new QAction(QStringLiteral("Save Data As..."), this)) {
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    connect(m_copy, &QAction::triggered, this, &DataActions::copyData);
    connect(m_save, &QAction::triggered, this, &DataActions::saveDataAs);
    setDrawing(m_drawing);
}

void DataActions::setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
    // The pointer must not be null: its count is read at once.
    m_drawing = std::move(drawing);
    m_copy->setEnabled(m_drawing->count > 0);
    m_save->setEnabled(m_drawing->count > 0);
}

std::pair<int, int> DataActions::pointsInView() const {
    return pointsIn(m_plot->xAxis->range(), m_drawing->count);
}

void DataActions::copyData() {
    if (m_drawing->count < 1)
        return;
    // With no point in view the header alone is copied, and the status reports 0 points.
    const auto [first, last] = pointsInView();
    m_host.setClipboardText(QString::fromUtf8(pointsText(*m_drawing, first, last, '\t', "\n")));
    m_host.showStatus(QStringLiteral("Copied %1").arg(pointsCount(first, last)), QString());
}

void DataActions::saveDataAs() {
    if (m_drawing->count < 1)
        return;
    ChartHost::SaveRequest request;
    request.title = QStringLiteral("Save Data As");
    // In the order of SaveType, whose values m_type and the returned type are compared with.
    request.types = {{QStringLiteral("CSV, all points"), QStringLiteral("csv")},
                     {QStringLiteral("CSV, points in view"), QStringLiteral("csv")}};
    request.type = m_type;
    request.folder = m_host.pictureFolder();
    const QString name = m_host.pictureName();
    // Never the data file itself, which a name of the same suffix would be.
    request.fileName =
        proposedName(request.folder, name.isEmpty() ? QString::fromLatin1(unnamed) : name,
                     QStringLiteral("csv"), m_host.dataFile());
    const std::optional<ChartHost::SaveChoice> choice =
        m_host.askSaveFile(m_plot->window(), request);
    if (!choice)
        return;
    // Another type leaves the last choice standing. The choice is kept before writing, so it
    // outlasts a failed save.
    if (choice->type == AllPoints || choice->type == PointsInView)
        m_type = choice->type;
    const auto [first, last] =
        m_type == PointsInView ? pointsInView() : std::pair<int, int>(1, m_drawing->count);
    const QString fileName = QFileInfo(choice->path).fileName();
    const QString detail = QDir::toNativeSeparators(choice->path);
    QString why;
    if (!writeWholeFile(choice->path, pointsText(*m_drawing, first, last, ',', "\r\n"), why,
                        m_host.dataFile())) {
        reportNotSaved(m_host, m_plot->window(), QStringLiteral("data"), choice->path, why);
        return;
    }
    m_host.showStatus(QStringLiteral("Saved %1, %2").arg(fileName, pointsCount(first, last)),
                      detail);
}
