#pragma once

#include "datafile.h"

#include <QString>

class QWidget;

// Whether a file of no bytes is told in the reader's message box, or left to the caller (a
// reload says it on the status line: the file may be half-way through being written).
enum class EmptyFileMessage { Shown, Left };

// readdatafile on behalf of a window, which adds that window's mouse pointer as the wait
// indicator (the hourglass while reading, the arrow after it) and makes it the parent of the
// reader's message box.
ReadOutcome readWithWaitPointer(QWidget* window, const QString& path, PointTable& table,
                                EmptyFileMessage empty = EmptyFileMessage::Shown);
