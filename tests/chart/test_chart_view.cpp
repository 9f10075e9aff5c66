// What the chart component draws on its own: tick labels thinned where they would overlap,
// titles that fit, drawing buffers at the screen's pixel ratio, and what it asks of its host
// (fonts, the clipboard, the save dialog, a message).
#include "chartfixture.h"
#include "chartgestures.h"
#include "chartinteraction.h"
#include "charttitle.h"
#include "fixtures.h"
#include "pixelhelpers.h"

#include <QAction>
#include <QDir>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <cmath>

namespace {
using P = ChartProperty;
} // namespace

class TestChartView : public QObject, private ChartFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // However many ticks there are, every one keeps its grid line, and the labels shown stay
    // apart: those that would overlap are left out, the first and the last always shown.
    void overlappingTickLabelsAreLeftOut_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<float>("yTicks");
        QTest::addColumn<bool>("everyPoint"); // a label at each point, 0.0 by 0.1
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<int>("ticks");
        QTest::newRow("Y Ticks per 99999") << 21 << 99999.0f << false << true << 101;
        QTest::newRow("X label at each of 201 points") << 201 << 4.0f << true << false << 201;
    }
    void overlappingTickLabelsAreLeftOut() {
        QFETCH(int, points);
        QFETCH(float, yTicks);
        QFETCH(bool, everyPoint);
        QFETCH(bool, vertical);
        QFETCH(int, ticks);
        StoredChart content = drawnContent(rampTable(points));
        content.settings[P::YTicks] = yTicks;
        if (everyPoint) {
            content.labels.clear();
            for (int k = 1; k <= points; ++k)
                content.labels[k] = QStringLiteral("%1.%2").arg((k - 1) / 10).arg((k - 1) % 10);
        }
        view->draw(content);
        QCustomPlot* plot = view;
        plot->replot();

        QCPAxis* axis = vertical ? plot->yAxis : plot->xAxis;
        const QVector<double> positions = axis->tickVector();
        const QVector<QString> labels = axis->tickVectorLabels();
        QCOMPARE(positions.size(), ticks);
        const QFontMetricsF metrics(axis->tickLabelFont());
        const auto size = [&](const QString& text) {
            return vertical ? metrics.height() : metrics.horizontalAdvance(text);
        };
        QVERIFY(!labels.first().isEmpty());
        QVERIFY(!labels.last().isEmpty());
        int shown = 0;
        qsizetype previous = -1;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            if (labels[i].isEmpty())
                continue;
            ++shown;
            if (previous >= 0) {
                const double apart = std::abs(axis->coordToPixel(positions[i]) -
                                              axis->coordToPixel(positions[previous]));
                QVERIFY2(apart >= (size(labels[i]) + size(labels[previous])) / 2,
                         qPrintable(QStringLiteral("labels %1 and %2 overlap")
                                        .arg(labels[previous], labels[i])));
            }
            previous = i;
        }
        QVERIFY(shown >= 3);
    }

    // A title wider than the chart wraps onto a second line; one too long even for two ends in
    // an ellipsis and shows whole as the tooltip. Either way no text runs off the chart's edges.
    void longTitlesFitTheChart_data() {
        QTest::addColumn<int>("words");
        QTest::addColumn<bool>("cut");
        QTest::newRow("a line and a half") << 14 << false;
        QTest::newRow("far too long") << 200 << true;
    }
    void longTitlesFitTheChart() {
        QFETCH(int, words);
        QFETCH(bool, cut);
        QStringList text;
        for (int i = 0; i < words; ++i)
            text << QStringLiteral("Word%1").arg(i);
        StoredChart content = drawnContent(rampTable(21), text.join(u' '));
        content.settings[P::BottomTitle] = text.join(u' ');
        view->draw(content);
        const QImage image = view->toPixmap(view->width(), view->height()).toImage();
        view->replot();

        for (ChartTitle* title : {view->title(), view->bottomTitle()}) {
            // No ink in the outermost columns of the title's rows.
            const QRect rows = title->outerRect();
            QVERIFY(rows.height() > 0);
            for (int y = rows.top(); y <= rows.bottom(); ++y)
                for (int x : {0, 1, image.width() - 2, image.width() - 1})
                    QVERIFY2(qGray(image.pixel(x, y)) > 200, "a title runs off the chart");
            const QStringList lines = title->lines();
            QCOMPARE(lines.size(), 2);
            QCOMPARE(title->isCut(), cut);
            if (cut)
                QVERIFY(lines.last().endsWith(QChar(0x2026)));
            else
                QCOMPARE(lines.join(u' '), text.join(u' '));
        }

        // The whole text as the tooltip of a title that is cut, none for one that is not.
        const QPoint at = view->title()->outerRect().center();
        QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &help);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(),
                 cut ? text.join(u' ') : QString());
        QToolTip::hideText();
    }

    // A ratio read when the chart was made, on another screen, gives way to the ratio of the
    // screen it shows on, and again when its window moves to another screen.
    void chartBuffersFollowTheScreensPixelRatio() {
        QVERIFY(view->isVisible());
        view->setBufferDevicePixelRatio(3);
        view->hide();
        view->show();
        QCOMPARE(view->bufferDevicePixelRatio(), view->devicePixelRatioF());

        view->setBufferDevicePixelRatio(3);
        QWindow* shown = view->window()->windowHandle();
        QVERIFY(shown);
        emit shown->screenChanged(shown->screen());
        QCOMPARE(view->bufferDevicePixelRatio(), view->devicePixelRatioF());
    }

    // A line needs two points: a series of one point is a dot in its colour, in the view and in
    // its pictures, whether or not it has a symbol of its own.
    void onePointIsDrawnInEachSeriesColour() {
        view->draw(drawnContent(rampTable(1)));
        view->replot();
        const QImage shown = view->toPixmap(view->width(), view->height()).toImage();
        for (int g = 0; g < 2; ++g) {
            // Around the point, away from the legend's sample of the series.
            const double value = view->graph(g)->data()->at(0)->value;
            const QPoint at(qRound(view->xAxis->coordToPixel(1)),
                            qRound(view->yAxis->coordToPixel(value)));
            const QImage around = shown.copy(QRect(at - QPoint(6, 6), QSize(13, 13)));
            QVERIFY2(pixelsTinted(around, view->graph(g)->pen().color()) >= 9,
                     qPrintable(QStringLiteral("series %1 not drawn").arg(g + 1)));
        }
    }

    // A chart that has been larger and smaller shows what a chart made at its size shows: its
    // drawing buffers, kept through the changes of size, hold nothing of an earlier size.
    void resizedChartShowsAsOneMadeAtItsSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("as made") << QSize(577, 409);
        QTest::newRow("smaller") << QSize(300, 200);
        QTest::newRow("larger") << QSize(950, 700);
    }
    void resizedChartShowsAsOneMadeAtItsSize() {
        QFETCH(QSize, size);
        window->resize(1000, 800);
        ChartView* fresh = new ChartView(*host, window.get());
        fresh->setGeometry(QRect(QPoint(0, 0), size));
        fresh->show();
        const StoredChart content = twentyOnePoints();
        view->draw(content);
        fresh->draw(content);
        for (const QSize step : {QSize(950, 700), QSize(300, 200), QSize(600, 450), size}) {
            view->resize(step);
            view->replot();
        }
        fresh->replot();
        const QImage resized = view->grab().toImage();
        QCOMPARE(resized.size(), size * view->devicePixelRatioF());
        QVERIFY(resized == fresh->grab().toImage());
    }

    // The chart's texts are in the host's faces.
    void textsAreInTheHostsFonts() {
        view->draw(twentyOnePoints());
        const ChartFonts fonts = host->fonts();
        QCOMPARE(view->title()->font(), fonts.title);
        QCOMPARE(view->bottomTitle()->font(), fonts.bottomTitle);
        QCOMPARE(view->xAxis->labelFont(), fonts.axisTitles);
        QCOMPARE(view->yAxis->tickLabelFont(), fonts.tickLabels);
        QCOMPARE(view->legend->font(), fonts.legend);
    }

    // Copy Image and Save Image As... ask the host alone: its clipboard, its save dialog with
    // its folder and name, and its message box for a picture that could not be written.
    void picturesGoThroughTheHost() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        view->draw(twentyOnePoints());
        view->replot();
        menuAction(*view, QStringLiteral("Copy Image"))->trigger();
        QCOMPARE(host->clipboardImages.size(), 1);
        QCOMPARE(host->clipboardImages.at(0).size(), view->size() * view->devicePixelRatioF());

        QAction* save = menuAction(*view, QStringLiteral("Save Image As..."));
        host->name.clear();
        save->trigger();
        QCOMPARE(host->saveRequests.at(0).fileName, QStringLiteral("chart.png"));
        host->folder = dir.path();
        host->name = QStringLiteral("impedance");
        host->saveAnswers.push_back(ChartHost::SaveChoice{dir.filePath("picture.svg"), 1});
        save->trigger();
        const ChartHost::SaveRequest asked = host->saveRequests.at(1);
        QCOMPARE(asked.folder, dir.path());
        QCOMPARE(asked.fileName, QStringLiteral("impedance.png"));
        QCOMPARE(asked.type, 0);
        QCOMPARE(asked.types.size(), 3);
        // Qt tells an SVG file by its SVG image plugin, which a build without Qt SVG lacks;
        // there the file's own start says what it is.
        if (QImageReader::supportedImageFormats().contains("svg"))
            QCOMPARE(QImageReader(dir.filePath("picture.svg")).format(), QByteArray("svg"));
        else
            QVERIFY(contents(dir.filePath("picture.svg")).contains("<svg "));
        // The type chosen is the one proposed next.
        save->trigger();
        QCOMPARE(host->saveRequests.at(2).fileName, QStringLiteral("impedance.svg"));
        QVERIFY(host->messages.isEmpty());

        const QString nowhere = dir.filePath("missing/picture.png");
        host->saveAnswers.push_back(ChartHost::SaveChoice{nowhere, 0});
        save->trigger();
        QCOMPARE(host->messages.size(), 1);
        QVERIFY2(host->messages.at(0).contains(QDir::toNativeSeparators(nowhere)),
                 qPrintable(host->messages.at(0)));
    }
};

QTEST_MAIN(TestChartView)
#include "test_chart_view.moc"
