#pragma once

#include "datafile.h"

#include <QString>

class QWidget;

// readdatafile on behalf of a window, which adds that window's mouse pointer as the wait
// indicator (the hourglass while reading, the arrow after it) and makes it the parent of the
// reader's message box.
ReadOutcome readWithWaitPointer(QWidget* window, const QString& path, PointTable& table);
