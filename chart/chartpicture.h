#pragma once

#include <QImage>
#include <QString>

class QCustomPlot;

// The file formats a chart's picture is saved in.
enum class PictureFormat { Png, Svg, Pdf };

// The plot as it is shown (its current view), at its size times pixelRatio in pixels.
QImage chartImage(QCustomPlot& plot, double pixelRatio);

// Writes the plot as it is shown into path: PNG at its size times pixelRatio in pixels, SVG
// and PDF as vectors at its size, their text as text. The file is written whole or not at
// all: a failed write leaves no partial file and an existing file as it was. On failure,
// returns false with the reason in why.
bool saveChartPicture(QCustomPlot& plot, const QString& path, PictureFormat format,
                      double pixelRatio, QString& why);
