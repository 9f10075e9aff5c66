/*
 * Checks the conversions between text and numbers declared in numbers.h, mostly against tables of
 * expected results. Qt Test fills a table by calling a slot whose name ends in _data, then runs
 * the matching slot once per row, where QFETCH reads the columns by name. One table serves both
 * Val and ValScanner, so reading a whole text and reading it piece by piece must agree. Two slots
 * without tables generate their decimals from fixed seeds and take strtof as the reference, so a
 * mismatch can be reproduced. The formatting tests change the default locale, which the whole
 * process shares, and put it back through a scope guard.
 */
#include "failure.h"
#include "numbers.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// Looks into the scanner's digit buffer to show that its memory stays bounded.
struct ValScannerAccess {
    static std::size_t keptDigits(const ValScanner& scanner) { return scanner.m_digits.size(); }
};

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Exact equality, telling 0 from -0.
bool same(double a, double b) {
    // The operator == alone takes 0.0 and -0.0 as equal, so the sign bits are compared as well.
    // Infinities of the same sign match, while a NaN equals nothing and makes the check fail.
    return a == b && std::signbit(a) == std::signbit(b);
}

QByteArray show(double v) {
    // Seventeen significant digits tell any two different doubles apart, so a failure message
    // cannot show the same text for two unequal values.
    return QByteArray::number(v, 'g', 17);
}

std::string_view view(const QByteArray& bytes) {
    // The view borrows the bytes, so the array must outlive it and stay unchanged. The length is
    // passed along, so nothing depends on a terminating zero.
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

QByteArray repeated(char c, int n) {
    return QByteArray(n, c);
}

QLocale withDecimalSymbol(const QString& symbol) {
    // Only "," selects the German locale; any other symbol falls back to US English and its point.
    // Both locales come from Qt's own tables, so the tests don't depend on the system's settings.
    return symbol == QLatin1String(",") ? QLocale(QLocale::German, QLocale::Germany)
                                        : QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

// Qt Test finds the slots and their _data partners by name, so renaming one of a pair means
// renaming the other. Several slots bear the name of the free function they test and hide it
// inside the class, which is why the calls below are written with a leading "::".
class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void val_data();
    void val();
    // Reusing the table means that a row added for Val is also fed to the scanner one character at
    // a time.
    void valScannerInPieces_data() { val_data(); }
    void valScannerInPieces();
    void valScannerBoundedMemory();
    void roundToInt16_data();
    void roundToInt16();
    void parseSingle_data();
    void parseSingle();
    void readSinglePrefix_data();
    void readSinglePrefix();
    void readSinglePrefixNearHalfway();
    void readSinglePrefixShortDecimals();
    void formatPattern_data();
    void formatPattern();
    void plainNumberText_data();
    void plainNumberText();
    void singleToText_data();
    void singleToText();
};

// The texts are held as bytes and the results compared by same(), so the sign of a zero in the
// expected column counts too.
void TestNumbers::val_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << QByteArray("12") << 12.0;
    QTest::newRow("blank inside") << QByteArray("1 2") << 12.0;
    QTest::newRow("comma ends") << QByteArray("21,abc") << 21.0;
    QTest::newRow("comma is no decimal point") << QByteArray("1,5") << 1.0;
    QTest::newRow("letters") << QByteArray("abc") << 0.0;
    QTest::newRow("empty") << QByteArray("") << 0.0;
    QTest::newRow("leading blanks and tab") << QByteArray(" \t-3.5") << -3.5;
    QTest::newRow("blanks everywhere") << QByteArray("- 1 2 . 5") << -12.5;
    // Line feed and carriage return differ: a line feed is passed over like a blank, giving 12,
    // while the carriage return in the next row ends the number at 1.
    QTest::newRow("line feed skipped") << QByteArray("1\n2") << 12.0;
    QTest::newRow("carriage return ends") << QByteArray("1\r2") << 1.0;
    QTest::newRow("point first") << QByteArray(".5") << 0.5;
    QTest::newRow("plus sign") << QByteArray("+7") << 7.0;
    QTest::newRow("second point ends") << QByteArray("1.2.3") << 1.2;
    QTest::newRow("exponent") << QByteArray("1e3") << 1000.0;
    QTest::newRow("exponent upper, negative") << QByteArray("2.5E-1") << 0.25;
    QTest::newRow("blank in exponent") << QByteArray("1e 2") << 100.0;
    // An exponent mark without digits is dropped and the number before it stands. parseSingle
    // rejects such a text altogether.
    QTest::newRow("exponent without digits") << QByteArray("1e") << 1.0;
    QTest::newRow("exponent sign only") << QByteArray("1e+x") << 1.0;
    QTest::newRow("exponent alone") << QByteArray("e5") << 0.0;
    QTest::newRow("point alone") << QByteArray(".") << 0.0;
    // The expected value is 0.0 and not -0.0, so a minus sign without digits must leave no trace
    // in the result.
    QTest::newRow("sign alone") << QByteArray("-") << 0.0;
    QTest::newRow("two signs") << QByteArray("--5") << 0.0;
    QTest::newRow("hexadecimal is not read") << QByteArray("0x10") << 0.0;
    QTest::newRow("d is no exponent") << QByteArray("1d3") << 1.0;
    QTest::newRow("many digits") << QByteArray("123456789012345678901234567890")
                                 << 123456789012345678901234567890.0;
    QTest::newRow("huge") << QByteArray("1e400") << kInf;
    QTest::newRow("huge negative") << QByteArray("-1e400") << -kInf;
    // The exponent has 20 digits, more than a 64-bit integer holds, and must still come out as
    // infinity instead of wrapping round.
    QTest::newRow("huge exponent") << QByteArray("1e99999999999999999999") << kInf;
    QTest::newRow("tiny") << QByteArray("1e-400") << 0.0;
    // Below the smallest normal double, about 2.2e-308, but not yet zero: the result has to be a
    // denormal.
    QTest::newRow("denormal") << QByteArray("4e-320") << 4e-320;

    // 10,000 digits, read exactly.
    QTest::newRow("10000 digits huge") << ("1" + repeated('0', 9999)) << kInf;
    // The text stands for 10^9999 * 10^-9999 = 1. The first factor is far beyond a double, so the
    // exponent must be applied to the digits before anything is converted.
    QTest::newRow("10000 digits scaled back") << ("1" + repeated('0', 9999) + "e-9999") << 1.0;
    // Leading zeros carry no value and must not use up the room for kept digits, or the final 1
    // would be lost.
    QTest::newRow("10000 leading zeros") << (repeated('0', 9999) + "1") << 1.0;
    // The 1 follows 9998 zeros and stands at decimal place 9999, so the exponent 9999 brings it
    // back to exactly 1.
    QTest::newRow("10000 fraction zeros scaled") << ("0." + repeated('0', 9998) + "1e9999") << 1.0;
    // 2^53 + 1 lies halfway between two doubles: a tie goes to even, and any nonzero digit
    // however far out breaks the tie upwards.
    QTest::newRow("tie with 10000 zeros")
        << ("9007199254740993." + repeated('0', 10000)) << 9007199254740992.0;
    // The neighbouring doubles are 9007199254740992 and 9007199254740994. The last digit lies far
    // past those the scanner keeps, yet must still tip the result to the upper one.
    QTest::newRow("tie broken at digit 10000")
        << ("9007199254740993." + repeated('0', 9980) + "1") << 9007199254740994.0;
    // Here the extra digits stand before the point: 9980 zeros and a 1 make 9981 places, which
    // e-9981 takes back. Digits that are dropped must therefore still count towards the scale and
    // still break the tie.
    QTest::newRow("tie broken beyond kept integer digits")
        << ("9007199254740993" + repeated('0', 9980) + "1e-9981") << 9007199254740994.0;
}

void TestNumbers::val() {
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    const double got = Val(view(text));
    QVERIFY2(same(got, expected), show(got) + " != " + show(expected));
    // The QString overload gets the same characters, control characters included, and has to give
    // the identical double.
    const double fromQString = Val(QString::fromLatin1(text));
    QVERIFY2(same(fromQString, expected), show(fromQString) + " != " + show(expected));
}

void TestNumbers::valScannerInPieces() {
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    ValScanner scanner;
    // The view points at the loop variable and is good for one call only, so the scanner has to
    // take over what it needs. Feeding goes on after the number has ended: with "1.2.3" the second
    // point and the 3 still arrive and must leave 1.2 unchanged.
    for (const char c : text)
        scanner.feed(std::string_view(&c, 1));
    QVERIFY2(same(scanner.result(), expected), show(scanner.result()) + " != " + show(expected));
}

void TestNumbers::valScannerBoundedMemory() {
    // A million blanks before the number, fed in pieces.
    ValScanner blanks;
    // Pieces of 65,536 bytes take 16 rounds to pass a million, which makes 1,048,576 blanks in
    // all.
    const QByteArray chunk(64 * 1024, ' ');
    // A true result asks for more input: blanks alone cannot end a number that has not begun.
    for (int fed = 0; fed < 1'000'000; fed += chunk.size())
        QVERIFY(blanks.feed(view(chunk)));
    QVERIFY(blanks.feed("2"));
    // The comma ends the number, and feed reports that by returning false.
    QVERIFY(!blanks.feed(",5"));
    // The end is final. A digit that comes later is refused, so the result stays 2 and does not
    // become 27.
    QVERIFY(!blanks.feed("7"));
    QCOMPARE(blanks.result(), 2.0);

    // A million fraction digits keep no more than a bounded number of them.
    ValScanner digits;
    digits.feed("0.");
    const QByteArray threes(64 * 1024, '3');
    for (int fed = 0; fed < 1'000'000; fed += threes.size())
        digits.feed(view(threes));
    // Over a million digits went in, so this holds only if the scanner stops storing them at some
    // point.
    QVERIFY(ValScannerAccess::keptDigits(digits) <= 800);
    // The text falls short of one third by far less than the spacing of doubles there, so it must
    // round to the same double as 1.0 / 3.0 in spite of the digits that were not kept.
    QVERIFY2(same(digits.result(), 1.0 / 3.0), show(digits.result()));
}

// In rows that overflow, the expected column is a mere filler that the test never reaches.
void TestNumbers::roundToInt16_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("overflows");
    QTest::addColumn<int>("expected");

    // Exact halves go to the even neighbour: 2.5 gives 2, while 3.5 gives 4.
    QTest::newRow("2.5 to even") << 2.5 << false << 2;
    QTest::newRow("3.5 to even") << 3.5 << false << 4;
    QTest::newRow("-2.5 to even") << -2.5 << false << -2;
    QTest::newRow("-3.5 to even") << -3.5 << false << -4;
    QTest::newRow("0.5") << 0.5 << false << 0;
    // This is the largest double below 0.5. Adding 0.5 and rounding down would give 1, since the
    // sum itself rounds to 1.0.
    QTest::newRow("just below half") << 0.49999999999999994 << false << 0;
    QTest::newRow("above half") << 2.5000001 << false << 3;
    QTest::newRow("below") << -7.4 << false << -7;
    // The range applies to the rounded value: 32767.4 is above 32767 but rounds into the range.
    QTest::newRow("largest") << 32767.4 << false << 32767;
    // The tie between -32769 and -32768 goes to the even -32768, which just fits. On the upper
    // side the even neighbour of 32767.5 is 32768, which does not.
    QTest::newRow("smallest, halfway to even") << -32768.5 << false << -32768;
    QTest::newRow("32767.5 rounds to 32768") << 32767.5 << true << 0;
    QTest::newRow("below range") << -32768.6 << true << 0;
    QTest::newRow("far out") << 1e300 << true << 0;
    QTest::newRow("infinity") << kInf << true << 0;
    // A NaN makes every ordered comparison false, so a check that only asks whether the value is
    // too large or too small would let it through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << true << 0;
}

void TestNumbers::roundToInt16() {
    QFETCH(double, value);
    QFETCH(bool, overflows);
    QFETCH(int, expected);
    try {
        const int got = ::roundToInt16(value);
        // Reached only when nothing was thrown. On failure the macro records it and leaves the
        // slot, so the value is not compared.
        QVERIFY2(!overflows, "expected an overflow failure");
        QCOMPARE(got, expected);
    } catch (const Failure& failure) {
        QVERIFY2(overflows, "unexpected failure");
        QCOMPARE(failure.name(), QStringLiteral("Overflow"));
    }
}

// The whole text has to be a number, unlike with Val and readSinglePrefix, which stop at the first
// character that doesn't fit.
void TestNumbers::parseSingle_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<float>("expected");

    QTest::newRow("integer") << QByteArray("1") << true << 1.0f;
    QTest::newRow("plus and fraction") << QByteArray("+1.5") << true << 1.5f;
    QTest::newRow("negative fraction") << QByteArray("-0.1") << true << -0.1f;
    QTest::newRow("point first") << QByteArray(".5") << true << 0.5f;
    QTest::newRow("point last") << QByteArray("5.") << true << 5.0f;
    QTest::newRow("exponent") << QByteArray("1e10") << true << 1e10f;
    QTest::newRow("exponent upper, negative") << QByteArray("1E-3") << true << 1e-3f;
    QTest::newRow("exponent plus") << QByteArray("2e+2") << true << 200.0f;
    // The decimal lies slightly above the largest Single, about 3.40282347e38, but is nearest to
    // it, so it is still valid.
    QTest::newRow("largest Single")
        << QByteArray("3.4028235e38") << true << std::numeric_limits<float>::max();
    // Just above the halfway point between two Singles, by less than a double can hold:
    // through a double this would become the halfway point and round down to 1.
    QTest::newRow("no double rounding")
        << QByteArray("1.000000059604644775390625000000001") << true << 1.00000011920928955f;
    // The smallest denormal is about 1.4e-45 and half of it about 7.0e-46. As 8e-46 lies above
    // that half, it rounds up instead of to zero.
    QTest::newRow("smallest denormal")
        << QByteArray("8e-46") << true << std::numeric_limits<float>::denorm_min();
    // Too small is not an error: the result is a zero with the sign of the text. Too large makes
    // the text invalid.
    QTest::newRow("underflow to zero") << QByteArray("1e-50") << true << 0.0f;
    QTest::newRow("underflow keeps sign") << QByteArray("-1e-50") << true << -0.0f;
    QTest::newRow("underflow, integer digits") << QByteArray("12e-99999999999") << true << 0.0f;
    QTest::newRow("too large") << QByteArray("3.5e38") << false << 0.0f;
    QTest::newRow("too large negative") << QByteArray("-1e39") << false << 0.0f;
    // The value is 1e96. The zeros after the point lower the magnitude but don't bring it back
    // into range.
    QTest::newRow("too large, fraction digits") << QByteArray("0.001e99") << false << 0.0f;
    // C's strtof accepts the words inf, infinity and nan as well as hexadecimal numbers; here they
    // are all invalid.
    QTest::newRow("inf") << QByteArray("inf") << false << 0.0f;
    QTest::newRow("-inf") << QByteArray("-inf") << false << 0.0f;
    QTest::newRow("infinity") << QByteArray("infinity") << false << 0.0f;
    QTest::newRow("nan") << QByteArray("nan") << false << 0.0f;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << false << 0.0f;
    QTest::newRow("trailing letters") << QByteArray("1.5abc") << false << 0.0f;
    QTest::newRow("empty") << QByteArray("") << false << 0.0f;
    QTest::newRow("sign alone") << QByteArray("+") << false << 0.0f;
    QTest::newRow("point alone") << QByteArray(".") << false << 0.0f;
    QTest::newRow("exponent alone") << QByteArray("e5") << false << 0.0f;
    QTest::newRow("exponent without digits") << QByteArray("1e+") << false << 0.0f;
    QTest::newRow("two signs") << QByteArray("+-1") << false << 0.0f;
    QTest::newRow("blank inside") << QByteArray("1 2") << false << 0.0f;
    QTest::newRow("comma") << QByteArray("1,5") << false << 0.0f;
}

void TestNumbers::parseSingle() {
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(float, expected);
    const std::optional<float> got = ::parseSingle(view(text));
    // A mismatch leaves the slot at once, so the value is read below only when there is one.
    QCOMPARE(got.has_value(), valid);
    if (valid)
        QVERIFY2(*got == expected && std::signbit(*got) == std::signbit(expected),
                 show(*got) + " != " + show(expected));
}

// The taken column counts the characters used, sign and exponent included. Where it is 0 the
// expected column is ignored.
void TestNumbers::readSinglePrefix_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("taken");
    QTest::addColumn<float>("expected");

    QTest::newRow("number then comma") << QByteArray("1.5,2") << 3 << 1.5f;
    QTest::newRow("plus sign counts") << QByteArray("+2 ") << 2 << 2.0f;
    QTest::newRow("negative point first") << QByteArray("-.5\r\n") << 3 << -0.5f;
    QTest::newRow("stops before letters") << QByteArray("1.5abc") << 3 << 1.5f;
    // The e belongs to the number only if digits follow, so just the 1 is taken and the e is left
    // to the caller.
    QTest::newRow("exponent without digits") << QByteArray("1e,") << 1 << 1.0f;
    QTest::newRow("inf") << QByteArray("inf,") << 0 << 0.0f;
    QTest::newRow("nan") << QByteArray("-nan") << 0 << 0.0f;
    QTest::newRow("plus minus") << QByteArray("+-1") << 0 << 0.0f;
    QTest::newRow("too large") << QByteArray("1e39,") << 0 << 0.0f;
    // Unlike parseSingle, which turns 1e-50 into zero, the prefix reader takes nothing when a
    // nonzero number is too small.
    QTest::newRow("too small") << QByteArray("1e-50,") << 0 << 0.0f;
    QTest::newRow("empty") << QByteArray("") << 0 << 0.0f;
    QTest::newRow("point after the fraction") << QByteArray("1.5.2") << 3 << 1.5f;
    // The first e has digits after it and counts, the second ends the number: "25e-1" is 5
    // characters and 2.5.
    QTest::newRow("exponent then letter") << QByteArray("25e-1e") << 5 << 2.5f;
    QTest::newRow("sign after the number") << QByteArray("7-1") << 1 << 7.0f;
    QTest::newRow("20 digits") << QByteArray("12345678901234567890,") << 20 << 1.2345679e19f;
    // The digits form 2^53 + 1, which no double holds exactly, so they can't pass through a double
    // unrounded.
    QTest::newRow("beyond 2^53") << QByteArray("9007199254740993e-10 ") << 20 << 900719.94f;
    // 10^22 is the largest power of ten that a double holds exactly; 10^23 is already rounded.
    QTest::newRow("power beyond 10^22") << QByteArray("1e23") << 4 << 1e23f;
    // Leading zeros in the exponent count as taken characters but don't change its value, 2.
    QTest::newRow("5-digit exponent") << QByteArray("1e00002") << 7 << 100.0f;
    QTest::newRow("halfway, even below") << QByteArray("16777217,") << 8 << 16777216.0f;
    QTest::newRow("halfway, even above") << QByteArray("16777219") << 8 << 16777220.0f;
    QTest::newRow("halfway with a fraction, even below")
        << QByteArray("8388608.5 ") << 9 << 8388608.0f;
    QTest::newRow("halfway with a fraction, even above")
        << QByteArray("-8388609.5,") << 10 << -8388610.0f;
    QTest::newRow("just above halfway") << QByteArray("8388608.500001") << 14 << 8388609.0f;
}

void TestNumbers::readSinglePrefix() {
    QFETCH(QByteArray, text);
    QFETCH(int, taken);
    QFETCH(float, expected);
    // No row expects 42, so a write to the output shows up even when nothing was taken.
    float value = 42.0f;
    QCOMPARE(int(::readSinglePrefix(view(text), value)), taken);
    // Nothing taken leaves the value as it was.
    QCOMPARE(value, taken > 0 ? expected : 42.0f);
}

// Decimals of 15 to 17 digits next to the points halfway between two Singles, over most of a
// Single's range: each must give the Single that the C library's correctly rounded strtof
// gives, never the one that rounding the nearest double on to a Single would give.
void TestNumbers::readSinglePrefixNearHalfway() {
    // Mismatches are gathered rather than failing at the first one, so the message can show
    // several and hint at a pattern.
    QStringList wrong;
    std::uint32_t state = 12345;
    for (int exponent = -90; exponent <= 100; ++exponent) {
        for (int k = 0; k < 40; ++k) {
            state = state * 1664525u + 1013904223u;
            // The shift leaves 23 random bits, and the set bit above them makes a whole number
            // from 2^23 up to 2^24 - 1, which a Single holds exactly. Scaling by 2^-90 to 2^100
            // stays among the normal Singles, so ldexp rounds nothing.
            const float low = std::ldexp(float((1u << 23) | (state >> 9)), exponent);
            // Neighbouring Singles and their mean fit exactly into a double. With 8388608 and
            // 8388609 it is 8388608.5, so no rounding occurs before the value is printed.
            const double halfway =
                (double(low) + double(std::nextafter(low, std::numeric_limits<float>::max()))) / 2;
            for (const int digits : {15, 16, 17}) {
                for (const char* form : {"%.*e", "%.*g"}) {
                    char text[64];
                    // With %e the precision counts the places after the point, hence digits - 1:
                    // 15 digits are one before the point and 14 after it.
                    const int length = std::snprintf(text, sizeof text, form, digits - 1, halfway);
                    float got = 0.0f;
                    const std::size_t taken = ::readSinglePrefix(std::string_view(text), got);
                    const float expected = std::strtof(text, nullptr);
                    // The text must be used up to its end, and comparing the bytes demands the
                    // identical Single, without any tolerance.
                    if (taken != std::size_t(length) || std::memcmp(&got, &expected, sizeof got))
                        wrong << QStringLiteral("%1: %2, expected %3")
                                     .arg(QLatin1String(text))
                                     .arg(double(got), 0, 'g', 9)
                                     .arg(double(expected), 0, 'g', 9);
                }
            }
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 5).join(QLatin1String("; "))));
}

// Decimals of 1 to 19 digits with the point anywhere or nowhere, as data files hold them: each
// must give the Single that the C library's correctly rounded strtof gives.
void TestNumbers::readSinglePrefixShortDecimals() {
    QStringList wrong;
    std::uint64_t state = 20240607;
    const auto next = [&state] {
        // The arithmetic is meant to wrap at 2^64. The low bits of such a generator repeat after
        // short periods, the lowest one simply alternating, so only the upper 31 bits are used.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return unsigned(state >> 33);
    };
    // The loop ends early after five mismatches, which is why the message below needs no
    // shortening.
    for (int i = 0; i < 300'000 && wrong.size() < 5; ++i) {
        const unsigned digits = 1 + next() % 19;
        // A draw of 0 or of digits gives no point at all, because the loop below sets one only
        // between two digits. With 4 digits and point 2 the text looks like 12.34.
        const unsigned point = next() % (digits + 1); // digits before the point
        std::string text = next() % 2 ? "-" : "";
        for (unsigned d = 0; d < digits; ++d) {
            if (d == point && d > 0)
                text += '.';
            text += char('0' + next() % 10);
        }
        // The comma has to end the number without being taken: "-12.34," has 7 characters, of
        // which 6 count.
        text += ',';
        float got = 0.0f;
        const std::size_t taken = ::readSinglePrefix(std::string_view(text), got);
        const float expected = std::strtof(text.c_str(), nullptr);
        // Draws such as "-0," occur too. The byte comparison then insists on -0.0, which == could
        // not tell from 0.0.
        if (taken != text.size() - 1 || std::memcmp(&got, &expected, sizeof got))
            wrong << QStringLiteral("%1: %2, expected %3")
                         .arg(QString::fromStdString(text))
                         .arg(double(got), 0, 'g', 9)
                         .arg(double(expected), 0, 'g', 9);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

void TestNumbers::formatPattern_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("decimalSymbol");
    QTest::addColumn<QString>("expected");

    const QString point = QStringLiteral(".");
    const QString comma = QStringLiteral(",");
    const QString fixed = QStringLiteral("0.0");
    const QString optional = QStringLiteral("#.##");
    QTest::newRow("zero") << 0.0 << fixed << point << "0.0";
    QTest::newRow("integer") << 2.0 << fixed << point << "2.0";
    QTest::newRow("negative") << -40.0 << fixed << point << "-40.0";
    // Exact halves go away from zero here, unlike in roundToInt16: 0.25 gives 0.3, where rounding
    // to even would give 0.2.
    QTest::newRow("exact half away from zero") << 0.25 << fixed << point << "0.3";
    QTest::newRow("exact half, negative") << -0.25 << fixed << point << "-0.3";
    // The stored double decides, not the decimal as written: 0.35 is held as slightly less and
    // goes down, 0.45 as slightly more and goes up.
    QTest::newRow("binary value below the half") << 0.35 << fixed << point << "0.3";
    QTest::newRow("binary value above the half") << 0.45 << fixed << point << "0.5";
    QTest::newRow("two decimals exact half") << 0.125 << QString("0.00") << point << "0.13";
    // The sign must be settled after rounding, or -0.04 would come out as "-0.0".
    QTest::newRow("rounds to zero: no minus") << -0.04 << fixed << point << "0.0";
    QTest::newRow("negative zero: no minus") << -0.0 << fixed << point << "0.0";
    QTest::newRow("rounds up past an integer") << 1.96 << fixed << point << "2.0";
    QTest::newRow("large") << 1234567.0 << fixed << point << "1234567.0";
    QTest::newRow("Single nearest 0.2") << double(0.2f) << fixed << point << "0.2";
    QTest::newRow("optional digits") << 1.25 << optional << point << "1.25";
    // A # stands for a digit that may be left out, so the zero before the point disappears.
    QTest::newRow("optional, no leading zero") << 0.5 << optional << point << ".5";
    QTest::newRow("optional, rounded") << 1.006 << optional << point << "1.01";
    // When no decimals are left, the decimal symbol goes as well.
    QTest::newRow("optional, whole number") << 3.0 << optional << point << "3";
    // Dropping every optional digit would leave no digits at all, so zero keeps a single one.
    QTest::newRow("optional, zero") << 0.0 << optional << point << "0";
    QTest::newRow("no decimals") << 2.5 << QString("0") << point << "3";
    QTest::newRow("padded integer") << 5.0 << QString("00.0") << point << "05.0";
    // The pattern is written with a point in each row; only the output follows the locale.
    QTest::newRow("comma symbol") << 0.25 << fixed << comma << "0,3";
    QTest::newRow("comma symbol, optional") << 1.25 << optional << comma << "1,25";
    QTest::newRow("comma symbol, no leading zero") << 0.5 << optional << comma << ",5";
}

void TestNumbers::formatPattern() {
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, decimalSymbol);
    QFETCH(QString, expected);
    // A default-constructed QLocale copies the current default, so it must be created before the
    // default is changed.
    const QLocale before;
    // A failing QCOMPARE returns from the slot early. The guard restores the locale on that path
    // too, so later tests don't inherit the comma.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(withDecimalSymbol(decimalSymbol));
    QCOMPARE(::formatPattern(value, pattern), expected);
}

void TestNumbers::plainNumberText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("decimalSymbol");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0.2") << 0.2 << "."
                         << "0.2";
    QTest::newRow("integer") << 2.0 << "."
                             << "2";
    QTest::newRow("negative") << -40.0 << "."
                              << "-40";
    // The sum is not the double nearest 0.3, and it takes all 17 digits to read back as the same
    // value.
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << "."
                                         << "0.30000000000000004";
    // Widening keeps the Single's exact value, so the digits beyond its precision become visible.
    // The cast is needed because the type of the data must match the double column.
    QTest::newRow("Single widened") << double(0.2f) << "."
                                    << "0.20000000298023224";
    QTest::newRow("comma symbol") << 0.2 << ","
                                  << "0,2";
}

void TestNumbers::plainNumberText() {
    QFETCH(double, value);
    QFETCH(QString, decimalSymbol);
    QFETCH(QString, expected);
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(withDecimalSymbol(decimalSymbol));
    QCOMPARE(::plainNumberText(value), expected);
}

void TestNumbers::singleToText_data() {
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("Single nearest 0.2") << 0.2f << "0.2";
    // The Single is about 2.00000024. At seven significant digits that is 2.000000, and the
    // trailing zeros and the point are dropped.
    QTest::newRow("just above 2") << 2.0000002f << "2";
    QTest::newRow("negative") << -1.5f << "-1.5";
    QTest::newRow("seven digits") << 1234567.0f << "1234567";
    // The eighth digit, 8, rounds the seventh up from 7 to 8.
    QTest::newRow("rounded to seven digits") << 0.123456789f << "0.1234568";
    QTest::newRow("small") << 0.0001f << "0.0001";
}

void TestNumbers::singleToText() {
    QFETCH(float, value);
    QFETCH(QString, expected);
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    // The point stays whatever the system's decimal symbol.
    QLocale::setDefault(withDecimalSymbol(QStringLiteral(",")));
    QCOMPARE(QString::fromStdString(::singleToText(value)), expected);
}

// The generated main sets up a QCoreApplication, so no display is needed. As the Q_OBJECT class is
// defined in a source file, moc's output has to be included after it.
QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
