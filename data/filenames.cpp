#include "filenames.h"

#include <QStringView>
#include <array>

namespace {
bool isSeparator(QChar c) {
    return c == u'/' || c == u'\\';
}

// The name's last part: after its last separator, or after the drive of "C:CON".
QStringView lastPart(QStringView path) {
    qsizetype start = path.size();
    while (start > 0 && !isSeparator(path.at(start - 1)))
        --start;
    if (start == 0 && path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter())
        start = 2;
    return path.mid(start);
}

// COM and LPT are followed by a digit, or by the superscripts one, two and three.
bool isPortNumber(QChar c) {
    return (c >= u'0' && c <= u'9') || c == QChar(0x00B9) || c == QChar(0x00B2) ||
           c == QChar(0x00B3);
}

bool isReservedStem(QStringView stem) {
    static constexpr std::array<QStringView, 6> plain = {u"CON", u"PRN",    u"AUX",
                                                         u"NUL", u"CONIN$", u"CONOUT$"};
    for (const QStringView name : plain)
        if (stem.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return stem.size() == 4 &&
           (stem.first(3).compare(u"COM", Qt::CaseInsensitive) == 0 ||
            stem.first(3).compare(u"LPT", Qt::CaseInsensitive) == 0) &&
           isPortNumber(stem.at(3));
}
} // namespace

Qt::CaseSensitivity fileNameCase(FileNameRules rules) {
    return rules == FileNameRules::Windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

QString upperCasedFolder(const QString& path, FileNameRules rules) {
    if (fileNameCase(rules) == Qt::CaseSensitive)
        return path;
    // Letter by letter, surrogate pairs as one: QString::toUpper would also apply the
    // mappings that lengthen a word.
    QString upper;
    upper.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        char32_t c = path.at(i).unicode();
        if (path.at(i).isHighSurrogate() && i + 1 < path.size() &&
            path.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(path.at(i), path.at(i + 1));
            ++i;
        }
        const char32_t up = QChar::toUpper(c);
        if (QChar::requiresSurrogates(up)) {
            upper += QChar(QChar::highSurrogate(up));
            upper += QChar(QChar::lowSurrogate(up));
        } else {
            upper += QChar(char16_t(up));
        }
    }
    return upper;
}

QString shownPath(const QString& path, FileNameRules rules) {
    if (rules != FileNameRules::Windows)
        return path;
    QString shown = path;
    shown.replace(u'/', u'\\');
    return shown;
}

bool isDeviceName(const QString& path, FileNameRules rules) {
    if (rules != FileNameRules::Windows)
        return false;
    // "\\.\COM1", "//./PhysicalDrive0": the device namespace itself.
    if (path.size() >= 4 && isSeparator(path.at(0)) && isSeparator(path.at(1)) &&
        path.at(2) == u'.' && isSeparator(path.at(3)))
        return true;
    // The system reads the name up to its first dot or colon ("COM1:"), without the blanks
    // before it.
    QStringView stem = lastPart(path);
    for (qsizetype i = 0; i < stem.size(); ++i)
        if (stem.at(i) == u'.' || stem.at(i) == u':') {
            stem = stem.first(i);
            break;
        }
    while (!stem.isEmpty() && stem.back() == u' ')
        stem.chop(1);
    return isReservedStem(stem);
}
