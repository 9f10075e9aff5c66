#pragma once

#include "storedchart.h"

#include <cstdint>
#include <vector>

// One write to a chart, or one read (with the value it gave back).
struct ChartAccess {
    enum Kind { Write, Read };
    Kind kind;
    ChartProperty property;
    ChartValue value;
    bool operator==(const ChartAccess&) const = default;
};

// While one exists, every access to every chart is appended to it, in order; tests use it
// to check the exact sequences the plot window writes.
class ChartRecorder {
public:
    ChartRecorder();
    ~ChartRecorder();
    ChartRecorder(const ChartRecorder&) = delete;
    ChartRecorder& operator=(const ChartRecorder&) = delete;

    static ChartRecorder* active() { return s_active; }
    std::vector<ChartAccess> accesses;

    // Every access of a chart passes here first. Only the test for a listening recorder is
    // inline: the recording itself stays out of the point loops.
    template <class Value>
    static void note(ChartAccess::Kind kind, ChartProperty property, const Value& value) {
        if (s_active) [[unlikely]]
            s_active->add(kind, property, value);
    }

private:
    void add(ChartAccess::Kind kind, ChartProperty property, std::int16_t value);
    void add(ChartAccess::Kind kind, ChartProperty property, float value);
    void add(ChartAccess::Kind kind, ChartProperty property, const QString& value);

    static inline ChartRecorder* s_active = nullptr;
};
