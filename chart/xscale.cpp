#include "xscale.h"

#include "localnumber.h"
#include "storedchart.h"

#include <algorithm>
#include <cmath>

namespace {
// Most decimals shown; a Single holds no more than about seven significant digits.
constexpr int maxDecimals = 9;
} // namespace

int decimalsOfStep(double step) {
    step = std::abs(step);
    if (!std::isfinite(step) || step == 0)
        return 0;
    // A step that no few decimals give exactly (a third) shows three significant digits.
    const int enough = std::clamp(int(std::ceil(-std::log10(step))) + 2, 0, maxDecimals);
    double scaled = step;
    for (int d = 0; d < enough; ++d, scaled *= 10)
        // Within the rounding of a Single step: 0.05f is 0.0500000007.
        if (std::abs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, scaled))
            return d;
    return enough;
}

int XScale::decimals() const {
    return std::max(labelDecimals, decimalsOfStep(step / every));
}

QString XScale::text(double value, int extra) const {
    const int d = std::min(decimals() + extra, maxDecimals);
    // A value that is zero but for rounding reads as 0.0, not as -0.0.
    if (std::abs(value) < 0.5 * std::pow(10.0, -d))
        value = 0;
    return localNumber(value, 'f', d);
}

std::optional<XScale> labelScale(const StoredChart& content) {
    if (!content.xScale)
        return std::nullopt;
    const XScale& s = *content.xScale;
    if (s.every == 0 || s.step == 0 || !std::isfinite(s.first) || !std::isfinite(s.step))
        return std::nullopt;
    int written = 0;
    for (auto it = content.labels.lower_bound(1);
         it != content.labels.end() && it->first <= content.count && written < 2; ++it)
        if (!it->second.isEmpty())
            ++written;
    if (written < 2)
        return std::nullopt;
    return s;
}
