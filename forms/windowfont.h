#pragma once

#include <QFont>

// The faces the windows are designed in.
enum class Face { TimesNewRoman, MsSansSerif, Arial };

// A font in a face as a window asks for it. Where that face is missing, its metric twin or a
// face of the same kind stands in: Times New Roman falls to Liberation Serif, the sans-serif
// faces to Liberation Sans.
QFont windowFont(Face face, double points, bool bold = false);
