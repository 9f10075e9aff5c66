/*
 * Makes the newest recorder the active one and appends accesses to its list.
 */
#include "chartrecorder.h"

ChartRecorder::ChartRecorder() {
    s_active = this;
}

ChartRecorder::~ChartRecorder() {
    // A newer recorder may have taken over; destroying this one must not silence it.
    if (s_active == this)
        s_active = nullptr;
}

void ChartRecorder::add(ChartAccess::Kind kind, ChartProperty property, std::int16_t value) {
    accesses.push_back({kind, property, value});
}
void ChartRecorder::add(ChartAccess::Kind kind, ChartProperty property, float value) {
    accesses.push_back({kind, property, value});
}
void ChartRecorder::add(ChartAccess::Kind kind, ChartProperty property, const QString& value) {
    accesses.push_back({kind, property, value});
}
