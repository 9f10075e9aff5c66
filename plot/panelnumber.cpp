#include "panelnumber.h"

#include "failure.h"
#include "numbers.h"

#include <QByteArray>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>

namespace {
// The double rounded to the nearest Single, or nothing when that is beyond the Single range
// (from half a unit in the last place above the largest Single on, ties going to even).
std::optional<float> nearestSingle(double value) {
    constexpr double limit = 0x1.ffffffp127;
    if (!(std::abs(value) < limit))
        return std::nullopt;
    if (std::abs(value) > FLT_MAX)
        return value < 0 ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(value);
}

// Whether a digit stands in the part of text that Val reads as its number, before any
// exponent.
bool digitBeforeExponent(const QString& text) {
    // As Val reads it: a character outside Latin-1 ends the number like any other.
    const QByteArray latin1 = text.toLatin1();
    ValScanner scanner;
    for (qsizetype i = 0; i < latin1.size(); ++i) {
        if (!scanner.feed(std::string_view(latin1.constData() + i, 1)))
            return false;
        const char c = latin1.at(i);
        if (c == 'e' || c == 'E')
            return false;
        if (c >= '0' && c <= '9')
            return true;
    }
    return false;
}
} // namespace

PanelNumber::PanelNumber(PanelRule rule, const QString& text)
    : m_rule(rule), m_val(Val(text)), m_digit(digitBeforeExponent(text)),
      m_whole(valTakesWhole(text)) {
    switch (rule) {
    case PanelRule::Single:
        if (const std::optional<float> v = nearestSingle(m_val))
            m_value = *v;
        else
            m_failure = Failure::overflow().name();
        break;
    case PanelRule::Int16:
        // Caught here: a box is read at each keystroke, and a message box at each would stop
        // the typing.
        try {
            m_value = roundToInt16(m_val);
        } catch (const Failure& failure) {
            m_failure = failure.name();
        }
        break;
    }
}

QString PanelNumber::valueText() const {
    if (m_rule == PanelRule::Int16)
        return QString::number(std::int16_t(m_value));
    return QString::fromStdString(singleToText(float(m_value)));
}

QString PanelNumber::mark() const {
    if (!fits())
        return m_failure;
    // Val reads the number at the start and drops the rest ("1,5" is 1, "2x" is 2, "abc" is
    // 0). Blanks never count, and an empty box is simply 0.
    if (m_whole)
        return QString();
    return QStringLiteral("read as %1").arg(valueText());
}
