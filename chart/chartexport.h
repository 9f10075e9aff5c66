#pragma once

#include <QList>
#include <QObject>

class ChartHost;
class QAction;
class QCustomPlot;

// "Copy Image" and "Save Image As...": the chart as it is shown, onto the clipboard or into a
// PNG, SVG or PDF file, at the screen's device pixel ratio. Offers its two actions, in that
// order, to the chart's context menu.
class ChartExport : public QObject {
    Q_OBJECT
public:
    ChartExport(QCustomPlot* plot, ChartHost& host);

    QList<QAction*> actions() const { return {m_copy, m_save}; }

    void copyImage();
    // Asks for a file where the host proposes, under the host's name with the chosen type's
    // suffix; a failed write says which file and why.
    void saveImageAs();

private:
    QCustomPlot* m_plot;
    ChartHost& m_host;
    QAction* m_copy;
    QAction* m_save;
    // The type chosen last, selected when the dialog opens again (for this run only).
    int m_type = 0;
};
