/*
 * Converts between twips and pixels by one ratio, read afresh from the primary screen at each
 * call.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

double twipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, or with a DPI not above zero, 96 keeps the divisor positive.
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int twipsToPixels(double twips) {
    // Nearest pixel: at 96 DPI, 100 twips (6.67 pixels) give 7.
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

double pixelsToTwips(int pixels) {
    return pixels * twipsPerPixel();
}

void placeTwips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                   twipsToPixels(height));
}
