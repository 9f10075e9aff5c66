#pragma once

#include <Qt>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Puts window into area in a child frame with flags. A frame without a maximise box (a fixed
// dialog frame, or none at all) is never maximized and keeps its size and place; any other
// frame scrolls the window when it is smaller than the window's controls, so that every
// control can still be reached.
QMdiSubWindow* addChildFrame(QMdiArea* area, QWidget* window, Qt::WindowFlags flags);
