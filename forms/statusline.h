#pragma once

#include <QString>

class QLabel;

// The line at the foot of the main window. It says what became of the last thing the user
// asked for (a read, a drop, a reload) until something else is said; it never blocks and
// needs no click. Windows write to it without knowing the main window.
namespace StatusLine {
// The label that shows the line (the main window's); the line says nothing once it is gone.
void install(QLabel* label);
// Shows text, with toolTip for the details that do not fit (the full path of the file).
void show(const QString& text, const QString& toolTip);
} // namespace StatusLine
