#pragma once

#include <QString>
#include <string_view>

// A data line that looks written with decimal commas ("0,5 1,5 2,5"): this format reads a
// comma as a separator, so such a file reads as other numbers than the ones meant, or fails.
struct DecimalCommaLine {
    int line = 0; // 1-based; 0 when no line looks so
    QString text; // the line as the user is shown it (see findDecimalCommas)
};

// Data lines 2 to this one are looked at, no further: a file written with decimal commas shows
// them from its first points on, and a read of 32767 points pays for a few lines only.
inline constexpr int kDecimalCommaLastLine = 11;

// Looks at the data lines of text, the start of a file's text from line 1 on (lines end with
// CR LF, LF or CR, as the reader counts them), and returns the first that looks written with
// decimal commas: a comma stands between two digits, the line holds no ".", more than three
// runs of digits, and a blank, a tab or a semicolon between its first and last character (so
// that "1,2,3,4,5,6", numbers separated by commas alone, is read as it stands). wholeFile
// tells whether text is all of the file: otherwise a last line without its line end is not
// judged, since its rest is not in view. The line's text is shown without the blanks around
// it, a tab as a blank, any character other than printable ASCII as '?', and cut after 60
// characters with "...".
DecimalCommaLine findDecimalCommas(std::string_view text, bool wholeFile);
