/*
 * Groups actions by place and rebuilds one reused context menu from them at each popup, so that
 * added and destroyed actions are picked up.
 */
#include "chartmenu.h"

#include <QAction>
#include <QMenu>
#include <QSet>

void ChartMenu::add(ChartMenuPlace place, const QList<QAction*>& actions) {
    for (QAction* action : actions)
        m_actions[place].append(action);
}

QMenu* ChartMenu::popup(QWidget* parent, QPoint at) {
    if (!m_menu)
        m_menu = new QMenu(parent);
    m_menu->clear();
    // Destroyed actions leave null pointers, which must go before the loops below hand them to the
    // menu.
    for (auto& [place, actions] : m_actions)
        actions.removeIf([](const QPointer<QAction>& a) { return a.isNull(); });
    // The widget's own actions (QWidget::addAction) that no place holds end the Data place.
    std::map<ChartMenuPlace, QList<QAction*>> shown;
    QSet<QAction*> placed;
    for (const auto& [place, actions] : m_actions)
        for (QAction* action : actions) {
            shown[place].append(action);
            placed.insert(action);
        }
    for (QAction* action : parent->actions())
        if (!placed.contains(action))
            shown[ChartMenuPlace::Data].append(action);
    for (const auto& [place, actions] : shown) {
        if (actions.isEmpty())
            continue;
        // Only between filled groups, so no line stands at the top.
        if (!m_menu->isEmpty())
            m_menu->addSeparator();
        m_menu->addActions(actions);
    }
    // Returns at once, with the menu still open.
    m_menu->popup(at);
    return m_menu;
}
