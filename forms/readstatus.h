#pragma once

#include "datafile.h"

#include <QString>

// The status line's words for what became of a read of path.

// After File > Open (or a dropped file): the outcome and what table, read into, holds now.
QString readStatus(const QString& path, const ReadOutcome& outcome, const PointTable& table);
// After a reload, which reads into a table of its own and replaces the shown one only when
// it ends loaded.
QString reloadStatus(const QString& path, const ReadOutcome& outcome);
// After a file was read to be compared with the chart: the compared file's outcome; a file
// that did not end loaded is not drawn.
QString compareStatus(const QString& path, const ReadOutcome& outcome);
// The full path the status line's tooltip shows.
QString fullPath(const QString& path);
// For a read whose file looks written with decimal commas, why its numbers may not be the ones
// meant ("the numbers look written with decimal commas (line 2: ...); Kelvora reads ...");
// otherwise an empty text. readStatus and reloadStatus end with it, after "; ".
QString decimalCommaHint(const ReadOutcome& outcome);
