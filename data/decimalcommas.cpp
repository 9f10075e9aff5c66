#include "decimalcommas.h"

#include <algorithm>

namespace {

constexpr std::size_t kShownLength = 60;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// The rule of findDecimalCommas, on one line without its line end and the blanks around it.
bool looksWrittenWithDecimalCommas(std::string_view line) {
    bool commaBetweenDigits = false;
    bool otherSeparator = false;
    int digitRuns = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '.')
            return false;
        if (isDigit(c) && (i == 0 || !isDigit(line[i - 1])))
            ++digitRuns;
        if (c == ',' && i > 0 && i + 1 < line.size() && isDigit(line[i - 1]) &&
            isDigit(line[i + 1]))
            commaBetweenDigits = true;
        if (isBlank(c) || c == ';')
            otherSeparator = true;
    }
    // "1,5 2,5" passes with four digit runs, while "1,2 3" has only three and "1,2,3,4" has no
    // second separator.
    return commaBetweenDigits && otherSeparator && digitRuns > 3;
}

QString shown(std::string_view line) {
    const bool cut = line.size() > kShownLength;
    QString text;
    // Works byte by byte, so a character of two UTF-8 bytes shows as two question marks.
    for (const char c : line.substr(0, kShownLength))
        text += c == '\t'              ? QLatin1Char(' ')
                : c >= ' ' && c <= '~' ? QLatin1Char(c)
                                       : QLatin1Char('?');
    if (cut)
        text += QLatin1String("...");
    return text;
}

} // namespace

DecimalCommaLine findDecimalCommas(std::string_view text, bool wholeFile) {
    std::size_t pos = 0;
    for (int line = 1; line <= kDecimalCommaLastLine && pos < text.size(); ++line) {
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        // A missing line end gives npos, which min turns into the text's size. In a partial text
        // such a line may be cut short, so it is not judged.
        if (end == text.size() && !wholeFile)
            break;
        // Untrimmed, the last blank of "1,2,3,4 " would count as a second separator.
        const std::string_view content = trimmed(text.substr(pos, end - pos));
        if (line > 1 && looksWrittenWithDecimalCommas(content))
            return {line, shown(content)};
        pos = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++pos;
    }
    return {};
}
