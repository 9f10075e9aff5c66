#include "datafile.h"

#include "commonsingle.h"
#include "failure.h"
#include "numbers.h"
#include "openfile.h"
#include "textsource.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

namespace {

// The file is read in chunks of this size, never whole: a huge file that announces few
// points costs no more than its first chunks.
constexpr std::size_t kChunk = 64 * 1024;
// No number is longer than this; a longer field is an error, not a reason to grow.
constexpr std::size_t kMaxField = 64 * 1024;

// Why and where a read failed.
struct ReadFailure {
    QString what;
    qint64 line = 0;
    qint64 column = 0;
};

// Numbers are separated by commas, blanks, tabs and line ends. A run of separators counts as
// one, so an empty field (",," or a comma at a line end) is skipped rather than read as 0:
// files written with a trailing comma on every line then read the same as files without.
constexpr std::array<bool, 256> kSeparator = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {',', ' ', '\t', '\r', '\n'})
        table[c] = true;
    return table;
}();

bool isSeparator(char c) {
    return kSeparator[static_cast<unsigned char>(c)];
}

// Switches the wait indicator on for its lifetime, so every way out switches it off.
class WaitScope {
public:
    explicit WaitScope(WaitIndicator& wait) : m_wait(wait) { m_wait.on(); }
    ~WaitScope() { m_wait.off(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    WaitIndicator& m_wait;
};

// Reads the file chunk by chunk: first the count line, then one number field after the
// other, keeping count of lines (CR LF, LF alone and CR alone each end one) and columns.
class FieldReader {
public:
    explicit FieldReader(TextSource& source)
        : m_source(source), m_buffer(std::make_unique<char[]>(kMaxField + kChunk)) {}

    // Loads the first chunk; false when the file holds no bytes at all.
    bool start() {
        fill();
        return m_source.hadBytes();
    }

    // The first data lines that the first chunk holds, looked at for decimal commas; the
    // chunk is the whole file when the file has nothing after it.
    DecimalCommaLine decimalCommas() const {
        return findDecimalCommas(std::string_view(m_buffer.get(), m_end),
                                 m_end < kChunk || m_source.atEnd());
    }

    // Line 1 through Val, read only up to where its number ends: what follows the number is
    // skipped by skipCountLineRest, and only when points follow.
    double countLine() {
        ValScanner scanner;
        for (;;) {
            const std::size_t n = countLineInView();
            const std::size_t line = lineEnd(m_pos, n);
            const bool open = scanner.feed(std::string_view(m_buffer.get() + m_pos, line));
            m_pos += line;
            if (!open || line < n || countLineEnds())
                return scanner.result();
        }
    }

    // Skips the rest of line 1, up to its line end.
    void skipCountLineRest() {
        for (;;) {
            const std::size_t n = countLineInView();
            const std::size_t line = lineEnd(m_pos, n);
            m_pos += line;
            if (line < n || countLineEnds())
                return;
        }
    }

    // Reads the next number into value; false at the end of the file. A field that is no
    // Single fails the read, with value untouched.
    bool nextNumber(float& value) {
        while (!skipSeparators())
            if (!refill())
                return false;
        m_afterCR = false;
        m_fieldStart = offset(m_pos);
        // Fast path: a number of the usual form that ends at a separator within the buffer.
        const char* const here = m_buffer.get() + m_pos;
        float parsed = 0.0f;
        const std::size_t taken =
            commonsingle::readCommonSingle(here, m_buffer.get() + m_end, parsed);
        if (taken > 0 && m_pos + taken < m_end && isSeparator(here[taken])) {
            m_pos += taken;
            value = parsed;
            return true;
        }
        // Otherwise the whole field decides, also when it runs on into the next chunk.
        const std::string_view field = wholeField();
        const std::optional<float> single = parseSingle(field);
        if (!single)
            throw fieldFailure(isDecimalNumber(field) ? QStringLiteral("Number too large")
                                                      : QStringLiteral("Not a number"));
        value = *single;
        return true;
    }

    ReadFailure fieldFailure(const QString& what) const {
        return {what, m_line, m_fieldStart - m_lineStart + 1};
    }
    ReadFailure hereFailure(const QString& what) const {
        return {what, m_line, offset(m_pos) - m_lineStart + 1};
    }

private:
    qint64 offset(std::size_t index) const { return m_base + qint64(index); }

    // How much of the buffer from m_pos on may still belong to line 1.
    std::size_t countLineInView() const {
        const qint64 room = std::max<qint64>(0, kCountLineLimit - offset(m_pos));
        return std::size_t(std::min<qint64>(qint64(m_end - m_pos), room));
    }

    // Where the first line end lies in the n bytes from pos on, or n: at memory speed, since a
    // count line may be long.
    std::size_t lineEnd(std::size_t pos, std::size_t n) const {
        const char* const begin = m_buffer.get() + pos;
        const void* const lf = std::memchr(begin, '\n', n);
        const std::size_t beforeLF = lf ? std::size_t(static_cast<const char*>(lf) - begin) : n;
        const void* const cr = std::memchr(begin, '\r', beforeLF);
        return cr ? std::size_t(static_cast<const char*>(cr) - begin) : beforeLF;
    }

    // At m_pos, after the part of line 1 in view: whether line 1 ends there (a line end, or
    // the end of the file). False when it goes on, after more was read; a line that goes on
    // beyond the limit fails.
    bool countLineEnds() {
        if (m_pos == m_end && !refill())
            return true;
        if (m_buffer[m_pos] == '\r' || m_buffer[m_pos] == '\n')
            return true;
        if (offset(m_pos) >= kCountLineLimit)
            throw ReadFailure{QStringLiteral("Count line too long"), 1,
                              qint64(kCountLineLimit) + 1};
        return false;
    }

    // Skips the separators at m_pos, counting line ends; true when a field starts there.
    // The scanning loops work on locals: kept in members, the position would make a round
    // trip through memory for every byte.
    bool skipSeparators() {
        const char* const buffer = m_buffer.get();
        std::size_t pos = m_pos;
        bool afterCR = m_afterCR;
        for (; pos < m_end && isSeparator(buffer[pos]); ++pos) {
            const char c = buffer[pos];
            if (c == '\n' || c == '\r') {
                if (c == '\r' || !afterCR)
                    ++m_line;
                m_lineStart = offset(pos + 1);
            }
            afterCR = c == '\r';
        }
        m_pos = pos;
        m_afterCR = afterCR;
        return pos < m_end;
    }

    // The field that starts at m_pos, read on into further chunks while it reaches the end
    // of the buffer; m_pos ends up after it.
    std::string_view wholeField() {
        std::size_t begin = m_pos;
        for (;;) {
            m_pos = fieldEnd(m_pos);
            if (m_pos - begin > kMaxField)
                throw fieldFailure(QStringLiteral("Number too long"));
            if (m_pos < m_end || m_atEnd)
                break;
            keepFrom(begin);
            begin = 0;
            if (!fill())
                break;
        }
        return std::string_view(m_buffer.get() + begin, m_pos - begin);
    }

    std::size_t fieldEnd(std::size_t pos) const {
        const char* const buffer = m_buffer.get();
        const std::size_t end = m_end;
        while (pos < end && !isSeparator(buffer[pos]))
            ++pos;
        return pos;
    }

    // Drops everything before index from the buffer.
    void keepFrom(std::size_t index) {
        std::memmove(m_buffer.get(), m_buffer.get() + index, m_end - index);
        m_base += qint64(index);
        m_end -= index;
        m_pos -= index;
    }

    // Drops the consumed bytes and reads the next chunk; false at the end of the file.
    bool refill() {
        keepFrom(m_pos);
        return fill();
    }

    // Appends one chunk to the buffer; false when nothing more came.
    bool fill() {
        if (m_atEnd)
            return false;
        const qint64 got = m_source.read(m_buffer.get() + m_end, kChunk);
        if (got < 0)
            throw hereFailure(QStringLiteral("Read error"));
        if (got == 0) {
            m_atEnd = true;
            return false;
        }
        m_end += std::size_t(got);
        return true;
    }

    TextSource& m_source;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    qint64 m_base = 0; // file offset of m_buffer[0]
    bool m_atEnd = false;
    qint64 m_line = 1;
    qint64 m_lineStart = 0; // file offset of the current line's first byte
    bool m_afterCR = false;
    qint64 m_fieldStart = 0; // file offset of the field being read
};

ReadOutcome failed(const QString& what, qint64 line = 0, qint64 column = 0) {
    ReadOutcome outcome;
    outcome.kind = ReadOutcome::Kind::Failed;
    outcome.what = what;
    outcome.line = int(std::min<qint64>(line, INT_MAX));
    outcome.column = int(std::min<qint64>(column, INT_MAX));
    return outcome;
}

// From line 1 on; the wait indicator is on.
ReadOutcome readTable(FieldReader& in, PointTable& table) {
    int stored = -1;
    try {
        std::int16_t count = 0;
        try {
            count = roundToInt16(in.countLine());
        } catch (const Failure& failure) {
            throw ReadFailure{failure.name(), 1, 1};
        }
        // A count that asks for no points needs nothing more of the file.
        if (count > 0)
            in.skipCountLineRest();
        table.npoints = count;
        stored = 0;
        if (count < 0)
            throw ReadFailure{Failure::subscriptOutOfRange().name(), 1, 1};
        const std::size_t size = std::size_t(count) + 1;
        table.xvalues.assign(size, 0.0f);
        table.series1.assign(size, 0.0f);
        table.series2.assign(size, 0.0f);

        // Each number is stored as soon as it is read: when a point breaks off, the
        // numbers before the break stay in place.
        float* const columns[] = {table.xvalues.data(), table.series1.data(), table.series2.data()};
        for (std::size_t k = 1; k < size; ++k)
            for (float* column : columns) {
                if (!in.nextNumber(column[k]))
                    throw in.hereFailure(QStringLiteral("File ends early"));
                ++stored;
            }
    } catch (const ReadFailure& failure) {
        ReadOutcome outcome = failed(failure.what, failure.line, failure.column);
        outcome.numbersStored = stored;
        return outcome;
    }
    ReadOutcome outcome;
    outcome.kind = ReadOutcome::Kind::Loaded;
    outcome.numbersStored = stored;
    return outcome;
}

} // namespace

ReadOutcome readdatafile(const QString& path, WaitIndicator& wait, PointTable& table,
                         const std::function<void(const QString&)>& tellUser) {
    QFile file;
    const QString refused = openRegularFile(path, file);
    if (!refused.isEmpty())
        return failed(refused);

    TextSource text(file);
    FieldReader in(text);
    try {
        if (!in.start()) {
            tellUser(QStringLiteral("Your file contains no data"));
            file.close();
            ReadOutcome outcome;
            outcome.kind = ReadOutcome::Kind::Empty;
            return outcome;
        }
    } catch (const ReadFailure& failure) {
        return failed(failure.what, failure.line, failure.column);
    }

    // Looked at while the first chunk is still whole in the buffer.
    const DecimalCommaLine commas = in.decimalCommas();
    const WaitScope busy(wait);
    ReadOutcome outcome = readTable(in, table);
    file.close(); // before the wait indicator goes off
    outcome.decimalCommas = commas;
    return outcome;
}
