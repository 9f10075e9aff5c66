#pragma once

#include <QFont>
#include <QStringList>
#include <QString>

// A font as a window asks for it by name. Where that face is missing, its metric twin or a
// face of the same kind stands in: Times New Roman falls to Liberation Serif, the sans-serif
// faces to Liberation Sans.
QFont windowFont(const QString& family, double points, bool bold = false);
