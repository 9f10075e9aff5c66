// The data file reader on arbitrary file contents. Whatever the bytes, the read must end with
// one of its three outcomes, the three arrays keep equal sizes, a loaded table holds exactly
// npoints + 1 entries of finite numbers, a failed read either left the old table alone or
// re-dimensioned it to npoints + 1, the wait indicator ends switched off, and only a file of
// no bytes is empty and tells the user. Beyond that, outcome and table must match a plain
// reference reader that splits the whole text at once: the chunked reader with its fast path
// may differ from it nowhere, also where a number straddles two chunks.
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

bool sameTable(const PointTable& a, const PointTable& b) {
    return a.npoints == b.npoints && a.xvalues == b.xvalues && a.series1 == b.series1 &&
           a.series2 == b.series2;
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

// The reader's rules in their plainest form, on the whole text at once.
ReadOutcome referenceRead(std::string_view text, PointTable& table) {
    ReadOutcome outcome;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
    std::int16_t count = 0;
    try {
        count = roundToInt16(Val(text.substr(0, lineEnd)));
    } catch (const Failure& failure) {
        outcome.what = failure.name();
        return outcome;
    }
    table.npoints = count;
    if (count < 0) {
        outcome.what = Failure::subscriptOutOfRange().name();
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
            if (pos == text.size()) {
                outcome.what = QStringLiteral("File ends early");
                return outcome;
            }
            const std::size_t begin = pos;
            while (pos < text.size() && !isSeparator(text[pos]))
                ++pos;
            const std::string_view field = text.substr(begin, pos - begin);
            const std::optional<float> value = parseSingle(field);
            if (field.size() > 64 * 1024)
                outcome.what = QStringLiteral("Number too long");
            else if (!value)
                outcome.what = isDecimalNumber(field) ? QStringLiteral("Number too large")
                                                      : QStringLiteral("Not a number");
            if (!outcome.what.isEmpty())
                return outcome;
            (*column)[k] = *value;
        }
    }
    outcome.kind = ReadOutcome::Kind::Loaded;
    return outcome;
}

bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// An input that starts with byte 1 asks for blanks after its count line, enough to bring
// what follows to within its second byte's value of the reader's 64 KiB chunk boundary:
// short inputs then reach the chunk seams too.
std::string fileBytes(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size < 2 || data[0] != 1)
        return bytes;
    std::string rest = bytes.substr(2);
    const std::size_t lineEnd = std::min(rest.find_first_of("\r\n"), rest.size());
    const std::size_t target = 64 * 1024 - data[1];
    if (lineEnd + 1 < target && lineEnd < rest.size())
        rest.insert(lineEnd + 1, target - lineEnd - 1, ' ');
    return rest;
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
        fuzzCheck(sameTable(table, before), "an empty file changed the table");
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
        fuzzCheck(table.npoints == expected.npoints && sameBits(table.xvalues, expected.xvalues) &&
                      sameBits(table.series1, expected.series1) &&
                      sameBits(table.series2, expected.series2),
                  "table differs from the reference reader", bytes);
    }
    return 0;
}
