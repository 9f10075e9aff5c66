// The plot window's Reload Data File.

#include "plotwindow.h"

#include "chart.h"
#include "chartview.h"
#include "failureguard.h"
#include "module1.h"
#include "readstatus.h"
#include "statusline.h"
#include "windowread.h"

#include <QAction>
#include <optional>

namespace {
// What part of the chart the view shows.
struct VisibleRanges {
    QCPRange x;
    QCPRange y;
    bool operator==(const VisibleRanges&) const = default;
};

VisibleRanges visibleRanges(const QCustomPlot& view) {
    return {view.xAxis->range(), view.yAxis->range()};
}
} // namespace

void Form1::createReload() {
    reload = new QAction(QStringLiteral("Reload Data File"), this);
    reload->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 while the plot window is active, not anywhere in the program.
    reload->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    reload->setEnabled(false);
    addAction(reload);
    // The chart's context menu. Until the view offers a menu of its own that windows add
    // their actions to, that menu is the view's list of actions.
    Graph1->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    Graph1->view()->addAction(reload);
    onEvent(reload, &QAction::triggered, this, [this] { reload_Click(); });
}

void Form1::updateReload() {
    reload->setEnabled(!Module1::datafile.isEmpty());
}

void Form1::reload_Click() {
    const QString path = Module1::datafile;
    if (path.isEmpty())
        return;
    // The reader writes into its table as it goes: read into a table of its own, which
    // replaces the shown one only once the read ended loaded, so that a failed reload leaves
    // the chart and what "Show Graph" draws as they were.
    PointTable fresh;
    const ReadOutcome outcome = readDataFile(window(), path, fresh);
    StatusLine::show(reloadStatus(path, outcome), fullPath(path));
    if (!outcome.loaded())
        return;
    Module1::points = std::move(fresh);
    showGraphKeepingZoom();
}

// "Show Graph", keeping a view that the user zoomed or panned: the ranges on show are put
// back after the drawing when they differ from those the last drawing set.
void Form1::showGraphKeepingZoom() {
    ChartView* view = Graph1->view();
    std::optional<VisibleRanges> zoomed;
    if (view->isDrawn()) {
        const VisibleRanges shown = visibleRanges(*view);
        // A drawn chart holds what it drew last: drawing it again gives the drawn view.
        view->draw(Graph1->content());
        if (visibleRanges(*view) != shown)
            zoomed = shown;
    }
    Command1_Click();
    if (zoomed) {
        view->xAxis->setRange(zoomed->x);
        view->yAxis->setRange(zoomed->y);
        view->replot(QCustomPlot::rpQueuedReplot);
    }
}
