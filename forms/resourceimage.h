#pragma once

// Reading the program's own pictures from the resources.

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QString>
#include <QStringList>

// A resource picture read by the reader of its known format. Left to guess, Qt's reader first
// offers the file to every image plugin, and so loads all of them (and the SVG and JPEG
// libraries behind them) at the first picture a process reads.
inline QPixmap resourcePixmap(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// An icon of resource pictures, one for each size they have.
inline QIcon resourceIcon(const QStringList& paths, const char* format) {
    QIcon icon;
    for (const QString& path : paths)
        icon.addPixmap(resourcePixmap(path, format));
    return icon;
}

// The program's own icon, in 32 and 16 pixels, which the plot window shows too.
inline QIcon programIcon() {
    return resourceIcon(
        {QStringLiteral(":/icons/plot-32.xpm"), QStringLiteral(":/icons/plot-16.xpm")}, "xpm");
}
