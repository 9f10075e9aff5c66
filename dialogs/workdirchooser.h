#pragma once

#include "forms.h"

#include <QPixmap>

class DirectoryList;
class DriveList;
class QLabel;
class QPushButton;

// The borderless chooser of the working directory. Every directory that its list opens
// becomes Module1::workdir at once, so OK only closes it. The names of the window, its
// controls and handlers are the ones its design gives.
class Form18 : public Form {
public:
    Form18();

    void Form_Load() override;
    Qt::WindowFlags childWindowFlags() const override;
    QSize sizeHint() const override;

    void Drive1_Change();
    void Dir1_Change();
    void Command1_Click();
    // On every move of the mouse over the window's own surface. The button, the keys and the
    // place of the move are not needed, so they are not converted to be handed in.
    void Form_MouseMove();
    // Kept for the hover hints; they show without help.
    void activetooltip() {}

    QLabel* Label1 = nullptr;        // "Select Working Directory"
    QPushButton* Command1 = nullptr; // "OK", which closes the chooser
    DirectoryList* Dir1 = nullptr;   // the directory list; the folder it opens is workdir
    DriveList* Drive1 = nullptr;     // the drive list

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap m_background;
};
