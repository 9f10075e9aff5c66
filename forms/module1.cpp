/*
 * Holds the data file, folder and point table that the windows share, and places a window on the
 * screen. centerform gathers the sizes in twips and leaves the arithmetic to centeredPlace, which
 * touches no window.
 */
#include "module1.h"

#include "desktop.h"
#include "forms.h"
#include "mousepointer.h"
#include "twips.h"

#include <QFileInfo>

namespace Module1 {
QString workdir;
PointTable points;
QString datafile;

QString dataFolder() {
    return datafile.isEmpty() ? workdir : QFileInfo(datafile).absolutePath();
}

void setDataFileTypes(FileDialogSettings& dialog) {
    dialog.filters = {QStringLiteral("All Files (*.*)"), QStringLiteral("Text Files (*.txt)")};
    // Counted from 1, so 2 selects the text files.
    dialog.filterIndex = 2;
}

void reset() {
    workdir.clear();
    points = PointTable{};
    datafile.clear();
}

QPointF centeredPlace(double windowHeight, double windowWidth, QSizeF screenSize) {
    // A window 400 high on a screen 1000 high gets top 425 - 200 = 225; one 900 high gets -25.
    const double top = screenSize.height() * 0.85 / 2 - windowHeight / 2;
    const double left = screenSize.width() / 2 - windowWidth / 2;
    // Stored as Singles, as the window's Top and Left are.
    return {static_cast<float>(left), static_cast<float>(top)};
}

void centerform(Form& w) {
    setAppMousePointer(MousePointer::Hourglass);
    const double height = w.Height();
    const QSize screen = desktop().screenSize();
    const QSizeF screenTwips(pixelsToTwips(screen.width()), pixelsToTwips(screen.height()));
    const QPointF place = centeredPlace(height, w.Width(), screenTwips);
    w.setTop(place.y());
    w.setLeft(place.x());
    setAppMousePointer(MousePointer::Default);
}
} // namespace Module1
