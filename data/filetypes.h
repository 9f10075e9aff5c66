#pragma once

#include <QList>
#include <QString>

// A type a file is saved as, known by the suffix of its name.
struct FileType {
    QString description; // "PNG image"
    QString suffix;      // "png", without the dot
};

// Whether a name ends in a type's suffix (in any case): "Chart.PNG" is a PNG image's name.
bool hasTypeSuffix(const FileType& type, const QString& name);
// The first of types whose suffix a name ends in, or -1.
int typeOfName(const QList<FileType>& types, const QString& name);
// name without the suffix of any of types it ends in.
QString withoutTypeSuffix(const QList<FileType>& types, const QString& name);
// name with the suffix of the given type, in place of the suffix of any of types it ends in.
QString renamedFor(const QList<FileType>& types, const QString& name, int type);

// Lengths on paper: a point is a 72nd of an inch.
constexpr double pointsPerInch = 72;
constexpr double millimetresPerInch = 25.4;
constexpr double millimetresPerPoint = millimetresPerInch / pointsPerInch;
