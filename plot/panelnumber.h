#pragma once

#include <QString>
#include <cstdint>

class Form1;
class QLineEdit;

// A box of the plot window's panel.
using PanelBox = QLineEdit* Form1::*;

// The types a number box of the plot window's panel reads its text into.
enum class PanelRule {
    Single, // a float: Val's number, rounded to the nearest Single
    Int16,  // a 16-bit integer: Val's number, rounded half to even
};

// What a number box of the panel makes of a text, by its rule: Val reads the number at the
// start of the text (blanks skipped, "." as the decimal point), which is then made the box's
// type. A number beyond that type does not fit: the box's variable keeps its value and the box
// is marked with the failure's name. A text that is more than a number is taken as far as it
// is one, and the box is marked with what it is read as. Holds no widget, so that the boxes,
// the command line and the export all ask the same rule.
class PanelNumber {
public:
    PanelNumber(PanelRule rule, const QString& text);

    // Whether the value fits the box's type; if not, the variable keeps its value.
    bool fits() const { return m_failure.isEmpty(); }
    // The value the box's variable takes (a float or a 16-bit integer), when it fits.
    double value() const { return m_value; }
    // The name of the failure when it does not fit ("Overflow"), or an empty text.
    const QString& failure() const { return m_failure; }
    // What the box says of its text: the failure, "read as N" when the text is more than a
    // number, or an empty text for a text that is simply a number (or empty).
    QString mark() const;
    // The value as the mark writes it ("0.25", "2").
    QString valueText() const;

    // Whether Val takes the whole text (blanks aside).
    bool whole() const { return m_whole; }
    // Whether the box takes 0 from a text that holds no 0 ("abc", "", "0,5"): Val's number
    // is 0 and either no digit stands before any exponent or the text is more than a number.
    bool zeroWithoutZero() const { return m_val == 0 && (!m_digit || !m_whole); }

private:
    PanelRule m_rule;
    double m_val = 0;   // Val's number, before it is made the box's type
    double m_value = 0; // the box's type's value
    bool m_digit = false;
    bool m_whole = true;
    QString m_failure;
};
