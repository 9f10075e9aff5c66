#pragma once

#include "commandline.h"

// kelvora --export: reads the file as File > Open reads it, draws it through the plot window's
// own sequences (its load, the boxes, "Show Graph") without showing any window, and writes the
// chart with the picture writer of Save Image As.... Makes the program's QApplication itself,
// on Qt's offscreen platform, so that no display is needed; program is argv[0]. Returns the
// exit status.
int exportPicture(char* program, const ExportRequest& request);
