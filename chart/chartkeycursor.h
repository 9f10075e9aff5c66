#pragma once

#include "chartcursors.h"

#include <QList>
#include <QObject>

class QAction;
class QMenu;

// A step of the readout by the keys, from point to point of the drawing.
enum class ReadoutStep { Next, Previous, TenOn, TenBack, FirstInView, LastInView };

// The point a step leads to from the readout's point (0 where it shows none), among points 1 to
// count, first to last being the points in view; 0 where there is none to go to. With no
// readout, a step forward starts at the first point in view and a step back at the last.
int readoutStepTarget(ReadoutStep step, int from, int first, int last, int count);

class ChartInteraction;

// The chart measured by the keys alone, while it has the focus: Ctrl+Right and Ctrl+Left move
// the readout a point, Page Down and Page Up ten points, Ctrl+Home and Ctrl+End to the first and
// the last point in view; A and B pin cursor A or B at the readout's point (or unpin it there).
// The actions stand in the context menu's "Keyboard Readout" submenu with their keys.
class ChartKeyCursor : public QObject {
    Q_OBJECT
public:
    explicit ChartKeyCursor(ChartInteraction* interaction);

    // The eight actions, in the submenu's order.
    QList<QAction*> actions() const { return m_actions; }
    // The submenu's own action, for the context menu.
    QAction* menuAction() const;
    // Enabled while a drawing shows.
    void setEnabled(bool enabled);

private:
    ChartInteraction* m_interaction;
    QList<QAction*> m_actions;
    QMenu* m_menu;
};
