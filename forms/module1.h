#pragma once

#include "pointtable.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class Form;
struct FileDialogSettings;

// State that the windows share for the whole run, and the routine that places a window.
namespace Module1 {
// The folder in which the open dialog starts and which the directory chooser shows.
extern QString workdir;
// The table read last: npoints, xvalues, series1, series2.
extern PointTable points;
// The path of the data file read last, whatever became of the read; empty before the first.
extern QString datafile;

// Beside the data file read last; before any was read, workdir.
QString dataFolder();
// The open dialog's file types for a data file: all files, or text files (selected when the
// dialog opens).
void setDataFileTypes(FileDialogSettings& dialog);

// Back to the state at program start (tests).
void reset();

// Top left corner (in twips) that centres a window of windowSize across a screen of
// screenSize, vertically within the top 85 % of the screen. Nothing is clamped.
QPointF centeredPlace(double windowHeight, double windowWidth, QSizeF screenSize);
// Places w by the screen's size, with the hourglass as application-wide pointer meanwhile.
void centerform(Form& w);
} // namespace Module1
