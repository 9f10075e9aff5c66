#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture as PNG bytes, appended to out, with the picture's dots per metre. Written for
// speed: zlib's fastest level and one fixed row filter, which on a chart (long runs of one
// colour) come out close in size to the usual settings in a fraction of their time. On
// failure, returns false with the reason in why.
bool encodePng(const QImage& image, QByteArray& out, QString& why);
