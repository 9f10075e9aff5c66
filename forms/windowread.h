#pragma once

#include "datafile.h"

#include <QString>

class QWidget;

// Reads the data file at path into table on behalf of window: its mouse pointer is the wait
// indicator (the hourglass while reading, the arrow after it), and the reader's message box
// is window's.
ReadOutcome readDataFile(QWidget* window, const QString& path, PointTable& table);
