#include "mousepointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWidget>

namespace {
Qt::CursorShape shapeOf(MousePointer pointer) {
    return pointer == MousePointer::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor;
}
} // namespace

void setMousePointer(QWidget* w, MousePointer pointer) {
    if (pointer == MousePointer::Default)
        w->unsetCursor();
    else
        w->setCursor(shapeOf(pointer));
}

void setAppMousePointer(MousePointer pointer) {
    // Only one override is ever kept, so "back to the default" is always one restore.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (pointer != MousePointer::Default)
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(pointer)));
}
