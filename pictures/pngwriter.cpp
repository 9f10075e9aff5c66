#include "pngwriter.h"

#include <QThread>
#include <algorithm>
#include <new>
#include <system_error>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {
// PNG's row filter "None": the rows go out as they are. On a chart it comes out smaller than the
// others in zlib's runs of one byte (white is a run of 0xff), and is the fastest.
constexpr unsigned char noFilter = 0;
// A strip of rows is compressed on a thread of its own once it holds this many bytes; below
// that a thread costs about what it saves.
constexpr qsizetype bytesPerStrip = 256 * 1024;
constexpr int mostStrips = 4;
// Rows handed to zlib together.
constexpr int rowsPerBatch = 8;
// A window of 8 KiB and a quarter of zlib's usual memory for its tables: runs of one byte need
// no more, and each strip's compressor then keeps about 64 KiB instead of 270.
constexpr int windowBits = 13;
constexpr int memoryLevel = 6;

// One band of rows, compressed on its own: raw deflate data that ends on a byte boundary (a
// sync flush), or the end of the stream for the last band, and the Adler-32 of its bytes.
struct Strip {
    int firstRow = 0;
    int endRow = 0;
    // Bytes kept free at the start of deflated (the first strip's room for the zlib header).
    qsizetype start = 0;
    QByteArray deflated;
    uLong adler = adler32(0, nullptr, 0);
    qsizetype rawBytes = 0;
    bool done = false;
};

// Row y of a 32-bit picture without alpha (QImage::Format_RGB32) as PNG writes it: the filter
// byte, then 8-bit red, green and blue.
void packRow(const QImage& rgb, int y, unsigned char* line) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    *line++ = noFilter;
    for (int x = 0, width = rgb.width(); x < width; ++x) {
        const QRgb p = row[x];
        line[0] = static_cast<unsigned char>(qRed(p));
        line[1] = static_cast<unsigned char>(qGreen(p));
        line[2] = static_cast<unsigned char>(qBlue(p));
        line += 3;
    }
}

// Runs deflate on what z holds until it has taken all its input (and, for a flush, given all
// its output), growing the strip's data as it fills.
bool pump(z_stream& z, Strip& strip, int flush) {
    QByteArray& out = strip.deflated;
    for (;;) {
        const qsizetype written = strip.start + qsizetype(z.total_out);
        if (out.size() - written < 4 * 1024) {
            // Reserved first, so that the array takes what is asked and no more: a strip of a
            // chart comes to a few KiB.
            const qsizetype grown = std::max<qsizetype>(out.size() * 2, 32 * 1024);
            out.reserve(grown);
            out.resize(grown);
        }
        z.next_out = reinterpret_cast<Bytef*>(out.data()) + written;
        z.avail_out = uInt(std::min<qsizetype>(out.size() - written, 1 << 30));
        const int result = deflate(&z, flush);
        if (result == Z_STREAM_END)
            return true;
        if (result != Z_OK && result != Z_BUF_ERROR)
            return false;
        // Output to spare: all the input is taken, and a flush is complete. The end of the
        // stream says Z_STREAM_END instead.
        if (z.avail_out > 0)
            return flush != Z_FINISH;
    }
}

// Compresses the strip's rows at zlib's fastest setting for a chart: runs of one byte only. A
// strip that runs out of memory is left not done.
void compressStrip(const QImage& rgb, Strip& strip, bool last) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -windowBits, memoryLevel, Z_RLE) != Z_OK)
        return;
    try {
        const qsizetype lineBytes = 1 + 3 * qsizetype(rgb.width());
        std::vector<unsigned char> batch(std::size_t(lineBytes) * rowsPerBatch);
        bool ok = true;
        for (int y = strip.firstRow; ok && y < strip.endRow; y += rowsPerBatch) {
            const int rows = std::min(rowsPerBatch, strip.endRow - y);
            for (int r = 0; r < rows; ++r)
                packRow(rgb, y + r, batch.data() + r * lineBytes);
            const auto bytes = uInt(rows * lineBytes);
            strip.adler = adler32(strip.adler, batch.data(), bytes);
            strip.rawBytes += bytes;
            z.next_in = batch.data();
            z.avail_in = bytes;
            ok = pump(z, strip, Z_NO_FLUSH);
        }
        strip.done = ok && pump(z, strip, last ? Z_FINISH : Z_SYNC_FLUSH);
        strip.deflated.resize(strip.start + qsizetype(z.total_out));
    } catch (const std::bad_alloc&) {
        strip.done = false;
    }
    deflateEnd(&z);
}

void appendBigEndian(QByteArray& out, quint32 value) {
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

// A PNG chunk: its length, its type, its data and the CRC-32 of type and data.
void appendChunk(QByteArray& out, const char (&type)[5], const char* data, qsizetype size) {
    appendBigEndian(out, quint32(size));
    out.append(type, 4);
    out.append(data, size);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    for (qsizetype at = 0; at < size;) {
        const auto part = uInt(std::min<qsizetype>(size - at, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data + at), part);
        at += part;
    }
    appendBigEndian(out, quint32(crc));
}

// Compressed rows as IDAT chunks, each well below PNG's limit of 2^31 - 1 bytes.
void appendData(QByteArray& out, const QByteArray& data) {
    constexpr qsizetype largest = qsizetype(1) << 30;
    for (qsizetype at = 0; at < data.size(); at += largest)
        appendChunk(out, "IDAT", data.constData() + at, std::min(largest, data.size() - at));
}

// The two bytes that open a zlib stream: deflate with the window of windowBits, the fastest
// level, and a check that makes the pair a multiple of 31.
void writeZlibHeader(char* to) {
    const int method = (windowBits - 8) << 4 | Z_DEFLATED;
    to[0] = char(method);
    to[1] = char(31 - (method << 8) % 31);
}

// How many strips the rows are compressed in: one for every bytesPerStrip of them, at most one
// for each core.
int stripCount(const QImage& rgb) {
    const qsizetype raw = (1 + 3 * qsizetype(rgb.width())) * rgb.height();
    const int cores = std::max(1, QThread::idealThreadCount());
    return int(
        std::clamp<qsizetype>(raw / bytesPerStrip, 1, std::min({mostStrips, cores, rgb.height()})));
}

// Compresses every strip, all but the first on threads of their own; a strip whose thread
// cannot start is compressed here.
void compressStrips(const QImage& rgb, std::vector<Strip>& strips) {
    const int last = int(strips.size()) - 1;
    std::vector<std::thread> threads;
    threads.reserve(strips.size());
    for (int s = 1; s <= last; ++s) {
        Strip& strip = strips[std::size_t(s)];
        try {
            threads.emplace_back([&rgb, &strip, s, last] { compressStrip(rgb, strip, s == last); });
        } catch (const std::system_error&) {
            compressStrip(rgb, strip, s == last);
        }
    }
    compressStrip(rgb, strips.front(), last == 0);
    for (std::thread& thread : threads)
        thread.join();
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
    std::vector<Strip> strips(std::size_t(stripCount(rgb)));
    strips.front().start = 2;
    for (std::size_t s = 0; s < strips.size(); ++s) {
        strips[s].firstRow = int(rgb.height() * qint64(s) / qint64(strips.size()));
        strips[s].endRow = int(rgb.height() * qint64(s + 1) / qint64(strips.size()));
    }
    compressStrips(rgb, strips);
    if (!std::all_of(strips.begin(), strips.end(), [](const Strip& s) { return s.done; })) {
        why = QStringLiteral("Not enough memory for the picture");
        return false;
    }

    // The strips make one zlib stream: its header, their data one after the other, and the
    // Adler-32 of all their bytes.
    writeZlibHeader(strips.front().deflated.data());
    uLong adler = adler32(0, nullptr, 0);
    for (const Strip& strip : strips)
        adler = adler32_combine(adler, strip.adler, z_off_t(strip.rawBytes));
    appendBigEndian(strips.back().deflated, quint32(adler));

    QByteArray header;
    appendBigEndian(header, quint32(rgb.width()));
    appendBigEndian(header, quint32(rgb.height()));
    // 8 bits for each of red, green and blue; deflate; PNG's five row filters; not interlaced.
    header.append("\x08\x02\x00\x00\x00", 5);
    QByteArray physical;
    appendBigEndian(physical, quint32(rgb.dotsPerMeterX()));
    appendBigEndian(physical, quint32(rgb.dotsPerMeterY()));
    physical.append(char(1)); // the unit is the metre

    out.append("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header.constData(), header.size());
    appendChunk(out, "pHYs", physical.constData(), physical.size());
    for (const Strip& strip : strips)
        appendData(out, strip.deflated);
    appendChunk(out, "IEND", nullptr, 0);
    return true;
}
