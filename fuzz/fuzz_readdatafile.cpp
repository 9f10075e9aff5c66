// The data file reader on arbitrary file contents. Whatever the bytes, the read must end with
// one of its three outcomes, the three arrays keep equal sizes, a loaded table holds exactly
// npoints + 1 entries of finite numbers, a failed read either left the old table alone or
// re-dimensioned it to npoints + 1, the wait indicator ends switched off, and only a file of
// no bytes is empty and tells the user. Beyond that, the outcome, a failure's name, line and
// column, the count of numbers stored and the table must match a plain reference reader that
// decodes and splits the whole text at once: the chunked reader with its fast path may differ
// from it nowhere, also where a number or a UTF-16 character straddles two chunks or where
// line 1 meets its limit.
#include "datafile.h"
#include "failure.h"
#include "fuzzcheck.h"
#include "numbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class CheckedWait : public WaitIndicator {
public:
    void on() override {
        fuzzCheck(!m_on, "wait indicator switched on while on");
        m_on = true;
        ++m_ons;
    }
    void off() override {
        fuzzCheck(m_on, "wait indicator switched off while off");
        m_on = false;
    }
    bool isOn() const { return m_on; }
    int ons() const { return m_ons; }

private:
    bool m_on = false;
    int m_ons = 0;
};

// The table a previous file left: point 1 and point 2.
PointTable previousTable() {
    return {2, {0, 1, 2}, {0, 10, 20}, {0, -10, -20}};
}

bool allFinite(const std::vector<float>& values) {
    for (const float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool isSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A UTF-16 text, one byte for each character: ASCII as it is, any other character '?', a
// surrogate pair one character, a lone surrogate or a last odd byte one character too.
std::string fromUtf16(std::string_view bytes, bool littleEndian) {
    const auto unitAt = [&](std::size_t i) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
        return littleEndian ? a | b << 8 : a << 8 | b;
    };
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        if (i + 1 == bytes.size()) {
            text += '?';
            break;
        }
        const unsigned unit = unitAt(i);
        i += 2;
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < bytes.size() && unitAt(i) >= 0xDC00 &&
            unitAt(i) < 0xE000)
            i += 2;
        text += unit < 0x80 ? char(unit) : '?';
    }
    return text;
}

// The text of the file, without its byte order mark.
std::string textOf(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")
        return fromUtf16(bytes.substr(2), bytes[0] == '\xFF');
    return std::string(bytes);
}

// A failure at pos of the text, with its line (CR LF, LF and CR each end one) and column,
// after the table got stored numbers.
ReadOutcome failureAt(std::string_view text, std::size_t pos, const QString& what, int stored) {
    ReadOutcome outcome;
    outcome.what = what;
    outcome.numbersStored = stored;
    outcome.line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < pos; ++i) {
        if (text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')))
            ++outcome.line;
        if (text[i] == '\r' || text[i] == '\n')
            lineStart = i + 1;
    }
    outcome.column = int(pos - lineStart + 1);
    return outcome;
}

ReadOutcome countLineFailure(const QString& what, int column = 1) {
    ReadOutcome outcome;
    outcome.what = what;
    outcome.line = 1;
    outcome.column = column;
    return outcome;
}

// The reader's rules in their plainest form, on the whole text at once.
ReadOutcome referenceRead(std::string_view bytes, PointTable& table) {
    const std::string whole = textOf(bytes);
    const std::string_view text = whole;
    // Line 1 is long only when its number runs past the limit or points follow it.
    const std::size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
    const bool tooLong = lineEnd > std::size_t(kCountLineLimit);
    ValScanner scanner;
    if (scanner.feed(text.substr(0, std::min(lineEnd, std::size_t(kCountLineLimit)))) && tooLong)
        return countLineFailure(QStringLiteral("Count line too long"), kCountLineLimit + 1);
    std::int16_t count = 0;
    try {
        count = roundToInt16(scanner.result());
    } catch (const Failure& failure) {
        return countLineFailure(failure.name());
    }
    if (count > 0 && tooLong)
        return countLineFailure(QStringLiteral("Count line too long"), kCountLineLimit + 1);
    table.npoints = count;
    int stored = 0;
    if (count < 0) {
        ReadOutcome outcome = countLineFailure(Failure::subscriptOutOfRange().name());
        outcome.numbersStored = stored;
        return outcome;
    }
    const std::size_t size = std::size_t(count) + 1;
    table.xvalues.assign(size, 0.0f);
    table.series1.assign(size, 0.0f);
    table.series2.assign(size, 0.0f);
    std::vector<float>* const columns[] = {&table.xvalues, &table.series1, &table.series2};
    std::size_t pos = lineEnd;
    for (std::size_t k = 1; k < size; ++k) {
        for (std::vector<float>* column : columns) {
            while (pos < text.size() && isSeparator(text[pos]))
                ++pos;
            if (pos == text.size())
                return failureAt(text, pos, QStringLiteral("File ends early"), stored);
            const std::size_t begin = pos;
            while (pos < text.size() && !isSeparator(text[pos]))
                ++pos;
            const std::string_view field = text.substr(begin, pos - begin);
            const std::optional<float> value = parseSingle(field);
            if (field.size() > 64 * 1024)
                return failureAt(text, begin, QStringLiteral("Number too long"), stored);
            if (!value)
                return failureAt(text, begin,
                                 isDecimalNumber(field) ? QStringLiteral("Number too large")
                                                        : QStringLiteral("Not a number"),
                                 stored);
            (*column)[k] = *value;
            ++stored;
        }
    }
    ReadOutcome outcome;
    outcome.kind = ReadOutcome::Kind::Loaded;
    outcome.numbersStored = stored;
    return outcome;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// What lies at the end of line 1 (its line end or the end of the text).
std::size_t countLineEnd(const std::string& text) {
    return std::min(text.find_first_of("\r\n"), text.size());
}

// The first byte of an input may ask for a shape that mutations alone rarely reach, the
// second tells how near to a seam it comes:
// 1: blanks after line 1 bring what follows to within that many bytes of the reader's 64 KiB
//    chunk seam;
// 2: the same, nearer the 32 Ki characters that one 64 KiB piece of UTF-16 holds, and then
//    the text in UTF-16 (big endian when the second byte is odd) with its byte order mark,
//    each byte one unit, bytes from 0x80 on surrogates, high ones below 0xC0: pairs and lone
//    surrogates then straddle the seams too;
// 3: line 1 padded after its first character to within that many characters of its limit
//    (the fuzz build's smaller one), with blanks (which keep the number open) when the second
//    byte is even, else NUL bytes.
std::string fileBytes(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size < 2 || data[0] < 1 || data[0] > 3)
        return bytes;
    std::string rest = bytes.substr(2);
    const std::size_t lineEnd = countLineEnd(rest);
    if (data[0] == 3) {
        const std::size_t target = std::size_t(kCountLineLimit) - 128 + data[1];
        if (lineEnd < target)
            rest.insert(std::min<std::size_t>(lineEnd, 1), target - lineEnd,
                        data[1] % 2 ? '\0' : ' ');
        return rest;
    }
    const std::size_t target = data[0] == 1 ? 64 * 1024 - data[1] : 32 * 1024 - 1 - data[1] / 2;
    if (lineEnd + 1 < target && lineEnd < rest.size())
        rest.insert(lineEnd + 1, target - lineEnd - 1, ' ');
    if (data[0] == 1)
        return rest;
    const bool big = data[1] % 2;
    std::string utf16 = big ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : rest) {
        const unsigned b = static_cast<unsigned char>(c);
        const unsigned unit = b < 0x80 ? b : b < 0xC0 ? 0xD800 + (b - 0x80) : 0xDC00 + (b - 0xC0);
        const char high = char(unit >> 8);
        const char low = char(unit & 0xFF);
        utf16 += big ? high : low;
        utf16 += big ? low : high;
    }
    return utf16;
}

const QString& inputPath() {
    static const QString path =
        QDir::tempPath() +
        QStringLiteral("/kelvora-fuzz-%1.txt").arg(QCoreApplication::applicationPid());
    // libFuzzer ends with exit() when its time is up: the input file goes with it.
    static const bool removedAtExit = [] {
        return std::atexit([] { QFile::remove(path); }) == 0;
    }();
    (void)removedAtExit;
    return path;
}

void writeInput(const std::string& bytes) {
    std::FILE* f = std::fopen(QFile::encodeName(inputPath()).constData(), "wb");
    fuzzCheck(f != nullptr, "cannot write the input file");
    fuzzCheck(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(),
              "cannot write the input file");
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fileBytes(data, size);
    size = bytes.size();
    writeInput(bytes);
    CheckedWait wait;
    int told = 0;
    const PointTable before = previousTable();
    PointTable table = before;
    const ReadOutcome outcome =
        readdatafile(inputPath(), wait, table, [&](const QString&) { ++told; });

    fuzzCheck(outcome.kind == ReadOutcome::Kind::Loaded ||
                  outcome.kind == ReadOutcome::Kind::Empty ||
                  outcome.kind == ReadOutcome::Kind::Failed,
              "outcome is none of loaded, empty, failed");
    fuzzCheck(!wait.isOn(), "wait indicator left on");
    fuzzCheck(table.xvalues.size() == table.series1.size() &&
                  table.xvalues.size() == table.series2.size(),
              "the three arrays differ in size");
    const std::size_t bound = std::size_t(std::max<int>(table.npoints, 0)) + 1;
    fuzzCheck(table.xvalues.size() <= 32768, "more than 32768 entries");

    const bool empty = outcome.kind == ReadOutcome::Kind::Empty;
    fuzzCheck(empty == (size == 0), "empty outcome for a file with bytes, or the other way round");
    fuzzCheck(told == (empty ? 1 : 0), "the user was told for a file that is not empty");
    if (empty) {
        fuzzCheck(wait.ons() == 0, "wait indicator switched on for an empty file");
        fuzzCheck(table == before, "an empty file changed the table");
    }
    if (outcome.loaded()) {
        fuzzCheck(table.npoints >= 0, "loaded with a negative count");
        fuzzCheck(table.xvalues.size() == bound, "loaded, but the arrays do not match npoints");
        fuzzCheck(allFinite(table.xvalues) && allFinite(table.series1) && allFinite(table.series2),
                  "loaded a value that is not a finite number");
    }
    if (outcome.kind == ReadOutcome::Kind::Failed) {
        const bool arraysKept = table.xvalues == before.xvalues &&
                                table.series1 == before.series1 && table.series2 == before.series2;
        fuzzCheck(arraysKept || (table.npoints >= 0 && table.xvalues.size() == bound),
                  "failed with arrays neither kept nor sized to npoints + 1");
    }
    if (!empty) {
        PointTable expected = before;
        const ReadOutcome reference = referenceRead(bytes, expected);
        fuzzCheck(outcome.kind == reference.kind, "outcome differs from the reference reader",
                  bytes);
        fuzzCheck(outcome.loaded() || outcome.what == reference.what,
                  "failure differs from the reference reader", bytes);
        fuzzCheck(outcome.loaded() ||
                      (outcome.line == reference.line && outcome.column == reference.column),
                  "failure's line or column differs from the reference reader", bytes);
        fuzzCheck(outcome.numbersStored == reference.numbersStored,
                  "numbers stored differ from the reference reader", bytes);
        fuzzCheck(table.npoints == expected.npoints && sameBits(table.xvalues, expected.xvalues) &&
                      sameBits(table.series1, expected.series1) &&
                      sameBits(table.series2, expected.series2),
                  "table differs from the reference reader", bytes);
    }
    return 0;
}
