#pragma once

// The reader's quick path from decimal text to a Single, inline so that the reader's loop runs
// it without a call; readSinglePrefix (numbers.h) tries it first and leaves every other form to
// from_chars.

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace commonsingle {

inline bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The powers of ten that a double holds exactly.
inline constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr int kMaxExactPower = 22;
// 10^-k, each the double nearest to it.
inline constexpr double kInversePowers[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                            1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                            1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

// Where a double lies among the Singles: the 29 bits below a Single's 24 in its 53, which are
// 1 and then zeros exactly halfway between two Singles (from 10^-22 to 10^38 every Single is
// normal). Returns how far the double is from that pattern, in units of its last place.
inline std::uint64_t distanceFromHalfway(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const std::uint64_t below = bits & ((1ull << 29) - 1);
    return below > (1ull << 28) ? below - (1ull << 28) : (1ull << 28) - below;
}

// The usual decimal forms read at once, for the reader's inner loop: [sign] digits [. digits]
// [e [sign] digits], at most 19 digits in all and a power of ten within 10^-22..10^22. The
// digits as an integer of up to 2^53 and the power of ten are both exact doubles, so one
// multiplication or division rounds once, to the double nearest the decimal (a division is
// needed only where a quicker estimate lies next to a point halfway between two Singles).
// That double rounds on to the Single nearest the decimal too, unless it lies exactly halfway
// between two Singles (the decimal may lie just off that point): then, and for every other
// form, this returns 0 and from_chars decides. Otherwise returns the length taken, and what
// follows cannot continue the number.
inline std::size_t readCommonSingle(const char* const begin, const char* const end, float& value) {
#if FLT_EVAL_METHOD == 0
    const char* p = begin;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    std::uint64_t mantissa = 0; // wraps past 19 digits, and is not used then
    const char* const integer = p;
    for (; p < end && isDecimalDigit(*p); ++p)
        mantissa = mantissa * 10 + unsigned(*p - '0');
    std::size_t digits = std::size_t(p - integer);
    if (digits == 0)
        return 0;
    int exponent = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        for (; p < end && isDecimalDigit(*p); ++p)
            mantissa = mantissa * 10 + unsigned(*p - '0');
        if (p == fraction)
            return 0;
        digits += std::size_t(p - fraction);
        exponent = -int(p - fraction);
    }
    if (digits > 19)
        return 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool down = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+'))
            ++p;
        const char* const first = p;
        int power = 0;
        for (; p < end && isDecimalDigit(*p) && p - first < 4; ++p)
            power = power * 10 + (*p - '0');
        if (p == first)
            return 0;
        exponent += down ? -power : power;
    }
    if (p < end && (isDecimalDigit(*p) || *p == '.' || *p == 'e' || *p == 'E'))
        return 0;
    if (exponent < -kMaxExactPower || exponent > kMaxExactPower || mantissa > (1ull << 53))
        return 0;
    const double digits10 = double(mantissa);
    double exact = 0.0;
    if (exponent >= 0) {
        exact = digits10 * kExactPowers[exponent];
    } else {
        // A multiplication by 10^-k first, where the division takes several times as long. It
        // is off the decimal by less than 2 units in its last place (10^-k is rounded once, the
        // product once), or 4 of its own where the decimal lies in the binade above: so unless
        // it lies within 8 units of a point halfway between two Singles, no such point lies
        // between it and the decimal, and it rounds to the same Single.
        const double estimate = digits10 * kInversePowers[-exponent];
        if (distanceFromHalfway(estimate) > 8) {
            const float single = static_cast<float>(estimate);
            value = negative ? -single : single;
            return std::size_t(p - begin);
        }
        exact = digits10 / kExactPowers[-exponent];
    }
    // The double nearest the decimal rounds on to the Single nearest it, unless it lies
    // exactly halfway between two Singles.
    if (distanceFromHalfway(exact) == 0)
        return 0;
    const float single = static_cast<float>(exact);
    value = negative ? -single : single;
    return std::size_t(p - begin);
#else
    // Where arithmetic runs wider than its types, the rounding above is not the one assumed.
    (void)begin;
    (void)end;
    (void)value;
    return 0;
#endif
}

} // namespace commonsingle
