/*
 * Colours widgets through their palettes and supplies the window flags for fixed dialogs.
 */
#include "windowstyle.h"

#include <QPalette>
#include <QWidget>

void setColours(QWidget* w, const QColor& background, const QColor& text) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, background);
    // The default, invalid colour keeps the present text colour.
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    w->setPalette(palette);
    // Without this a child widget would let its parent's background show.
    w->setAutoFillBackground(true);
}

Qt::WindowFlags fixedDialogFrame() {
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}
