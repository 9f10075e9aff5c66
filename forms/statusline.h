#pragma once

#include <QString>

class QAccessibleEvent;
class QFontMetrics;
class QLabel;

// The line at the foot of the main window. It says what became of the last thing the user
// asked for (a read, a drop, a reload, a saved picture) until something else is said; it
// never blocks and needs no click. Windows write to it without knowing the main window.
namespace StatusLine {
// The label that shows the line (the main window's); the line says nothing once it is gone.
void install(QLabel* label);
// Shows text, ended by "..." where the label is too narrow for all of it; the tooltip holds
// the whole text and, on a line of its own, detail (the full path of the file).
void show(const QString& text, const QString& detail);
// Where the line's announcements go (each new text is told to assistive tools as a notification
// shown anew, so that a screen reader speaks it wherever the focus is): Qt's accessibility, or a
// test's recorder; nullptr for Qt's again.
using Announcer = void (*)(QAccessibleEvent* event);
void setAnnouncer(Announcer announcer);
// text as it fits width: whole, or as much as fits followed by "...".
QString elided(const QString& text, const QFontMetrics& metrics, int width);
} // namespace StatusLine
