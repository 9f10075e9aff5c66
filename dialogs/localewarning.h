#pragma once

#include "forms.h"

class QLabel;
class QPushButton;

// The warning for a system that writes numbers with a decimal comma: it says how to change
// the settings, and its OK ends the program. The names of the window, its controls and
// handlers are the ones its design gives.
class Form12 : public Form {
public:
    Form12();

    void Form_Load() override;
    Qt::WindowFlags childWindowFlags() const override;
    QSize sizeHint() const override;

    void Command1_Click();

    // The message of Label1, four lines joined by line feeds.
    static QString message();

    QLabel* Label2 = nullptr;        // "StartUp Message", the heading
    QLabel* Label1 = nullptr;        // the message
    QLabel* Label3 = nullptr;        // "!!!"
    QPushButton* Command1 = nullptr; // "OK", which ends the program
};
