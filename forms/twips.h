#pragma once

#include <QRect>

class QWidget;

// Positions and sizes are kept in twips (1440 to the inch); on screen they are pixels at the
// logical DPI, 15 twips to the pixel at 96 DPI.
double twipsPerPixel();
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);

// Places w at left, top with width x height, all in twips, in its parent's coordinates.
void placeTwips(QWidget* w, double left, double top, double width, double height);
