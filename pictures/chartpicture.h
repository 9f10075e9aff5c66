#pragma once

#include "filetypes.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

class QCustomPlot;

// The file formats a chart's picture is saved in.
enum class PictureFormat { Png, Svg, Pdf };

// Each format's type of file, in the order in which the save dialog offers them.
struct PictureType {
    const char* description;
    const char* suffix;
    PictureFormat format;
};
inline constexpr PictureType pictureTypes[] = {{"PNG image", "png", PictureFormat::Png},
                                               {"SVG drawing", "svg", PictureFormat::Svg},
                                               {"PDF document", "pdf", PictureFormat::Pdf}};

// The picture types as the save dialog's file types, in its order.
QList<FileType> pictureFileTypes();
// The format whose suffix a file name ends in (in any case), or nothing.
std::optional<PictureFormat> pictureFormatOfName(const QString& name);

// How large a picture of the chart is. The chart is laid out anew at size, in the chart's
// logical pixels (a 96th of an inch on a screen of the usual 96 dots per inch), its texts
// keeping their sizes in points, so that a larger picture has more room, not larger letters;
// scale then multiplies everything, so that a PNG of scale 2 is the same layout at twice the
// pixels.
struct PictureSize {
    QSizeF size;
    double scale = 1;
};

// Each side of a picture, in pixels: those of a PNG, the logical pixels of an SVG or a PDF.
constexpr int smallestPictureSide = 16;
constexpr int largestPictureSide = 16384;

// The pixels of a PNG of that size.
QSize picturePixels(const PictureSize& size);
// The sides of a picture of that size and format, in pixels (a PNG's, or the logical pixels of
// an SVG or a PDF), before they are made whole numbers, which a huge scale would wrap round.
QSizeF pictureSides(PictureFormat format, const PictureSize& size);
// Whether each side lies within smallestPictureSide to largestPictureSide.
bool pictureSidesFit(QSizeF sides);
// Why a picture of that size and format cannot be made, or nothing when it can.
QString pictureSizeProblem(PictureFormat format, const PictureSize& size);

// The plot as it is shown (its current view and size), as the screen draws it at pixelRatio:
// its size times pixelRatio in pixels, with that device pixel ratio.
QImage chartImage(QCustomPlot& plot, double pixelRatio);

// Writes the plot's current view into path at size: PNG of size times scale pixels, SVG and PDF
// as vectors of size, their text as text. The file is written whole or not at all: a failed
// write, a full disk included, leaves no partial file and an existing file as it was. On
// failure, returns false with the reason in why. The rule of writeWholeFile (wholefile.h)
// keeps keep, the data file, and any target that is not a regular file.
bool writePictureFile(QCustomPlot& plot, const QString& path, PictureFormat format,
                      const PictureSize& size, QString& why, const QString& keep = QString());
