// Val and the Single parser on arbitrary bytes. Besides not crashing, Val must give the same
// answer every time, never NaN, the same as ValScanner fed the bytes in pieces and as its
// QString overload, and the same value as the C library's correctly rounded strtod reading the
// number Val is meant to find. parseSingle must agree with isDecimalNumber and with strtof,
// and readSinglePrefix with parseSingle on the part it takes.
#include "fuzzcheck.h"
#include "numbers.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Piece lengths derived from the input only, so that every finding reproduces.
std::uint64_t seedOf(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h | 1;
}

double valInPieces(std::string_view text) {
    ValScanner scanner;
    std::uint64_t state = seedOf(text);
    bool open = true;
    for (std::size_t pos = 0; pos < text.size();) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // 0 to 8 bytes: empty pieces are fed too.
        const std::size_t len = std::min<std::size_t>(state % 9, text.size() - pos);
        const bool more = scanner.feed(text.substr(pos, len));
        fuzzCheck(open || !more, "ValScanner went on after it reported the number's end", text);
        open = more;
        pos += len;
    }
    const double value = scanner.result();
    if (!open) {
        scanner.feed("12.5e3");
        fuzzCheck(sameBits(value, scanner.result()), "input after the number's end changed it",
                  text);
    }
    return value;
}

// What Val is meant to read: the text without blanks, tabs and line feeds, its longest
// prefix of the form [sign] digits [. digits] [e [sign] digits], correctly rounded.
double expectedVal(std::string_view text) {
    std::string s;
    for (const char c : text)
        if (!isBlank(c))
            s.push_back(c);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t first = j;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        if (j > first)
            end = j;
    }
    s.resize(end);
    return std::strtod(s.c_str(), nullptr);
}

void checkVal(std::string_view text) {
    const double value = Val(text);
    fuzzCheck(!std::isnan(value), "Val gave NaN", text);
    fuzzCheck(sameBits(value, Val(text)), "Val gave two answers", text);
    fuzzCheck(sameBits(value, valInPieces(text)), "ValScanner in pieces differs from Val", text);
    const QString latin1 = QString::fromLatin1(text.data(), qsizetype(text.size()));
    fuzzCheck(sameBits(value, Val(latin1)), "Val(QString) differs from Val", text);
    // == rather than bits: whether "-0" gives -0 or +0 does not matter to anyone.
    const double expected = expectedVal(text);
    if (value != expected) {
        std::fprintf(stderr, "Val %.17g, expected %.17g\n", value, expected);
        fuzzCheck(false, "Val differs from the correctly rounded value", text);
    }
}

void checkParseSingle(std::string_view text) {
    const std::optional<float> single = parseSingle(text);
    const bool decimal = isDecimalNumber(text);
    fuzzCheck(!single || decimal, "parseSingle read a text that isDecimalNumber rejects", text);
    if (!decimal)
        return;
    const std::string s(text);
    char* end = nullptr;
    const float expected = std::strtof(s.c_str(), &end);
    fuzzCheck(end == s.c_str() + s.size(), "isDecimalNumber took a text strtof cannot read whole",
              text);
    if (std::isinf(expected)) {
        fuzzCheck(!single, "parseSingle read a number too large for a Single", text);
        return;
    }
    fuzzCheck(single.has_value(), "parseSingle refused a number that fits a Single", text);
    if (std::memcmp(&*single, &expected, sizeof expected) != 0) {
        std::fprintf(stderr, "parseSingle %.9g, expected %.9g\n", *single, expected);
        fuzzCheck(false, "parseSingle differs from the correctly rounded Single", text);
    }
}

void checkSinglePrefix(std::string_view text) {
    float value = 12345.0f;
    const std::size_t taken = readSinglePrefix(text, value);
    fuzzCheck(taken <= text.size(), "readSinglePrefix took more than there is", text);
    if (taken == 0) {
        fuzzCheck(value == 12345.0f, "readSinglePrefix took nothing but changed the value", text);
        return;
    }
    const std::optional<float> whole = parseSingle(text.substr(0, taken));
    fuzzCheck(whole && std::memcmp(&*whole, &value, sizeof value) == 0,
              "readSinglePrefix differs from parseSingle on what it took", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkVal(text);
    checkParseSingle(text);
    checkSinglePrefix(text);
    return 0;
}
