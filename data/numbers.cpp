/*
 * Turns text into numbers and numbers into text. Val and ValScanner are lenient: they read the
 * number the text starts with, skip blanks and give 0 where there is none. parseSingle is strict
 * and returns nothing unless the whole text is one number in range. feed gathers digits and a
 * power of ten, which result then converts in a single rounding. formatPattern and plainNumberText
 * write the locale's decimal symbol, while singleToText keeps the point.
 */
#include "numbers.h"

#include "commonsingle.h"
#include "failure.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// Enough significant digits to round any decimal correctly to a double (at most 767 can
// matter); the digits after them only count as "something nonzero follows".
constexpr std::size_t kMaxDigits = 800;
// Exponents beyond this are infinite or zero anyway; saturating keeps the sums exact.
constexpr long long kExpLimit = 1'000'000'000;

// AfterSign and ExpSign exist so that a second sign ends the number: "+-5" stops at the "-" with
// no digits and gives 0.
enum State { Start, AfterSign, Integer, Fraction, ExpMark, ExpSign, ExpDigits, Done };

using commonsingle::isDecimalDigit;

// A carriage return is not among these, so it ends a number where a line feed is skipped.
bool isValBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

QString withDecimalSymbol(std::string text) {
    QString result = QString::fromLatin1(text.data(), qsizetype(text.size()));
    const qsizetype point = result.indexOf(QLatin1Char('.'));
    if (point >= 0)
        result.replace(point, 1, QLocale().decimalPoint());
    return result;
}

// Infinity counts as an integer, so a value that ldexp overflows in formatPattern is not taken for
// a tie.
bool isInteger(double x) {
    return std::floor(x) == x;
}

} // namespace

// The state lives in the members, so a number may be split between chunks: "1" and then "2.5" read
// as 12.5. Once a character has ended the number, this and every later call return false.
bool ValScanner::feed(std::string_view chunk) {
    for (const char c : chunk) {
        if (m_state == Done)
            return false;
        // Skipped in every state, so blanks inside a number vanish too: "1 2" reads as 12.
        if (isValBlank(c))
            continue;
        const bool digit = isDecimalDigit(c);
        switch (m_state) {
        case Start:
        case AfterSign:
            if (m_state == Start && (c == '+' || c == '-')) {
                m_negative = c == '-';
                m_state = AfterSign;
            } else if (digit) {
                m_state = Integer;
                addDigit(c, false);
            } else if (c == '.') {
                m_state = Fraction;
            } else {
                m_state = Done;
            }
            break;
        case Integer:
        case Fraction:
            // A second point falls through to Done and the digits so far stand: "1.2.3" is 1.2.
            if (digit)
                addDigit(c, m_state == Fraction);
            else if (c == '.' && m_state == Integer)
                m_state = Fraction;
            else if (c == 'e' || c == 'E')
                m_state = ExpMark;
            else
                m_state = Done;
            break;
        case ExpMark:
        case ExpSign:
        case ExpDigits:
            // The exponent stays 0 until a digit comes, so "5e" and "5e+" both read as 5.
            if (m_state == ExpMark && (c == '+' || c == '-')) {
                m_expNegative = c == '-';
                m_state = ExpSign;
            } else if (digit) {
                m_state = ExpDigits;
                // The test comes before the multiplication, so m_exp stays below ten times
                // kExpLimit and cannot overflow however many digits follow.
                if (m_exp < kExpLimit)
                    m_exp = m_exp * 10 + (c - '0');
            } else {
                m_state = Done;
            }
            break;
        default:
            break;
        }
    }
    return m_state != Done;
}

// Keeps the mantissa equal to m_digits, read as a whole number, times ten to the power m_decExp.
// "0.05" leaves "5" and -2.
void ValScanner::addDigit(char c, bool inFraction) {
    if (m_digits.empty() && c == '0') {
        // A leading zero is no significant digit; after the point it still shifts the rest.
        if (inFraction)
            --m_decExp;
        return;
    }
    if (m_digits.size() < kMaxDigits) {
        if (m_digits.empty())
            m_digits.reserve(kMaxDigits);
        m_digits.push_back(c);
        if (inFraction)
            --m_decExp;
        return;
    }
    // Digits past kMaxDigits are not stored. One before the point still makes the number ten times
    // larger, one after it moves nothing.
    if (c != '0')
        m_dropped = true;
    if (!inFraction)
        ++m_decExp;
}

double ValScanner::result() const {
    // Zeros are never stored as leading digits, so this covers "0.00" as well as text without a
    // number; "-0" gives a plain 0 here.
    if (m_digits.empty())
        return 0.0;
    const double inf = std::numeric_limits<double>::infinity();
    // The value is 0.d1d2d3... times 10 to the power `magnitude`.
    const long long exp10 = m_decExp + (m_expNegative ? -m_exp : m_exp);
    // For "0.05" this is -2 + 1 = -1, and 0.5 times 10 to the power -1 is 0.05.
    const long long magnitude = exp10 + static_cast<long long>(m_digits.size());
    double value = 0.0;
    // Beyond these bounds the answer is certain without converting: a double ends near 1.8e308 and
    // its smallest nonzero value is near 4.9e-324.
    if (magnitude > 310) {
        value = inf;
    } else if (magnitude >= -330) {
        // A trailing 1 stands for the dropped nonzero digits: it breaks a false tie.
        std::string canonical = m_digits;
        long long exponent = exp10;
        if (m_dropped) {
            canonical.push_back('1');
            --exponent;
        }
        canonical += 'e';
        canonical += std::to_string(exponent);
        const auto [ptr, ec] =
            std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
        (void)ptr;
        // from_chars reports too large and too small with the same code and leaves value alone, so
        // the magnitude decides which it was.
        if (ec == std::errc::result_out_of_range)
            value = magnitude > 0 ? inf : 0.0;
    }
    return m_negative ? -value : value;
}

double Val(std::string_view text) {
    ValScanner scanner;
    scanner.feed(text);
    return scanner.result();
}

double Val(const QString& text) {
    // Characters outside Latin-1 become '?', which ends a number just as they would.
    const QByteArray latin1 = text.toLatin1();
    return Val(std::string_view(latin1.constData(), std::size_t(latin1.size())));
}

// Tells whether Val would use all of the text instead of stopping early: "1,5" is refused since
// Val ends at the comma. Blank text is accepted, though Val gives 0 for it.
bool valTakesWhole(const QString& text) {
    QString packed = text;
    packed.removeIf([](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; });
    qsizetype at = 0;
    const auto accept = [&](auto test) {
        const bool taken = at < packed.size() && test(packed.at(at));
        at += taken ? 1 : 0;
        return taken;
    };
    const auto sign = [](QChar c) { return c == u'+' || c == u'-'; };
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto digits = [&] {
        const qsizetype from = at;
        while (accept(digit)) {
        }
        return at > from;
    };
    if (packed.isEmpty())
        return true;
    accept(sign);
    const bool whole = digits();
    // The point is taken even when no digit follows, so "5." passes on its whole part and "."
    // alone fails.
    const bool fraction = accept([](QChar c) { return c == u'.'; }) && digits();
    if (!whole && !fraction)
        return false;
    if (accept([](QChar c) { return c == u'e' || c == u'E'; })) {
        accept(sign);
        // Stricter than Val, which reads "1e" as 1.
        if (!digits())
            return false;
    }
    return at == packed.size();
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. NaN and the
// infinities throw Overflow.
std::int16_t roundToInt16(double value) {
    if (!std::isfinite(value))
        throw Failure::overflow();
    // Explicit half-to-even, independent of the floating-point rounding mode.
    double rounded = std::floor(value);
    const double rest = value - rounded;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    // Tested after rounding and before the cast, which is undefined out of range: -32768.5 rounds
    // to -32768 and passes, 32767.5 rounds to 32768 and throws.
    if (rounded < -32768.0 || rounded > 32767.0)
        throw Failure::overflow();
    return static_cast<std::int16_t>(rounded);
}

// Accepts one optional sign, digits with at most one point, and an optional exponent that must
// have digits. Blanks are refused; "5." and ".5" are fine.
bool isDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = 0;
    while (i < n && isDecimalDigit(text[i]))
        ++i, ++mantissaDigits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDecimalDigit(text[i]))
            ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t expStart = i;
        while (i < n && isDecimalDigit(text[i]))
            ++i;
        if (i == expStart)
            return false;
    }
    return i == n;
}

// Returns how many characters at the start of text form the number, a leading "+" included, or 0
// when none could be read.
std::size_t readSinglePrefix(std::string_view text, float& value) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    if (const std::size_t taken = commonsingle::readCommonSingle(begin, end, value))
        return taken;
    // from_chars alone would also take "inf", "nan" and a '-' after a '+': a decimal number
    // starts with a digit or a point, after at most one sign.
    const char* number = begin;
    if (number < end && *number == '+')
        ++number;
    // A "-" is stepped over only when no "+" came before it, so "+-5" is refused.
    const char* first = number == begin && number < end && *number == '-' ? number + 1 : number;
    if (first == end || !(isDecimalDigit(*first) || *first == '.'))
        return 0;
    float parsed = 0.0f;
    const auto [ptr, ec] = std::from_chars(number, end, parsed);
    // A number out of range also ends here with 0, which is why parseSingle must look at the text
    // again.
    if (ec != std::errc())
        return 0;
    value = parsed;
    return std::size_t(ptr - begin);
}

std::optional<float> parseSingle(std::string_view text) {
    float value = 0.0f;
    const std::size_t taken = readSinglePrefix(text, value);
    if (taken > 0)
        return taken == text.size() ? std::optional<float>(value) : std::nullopt;
    if (!isDecimalNumber(text))
        return std::nullopt;
    // A decimal number that from_chars refused lies outside a Single's range: too large
    // (1 or more) is no Single, too small becomes a signed zero.
    const bool negative = text.front() == '-';
    long long exponent = 0;
    const std::size_t mantissaEnd = std::min(text.find_first_of("eE"), text.size());
    // The exponent's sign is no digit, so the loop passes over it and it is applied afterwards.
    // Without an "e" the loop does not run.
    for (std::size_t i = mantissaEnd + 1; i < text.size(); ++i)
        if (isDecimalDigit(text[i]) && exponent < kExpLimit)
            exponent = exponent * 10 + (text[i] - '0');
    if (mantissaEnd + 1 < text.size() && text[mantissaEnd + 1] == '-')
        exponent = -exponent;
    // Without a point the mantissa's end serves as one. "12e40" has lead 2 - 0 - 1 = 1, and
    // "0.001e-50" has -(4 - 1) = -3.
    const std::size_t point = std::min(text.find('.'), mantissaEnd);
    const std::size_t firstNonZero = text.find_first_of("123456789");
    // The power of ten of the first significant digit.
    const long long lead = firstNonZero < point ? static_cast<long long>(point - firstNonZero - 1)
                                                : -static_cast<long long>(firstNonZero - point);
    // Refused numbers lie far from 1 on either side, so the sign of this sum is enough: "12e40"
    // gives 41 and is no Single, "0.001e-50" gives -53 and becomes zero.
    if (lead + exponent >= 0)
        return std::nullopt;
    return negative ? -0.0f : 0.0f;
}

// Each "0" in the pattern is a digit that must appear, each "#" after the point one that appears
// only if needed. Digits before the point are never cut.
QString formatPattern(double value, QStringView pattern) {
    if (!std::isfinite(value))
        return QString::fromLatin1(std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf");
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QStringView intPattern = point < 0 ? pattern : pattern.left(point);
    const QStringView fracPattern = point < 0 ? QStringView() : pattern.mid(point + 1);
    const std::size_t minInt = std::size_t(intPattern.count(QLatin1Char('0')));
    const std::size_t minFrac = std::size_t(fracPattern.count(QLatin1Char('0')));
    const int decimals = int(minFrac + std::size_t(fracPattern.count(QLatin1Char('#'))));

    // Half away from zero on the exact binary value: at a true tie (the value is an odd
    // multiple of 2^-(decimals+1)) step one ulp outwards, then let to_chars round.
    double magnitude = std::fabs(value);
    // 0.125 with two decimals is such a tie: times 8 it is 1, times 4 it is 0.5. The step makes it
    // "0.13", where to_chars alone would round to the even "0.12".
    if (isInteger(std::ldexp(magnitude, decimals + 1)) &&
        !isInteger(std::ldexp(magnitude, decimals)))
        magnitude = std::nextafter(magnitude, std::numeric_limits<double>::infinity());
    // The largest double has 309 digits before its point, so the buffer always holds the result.
    std::string text(std::size_t(320 + decimals), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::fixed, decimals);
    text.resize(std::size_t(result.ptr - text.data()));

    const std::size_t dot = text.find('.');
    std::string intDigits = text.substr(0, dot);
    std::string fracDigits = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    const bool allZero = text.find_first_of("123456789") == std::string::npos;
    std::size_t lead = 0;
    // With no "0" before the point even a lone zero goes: 0.5 as "#.##" becomes ".5" with a point
    // locale.
    while (lead < intDigits.size() && intDigits[lead] == '0' && intDigits.size() - lead > minInt)
        ++lead;
    intDigits.erase(0, lead);
    if (intDigits.size() < minInt)
        intDigits.insert(0, minInt - intDigits.size(), '0');
    while (fracDigits.size() > minFrac && fracDigits.back() == '0')
        fracDigits.pop_back();

    QString out;
    // A negative value that rounds to zero loses its sign: -0.001 as "0.00" shows no minus.
    if (std::signbit(value) && !allZero)
        out += QLatin1Char('-');
    out += QLatin1String(intDigits.data(), qsizetype(intDigits.size()));
    if (!fracDigits.empty()) {
        out += QLocale().decimalPoint();
        out += QLatin1String(fracDigits.data(), qsizetype(fracDigits.size()));
    }
    // Zero as "#.##" has lost every digit by now and would show as nothing.
    if (intDigits.empty() && fracDigits.empty())
        out = QStringLiteral("0");
    return out;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double.
QString plainNumberText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return withDecimalSymbol(std::string(buffer, result.ptr));
}

// Seven digits do not always bring back the same float: 16777216 becomes "1.677722e+07".
std::string singleToText(float value) {
    // General format with 7 significant digits drops trailing zeros, like printf's %.7g.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}
