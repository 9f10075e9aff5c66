#include "pngwriter.h"

#include <cstdio>
#include <png.h>

namespace {
// Where libpng's bytes go, and its error message; libpng reports errors by longjmp, so the
// state it leaves behind is plain data.
struct Sink {
    QByteArray* bytes;
    char error[256];
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->bytes->append(reinterpret_cast<const char*>(data), qsizetype(length));
}
void flushNothing(png_structp) {}
void onError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    std::snprintf(sink->error, sizeof sink->error, "%s", message);
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// rgb holds 32-bit pixels without alpha (QImage::Format_RGB32); they go out as 8-bit RGB.
bool encodeRows(const QImage& rgb, Sink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    volatile bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &sink, writeBytes, flushNothing);
        png_set_IHDR(png, info, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_pHYs(png, info, png_uint_32(rgb.dotsPerMeterX()), png_uint_32(rgb.dotsPerMeterY()),
                     PNG_RESOLUTION_METER);
        // Up alone: a row of a chart is mostly the row above it. Trying every filter on every
        // row is where most of the usual time goes.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        png_set_compression_level(png, 1);
        png_write_info(png, info);
        // The rows as they lie in memory, the unused fourth byte of each pixel left out.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        png_set_bgr(png);
        png_set_filler(png, 0, PNG_FILLER_AFTER);
#else
        png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
        for (int y = 0; y < rgb.height(); ++y)
            png_write_row(png, rgb.constScanLine(y));
        png_write_end(png, info);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return written;
}
} // namespace

bool encodePng(const QImage& image, QByteArray& out, QString& why) {
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) {
        why = QStringLiteral("Not enough memory for the picture");
        return false;
    }
    Sink sink{&out, {}};
    if (encodeRows(rgb, sink))
        return true;
    why = sink.error[0] ? QString::fromLocal8Bit(sink.error)
                        : QStringLiteral("The PNG writer could not start");
    return false;
}
