#pragma once

#include "forms.h"

class QLabel;
class QPushButton;

// The warning for a system that writes numbers with a decimal comma: it says how to change
// the settings, and its OK ends the program.
class Form12 : public Form {
public:
    Form12();

    void Form_Load() override;
    Qt::WindowFlags childWindowFlags() const override;
    QSize sizeHint() const override;

    void Command1_Click();

    // The message of Label1, four lines joined by line feeds.
    static QString message();

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
};
