#pragma once

#include <QString>

class QCustomPlot;
class QPrinter;

// Prints the plot's current view on one page of printer, as large as the page allows at the
// chart's shape, centred, as vectors with its text as text; the chart is laid out anew at
// that size, its texts keeping their sizes in points. A printer that prints to a PDF file
// writes it whole or not at all, as a saved picture is written, and never over keep (the data
// file) or a target that is not a regular file. On failure, returns false with the reason in
// why.
bool printChart(QCustomPlot& plot, QPrinter& printer, QString& why,
                const QString& keep = QString());
