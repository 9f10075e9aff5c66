#include "statusline.h"

#include <QLabel>
#include <QPointer>

namespace {
QPointer<QLabel> theLabel;
}

void StatusLine::install(QLabel* label) {
    theLabel = label;
    // A file name is never read as markup.
    if (label)
        label->setTextFormat(Qt::PlainText);
}

void StatusLine::show(const QString& text, const QString& toolTip) {
    if (!theLabel)
        return;
    theLabel->setText(text);
    theLabel->setToolTip(toolTip);
}
