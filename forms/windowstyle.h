#pragma once

#include <QColor>
#include <Qt>

class QWidget;

// The light grey that the windows, frames and captions of the program are painted in.
inline const QColor windowGrey{224, 224, 224};

// Paints w's own background in background and, when text is given, its text in text; its
// children inherit both unless they have their own.
void setColours(QWidget* w, const QColor& background, const QColor& text = QColor());

// The frame of a fixed dialog window: a title bar with its caption and a close box, no
// minimise or maximise box, and no resizing.
Qt::WindowFlags fixedDialogFrame();
