#pragma once

#include "chartdrawing.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <memory>
#include <string_view>
#include <utility>

class ChartHost;
class QAction;
class QCustomPlot;

// Points first to last of a drawing as text, after a header line: one point a line, its number,
// its spacing (where the drawing has the spacings), each series' value and each companion's
// (empty beyond its points), separated by separator, each line ended by lineEnd. Every value is in
// its shortest form that reads back to the same Single, with "." as the decimal point; a name
// holding the separator, a quote or a line end is quoted.
QByteArray pointsText(const ChartDrawing& drawing, int first, int last, char separator,
                      std::string_view lineEnd);

// "Copy Data" (the points in view onto the clipboard as tab-separated text, which spreadsheets
// paste into columns) and "Save Data As..." (the same as CSV, UTF-8, of all the points or those
// in view, chosen by the file type in the save dialog). The spacing of each point is the data
// file's first number, which the program hands the chart beside its content.
class DataActions : public QObject {
    Q_OBJECT
public:
    DataActions(QCustomPlot* plot, ChartHost& host);

    // The drawing shown; an empty one disables both actions.
    void setDrawing(std::shared_ptr<const ChartDrawing> drawing);
    QList<QAction*> actions() const { return {m_copy, m_save}; }

    // The first and the last point within the X range in view; first > last when none is.
    std::pair<int, int> pointsInView() const;

    void copyData();
    // Asks for a file where the host proposes, under the host's name; a failed write says which
    // file and why.
    void saveDataAs();

private:
    QCustomPlot* m_plot;
    ChartHost& m_host;
    std::shared_ptr<const ChartDrawing> m_drawing;
    QAction* m_copy;
    QAction* m_save;
    // The file type chosen last (all points or those in view), for this run only.
    int m_type = 0;
};
