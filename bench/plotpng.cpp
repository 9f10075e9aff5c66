// Bench tool: reads a data file and writes its chart as a 1200 x 800 PNG, going through the
// plot window and "Show Graph" as a user would, so that timing this whole process measures
// the program's own reading and drawing. Usage: kelvora-plotpng DATAFILE OUTPUT.png

#include "chart.h"
#include "datafile.h"
#include "failure.h"
#include "forms.h"
#include "module1.h"
#include "plotwindow.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {
class NoWait : public WaitIndicator {
public:
    void on() override {}
    void off() override {}
};

// A chart is mostly long runs of one colour, and most rows repeat the row above over long
// stretches. The PNG is written with one deflate block of fixed codes whose copies reach back
// one pixel or one row; that finds those repeats directly, at a small part of zlib's time
// (even with its run-length strategy zlib looks at every byte on its own), for a file about
// as small.
class BitWriter {
public:
    explicit BitWriter(std::vector<unsigned char>& out) : m_out(out) {}
    // Writes the low COUNT bits of VALUE, first bit first.
    void put(std::uint32_t value, int count) {
        m_bits |= std::uint64_t(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            m_out.push_back(static_cast<unsigned char>(m_bits));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void flush() {
        if (m_count > 0)
            m_out.push_back(static_cast<unsigned char>(m_bits));
        m_bits = 0;
        m_count = 0;
    }

private:
    std::vector<unsigned char>& m_out;
    std::uint64_t m_bits = 0;
    int m_count = 0;
};

// Deflate's fixed codes (RFC 1951, 3.2.6), already reversed for writing first bit first.
struct Code {
    std::uint32_t bits;
    int length;
};

std::uint32_t reversed(std::uint32_t code, int length) {
    std::uint32_t r = 0;
    for (int i = 0; i < length; ++i)
        r |= ((code >> i) & 1u) << (length - 1 - i);
    return r;
}

Code fixedLiteralCode(int symbol) {
    if (symbol < 144)
        return {reversed(0x30 + symbol, 8), 8};
    if (symbol < 256)
        return {reversed(0x190 + symbol - 144, 9), 9};
    if (symbol < 280)
        return {reversed(symbol - 256, 7), 7};
    return {reversed(0xc0 + symbol - 280, 8), 8};
}

// A copy's length (3..258) or distance (1..32768) as its code, with the extra bits after it.
struct Span {
    Code code;
    std::uint32_t extra;
    int extraLength;
};

Span lengthSpan(int length) {
    static const int base[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    int i = 28;
    while (base[i] > length)
        --i;
    return {fixedLiteralCode(257 + i), std::uint32_t(length - base[i]), extra[i]};
}

Span distanceSpan(int distance) {
    int i = 29;
    const auto base = [](int code) {
        return code < 4 ? code + 1 : ((2 + (code & 1)) << ((code >> 1) - 1)) + 1;
    };
    while (base(i) > distance)
        --i;
    return {{reversed(std::uint32_t(i), 5), 5},
            std::uint32_t(distance - base(i)),
            i < 4 ? 0 : (i >> 1) - 1};
}

// How many bytes from P on repeat those from P - DISTANCE, at most LIMIT.
std::size_t repeatLength(const unsigned char* p, std::size_t distance, std::size_t limit) {
    std::size_t n = 0;
    for (; n + 8 <= limit; n += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, p + n, 8);
        std::memcpy(&b, p + n - distance, 8);
        if (a != b)
            return n + std::size_t(std::countr_zero(a ^ b) / 8);
    }
    while (n < limit && p[n] == p[n - distance])
        ++n;
    return n;
}

// Writes a zlib stream of one block of fixed codes, whose copies reach back by one of a few
// distances (each at most 32768).
class RepeatDeflater {
public:
    RepeatDeflater(std::vector<unsigned char>& out, std::vector<std::size_t> distances)
        : m_bits(out), m_distances(std::move(distances)) {
        for (int s = 0; s < 288; ++s)
            m_literal[s] = fixedLiteralCode(s);
        for (int n = 3; n <= 258; ++n)
            m_lengths[n] = lengthSpan(n);
        for (std::size_t d : m_distances)
            m_distanceSpans.push_back(distanceSpan(int(d)));
        out.insert(out.end(), {0x78, 0x01});
        m_bits.put(1, 1); // the last block
        m_bits.put(1, 2); // of fixed codes
    }

    // Adds the bytes from BEGIN to END; the HISTORY bytes before them are the ones added last.
    void add(const unsigned char* begin, const unsigned char* end, std::size_t history) {
        m_check = adler32(m_check, begin, uInt(end - begin));
        for (const unsigned char* p = begin; p < end;) {
            const std::size_t limit = std::min<std::size_t>(258, std::size_t(end - p));
            const std::size_t reach = history + std::size_t(p - begin);
            std::size_t best = 0, which = 0;
            for (std::size_t k = 0; k < m_distances.size(); ++k) {
                if (m_distances[k] > reach)
                    continue;
                const std::size_t n = repeatLength(p, m_distances[k], limit);
                if (n > best) {
                    best = n;
                    which = k;
                    if (n == limit)
                        break;
                }
            }
            if (best < 3) {
                m_bits.put(m_literal[*p].bits, m_literal[*p].length);
                ++p;
                continue;
            }
            const Span& l = m_lengths[best];
            const Span& d = m_distanceSpans[which];
            m_bits.put(l.code.bits, l.code.length);
            m_bits.put(l.extra, l.extraLength);
            m_bits.put(d.code.bits, d.code.length);
            m_bits.put(d.extra, d.extraLength);
            p += best;
        }
    }

    // Ends the block and the stream, with the check of every byte added.
    void finish(std::vector<unsigned char>& out) {
        m_bits.put(m_literal[256].bits, m_literal[256].length);
        m_bits.flush();
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<unsigned char>(m_check >> shift));
    }

private:
    BitWriter m_bits;
    std::vector<std::size_t> m_distances;
    std::vector<Span> m_distanceSpans;
    Code m_literal[288];
    Span m_lengths[259];
    uLong m_check = adler32(0, nullptr, 0);
};

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void putChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& data) {
    putBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, std::uint32_t(crc32(crc32(0, nullptr, 0), out.data() + start,
                                          uInt(out.size() - start))));
}

// A 0xffRRGGBB pixel as a word whose bytes in memory are red, green, blue and 0.
std::uint32_t toRgbBytes(QRgb pixel) {
    if constexpr (std::endian::native == std::endian::little)
        return qbswap(pixel) >> 8;
    else
        return pixel << 8;
}

bool writePng(const QImage& image, const QString& path) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const std::size_t width = std::size_t(rgb.width()), height = std::size_t(rgb.height());
    std::vector<unsigned char> header;
    putBigEndian(header, std::uint32_t(width));
    putBigEndian(header, std::uint32_t(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    std::vector<unsigned char> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(file, "IHDR", header);

    // Each row as PNG has it: a filter byte (0, none), then red, green and blue. Copies reach
    // back one pixel, and one row where a row is within deflate's reach. Rows go through a
    // small window, not a copy of the whole picture, so that they stay in the cache.
    const std::size_t row = 1 + 3 * width;
    std::vector<unsigned char> data;
    RepeatDeflater deflater(data, row <= 32768 ? std::vector<std::size_t>{3, row}
                                               : std::vector<std::size_t>{3});
    constexpr std::size_t windowRows = 16;
    // One byte more: each pixel is stored as four bytes, the fourth overwritten by the next.
    std::vector<unsigned char> window(row * windowRows + 1);
    std::size_t slot = 0;
    for (std::size_t y = 0; y < height; ++y, ++slot) {
        if (slot == windowRows) {
            // The last row moves to the front, as the history of the next.
            std::memcpy(window.data(), window.data() + (windowRows - 1) * row, row);
            slot = 1;
        }
        unsigned char* out = window.data() + slot * row;
        const unsigned char* begin = out;
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(y)));
        *out++ = 0;
        for (std::size_t x = 0; x < width; ++x, out += 3) {
            const std::uint32_t bytes = toRgbBytes(in[x]);
            std::memcpy(out, &bytes, 4);
        }
        deflater.add(begin, out, y == 0 ? 0 : slot * row);
    }
    deflater.finish(data);
    putChunk(file, "IDAT", data);
    putChunk(file, "IEND", {});

    FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    return std::fclose(f) == 0 && written;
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
        if (!writePng(form.Graph1->render(QSize(1200, 800)).toImage(), args[2])) {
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
