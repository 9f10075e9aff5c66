// The chart's pictures on their own, over a scripted host: written whole or not at all on a
// disk that fills up, laid out anew at the size the user chooses, the SVG's lines on the pixels
// as on the screen, the PNG the very pixels of a copy, and the chart printed on one page.
#include "chartfixture.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "chartpicture.h"
#include "chartprint.h"
#include "fixtures.h"
#include "pdfhelpers.h"
#include "pictureactions.h"
#include "pngwriter.h"
#include "targets.h"
#include "writefaults.h"

#include <QAction>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#ifdef KELVORA_READS_SVG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>

namespace {
const char* const suffixes[] = {"png", "svg", "pdf"};

using writefaults::FileSizeLimit;

QString fileTooLarge() {
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

QImage rgb(const QImage& image) {
    QImage converted = image.convertToFormat(QImage::Format_RGB32);
    converted.setDevicePixelRatio(1);
    return converted;
}

#ifdef KELVORA_READS_SVG
// The pixels of drawn that no pixel next to the same place in expected comes near: what
// antialiasing cannot explain, such as a line a pixel off or a shape missing.
int pixelsBeyondAntialiasing(const QImage& drawn, const QImage& expected) {
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb d = drawn.pixel(x, y);
            int lowest = 765, highest = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    if (!expected.rect().contains(p))
                        continue;
                    const QRgb e = expected.pixel(p);
                    const int level = qRed(e) + qGreen(e) + qBlue(e);
                    lowest = std::min(lowest, level);
                    highest = std::max(highest, level);
                }
            const int level = qRed(d) + qGreen(d) + qBlue(d);
            if (level < lowest - 90 || level > highest + 90)
                ++count;
        }
    return count;
}
#endif

// The height of the first text from the top (the plot title): the rows from its first ink
// down to the first row without any.
int titleHeight(const QImage& image) {
    int first = -1;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 160;
        if (ink && first < 0)
            first = y;
        if (!ink && first >= 0)
            return y - first;
    }
    return -1;
}

// The printer of a print dialog that prints to a PDF file on a page.
std::function<bool(QPrinter&)> printsToFile(const QString& path, const QPageLayout& page) {
    return [path, page](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageLayout(page);
        return true;
    };
}
} // namespace

class TestChartPictures : public QObject, private ChartFixture {
    Q_OBJECT

    QTemporaryDir* dir = nullptr;

    void drawChart() {
        view->draw(twentyOnePoints());
        view->replot();
    }

    // Save Image As... answered with path as type, and the size dialog with size (or its
    // proposal when none is given).
    void saveAs(const QString& path, int type,
                std::optional<ChartHost::PictureSizeChoice> size = std::nullopt) {
        host->saveAnswers.push_back(ChartHost::SaveChoice{path, type});
        if (size)
            host->sizeAnswers.push_back(size);
        menuAction(*view, QStringLiteral("Save Image As..."))->trigger();
    }

    // Runs write once whole, to learn the size of its file, then again with the file size
    // limited to half of that, into path (over the old file when there is one). The write must
    // fail with the system's reason and leave the folder as it was.
    void verifyFullDiskFails(const QString& path, bool existing,
                             const std::function<bool(const QString&, QString&)>& write) {
        const QString whole = dir->filePath(QStringLiteral("whole.") + QFileInfo(path).suffix());
        QString why;
        QVERIFY2(write(whole, why), qPrintable(why));
        const qint64 size = QFileInfo(whole).size();
        QVERIFY(size > 100);
        QVERIFY(QFile::remove(whole));
        if (existing)
            QVERIFY(writeFile(path, "the old picture"));
        const QStringList before = entries(dir->path());

        bool written = false;
        why.clear();
        {
            FileSizeLimit limit(size / 2);
            QVERIFY(limit.isSet());
            written = write(path, why);
        }
        QVERIFY2(!written, "reported as written on a full disk");
        QVERIFY2(why.contains(fileTooLarge()), qPrintable(why));
        QCOMPARE(entries(dir->path()), before);
        if (existing)
            QCOMPARE(contents(path), QByteArray("the old picture"));
    }

private slots:
    void init() {
        setUp();
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
    }
    void cleanup() {
        delete dir;
        dir = nullptr;
        tearDown();
    }

    // A disk that fills up while a picture is written: the failure is reported with the
    // system's reason, nothing new is left, and a file it was to replace keeps its bytes.
    void fullDiskLeavesTheOldFile_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("existing");
        for (int f = 0; f < 3; ++f) {
            QTest::addRow("%s, new file", suffixes[f]) << f << false;
            QTest::addRow("%s over an old file", suffixes[f]) << f << true;
        }
    }
    void fullDiskLeavesTheOldFile() {
        if (const char* reason = writefaults::noFullDisk())
            QSKIP(reason);
        QFETCH(int, format);
        QFETCH(bool, existing);
        drawChart();
        const QString path = dir->filePath(QStringLiteral("chart.") + suffixes[format]);
        verifyFullDiskFails(path, existing, [&](const QString& to, QString& why) {
            return writePictureFile(*view, to, PictureFormat(format), {view->size(), 1}, why);
        });
    }

    // The same for a printer that prints to a PDF file.
    void printToFileOnAFullDiskLeavesTheOldFile_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("over an old file") << true;
    }
    void printToFileOnAFullDiskLeavesTheOldFile() {
        if (const char* reason = writefaults::noFullDisk())
            QSKIP(reason);
        QFETCH(bool, existing);
        drawChart();
        verifyFullDiskFails(dir->filePath(QStringLiteral("printed.pdf")), existing,
                            [&](const QString& to, QString& why) {
                                QPrinter printer;
                                printsToFile(to, QPageLayout(QPageSize(QPageSize::A4),
                                                             QPageLayout::Landscape,
                                                             QMarginsF()))(printer);
                                return printChart(*view, printer, why);
                            });
    }

    // Printing to a file in a folder without write permission: the message box names the file,
    // the status line says it was not printed, nothing new is left and an old file keeps its
    // bytes.
    void printToFileInALockedFolderLeavesTheOldFile_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("over an old file") << true;
    }
    void printToFileInALockedFolderLeavesTheOldFile() {
        if (const char* reason = writefaults::noLockedFolder())
            QSKIP(reason);
        QFETCH(bool, existing);
        drawChart();
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
        const QString locked = dir->filePath(QStringLiteral("locked"));
        const QString path = locked + QStringLiteral("/printed.pdf");
        if (existing)
            QVERIFY(writeFile(path, "the old picture"));
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        const auto unlock = qScopeGuard([&] {
            QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });
        const QStringList before = entries(locked);

        host->printAnswers.push_back(printsToFile(
            path, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())));
        menuAction(*view, QStringLiteral("Print..."))->trigger();
        QCOMPARE(host->printRequests, 1);
        QCOMPARE(host->messages.size(), 1);
        const QString text = host->messages.at(0);
        QVERIFY2(text.startsWith(QStringLiteral("The chart could not be printed to \"%1\": ")
                                     .arg(QDir::toNativeSeparators(path))),
                 qPrintable(text));
        QVERIFY(host->statuses.constLast().text.startsWith(
            QStringLiteral("The chart was not printed: ")));
        QCOMPARE(entries(locked), before);
        if (existing)
            QCOMPARE(contents(path), QByteArray("the old picture"));
    }

    // Drawn at its size, the SVG is as large as the chart, and every line of it falls on the
    // pixels the screen (and the PNG) puts it on: the frame of the plot area one dark pixel
    // wide, not two grey ones, and nothing beyond what antialiasing makes.
    void svgLinesFallOnPixelsAsOnTheScreen() {
#ifndef KELVORA_READS_SVG
        QSKIP("Built without Qt SVG, which draws the SVG back here");
#else
        drawChart();
        const QString svgPath = dir->filePath(QStringLiteral("chart.svg"));
        const QString pngPath = dir->filePath(QStringLiteral("chart.png"));
        QString why;
        QVERIFY2(writePictureFile(*view, svgPath, PictureFormat::Svg, {view->size(), 1}, why),
                 qPrintable(why));
        QVERIFY2(writePictureFile(*view, pngPath, PictureFormat::Png, {view->size(), 1}, why),
                 qPrintable(why));
        QSvgRenderer svg(svgPath);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), view->size());
        QImage drawn(view->size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            svg.render(&painter, QRectF(drawn.rect()));
        }
        const QImage png = rgb(QImage(pngPath));
        QCOMPARE(png.size(), view->size());

        // Along each side of the frame, the line and the pixels either side of it as in the PNG;
        // only a symbol drawn whole at the edge (an SVG has no clipping) may differ there.
        const QRect area = view->axisRect()->rect();
        const auto unlike = [&](int x, int y) {
            return std::abs(qGray(drawn.pixel(x, y)) - qGray(png.pixel(x, y))) > 40;
        };
        for (const int x : {area.left(), area.right() + 1}) {
            int differing = 0;
            for (int y = area.top() + 2; y < area.bottom() - 2; ++y)
                for (int dx = -1; dx <= 1; ++dx)
                    differing += unlike(x + dx, y);
            QVERIFY2(differing <= 30, qPrintable(QStringLiteral("%1 pixels differ at the frame "
                                                                "line x = %2")
                                                     .arg(differing)
                                                     .arg(x)));
        }
        for (const int y : {area.top(), area.bottom() + 1}) {
            int differing = 0;
            for (int x = area.left() + 2; x < area.right() - 2; ++x)
                for (int dy = -1; dy <= 1; ++dy)
                    differing += unlike(x, y + dy);
            QVERIFY2(differing <= 30, qPrintable(QStringLiteral("%1 pixels differ at the frame "
                                                                "line y = %2")
                                                     .arg(differing)
                                                     .arg(y)));
        }
        const int beyond = pixelsBeyondAntialiasing(drawn, png);
        QVERIFY2(beyond < drawn.width() * drawn.height() / 500,
                 qPrintable(QStringLiteral("%1 pixels differ").arg(beyond)));
#endif
    }

    // A zoomed view's curves reach beyond the plot area; the SVG clips them to it, as the
    // screen does, and the view on the screen is left as it was.
    void svgClipsTheCurvesToThePlotArea() {
        drawChart();
        view->xAxis->setRange(5, 8);
        view->yAxis->setRange(30, 40);
        view->replot();
        const QImage before = rgb(view->grab().toImage());
        const QString path = dir->filePath(QStringLiteral("zoomed.svg"));
        QString why;
        QVERIFY2(writePictureFile(*view, path, PictureFormat::Svg, {view->size(), 1}, why),
                 qPrintable(why));
        view->replot();
        QCOMPARE(rgb(view->grab().toImage()), before);

        const QString svg = QString::fromUtf8(contents(path));
        const QRect area = view->axisRect()->rect();
        QVERIFY2(svg.contains(QStringLiteral("<clipPath id=\"plot-area\"><rect x=\"%1\" y=\"%2\" "
                                             "width=\"%3\" height=\"%4\"/></clipPath>")
                                  .arg(area.x())
                                  .arg(area.y())
                                  .arg(area.width())
                                  .arg(area.height())),
                 qPrintable(svg.left(600)));
        // The curves' lines, which run from a point before the view to one after it, are all
        // in the clipped group; the file is well formed SVG.
        const qsizetype clipped = svg.indexOf(QStringLiteral("<g clip-path=\"url(#plot-area)\">"));
        QVERIFY(clipped > 0);
        static const QRegularExpression curve(QStringLiteral("<polyline[^>]*points=\"(-[0-9.]+),"));
        const QRegularExpressionMatch first = curve.match(svg);
        QVERIFY(first.hasMatch());
        QVERIFY(first.capturedStart() > clipped);
#ifdef KELVORA_READS_SVG
        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
#endif
    }

    // The SVG's curves hold every point where the chart puts it, to a thousandth of a pixel,
    // in each curve's colour, and the symbols of the curve that has them.
    void svgCurvesHoldEveryPoint() {
        drawChart();
        const QString path = dir->filePath(QStringLiteral("chart.svg"));
        QString why;
        QVERIFY2(writePictureFile(*view, path, PictureFormat::Svg, {view->size(), 1}, why),
                 qPrintable(why));
        const QString svg = QString::fromUtf8(contents(path));
        const qsizetype from = svg.indexOf(QStringLiteral("<g clip-path=\"url(#plot-area)\">"));
        const qsizetype to = svg.indexOf(QStringLiteral("</g>"), from);
        QVERIFY(from > 0 && to > from);
        const QString curves = svg.mid(from, to - from);

        static const QRegularExpression line(
            QStringLiteral("<polyline stroke=\"(#[0-9a-f]{6})\"[^>]*points=\"([^\"]*)\""));
        QList<QRegularExpressionMatch> lines;
        for (QRegularExpressionMatchIterator it = line.globalMatch(curves); it.hasNext();)
            lines << it.next();
        QCOMPARE(lines.size(), view->graphCount());
        for (int g = 0; g < view->graphCount(); ++g) {
            const QCPGraph* graph = view->graph(g);
            QCOMPARE(lines[g].captured(1), graph->pen().color().name());
            const QStringList points = lines[g].captured(2).split(u' ');
            QCOMPARE(points.size(), graph->dataCount());
            for (int i = 0; i < graph->dataCount(); ++i) {
                const auto data = graph->data()->at(i);
                const QStringList xy = points[i].split(u',');
                QCOMPARE(xy.size(), 2);
                const double x = view->xAxis->coordToPixel(data->key);
                const double y = view->yAxis->coordToPixel(data->value);
                QVERIFY2(std::abs(xy[0].toDouble() - x) <= 0.0005 &&
                             std::abs(xy[1].toDouble() - y) <= 0.0005,
                         qPrintable(QStringLiteral("point %1 of %2 at %3, not %4,%5")
                                        .arg(i + 1)
                                        .arg(graph->name(), points[i])
                                        .arg(x)
                                        .arg(y)));
            }
        }
        // R21's circles; X21 has none.
        const QString r21 = view->graph(0)->pen().color().name();
        QCOMPARE(curves.count(QStringLiteral("<path stroke=\"%1\"").arg(r21)),
                 view->graph(0)->dataCount());
        QCOMPARE(curves.count(QStringLiteral("<path")), view->graph(0)->dataCount());
    }

    // A PNG at the chart's size and the screen's ratio holds the very pixels of a copy.
    void pngHoldsThePixelsOfTheCopy() {
        drawChart();
        const double ratio = view->devicePixelRatioF();
        const QString path = dir->filePath(QStringLiteral("chart.png"));
        QString why;
        QVERIFY2(writePictureFile(*view, path, PictureFormat::Png, {view->size(), ratio}, why),
                 qPrintable(why));
        const QImage saved(path);
        QCOMPARE(rgb(saved), rgb(chartImage(*view, ratio)));
        // Shown at the chart's size on a screen of 96 dots per inch times the ratio.
        QCOMPARE(saved.dotsPerMeterX(), int(std::lround(96 * ratio / 0.0254)));
    }

    // The PNG encoder gives back every pixel exactly, whether the rows go out in one strip or
    // in several compressed side by side, on pictures with runs of one colour and with noise.
    void pngEncoderKeepsEveryPixel_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("one pixel") << QSize(1, 1);
        QTest::newRow("one strip") << QSize(300, 200);
        QTest::newRow("two strips") << QSize(577, 409);
        QTest::newRow("four strips") << QSize(2400, 1600);
        QTest::newRow("wide, few rows") << QSize(16384, 16);
        QTest::newRow("narrow, many rows") << QSize(16, 16384);
    }
    void pngEncoderKeepsEveryPixel() {
        QFETCH(QSize, size);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        quint32 noise = 12345;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if ((x / 7 + y / 5) % 3 == 0) {
                    noise = noise * 1664525u + 1013904223u;
                    image.setPixel(x, y, 0xff000000u | (noise >> 8));
                }
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(7559);
        QByteArray bytes;
        QString why;
        QVERIFY2(encodePng(image, bytes, why), qPrintable(why));
        QImage decoded;
        QVERIFY(decoded.loadFromData(bytes, "PNG"));
        QCOMPARE(rgb(decoded), image);
        QCOMPARE(decoded.dotsPerMeterX(), 3780);
        QCOMPARE(decoded.dotsPerMeterY(), 7559);
    }

    // A picture of another size is laid out anew at that size: a larger one has more room,
    // not larger letters; a scale of 2 is the same layout at twice the pixels. Its file is of
    // the size asked for.
    void pictureIsLaidOutAtItsSize_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSizeF>("size"); // in logical pixels
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSize>("pixels");   // of a PNG
        QTest::addColumn<double>("letters"); // the title's height against the shown chart's
        QTest::addColumn<QSizeF>("points");  // of a PDF page
        QTest::newRow("png 2400 x 1600")
            << 0 << QSizeF(2400, 1600) << 1.0 << QSize(2400, 1600) << 1.0 << QSizeF();
        QTest::newRow("png 1200 x 800 at 2x")
            << 0 << QSizeF(1200, 800) << 2.0 << QSize(2400, 1600) << 2.0 << QSizeF();
        QTest::newRow("png 866 x 614 at 1.5x, layout of 577.33 x 409.33")
            << 0 << QSizeF(866 / 1.5, 614 / 1.5) << 1.5 << QSize(866, 614) << 1.5 << QSizeF();
        QTest::newRow("svg of 1200 x 800")
            << 1 << QSizeF(1200, 800) << 1.0 << QSize(1200, 800) << 1.0 << QSizeF();
        // A4 landscape; a PDF's page is whole points.
        QTest::newRow("pdf of 297 x 210 mm") << 2 << QSizeF(297, 210) * 96 / 25.4 << 1.0
                                             << QSize(1123, 794) << 1.0 << QSizeF(842, 595);
    }
    void pictureIsLaidOutAtItsSize() {
        QFETCH(int, format);
        QFETCH(QSizeF, size);
        QFETCH(double, scale);
        QFETCH(QSize, pixels);
        QFETCH(double, letters);
        QFETCH(QSizeF, points);
        drawChart();
        const int shownTitle = titleHeight(rgb(chartImage(*view, 1)));
        QVERIFY(shownTitle > 5);
        const QRect shownArea = view->axisRect()->rect();
        const QString path = dir->filePath(QStringLiteral("sized.") + suffixes[format]);
        QString why;
        QVERIFY2(writePictureFile(*view, path, PictureFormat(format), {size, scale}, why),
                 qPrintable(why));
        // The chart on the screen keeps its own layout.
        QCOMPARE(view->axisRect()->rect(), shownArea);

        QImage image;
        if (format == 0) {
            image = rgb(QImage(path));
        } else if (format == 1) {
#ifndef KELVORA_READS_SVG
            QSKIP("Built without Qt SVG, which draws the SVG back here");
#else
            QSvgRenderer svg(path);
            QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), pixels));
            image = QImage(pixels, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            svg.render(&painter, QRectF(image.rect()));
#endif
        } else {
            const QByteArray pdf = contents(path);
            QCOMPARE(pdfPageCount(pdf), 1);
            const QSizeF page = pdfPageSize(pdf);
            QVERIFY2(
                std::abs(page.width() - points.width()) < 0.6 &&
                    std::abs(page.height() - points.height()) < 0.6,
                qPrintable(QStringLiteral("%1 x %2 points").arg(page.width()).arg(page.height())));
            return;
        }
        QCOMPARE(image.size(), pixels);
        const int title = titleHeight(image);
        QVERIFY2(std::abs(title - shownTitle * letters) <= 2,
                 qPrintable(QStringLiteral("title %1 pixels high, %2 on the screen")
                                .arg(title)
                                .arg(shownTitle)));
    }

    // Outside 16 to 16384 pixels a side nothing is written, and the reason says so.
    void sizesOutsideTheLimitsAreRefused_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("written");
        QTest::newRow("png 16 x 16") << 0 << QSizeF(16, 16) << 1.0 << true;
        QTest::newRow("png 15 pixels high") << 0 << QSizeF(400, 15) << 1.0 << false;
        QTest::newRow("png 16385 pixels wide") << 0 << QSizeF(16385, 400) << 1.0 << false;
        QTest::newRow("png within, but not at 2x") << 0 << QSizeF(9000, 400) << 2.0 << false;
        QTest::newRow("png of scale 0") << 0 << QSizeF(400, 400) << 0.0 << false;
        // 16 times this scale is 2^32 + 16, which a 32-bit side would hold as 16.
        QTest::newRow("png at a scale that wraps a side round")
            << 0 << QSizeF(16, 16) << 268435457.0 << false;
        QTest::newRow("png at a scale beyond any side") << 0 << QSizeF(400, 400) << 1e300 << false;
        QTest::newRow("svg 15 pixels wide") << 1 << QSizeF(15, 400) << 1.0 << false;
        QTest::newRow("pdf 16385 pixels high") << 2 << QSizeF(400, 16385) << 1.0 << false;
    }
    void sizesOutsideTheLimitsAreRefused() {
        QFETCH(int, format);
        QFETCH(QSizeF, size);
        QFETCH(double, scale);
        QFETCH(bool, written);
        drawChart();
        const QString path = dir->filePath(QStringLiteral("chart.") + suffixes[format]);
        QString why;
        QCOMPARE(writePictureFile(*view, path, PictureFormat(format), {size, scale}, why), written);
        QCOMPARE(QFileInfo::exists(path), written);
        if (!written)
            QVERIFY2(why.contains(QStringLiteral("16 to 16384 pixels")) ||
                         why.contains(QStringLiteral("no size")),
                     qPrintable(why));
    }

    // Save Image As... asks for the size after the file: for a PNG its pixels and scale, the
    // chart as shown times the screen's ratio; for SVG and PDF its size in points. What the
    // user chose is proposed again for the rest of the run; a size left as shown follows the
    // chart. The status line says what was saved.
    void sizeDialogProposesTheShownSizeThenTheChoice() {
        drawChart();
        const double ratio = view->devicePixelRatioF();
        const QString png = dir->filePath(QStringLiteral("chart.png"));
        saveAs(png, 0);
        QCOMPARE(host->sizeRequests.size(), 1);
        ChartHost::PictureSizeRequest asked = host->sizeRequests.at(0);
        QVERIFY(asked.proposed.pixels);
        QCOMPARE(asked.proposed.size, QSizeF(picturePixels({view->size(), ratio})));
        QCOMPARE(asked.proposed.scale, ratio);
        QCOMPARE(asked.smallest, 16.0);
        QCOMPARE(asked.largest, 16384.0);
        QCOMPARE(QImage(png).size(), picturePixels({view->size(), ratio}));
        QCOMPARE(host->statuses.constLast().text,
                 QStringLiteral("Saved chart.png, %1 x %2")
                     .arg(picturePixels({view->size(), ratio}).width())
                     .arg(picturePixels({view->size(), ratio}).height()));
        QCOMPARE(host->statuses.constLast().detail, QDir::toNativeSeparators(png));

        ChartHost::PictureSizeChoice large;
        large.size = QSizeF(2400, 1600);
        saveAs(png, 0, large);
        QCOMPARE(QImage(png).size(), QSize(2400, 1600));
        QCOMPARE(host->statuses.constLast().text, QStringLiteral("Saved chart.png, 2400 x 1600"));
        saveAs(png, 0);
        QCOMPARE(host->sizeRequests.constLast().proposed.size, QSizeF(2400, 1600));
        QCOMPARE(host->sizeRequests.constLast().proposed.scale, 1.0);

        const QString svg = dir->filePath(QStringLiteral("chart.svg"));
        saveAs(svg, 1);
        asked = host->sizeRequests.constLast();
        QVERIFY(!asked.proposed.pixels);
        QVERIFY(asked.proposed.millimetres);
        QCOMPARE(asked.proposed.size, QSizeF(view->size()) * 0.75);
        QCOMPARE(asked.smallest, 12.0);
        QCOMPARE(asked.largest, 12288.0);
        QCOMPARE(host->statuses.constLast().text,
                 QStringLiteral("Saved chart.svg, 152.66 x 108.21 mm"));
        // Left as shown, the size follows the chart.
        view->resize(600, 400);
        saveAs(svg, 1);
        QCOMPARE(host->sizeRequests.constLast().proposed.size, QSizeF(450, 300));
        // A4 landscape in points, shown in points from then on.
        ChartHost::PictureSizeChoice a4;
        a4.pixels = false;
        a4.size = QSizeF(841.89, 595.28);
        a4.millimetres = false;
        const QString pdf = dir->filePath(QStringLiteral("chart.pdf"));
        saveAs(pdf, 2, a4);
        QCOMPARE(host->statuses.constLast().text,
                 QStringLiteral("Saved chart.pdf, 841.89 x 595.28 pt"));
        saveAs(pdf, 2);
        QCOMPARE(host->sizeRequests.constLast().proposed.size, a4.size);
        QVERIFY(!host->sizeRequests.constLast().proposed.millimetres);
        QVERIFY(host->messages.isEmpty());

        // Cancelled: nothing written, nothing said.
        const QStringList before = entries(dir->path());
        const qsizetype said = host->statuses.size();
        host->saveAnswers.push_back(
            ChartHost::SaveChoice{dir->filePath(QStringLiteral("other.png")), 0});
        host->sizeAnswers.push_back(std::nullopt);
        menuAction(*view, QStringLiteral("Save Image As..."))->trigger();
        QCOMPARE(entries(dir->path()), before);
        QCOMPARE(host->statuses.size(), said);
    }

    // Copy Image says what it put on the clipboard.
    void copyImageSaysItsSize() {
        drawChart();
        menuAction(*view, QStringLiteral("Copy Image"))->trigger();
        QCOMPARE(host->clipboardImages.size(), 1);
        const QSize copied = host->clipboardImages.at(0).size();
        QCOMPARE(copied, picturePixels({view->size(), view->devicePixelRatioF()}));
        QCOMPARE(host->statuses.size(), 1);
        QCOMPARE(
            host->statuses.at(0).text,
            QStringLiteral("Copied the chart, %1 x %2").arg(copied.width()).arg(copied.height()));
    }

    // Save Image As... and Print... propose the same place, beside the data file under its
    // name, and never the data file itself.
    void proposalsAreBesideTheDataFile_data() {
        QTest::addColumn<QString>("dataName");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("printed");
        QTest::newRow("a text file") << "tbl.txt"
                                     << "tbl.png"
                                     << "tbl.pdf";
        QTest::newRow("a PNG file") << "tbl.png"
                                    << "tbl-2.png"
                                    << "tbl.pdf";
        QTest::newRow("a PDF file") << "tbl.pdf"
                                    << "tbl.png"
                                    << "tbl-2.pdf";
    }
    void proposalsAreBesideTheDataFile() {
        QFETCH(QString, dataName);
        QFETCH(QString, picture);
        QFETCH(QString, printed);
        drawChart();
        host->folder = dir->path();
        host->name = QFileInfo(dataName).completeBaseName();
        host->data = dir->filePath(dataName);
        QVERIFY(writeFile(host->data, "1\n0.5 1 2\n"));
        menuAction(*view, QStringLiteral("Save Image As..."))->trigger();
        QCOMPARE(host->saveRequests.at(0).folder, dir->path());
        QCOMPARE(host->saveRequests.at(0).fileName, picture);
        menuAction(*view, QStringLiteral("Print..."))->trigger();
        QCOMPARE(host->printProposals, QStringList(dir->filePath(printed)));
    }

    // Neither Save Image As... nor Print... to a file replaces the data file, by any of its
    // names, nor a node that is not a regular file; a refusal says why, before the size is
    // asked for. A hard link of the data file is a name of its own, and is written.
    void picturesKeepTheDataFileAndNodes_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("kind");
        for (const bool print : {false, true})
            for (const QString& kind : targetKinds())
                QTest::addRow("%s, %s", print ? "print" : "save", qPrintable(kind))
                    << print << kind;
    }
    void picturesKeepTheDataFileAndNodes() {
        QFETCH(bool, print);
        QFETCH(QString, kind);
        drawChart();
        const QByteArray table("2\n0.5 1 2\n1 3 4\n");
        host->data = dir->filePath(QStringLiteral("tbl.csv"));
        QVERIFY(writeFile(host->data, table));
        const QString target =
            makeTarget(dir->path(), host->data, kind,
                       print ? QStringLiteral("target.pdf") : QStringLiteral("target.png"));
        if (target.isEmpty())
            QSKIP("this target cannot be made here (a device needs root)");
        if (print) {
            host->printAnswers.push_back(printsToFile(
                target, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())));
            menuAction(*view, QStringLiteral("Print..."))->trigger();
        } else {
            saveAs(target, 0);
        }
        QCOMPARE(contents(host->data), table);
        if (!targetRefused(kind)) {
            QVERIFY(host->messages.isEmpty());
            QVERIFY(contents(target).startsWith(print ? "%PDF-" : "\x89PNG"));
            return;
        }
        const QString reason = refusedBecause(kind);
        const QString native = QDir::toNativeSeparators(target);
        QCOMPARE(host->messages, QStringList(print ? "The chart could not be printed to \"" +
                                                         native + "\": " + reason + "."
                                                   : "The picture could not be saved to \"" +
                                                         native + "\": " + reason + "."));
        QCOMPARE(host->statuses.constLast().text,
                 print ? "The chart was not printed: " + reason
                       : QFileInfo(target).fileName() + " was not saved: " + reason);
        QVERIFY(host->sizeRequests.isEmpty());
        if (!targetIsTheDataFile(kind))
            QVERIFY(stillANode(target));
        if (print) {
            // The next print proposes its own file again, not the one refused.
            QString offered;
            host->printAnswers.push_back([&offered](QPrinter& printer) {
                offered = printer.outputFileName();
                return false;
            });
            menuAction(*view, QStringLiteral("Print..."))->trigger();
            QCOMPARE(offered, host->printProposals.constLast());
        }
    }

    // A size beyond the limits gets a message and a status line that say so, and no file.
    void sizeBeyondTheLimitsIsNotSaved() {
        drawChart();
        ChartHost::PictureSizeChoice huge;
        huge.size = QSizeF(20000, 800);
        const QString path = dir->filePath(QStringLiteral("chart.png"));
        saveAs(path, 0, huge);
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(entries(dir->path()), QStringList());
        QCOMPARE(host->messages.size(), 1);
        QVERIFY2(host->messages.at(0).contains(QStringLiteral("16 to 16384 pixels")),
                 qPrintable(host->messages.at(0)));
        QVERIFY2(
            host->statuses.constLast().text.startsWith(QStringLiteral("chart.png was not saved: ")),
            qPrintable(host->statuses.constLast().text));
    }

    // Print... puts the chart on one page, as large as the page allows at the chart's shape,
    // centred, its text as text; the status line says where it went.
    void printPutsTheChartOnOnePage_data() {
        QTest::addColumn<QPageLayout>("page");
        const QMarginsF margins(10, 15, 10, 15);
        QTest::newRow("A4 portrait") << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                    margins, QPageLayout::Millimeter);
        QTest::newRow("A4 landscape") << QPageLayout(
            QPageSize(QPageSize::A4), QPageLayout::Landscape, margins, QPageLayout::Millimeter);
        QTest::newRow("Letter landscape, no margins")
            << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
    }
    void printPutsTheChartOnOnePage() {
        QFETCH(QPageLayout, page);
        drawChart();
        const QString path = dir->filePath(QStringLiteral("printed.pdf"));
        host->printAnswers.push_back(printsToFile(path, page));
        menuAction(*view, QStringLiteral("Print..."))->trigger();
        QCOMPARE(host->printRequests, 1);
        QVERIFY(host->messages.isEmpty());
        QCOMPARE(host->statuses.constLast().text,
                 QStringLiteral("Printed the chart to printed.pdf"));

        const QByteArray pdf = contents(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdfPageCount(pdf), 1);
        const QSizeF paper = page.fullRect(QPageLayout::Point).size();
        const QSizeF points = pdfPageSize(pdf);
        QVERIFY(std::abs(points.width() - paper.width()) < 1 &&
                std::abs(points.height() - paper.height()) < 1);
        // Text as text, in a font.
        QVERIFY(pdf.contains("/Font"));
        QVERIFY(pdfStreams(pdf).contains(" Tj"));
        // The chart's background is the first thing filled: the chart's place on the page, in
        // 96ths of an inch from the corner within the margins.
        const QList<QRectF> filled = pdfFilledRects(pdf);
        QVERIFY(!filled.isEmpty());
        const QRectF chart = filled.first();
        const QSizeF paint = page.paintRectPixels(96).size();
        const double aspect = double(view->width()) / view->height();
        QVERIFY2(std::abs(chart.width() / chart.height() - aspect) < 0.01,
                 qPrintable(QStringLiteral("%1 x %2").arg(chart.width()).arg(chart.height())));
        QVERIFY(chart.width() <= paint.width() + 1 && chart.height() <= paint.height() + 1);
        QVERIFY(std::abs(chart.width() - paint.width()) < 1 ||
                std::abs(chart.height() - paint.height()) < 1);
        QVERIFY(std::abs(chart.center().x() - paint.width() / 2) < 1 &&
                std::abs(chart.center().y() - paint.height() / 2) < 1);
    }

    // Cancelled, nothing is printed or said; a printer that takes nothing is said to have
    // failed, in a message box and on the status line; Ctrl+P on the chart asks too.
    void printCancelledOrFailed() {
        drawChart();
        QAction* print = menuAction(*view, QStringLiteral("Print..."));
        QVERIFY(print);
        QCOMPARE(print->shortcut(), QKeySequence(QKeySequence::Print));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(host->printRequests, 1);
        QVERIFY(host->statuses.isEmpty());
        QVERIFY(host->messages.isEmpty());

        // A PDF printer without a file: nowhere to print to.
        host->printAnswers.push_back([](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString());
            return true;
        });
        print->trigger();
        QCOMPARE(host->messages.size(), 1);
        QVERIFY2(
            host->messages.at(0).startsWith(QStringLiteral("The chart could not be printed: ")),
            qPrintable(host->messages.at(0)));
        QVERIFY(host->statuses.constLast().text.startsWith(
            QStringLiteral("The chart was not printed: ")));

        // A file in a folder that is not there: the reason, and the file named.
        const QString nowhere = dir->filePath(QStringLiteral("missing/printed.pdf"));
        host->printAnswers.push_back(printsToFile(
            nowhere, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())));
        print->trigger();
        QCOMPARE(host->messages.size(), 2);
        QVERIFY2(host->messages.at(1).contains(QDir::toNativeSeparators(nowhere)),
                 qPrintable(host->messages.at(1)));
        QCOMPARE(entries(dir->path()), QStringList());
    }
};

QTEST_MAIN(TestChartPictures)
#include "test_chart_pictures.moc"
