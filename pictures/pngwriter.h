#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture as PNG bytes, appended to out, with the picture's dots per metre. Written for
// speed: rows unfiltered and zlib's runs of one byte, which on a chart (long runs of one
// colour) come out smaller than the usual settings in a fraction of their time, the rows of a
// large picture compressed in a few strips at once, each on a core of its own. On
// failure, returns false with the reason in why.
bool encodePng(const QImage& image, QByteArray& out, QString& why);
