#include "chartmenu.h"

#include <QAction>
#include <QMenu>

void ChartMenu::add(ChartMenuPlace place, const QList<QAction*>& actions) {
    for (QAction* action : actions)
        m_actions[place].append(action);
}

void ChartMenu::addOffered(ChartMenuPlace place, QAction* action, std::function<bool()> offered) {
    m_offered[action] = {action, std::move(offered)};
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
    m_menu->clear();
    for (auto& [place, actions] : m_actions) {
        actions.removeIf([](const QPointer<QAction>& a) { return a.isNull(); });
        QList<QAction*> shown;
        for (QAction* action : actions)
            if (const auto offered = m_offered.find(action); offered == m_offered.end() ||
                                                             offered->second.first != action ||
                                                             offered->second.second())
                shown.append(action);
        if (shown.isEmpty())
            continue;
        if (!m_menu->isEmpty())
            m_menu->addSeparator();
        m_menu->addActions(shown);
    }
    m_menu->popup(at);
    return m_menu;
}
