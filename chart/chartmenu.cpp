/*
 * Collects actions by place and rebuilds one reused popup menu from them at each opening, so
 * actions added since then appear too.
 */
#include "chartmenu.h"

#include <QAction>
#include <QMenu>

void ChartMenu::add(ChartMenuPlace place, const QList<QAction*>& actions) {
    for (QAction* action : actions)
        m_actions[place].append(action);
}

QList<QAction*> ChartMenu::actions() const {
    QList<QAction*> all;
    for (const auto& [place, actions] : m_actions)
        for (const QPointer<QAction>& action : actions)
            if (action)
                all.append(action);
    return all;
}

QMenu* ChartMenu::popup(QWidget* parent, QPoint at) {
    if (!m_menu)
        m_menu = new QMenu(parent);
    // Deletes the separators, which the menu owns; actions owned elsewhere are only taken out and
    // can be added again below.
    m_menu->clear();
    for (auto& [place, actions] : m_actions) {
        actions.removeIf([](const QPointer<QAction>& a) { return a.isNull(); });
        if (actions.isEmpty())
            continue;
        if (!m_menu->isEmpty())
            m_menu->addSeparator();
        for (QAction* action : actions)
            m_menu->addAction(action);
    }
    m_menu->popup(at);
    return m_menu;
}
