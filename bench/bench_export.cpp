// Saving the chart of 32767 points at 1920 x 1080 as SVG, against saving it as PNG (and, for
// the record, as PDF): a vector file of 65534 points must not take much longer than a picture.
// For the record too, the PNG writer alone on the drawn picture, at that size and at the plot
// window's chart size.

#include "chart.h"
#include "chartbench.h"
#include "chartpainting.h"
#include "chartpicture.h"
#include "chartview.h"
#include "forms.h"
#include "goals.h"
#include "module1.h"
#include "plotwindow.h"
#include "pngwriter.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {
QString g_folder;
// The plot window's chart at its designed size.
const QSize kShown(577, 409);

void save(benchmark::State& state, PictureFormat format, const char* name) {
    ChartView& view = Forms::load<Form1>().Graph1->view();
    const QString path = g_folder + u'/' + QLatin1String(name);
    for (auto _ : state) {
        QString why;
        if (!writePictureFile(view, path, format, {view.size(), 1.0}, why)) {
            state.SkipWithError(qPrintable(why));
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}

void BM_savePng(benchmark::State& state) {
    save(state, PictureFormat::Png, "chart.png");
}
void BM_saveSvg(benchmark::State& state) {
    save(state, PictureFormat::Svg, "chart.svg");
}
void BM_savePdf(benchmark::State& state) {
    save(state, PictureFormat::Pdf, "chart.pdf");
}

// The PNG writer alone: rows to bytes, unfiltered, in strips side by side.
void encode(benchmark::State& state, QSize pixels) {
    ChartView& view = Forms::load<Form1>().Graph1->view();
    const QImage image = paintChartImage(view, pixels, 1.0);
    for (auto _ : state) {
        QByteArray bytes;
        QString why;
        if (!encodePng(image, bytes, why)) {
            state.SkipWithError(qPrintable(why));
            return;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}
void BM_encodePng(benchmark::State& state) {
    encode(state, kPicture);
}
void BM_encodePngShown(benchmark::State& state) {
    encode(state, kShown);
}

BENCHMARK(BM_savePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_encodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_encodePngShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_saveSvg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_savePdf)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    g_folder = folder.path();
    const auto run = runOnPlotWindow(argc, argv, [](Form1& form) {
        form.Command1_Click();
        // The chart at the picture's size, as on a large screen.
        form.Graph1->view().resize(kPicture);
        return form.Graph1->view().size() == kPicture;
    });
    if (!run)
        return 1;
    std::map<std::string, double> millis = *run;

    const double png = millis["BM_savePng"];
    const double svg = millis["BM_saveSvg"];
    const double pdf = millis["BM_savePdf"];
    std::printf("\n%d points, chart %d x %d\n", kPoints, kPicture.width(), kPicture.height());
    std::printf("time save-png %.2f ms median\n", png);
    std::printf("time save-svg %.2f ms median\n", svg);
    std::printf("time save-pdf %.2f ms median\n", pdf);
    std::printf("time encode-png %.2f ms median (%d x %d), %.2f ms (%d x %d)\n",
                millis["BM_encodePng"], kPicture.width(), kPicture.height(),
                millis["BM_encodePngShown"], kShown.width(), kShown.height());
    if (png > 0)
        printFigure("svg-vs-png", svg / png);
    return 0;
}
