// The data file reader on arbitrary file contents. Whatever the bytes, the read must end with
// one of its three outcomes, the three arrays keep equal sizes, a loaded table holds exactly
// npoints + 1 entries of finite numbers, a failed read either left the old table alone or
// re-dimensioned it to npoints + 1, the wait indicator ends switched off, and only a file of
// no bytes is empty and tells the user.
#include "datafile.h"
#include "fuzzcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

const QString& inputPath() {
    static const QString path =
        QDir::tempPath() +
        QStringLiteral("/kelvora-fuzz-%1.txt").arg(QCoreApplication::applicationPid());
    return path;
}

void writeInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(QFile::encodeName(inputPath()).constData(), "wb");
    fuzzCheck(f != nullptr, "cannot write the input file");
    fuzzCheck(std::fwrite(data, 1, size, f) == size, "cannot write the input file");
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeInput(data, size);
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
    return 0;
}
