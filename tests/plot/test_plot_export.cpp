// Copy Image, Save Image As... and Print... on the chart, through the scripted desktop. Run as
// it is and at scale factors of 1.5 and 2 (QT_SCALE_FACTOR), where every picture holds that
// many times the pixels of the widget.

#include "chart.h"
#include "chartinteraction.h"
#include "chartview.h"
#include "fakedesktop.h"
#include "fixtures.h"
#include "forms.h"
#include "mainwindow.h"
#include "mainwindowfixture.h"
#include "module1.h"
#include "pixelhelpers.h"
#include "plotwindow.h"
#include "writefaults.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#ifdef KELVORA_READS_SVG
#include <QSvgRenderer>
#endif
#include <QTemporaryDir>
#include <QTest>
#include <qcustomplot.h>

namespace {
const QString title = QStringLiteral("Mutual impedance of two dipoles");

// The device pixel ratio the run is meant to have.
double expectedRatio() {
    bool ok = false;
    const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? ratio : 1.0;
}

// Both series of the chart in a picture of it.
void verifyShowsBothSeries(const QImage& image, Chart& chart) {
    for (int g = 0; g < 2; ++g)
        QVERIFY2(pixelsTinted(image, chart.view().graph(g)->pen().color()) > 100,
                 qPrintable(QStringLiteral("series %1 not in the picture").arg(g + 1)));
}

// Pixels that differ between two pictures of one size by more than antialiasing's rounding.
int pixelsDiffering(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            n += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q)) >
                 48;
        }
    return n;
}
} // namespace

class TestPlotExport : public QObject, private MainWindowFixture {
    Q_OBJECT

    QTemporaryDir* dir = nullptr;

    // File > Open of the 21-point fixture, Plot > Graph, and "Show Graph" under the title.
    Form1& drawnChart() {
        Form1& f = openInPlotWindow(fixture("twenty-one-points.txt"));
        f.Text10->setText(title);
        f.Command1->click();
        // Laid out at its size on the screen, as the user sees it.
        f.Graph1->view().replot();
        return f;
    }

    // One of the actions of the chart's context menu.
    QAction* menuAction(Chart& chart, const QString& text) {
        for (QAction* a : chart.view().interaction().menu().actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    void save(Chart& chart, const QString& path, int type) {
        fake->saveAnswers.push_back(FakeDesktop::SaveAnswer{path, type});
        QAction* action = menuAction(chart, QStringLiteral("Save Image As..."));
        QVERIFY(action);
        action->trigger();
    }

private slots:
    void init() {
        setUp();
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
    }
    void cleanup() {
        // Folders made unwritable by a test are removed all the same.
        QFile::setPermissions(dir->filePath(QStringLiteral("locked")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        delete dir;
        dir = nullptr;
        tearDown();
    }

    void runsAtTheExpectedRatio() {
        Form1& f = drawnChart();
        QCOMPARE(f.Graph1->view().devicePixelRatioF(), expectedRatio());
    }

    void contextMenuOffersCopyThenSave() {
        Form1& f = drawnChart();
        ChartView* view = &f.Graph1->view();
        QStringList texts;
        for (QAction* a : view->interaction().menu().actions())
            texts << a->text();
        // The picture's two items come first, before any the plot window adds.
        QCOMPARE(texts.mid(0, 2),
                 QStringList({QStringLiteral("Copy Image"), QStringLiteral("Save Image As...")}));
    }

    void copyPutsTheShownChartOnTheClipboard() {
        Form1& f = drawnChart();
        ChartView* view = &f.Graph1->view();
        QAction* copy = menuAction(*f.Graph1, QStringLiteral("Copy Image"));
        QVERIFY(copy);
        copy->trigger();
        QCOMPARE(fake->clipboardImages.size(), 1);
        const QImage whole = fake->clipboardImages.at(0);
        QCOMPARE(whole.size(), view->size() * expectedRatio());
        QCOMPARE(whole.devicePixelRatio(), expectedRatio());
        verifyShowsBothSeries(whole, *f.Graph1);

        // The view as shown, not the drawing as written: points 1 to 3 only.
        view->xAxis->setRange(1, 3);
        view->replot();
        copy->trigger();
        QCOMPARE(fake->clipboardImages.size(), 2);
        QVERIFY(fake->clipboardImages.at(1) != whole);
        QCOMPARE(f.Graph1->read(ChartProperty::PointCount), std::int16_t(21));
    }

    // The copy is the chart as the screen shows it at its pixel ratio: the same one-pixel
    // curves and dotted grid, not pens widened by the ratio.
    void copyIsTheChartAsShown() {
        Form1& f = drawnChart();
        ChartView& view = f.Graph1->view();
        menuAction(*f.Graph1, QStringLiteral("Copy Image"))->trigger();
        QCOMPARE(fake->clipboardImages.size(), 1);
        const QImage copy = fake->clipboardImages.at(0);
        const QImage shown = view.grab().toImage();
        QCOMPARE(copy.size(), shown.size());
        const int differing = pixelsDiffering(copy, shown);
        QVERIFY2(differing <= copy.width() * copy.height() / 1000,
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
    }

    // After Save Image As... the status line says what was saved, or why not (beside the
    // message box); the size dialog came between the file dialog and the writing.
    void statusLineSaysWhatWasSaved() {
        Form1& f = drawnChart();
        const QSize pixels = f.Graph1->view().size() * expectedRatio();
        const QString path = dir->filePath(QStringLiteral("chart.png"));
        save(*f.Graph1, path, 0);
        QCOMPARE(fake->sizeRequests.size(), 1);
        QVERIFY(fake->sizeRequests.at(0).pixels);
        QCOMPARE(fake->sizeRequests.at(0).size, QSizeF(pixels));
        QCOMPARE(fake->sizeRequests.at(0).scale, expectedRatio());
        QCOMPARE(
            window->status->text(),
            QStringLiteral("Saved chart.png, %1 x %2").arg(pixels.width()).arg(pixels.height()));
        QCOMPARE(window->status->toolTip(),
                 window->status->text() + u'\n' + QDir::toNativeSeparators(path));

        PictureSizeSettings large = fake->sizeRequests.at(0);
        large.size = QSizeF(2400, 1600);
        large.scale = 1;
        fake->sizeAnswers.push_back(large);
        save(*f.Graph1, path, 0);
        QCOMPARE(QImage(path).size(), QSize(2400, 1600));
        QCOMPARE(window->status->text(), QStringLiteral("Saved chart.png, 2400 x 1600"));

        const QString nowhere = dir->filePath(QStringLiteral("missing/chart.svg"));
        save(*f.Graph1, nowhere, 1);
        QCOMPARE(fake->messages.size(), 1);
        QVERIFY2(window->status->text().startsWith(QStringLiteral("chart.svg was not saved: ")),
                 qPrintable(window->status->text()));
    }

    // The data file the program read last is the one its writers never replace, and where
    // a picture, a print and the data are proposed to go, under its name.
    void writersKeepTheProgramsDataFile() {
        const QString data = dir->filePath(QStringLiteral("tbl.csv"));
        QVERIFY(QFile::copy(fixture("twenty-one-points.txt"), data));
        const QByteArray table = contents(data);
        Form1& f = openInPlotWindow(data);
        f.Command1->click();
        QCOMPARE(Module1::datafile, data);

        QAction* saveData = menuAction(*f.Graph1, QStringLiteral("Save Data As..."));
        QVERIFY(saveData);
        saveData->trigger();
        QCOMPARE(fake->saveRequests.constLast().fileName, QStringLiteral("tbl-2.csv"));
        fake->saveAnswers.push_back(FakeDesktop::SaveAnswer{data, 0});
        saveData->trigger();
        QCOMPARE(contents(data), table);
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(window->status->text(),
                 QStringLiteral("tbl.csv was not saved: It is the data file the table was read "
                                "from"));

        const QString link = dir->filePath(QStringLiteral("tblpic.png"));
        QVERIFY(QFile::link(data, link));
        save(*f.Graph1, link, 0);
        QCOMPARE(contents(data), table);
        QCOMPARE(fake->messages.size(), 2);
        QCOMPARE(fake->saveRequests.constLast().fileName, QStringLiteral("tbl.png"));

        menuAction(*f.Graph1, QStringLiteral("Print..."))->trigger();
        QCOMPARE(fake->printProposals, QStringList(dir->filePath(QStringLiteral("tbl.pdf"))));
    }

    // Ctrl+P anywhere in the plot window prints the chart.
    void ctrlPPrintsFromThePlotWindow() {
        Form1& f = drawnChart();
        const QString path = dir->filePath(QStringLiteral("printed.pdf"));
        fake->printAnswers.push_back([path](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        f.Text1->setFocus();
        QCOMPARE(QApplication::focusWidget(), f.Text1);
        QTest::keyClick(f.Text1, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(fake->printRequests, 1);
        QVERIFY(contents(path).startsWith("%PDF-"));
        QCOMPARE(window->status->text(), QStringLiteral("Printed the chart to printed.pdf"));
        QCOMPARE(fake->messages.size(), 0);
    }

    void savedPictureReadsBack_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("existing"); // a file of that name is there before
        QTest::newRow("png") << "chart" << 0 << "chart.png"
                             << "png" << false;
        QTest::newRow("svg") << "chart" << 1 << "chart.svg"
                             << "svg" << false;
        QTest::newRow("pdf") << "chart" << 2 << "chart.pdf"
                             << "pdf" << false;
        // A name that ends in one of the suffixes is a file of that type, whatever the type
        // selected; any other suffix stays and gets the selected type's.
        QTest::newRow("suffix in the name") << "chart.PDF" << 0 << "chart.PDF"
                                            << "pdf" << false;
        QTest::newRow("other suffix") << "chart.v2" << 1 << "chart.v2.svg"
                                      << "svg" << false;
        QTest::newRow("replaces a file") << "chart.png" << 0 << "chart.png"
                                         << "png" << true;
    }

    void savedPictureReadsBack() {
        QFETCH(QString, answer);
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QString, format);
        QFETCH(bool, existing);
        if (existing)
            QVERIFY(writeFile(dir->filePath(written), "the old picture"));
        Form1& f = drawnChart();
        const QSize size = f.Graph1->view().size();
        save(*f.Graph1, dir->filePath(answer), type);
        QCOMPARE(fake->messages.size(), 0);
        // Only the picture, no file left over beside it.
        QCOMPARE(entries(dir->path()), QStringList{written});
        const QString path = dir->filePath(written);

        if (format == "png") {
            QImage image;
            QVERIFY(image.load(path, "png"));
            QCOMPARE(image.size(), size * expectedRatio());
            verifyShowsBothSeries(image, *f.Graph1);
        } else if (format == "svg") {
#ifdef KELVORA_READS_SVG
            QSvgRenderer svg(path);
            QVERIFY(svg.isValid());
            QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), size));
            QImage image(size, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            svg.render(&painter, QRectF(image.rect()));
            painter.end();
            verifyShowsBothSeries(image, *f.Graph1);
#endif
            // The title as text, not as outlines.
            const QRegularExpression text(QStringLiteral("<text[^>]*>\\s*%1\\s*</text>")
                                              .arg(QRegularExpression::escape(title)));
            QVERIFY(text.match(QString::fromUtf8(contents(path))).hasMatch());
#ifndef KELVORA_READS_SVG
            QSKIP("Built without Qt SVG, which draws the SVG back here");
#endif
        } else {
            const QByteArray pdf = contents(path);
            QVERIFY(pdf.startsWith("%PDF-"));
            QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"), 1);
            // Text is kept as text: the page uses a font.
            QVERIFY(pdf.contains("/Font"));
            // One page of the chart's size, in points.
            const QRegularExpressionMatch box =
                QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                    .match(QString::fromLatin1(pdf));
            QVERIFY(box.hasMatch());
            const QSizeF points = QSizeF(size) * 72.0 / f.Graph1->view().logicalDpiX();
            QVERIFY2(std::abs(box.captured(1).toDouble() - points.width()) < 1 &&
                         std::abs(box.captured(2).toDouble() - points.height()) < 1,
                     qPrintable(box.captured(0)));
        }
    }

    void saveDialogProposesTheDataFile_data() {
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("earlierType"); // the type of an earlier save, or -1
        QTest::addColumn<QString>("name");
        QTest::newRow("data file read") << true << -1 << "twenty-one-points.png";
        QTest::newRow("type chosen before") << true << 2 << "twenty-one-points.pdf";
        QTest::newRow("no file read") << false << -1 << "chart.png";
    }

    void saveDialogProposesTheDataFile() {
        QFETCH(bool, read);
        QFETCH(int, earlierType);
        QFETCH(QString, name);
        Module1::workdir = dir->path();
        Chart* chart = nullptr;
        if (read) {
            chart = drawnChart().Graph1;
        } else {
            chart = Forms::load<Form1>().Graph1;
            QVERIFY(Module1::datafile.isEmpty());
        }
        if (earlierType >= 0)
            save(*chart, dir->filePath(QStringLiteral("earlier")), earlierType);
        // Cancelled: nothing is written and nothing is said.
        const QStringList before = entries(dir->path());
        menuAction(*chart, QStringLiteral("Save Image As..."))->trigger();
        QCOMPARE(entries(dir->path()), before);
        QCOMPARE(fake->messages.size(), 0);

        const SaveDialogSettings asked = fake->saveRequests.constLast();
        const QString folder =
            read ? QFileInfo(fixture("twenty-one-points.txt")).absolutePath() : dir->path();
        QCOMPARE(QFileInfo(asked.initDir).canonicalFilePath(),
                 QFileInfo(folder).canonicalFilePath());
        QCOMPARE(asked.fileName, name);
        QCOMPARE(asked.typeIndex, std::max(0, earlierType));
        QStringList suffixes;
        for (const SaveDialogSettings::FileType& t : asked.types)
            suffixes << t.suffix;
        QCOMPARE(suffixes, QStringList({"png", "svg", "pdf"}));
    }

    void typeChangeRenamesTheProposal_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("renamed");
        QTest::newRow("type suffix") << "points.png" << 1 << "points.svg";
        QTest::newRow("any case") << "points.PNG" << 2 << "points.pdf";
        QTest::newRow("other suffix") << "points.v2" << 1 << "points.v2.svg";
        QTest::newRow("no suffix") << "points" << 0 << "points.png";
    }

    void typeChangeRenamesTheProposal() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, renamed);
        SaveDialogSettings dialog;
        dialog.types = {{"PNG image", "png"}, {"SVG drawing", "svg"}, {"PDF document", "pdf"}};
        QCOMPARE(dialog.renamedFor(name, type), renamed);
    }

    void failedWriteLeavesNothing_data() {
        QTest::addColumn<QString>("target"); // inside the temporary folder
        QTest::addColumn<bool>("needsPermissions");
        // A folder that is a regular file: fails for root too.
        QTest::newRow("folder is a file") << "notes.txt/chart.png" << false;
        QTest::newRow("target is a folder") << "folder.png" << false;
        QTest::newRow("folder without permission") << "locked/chart.png" << true;
        QTest::newRow("existing file, folder without permission") << "locked/existing.png" << true;
    }

    void failedWriteLeavesNothing() {
        QFETCH(QString, target);
        QFETCH(bool, needsPermissions);
        if (const char* reason = needsPermissions ? writefaults::noLockedFolder() : nullptr)
            QSKIP(reason);
        QVERIFY(writeFile(dir->filePath(QStringLiteral("notes.txt")), "notes\n"));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("folder.png")));
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("locked")));
        QVERIFY(writeFile(dir->filePath(QStringLiteral("locked/existing.png")), "the old picture"));
        QVERIFY(QFile::setPermissions(dir->filePath(QStringLiteral("locked")),
                                      QFile::ReadOwner | QFile::ExeOwner));
        const QStringList before = entries(dir->path());
        const QStringList lockedBefore = entries(dir->filePath(QStringLiteral("locked")));

        Form1& f = drawnChart();
        save(*f.Graph1, dir->filePath(target), 0);

        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->messages.at(0).caption, QStringLiteral("Kelvora"));
        const QString text = fake->messages.at(0).text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(dir->filePath(target))), qPrintable(text));
        QCOMPARE(entries(dir->path()), before);
        QCOMPARE(entries(dir->filePath(QStringLiteral("locked"))), lockedBefore);
        QCOMPARE(entries(dir->filePath(QStringLiteral("folder.png"))), QStringList());
        QCOMPARE(contents(dir->filePath(QStringLiteral("notes.txt"))), QByteArray("notes\n"));
        QCOMPARE(contents(dir->filePath(QStringLiteral("locked/existing.png"))),
                 QByteArray("the old picture"));
    }
};

QTEST_MAIN(TestPlotExport)
#include "test_plot_export.moc"
