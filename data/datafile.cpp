#include "datafile.h"

#include "failure.h"
#include "numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    explicit FieldReader(QFile& file)
        : m_file(file), m_buffer(std::make_unique<char[]>(kMaxField + kChunk)) {}

    // Loads the first chunk; false when the file holds no bytes at all.
    bool start() {
        if (!fill())
            return false;
        // A byte order mark is no part of the text: without this skip the count of a file
        // saved as UTF-8 would read as 0.
        if (m_end >= 3 && std::string_view(m_buffer.get(), 3) == "\xEF\xBB\xBF") {
            m_pos = 3;
            m_lineStart = 3;
        }
        return true;
    }

    // Line 1, up to its line end, through Val.
    double countLine() {
        ValScanner scanner;
        bool scanning = true;
        for (;;) {
            const char* begin = m_buffer.get() + m_pos;
            std::size_t n = 0;
            while (m_pos + n < m_end && m_buffer[m_pos + n] != '\r' && m_buffer[m_pos + n] != '\n')
                ++n;
            if (scanning)
                scanning = scanner.feed(std::string_view(begin, n));
            m_pos += n;
            if (m_pos < m_end || !refill())
                break;
        }
        return scanner.result();
    }

    // Reads the next number into value; false at the end of the file. A field that is no
    // Single fails the read, with value untouched.
    bool nextNumber(float& value) {
        while (!skipSeparators())
            if (!refill())
                return false;
        m_afterCR = false;
        m_fieldStart = offset(m_pos);
        // Fast path: a number that ends at a separator within the buffer.
        const char* const here = m_buffer.get() + m_pos;
        float parsed = 0.0f;
        const std::size_t taken = readSinglePrefix(std::string_view(here, m_end - m_pos), parsed);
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
        const qint64 got = m_file.read(m_buffer.get() + m_end, qint64(kChunk));
        if (got < 0)
            throw hereFailure(QStringLiteral("Read error"));
        if (got == 0) {
            m_atEnd = true;
            return false;
        }
        m_end += std::size_t(got);
        return true;
    }

    QFile& m_file;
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
    // Checked before opening: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    if (!info.exists())
        return failed(info.absoluteDir().exists() ? Failure::fileNotFound().name()
                                                  : Failure::pathNotFound().name());
    if (!info.isFile())
        return failed(QStringLiteral("Not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return failed(QStringLiteral("Permission denied"));
    if (file.isSequential())
        return failed(QStringLiteral("Not a regular file"));

    FieldReader in(file);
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

    const WaitScope busy(wait);
    const ReadOutcome outcome = readTable(in, table);
    file.close(); // before the wait indicator goes off
    return outcome;
}
