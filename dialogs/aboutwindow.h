#pragma once

#include "forms.h"

#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;

// The About window, shown at every start: the banner, the maker's addresses and the program's
// version. Its load checks that the system writes numbers with a point, and its OK opens the
// working-directory chooser. The names of the window, its controls and handlers are the ones
// its design gives.
class Form5 : public Form {
public:
    Form5();

    void Form_Load() override;
    Qt::WindowFlags childWindowFlags() const override;

    void Command1_Click();
    void Form_LostFocus();

    QLabel* Label1 = nullptr;        // the maker's site, the date and address
    QLabel* Label2 = nullptr;        // the program's version and what it needs of the screen
    QPushButton* Command1 = nullptr; // "OK"
    QLineEdit* Text1 = nullptr;      // hidden: the number format check writes and reads it

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void openChooser();

    QPixmap m_banner;
};
