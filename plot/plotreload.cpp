// The plot window's Reload Data File.

#include "plotwindow.h"

#include "chart.h"
#include "chartinteraction.h"
#include "chartview.h"
#include "failureguard.h"
#include "module1.h"
#include "readstatus.h"
#include "statusline.h"
#include "waitpointerread.h"

#include <QAction>

void Form1::createReload() {
    reload = new QAction(QStringLiteral("Reload Data File"), this);
    reload->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 while the plot window is active, not anywhere in the program.
    reload->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    reload->setEnabled(false);
    addAction(reload);
    Graph1->view().interaction().menu().add(ChartMenuPlace::Data, {reload});
    onEvent(reload, &QAction::triggered, this, [this] { reload_Click(); });
}

void Form1::updateReload() {
    reload->setEnabled(!Module1::datafile.isEmpty());
    followFile->setEnabled(!Module1::datafile.isEmpty());
    // Another file read: the run before is of the file read before it.
    if (m_previous && Module1::datafile != m_previousOf) {
        m_previous.reset();
        showCompanions();
    }
    if (followFile->isChecked())
        followFile_Toggled(!Module1::datafile.isEmpty());
    fitToFile->setEnabled(!Module1::datafile.isEmpty());
}

void Form1::reload_Click() {
    reloadFile(false);
}

void Form1::reloadFile(bool followed) {
    const QString path = Module1::datafile;
    if (path.isEmpty())
        return;
    // The reader writes into its table as it goes: read into a table of its own, which
    // replaces the shown one only once the read ended loaded, so that a failed reload leaves
    // the chart and what "Show Graph" draws as they were.
    PointTable fresh;
    const ReadOutcome outcome = readWithWaitPointer(window(), path, fresh, EmptyFileMessage::Left);
    // A save that is followed may be read half-way (the writer had not paused for long): its
    // failure is told only if the writer does not go on.
    if (followed && !outcome.loaded()) {
        holdStatus(reloadStatus(path, outcome), fullPath(path));
        return;
    }
    dropHeldStatus();
    StatusLine::show(reloadStatus(path, outcome), fullPath(path));
    if (!outcome.loaded())
        return;
    keepPreviousRun(fresh);
    Module1::points = std::move(fresh);
    showCompanions();
    showGraphKeepingZoom();
    if (!followed && m_compared)
        reloadCompared(false);
    emit reloaded();
}

// "Show Graph", keeping a view that the user zoomed or panned, as far as the new drawing
// reaches, with the cursors on their points and the zoom history.
void Form1::showGraphKeepingZoom() {
    ChartInteraction& interaction = Graph1->view().interaction();
    const ChartInteraction::Kept kept = interaction.keep();
    Command1_Click();
    interaction.restore(kept);
}
