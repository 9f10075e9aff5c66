/*
 * Turns the chart's stored values, each kept in the type it was written in, into the number,
 * integer or text a reader asks for, with a default where a setting was never written.
 */
#include "storedchart.h"

#include "numbers.h"

#include <QStringList>
#include <cmath>

double numberOf(const ChartValue& value) {
    if (const auto* i = std::get_if<std::int16_t>(&value))
        return *i;
    if (const auto* f = std::get_if<float>(&value))
        return *f;
    return Val(std::get<QString>(value));
}

std::int16_t integerOf(const ChartValue& value) {
    if (const auto* i = std::get_if<std::int16_t>(&value))
        return *i;
    return roundToInt16(numberOf(value));
}

QString textOf(const ChartValue& value) {
    if (const auto* s = std::get_if<QString>(&value))
        return *s;
    return plainNumberText(numberOf(value));
}

double StoredChart::number(ChartProperty property) const {
    auto it = settings.find(property);
    return it == settings.end() ? 0.0 : numberOf(it->second);
}

// A setting never written counts as 0, so it takes the fallback only where 0 lies outside the
// range. NaN fails both comparisons and falls back too.
int StoredChart::style(ChartProperty property, int lowest, int highest, int fallback) const {
    const double v = std::round(number(property));
    return v >= lowest && v <= highest ? int(v) : fallback;
}

QString StoredChart::text(ChartProperty property) const {
    auto it = settings.find(property);
    return it == settings.end() ? QString() : textOf(it->second);
}

// Series count from 1: with "North, South", series 2 gives "South", its blank trimmed, and series
// 3 gives "Series 3".
QString StoredChart::legendName(int s) const {
    const QStringList names = legendNames.split(QLatin1Char(','));
    if (s >= 1 && s <= names.size())
        return names.at(s - 1).trimmed();
    return QStringLiteral("Series %1").arg(s);
}
