#include "textsource.h"

#include <algorithm>
#include <cstring>

namespace {

// UTF-16 is read in pieces of this many bytes.
constexpr std::size_t kRawChunk = 64 * 1024;

bool isHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool isLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

// Only a reference is kept: the file must outlive this object, and reading it elsewhere in between
// would lose text here.
TextSource::TextSource(QFile& file) : m_file(file) {}

TextSource::~TextSource() = default;

qint64 TextSource::read(char* out, std::size_t max) {
    switch (m_form) {
    case Form::Unknown:
        return start(out, max);
    case Form::Plain:
        return readFile(out, max);
    default:
        return decode(out, max);
    }
}

// The first piece tells the form.
qint64 TextSource::start(char* out, std::size_t max) {
    m_form = Form::Plain;
    qint64 got = readFile(out, max);
    if (got <= 0)
        return got;
    m_hadBytes = true;
    const auto* bytes = reinterpret_cast<const unsigned char*>(out);
    if (got >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        got -= 3;
        std::memmove(out, out + 3, std::size_t(got));
        // Reads on for the mark's three bytes, so the first piece of text is as long as the
        // same text without the mark gives.
        const qint64 more = readFile(out + got, 3);
        return more < 0 ? -1 : got + more;
    }
    if (got >= 2 &&
        ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        m_form = bytes[0] == 0xFF ? Form::Utf16Little : Form::Utf16Big;
        m_raw = std::make_unique<unsigned char[]>(std::max(kRawChunk, max));
        m_rawEnd = std::size_t(got - 2);
        std::memcpy(m_raw.get(), out + 2, m_rawEnd);
        return decode(out, max);
    }
    return got;
}

qint64 TextSource::decode(char* out, std::size_t max) {
    const bool little = m_form == Form::Utf16Little;
    const auto unitAt = [little](const unsigned char* at) {
        return little ? unsigned(at[0]) | unsigned(at[1]) << 8 : unsigned(at[0]) << 8 | at[1];
    };
    std::size_t n = 0;
    while (n < max) {
        // A unit is decoded only with the next one in view, so no pair is split.
        if (m_rawEnd - m_rawPos < 4 && !m_rawAtEnd && !refillRaw())
            return -1;
        const unsigned char* const raw = m_raw.get();
        std::size_t pos = m_rawPos;
        const std::size_t end = m_rawEnd;
        while (n < max && (end - pos >= 4 || (m_rawAtEnd && pos < end))) {
            if (end - pos == 1) { // the last byte, without its partner
                out[n++] = '?';
                ++pos;
                continue;
            }
            const unsigned unit = unitAt(raw + pos);
            pos += 2;
            if (unit < 0x80) {
                out[n++] = char(unit);
                continue;
            }
            // D83D followed by DE00 gives one '?'. After a lone high surrogate pos stays put, so
            // the next unit is decoded by itself.
            if (isHighSurrogate(unit) && end - pos >= 2 && isLowSurrogate(unitAt(raw + pos)))
                pos += 2;
            out[n++] = '?';
        }
        m_rawPos = pos;
        // Without this the outer loop would never end, as nothing is left to raise n.
        if (m_rawAtEnd && pos == end)
            break;
    }
    return qint64(n);
}

// Keeps the bytes not yet decoded and reads on after them.
bool TextSource::refillRaw() {
    const std::size_t left = m_rawEnd - m_rawPos;
    std::memmove(m_raw.get(), m_raw.get() + m_rawPos, left);
    m_rawPos = 0;
    m_rawEnd = left;
    // decode calls this with fewer than 4 bytes left, so the request is never for 0 bytes and a
    // result of 0 means the end of the file.
    const qint64 got = readFile(reinterpret_cast<char*>(m_raw.get()) + left, kRawChunk - left);
    if (got < 0)
        return false;
    m_rawEnd += std::size_t(got);
    m_rawAtEnd = got == 0;
    return true;
}

bool TextSource::atEnd() const {
    return m_file.atEnd() && m_rawPos == m_rawEnd;
}

// Reads until max bytes came or the file ended.
qint64 TextSource::readFile(char* out, std::size_t max) {
    std::size_t total = 0;
    while (total < max) {
        const qint64 got = m_file.read(out + total, qint64(max - total));
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        total += std::size_t(got);
    }
    return qint64(total);
}
