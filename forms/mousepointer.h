#pragma once

class QWidget;

// The mouse pointers the windows show, by their pointer codes.
enum class MousePointer {
    Default = 0,   // the window's own, or for the application-wide pointer none
    Arrow = 1,     // Qt::ArrowCursor
    Hourglass = 11 // Qt::WaitCursor
};

void setMousePointer(QWidget* w, MousePointer pointer);
// The application-wide pointer, which overrides every window's own.
void setAppMousePointer(MousePointer pointer);
