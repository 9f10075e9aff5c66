#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

// Number conversions shared by the reader and the windows. Single is float, the 16-bit
// integer is std::int16_t.

// Reads the number at the start of a text, "." as the decimal point whatever the locale.
// Blanks, tabs and line feeds are skipped anywhere and never end the number; a text that
// does not begin with a number gives 0. Never fails: a magnitude beyond double gives +-inf.
double Val(std::string_view text);
double Val(const QString& text);

// Whether Val takes the whole of a text, by the panel's boxes' rule: blanks (spaces, tabs,
// line feeds) aside, the text is empty or one number, an optional sign, digits with at most
// one point and a digit on at least one side of it, and an optional exponent with its digits
// ("1.", ".5", "-2e3"; not "1e", "1,5" or "2x").
bool valTakesWhole(const QString& text);

// Incremental form of Val, for a line that is read in pieces (the data file's count line).
class ValScanner {
public:
    // Feeds the next characters; returns false once the number has ended (more input
    // changes nothing).
    bool feed(std::string_view chunk);
    double result() const;

private:
    void addDigit(char c, bool inFraction);

    // Up to 800 significant digits (enough to round to a double correctly); m_dropped
    // remembers whether any digit after them was nonzero. m_decExp places the point.
    friend struct ValScannerAccess;
    int m_state = 0;
    bool m_negative = false;
    bool m_expNegative = false;
    bool m_dropped = false;
    long long m_exp = 0;
    long long m_decExp = 0;
    std::string m_digits;
};

// Rounds to the nearest 16-bit integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Outside -32768..32767 (or not a number) throws Failure::overflow().
std::int16_t roundToInt16(double value);

// Decimal text (optional sign, digits, optional "." and fraction, optional exponent) to the
// correctly rounded Single. Returns nullopt when the text is not such a number or when its
// value is too large for a Single; a value too small for a Single gives 0 (with its sign).
std::optional<float> parseSingle(std::string_view text);

// Reads a Single at the start of text, for the reader's inner loop: returns how many
// characters it took and stores the value, or returns 0 (value untouched) when no decimal
// number starts there or its value is outside a Single's range. The caller checks what
// follows; parseSingle tells the reason when the text is not taken whole.
std::size_t readSinglePrefix(std::string_view text, float& value);

// Whether a text has the form that parseSingle reads (whatever its magnitude): tells a field
// that is no number from one that is too large for a Single.
bool isDecimalNumber(std::string_view text);

// Formats with a pattern such as "0.0" or "#.##": '0' digits always shown, '#' digits only
// when needed, a half rounded away from zero, the decimal symbol of QLocale(). The decimal
// symbol is written only before a digit (3 with "#.##" gives "3"); a result with no digit
// at all gives "0"; a result whose digits are all zero has no minus sign.
QString formatPattern(double value, QStringView pattern);

// The shortest decimal text that reads back as the same double, with QLocale()'s
// decimal symbol (the plain number-to-text conversion).
QString plainNumberText(double value);

// A Single written with at most 7 significant digits and "." as the decimal point.
std::string singleToText(float value);
