#pragma once

#include <QString>
#include <QStringList>

// The drive on which a path lies: the longest of drives that the path begins with, separators
// compared alike and, where file names ignore case, letters too ("C:" and "c:\\temp" lie on
// "C:/"). Empty when the path lies on none of them (an empty or relative path, a share).
QString driveOfPath(const QString& path, const QStringList& drives);
