#pragma once

#include "forms.h"

#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;

// The About window, shown at every start: the banner, the maker's addresses and the program's
// version. Its load checks that the system writes numbers with a point, and its OK opens the
// working-directory chooser.
class Form5 : public Form {
public:
    Form5();

    void Form_Load() override;
    Qt::WindowFlags childWindowFlags() const override;

    void Command1_Click();
    void Form_LostFocus();

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* Text1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void openChooser();

    QPixmap m_banner;
};
