/*
 * Turns key steps into moves of the readout and supplies the actions that trigger them. The target
 * of a step is plain arithmetic on point numbers. The actions hold no position themselves: each
 * calls back into the ChartInteraction given at construction, which must therefore outlive them,
 * as it does by being their owner's parent.
 */
#include "chartkeycursor.h"

#include "chartinteraction.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

int readoutStepTarget(ReadoutStep step, int from, int first, int last, int count) {
    first = std::max(first, 1);
    last = std::min(last, count);
    if (first > last)
        return 0;
    // FirstInView counts as forward and LastInView does not, so that without a readout both still
    // reach their own end of the view.
    const bool forward =
        step == ReadoutStep::Next || step == ReadoutStep::TenOn || step == ReadoutStep::FirstInView;
    if (from < 1 || from > count)
        return forward ? first : last;
    switch (step) {
    // These steps stop at the ends of the data, not of the view: from 95 of 100, TenOn gives 100
    // even if the view ends at 97.
    case ReadoutStep::Next:
        return std::min(from + 1, count);
    case ReadoutStep::Previous:
        return std::max(from - 1, 1);
    case ReadoutStep::TenOn:
        return std::min(from + 10, count);
    case ReadoutStep::TenBack:
        return std::max(from - 10, 1);
    case ReadoutStep::FirstInView:
        return first;
    case ReadoutStep::LastInView:
        return last;
    }
    return 0;
}

ChartKeyCursor::ChartKeyCursor(ChartInteraction* interaction)
    : QObject(interaction), m_interaction(interaction),
      m_menu(new QMenu(qobject_cast<QWidget*>(interaction->parent()))) {
    m_menu->setTitle(QStringLiteral("Keyboard Readout"));
    const auto step = [this](const char* text, QKeySequence key, ReadoutStep s) {
        auto* a = new QAction(QString::fromLatin1(text), this);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [this, s] { m_interaction->stepReadout(s); });
        m_actions << a;
    };
    step("Next Point", QKeySequence(Qt::CTRL | Qt::Key_Right), ReadoutStep::Next);
    step("Previous Point", QKeySequence(Qt::CTRL | Qt::Key_Left), ReadoutStep::Previous);
    step("Ten Points On", QKeySequence(Qt::Key_PageDown), ReadoutStep::TenOn);
    step("Ten Points Back", QKeySequence(Qt::Key_PageUp), ReadoutStep::TenBack);
    step("First Point in View", QKeySequence(Qt::CTRL | Qt::Key_Home), ReadoutStep::FirstInView);
    step("Last Point in View", QKeySequence(Qt::CTRL | Qt::Key_End), ReadoutStep::LastInView);
    const auto pin = [this](const char* text, Qt::Key key, ChartCursors::Cursor c) {
        auto* a = new QAction(QString::fromLatin1(text), this);
        a->setShortcut(QKeySequence(key));
        connect(a, &QAction::triggered, this, [this, c] { m_interaction->pinAtReadout(c); });
        m_actions << a;
    };
    pin("Pin Cursor A", Qt::Key_A, ChartCursors::A);
    pin("Pin Cursor B", Qt::Key_B, ChartCursors::B);
    m_menu->addActions(m_actions);
}

QAction* ChartKeyCursor::menuAction() const {
    return m_menu->menuAction();
}

void ChartKeyCursor::setEnabled(bool enabled) {
    // Disabling an action also silences its shortcut; the submenu's own entry is a separate action
    // and needs the same call.
    for (QAction* a : m_actions)
        a->setEnabled(enabled);
    m_menu->menuAction()->setEnabled(enabled);
}
