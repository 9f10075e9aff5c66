#pragma once

#include <QList>
#include <QPointer>
#include <map>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// Where an action stands in the chart's context menu, top to bottom; a line parts the places.
enum class ChartMenuPlace {
    Picture, // "Copy Image", "Save Image As...", "Print..."
    View,    // "Reset View"
    Keys,    // the "Keyboard Readout" submenu
    Data,    // "Reload Data File"
};

// The chart's context menu, made of the actions that the chart and other code give it. Each
// place keeps its actions in the order they came; an action stays its giver's, and one that
// is destroyed simply drops out.
class ChartMenu {
public:
    void add(ChartMenuPlace place, const QList<QAction*>& actions);
    // Every action of the menu, top to bottom, without the lines between places.
    QList<QAction*> actions() const;
    // Opens the menu at a point of the screen, without waiting for the choice.
    QMenu* popup(QWidget* parent, QPoint at);

private:
    std::map<ChartMenuPlace, QList<QPointer<QAction>>> m_actions;
    QPointer<QMenu> m_menu;
};
