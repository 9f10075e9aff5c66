#pragma once

#include "charthost.h"

// The program's host of its chart: the window fonts, a picture proposed beside the data file
// read last (under its name), the desktop's save, picture size and print dialogs, clipboard
// and message box, and the main window's status line.
ChartHost& desktopChartHost();
