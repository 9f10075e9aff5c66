#include "statusline.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

namespace {
QPointer<QLabel> theLabel;
QString theText;
StatusLine::Announcer theAnnouncer = nullptr;

// The line as assistive tools see it: a notification holding the whole text, however much of
// it the label shows; each new text shows it anew, which screen readers speak wherever the
// focus is.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? theText : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* statusFactory(const QString&, QObject* object) {
    return object && object == theLabel ? new StatusAccessible(theLabel) : nullptr;
}

// A new text is heard, not only shown.
void announce(QLabel* label) {
    QAccessibleEvent name(label, QAccessible::NameChanged);
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    for (QAccessibleEvent* event : {&name, &shown})
        if (theAnnouncer)
            theAnnouncer(event);
        else
            QAccessible::updateAccessibility(event);
}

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
    static const bool factory = [] {
        QAccessible::installFactory(statusFactory);
        return true;
    }();
    Q_UNUSED(factory);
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
    announce(theLabel);
}

void StatusLine::setAnnouncer(Announcer announcer) {
    theAnnouncer = announcer;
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
