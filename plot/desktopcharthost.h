#pragma once

#include "charthost.h"

// The program's host of its chart: the window fonts, a picture proposed beside the data file
// read last (under its name), and the desktop's save dialog, clipboard and message box.
ChartHost& desktopChartHost();
