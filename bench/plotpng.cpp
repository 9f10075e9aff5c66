// Bench tool: reads a data file and writes its chart as a 1200 x 800 PNG, going through the
// plot window and "Show Graph" as a user would, so that timing this whole process measures
// the program's own reading and drawing. Usage: kelvora-plotpng DATAFILE OUTPUT.png

#include "chart.h"
#include "chartview.h"
#include "datafile.h"
#include "failure.h"
#include "forms.h"
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <zlib.h>

namespace {
class NoWait : public WaitIndicator {
public:
    void on() override {}
    void off() override {}
};

// A chart is mostly runs of one colour: without row filters and with zlib's run-length
// strategy the file comes out about as small as with the usual settings, in a fifth of the
// time those take (most of which goes into trying every row filter). The rows of an RGB888
// image go out as they are in memory.
bool writePng(const QImage& rgb, const QString& path) {
    Q_ASSERT(rgb.format() == QImage::Format_RGB888);
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Set only once every row is out; volatile because libpng reports errors by longjmp.
    volatile bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
        png_write_info(png, info);
        for (int y = 0; y < rgb.height(); ++y)
            png_write_row(png, rgb.constScanLine(y));
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char* argv[]) {
    // No display is needed: the chart is rendered into a picture.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kelvora-plotpng DATAFILE OUTPUT.png\n");
        return 2;
    }

    NoWait wait;
    const ReadOutcome outcome =
        readdatafile(args[1], wait, Module1::points,
                     [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    if (!outcome.loaded()) {
        std::fprintf(stderr, "%s: not loaded (%s, line %d, column %d)\n", qPrintable(args[1]),
                     qPrintable(outcome.what), outcome.line, outcome.column);
        return 1;
    }

    try {
        Form1& form = Forms::load<Form1>();
        form.Command1_Click();
        // Drawn straight into the rows that the PNG takes: no picture of 32-bit pixels beside it
        // and no conversion of every pixel on the way out.
        QImage image(1200, 800, QImage::Format_RGB888);
        {
            QCPPainter painter(&image);
            form.Graph1->view().toPainter(&painter, image.width(), image.height());
        }
        if (!writePng(image, args[2])) {
            std::fprintf(stderr, "%s: could not be written\n", qPrintable(args[2]));
            return 1;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.name()));
        return 1;
    }
    // The PNG is written and its file closed, and nothing else is left to save: a tool that
    // ends here need not take down the windows, the fonts and Qt one by one (a few
    // milliseconds); the system frees the process whole.
    std::_Exit(0);
}
