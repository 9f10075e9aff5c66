#include "statusline.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

namespace {
QPointer<QLabel> theLabel;
QString theText;

// The text as it fits the label now.
void fit() {
    if (theLabel)
        theLabel->setText(
            StatusLine::elided(theText, theLabel->fontMetrics(), theLabel->contentsRect().width()));
}

// Fits the text again whenever the label changes width or face.
class Refit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == theLabel &&
            (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            fit();
        return false;
    }
};
} // namespace

void StatusLine::install(QLabel* label) {
    theLabel = label;
    theText.clear();
    if (!label)
        return;
    // A file name is never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->installEventFilter(new Refit(label));
}

void StatusLine::show(const QString& text, const QString& detail) {
    if (!theLabel)
        return;
    theText = text;
    fit();
    theLabel->setToolTip(detail.isEmpty() ? text : text + u'\n' + detail);
}

QString StatusLine::elided(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    // The longest start of the text that fits with the dots, found by halving.
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + dots) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    // Never half of a character made of two code units.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return text.left(low) + dots;
}
