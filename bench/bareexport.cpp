// The floor of the export: a bare QCustomPlot program that does kelvora --export's job and
// nothing else. It reads a data file (the count, then three numbers a point) with
// std::from_chars, plots the second and third numbers of each point over the point number at
// the picture's size, and writes the PNG with the program's own PNG writer.
//     kelvora-bareexport OUT.png FILE [WxH]

#include "pngwriter.h"

#include <QApplication>
#include <QFile>
#include <charconv>
#include <cstdio>
#include <qcustomplot.h>
#include <string_view>
#include <vector>

namespace {
bool separator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The count and the points' two values, or false where the file is not such a table.
bool readTable(const QByteArray& bytes, QVector<double>& r21, QVector<double>& x21) {
    const char* at = bytes.constData();
    const char* end = at + bytes.size();
    int count = 0;
    const auto counted = std::from_chars(at, end, count);
    if (counted.ec != std::errc() || count < 0)
        return false;
    at = counted.ptr;
    r21.reserve(count);
    x21.reserve(count);
    for (int k = 0; k < count; ++k)
        for (int field = 0; field < 3; ++field) {
            while (at < end && separator(*at))
                ++at;
            float value = 0;
            const auto read = std::from_chars(at, end, value);
            if (read.ec != std::errc())
                return false;
            at = read.ptr;
            if (field == 1)
                r21.append(value);
            else if (field == 2)
                x21.append(value);
        }
    return true;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png FILE [WxH]\n", argv[0]);
        return 2;
    }
    int width = 1200, height = 800;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    QVector<double> r21, x21;
    if (!readTable(bytes, r21, x21))
        return 1;

    QApplication app(argc, argv);
    QCustomPlot plot;
    plot.resize(width, height);
    QVector<double> keys(r21.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        keys[i] = double(i + 1);
    for (const QVector<double>* values : {&r21, &x21}) {
        QCPGraph* graph = plot.addGraph();
        graph->setData(keys, *values, true);
        graph->setPen(QPen(values == &r21 ? Qt::blue : Qt::red));
    }
    plot.rescaleAxes();

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QCPPainter painter(&image);
        plot.toPainter(&painter, width, height);
    }
    QByteArray png;
    QString why;
    if (!encodePng(image, png, why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    return out.open(QIODevice::WriteOnly) && out.write(png) == png.size() ? 0 : 1;
}
