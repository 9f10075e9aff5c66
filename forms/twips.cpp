#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

double twipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int twipsToPixels(double twips) { return static_cast<int>(std::lround(twips / twipsPerPixel())); }

double pixelsToTwips(int pixels) { return pixels * twipsPerPixel(); }

void placeTwips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                   twipsToPixels(height));
}

static Qt::CursorShape shapeFor(int code) {
    return code == 11 ? Qt::WaitCursor : Qt::ArrowCursor;
}

void setMousePointer(QWidget* w, int code) {
    if (code == 0)
        w->unsetCursor();
    else
        w->setCursor(shapeFor(code));
}

void setAppMousePointer(int code) {
    // Only one override is ever kept, so "back to the default" is always one restore.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (code != 0)
        QGuiApplication::setOverrideCursor(QCursor(shapeFor(code)));
}
