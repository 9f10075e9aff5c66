// The plot window following a computation that runs again: its file reloaded at each save,
// the run before the last reload drawn behind, and another file drawn over the chart.

#include "plotwindow.h"

#include "chart.h"
#include "chartinteraction.h"
#include "chartview.h"
#include "failureguard.h"
#include "filefollower.h"
#include "module1.h"
#include "readstatus.h"
#include "statusline.h"
#include "waitpointerread.h"

#include <QAction>
#include <QFileInfo>
#include <QTimer>

namespace {
// How long a followed save's failed read waits to be told, in case the writer goes on.
constexpr int heldStatusMs = 1500;

// Series s (from 0) of a table, point k at index k - 1.
std::vector<float> seriesOf(const PointTable& table, int s) {
    // The span merely points into the table; the returned vector is a copy, so it outlives a table
    // that a reload replaces.
    const std::span<const float> points =
        pointsOf(s == 0 ? table.series1 : table.series2, table.npoints);
    return std::vector<float>(points.begin(), points.end());
}
} // namespace

// Needs Graph1 and Command1 to exist, and must run before the window is shown or updateReload is
// called, since both use the followers and actions made here.
void Form1::createFollowing() {
    followFile = new QAction(QStringLiteral("Reload When the File Changes"), this);
    followFile->setCheckable(true);
    followFile->setEnabled(false);
    compareWith = new QAction(QStringLiteral("Compare With File..."), this);
    stopComparing = new QAction(QStringLiteral("Stop Comparing"), this);
    stopComparing->setEnabled(false);
    showPrevious = new QAction(QStringLiteral("Show Previous Run"), this);
    showPrevious->setCheckable(true);
    ChartMenu& menu = Graph1->view().interaction().menu();
    menu.add(ChartMenuPlace::View, {showPrevious});
    menu.add(ChartMenuPlace::Data, {followFile, compareWith, stopComparing});

    follower = new FileFollower(this);
    comparedFollower = new FileFollower(this);
    m_held = new QTimer(this);
    m_held->setSingleShot(true);
    m_held->setInterval(heldStatusMs);

    onEvent(followFile, &QAction::toggled, this,
            [this] { followFile_Toggled(followFile->isChecked()); });
    onEvent(showPrevious, &QAction::toggled, this,
            [this] { showPrevious_Toggled(showPrevious->isChecked()); });
    onEvent(compareWith, &QAction::triggered, this, [this] { compareWith_Click(); });
    onEvent(stopComparing, &QAction::triggered, this, [this] { stopComparing_Click(); });
    onEvent(follower, &FileFollower::changed, this, [this] { reloadFile(true); });
    onEvent(comparedFollower, &FileFollower::changed, this, [this] { reloadCompared(true); });
    onEvent(m_held, &QTimer::timeout, this, [this] {
        // Still being written: the next read tells.
        if (follower->isWaiting() || comparedFollower->isWaiting())
            m_held->start();
        else
            StatusLine::show(m_heldText, m_heldDetail);
    });
    // "Show Graph" draws the table as it is now, without the run before it.
    onEvent(Command1, &QPushButton::clicked, this, [this] {
        // A reload or a fit calls Command1_Click without the clicked signal and so does not pass
        // here: the previous run survives those and goes when the button is pressed.
        if (!m_previous)
            return;
        m_previous.reset();
        showCompanions();
    });
}

void Form1::followFile_Toggled(bool on) {
    // A failure held under the former setting or file is no longer worth telling.
    dropHeldStatus();
    // updateReload also calls this while the action is checked, which moves the follower on to a
    // newly read file. With no data file, a checked action still ends in the stopping branch.
    if (on && !Module1::datafile.isEmpty()) {
        follower->follow(Module1::datafile);
        if (m_compared)
            comparedFollower->follow(m_compared->path);
    } else {
        follower->stop();
        comparedFollower->stop();
    }
}

void Form1::showPrevious_Toggled(bool) {
    // The argument is not needed: showCompanions reads the action's own state, and m_previous is
    // kept while hidden, so checking the action again brings the run back.
    showCompanions();
}

QString Form1::comparedFile() const {
    return m_compared ? m_compared->path : QString();
}

// The run before the last reload that changed the table.
void Form1::keepPreviousRun(const PointTable& fresh) {
    // Must run before the fresh table replaces Module1::points. A save that changes nothing leaves
    // the older run in place, so the chart does not end up showing two equal runs.
    if (Module1::points == fresh)
        return;
    m_previous = Module1::points;
    // updateReload compares this with the current file and drops the run once another file has
    // been read.
    m_previousOf = Module1::datafile;
}

void Form1::showCompanions() {
    // The whole list is built anew on each call, so callers change the state first and then call
    // this; whatever is missing from the list is no longer handed to the chart. Series count from
    // 0 here but legend names from 1: s = 0 takes legendName(1).
    std::vector<ChartCompanion> companions;
    if (m_previous && showPrevious->isChecked())
        for (int s = 0; s < 2; ++s)
            companions.push_back({ChartCompanion::Kind::Previous,
                                  Graph1->legendName(s + 1) + QStringLiteral(" before"), s,
                                  seriesOf(*m_previous, s)});
    if (m_compared) {
        const QString name = QFileInfo(m_compared->path).fileName();
        for (int s = 0; s < 2; ++s)
            companions.push_back({ChartCompanion::Kind::Compared,
                                  name + u' ' + Graph1->legendName(s + 1), s,
                                  seriesOf(m_compared->table, s)});
    }
    Graph1->view().setCompanions(std::move(companions));
}

void Form1::compareWith_Click() {
    m_compareDialog.initDir = Module1::dataFolder();
    Module1::setDataFileTypes(m_compareDialog);
    if (!desktop().showOpen(this, m_compareDialog))
        return;
    compareFile(m_compareDialog.fileName);
}

bool Form1::compareFile(const QString& path) {
    // Read into a local table, so a failed read leaves the file compared so far, and its curves,
    // as they were. The status line tells either outcome.
    PointTable table;
    const ReadOutcome outcome = readWithWaitPointer(window(), path, table);
    StatusLine::show(compareStatus(path, outcome), fullPath(path));
    if (!outcome.loaded())
        return false;
    showCompared(path, std::move(table));
    return true;
}

void Form1::showCompared(const QString& path, PointTable table) {
    // The absolute path keeps later reloads and the follower on the same file even if the working
    // folder changes.
    m_compared = Compared{QFileInfo(path).absoluteFilePath(), std::move(table)};
    stopComparing->setEnabled(true);
    // Ends the following of the file compared before, whether or not the new one is to be
    // followed.
    comparedFollower->stop();
    if (followFile->isChecked())
        comparedFollower->follow(m_compared->path);
    showCompanions();
}

void Form1::stopComparing_Click() {
    m_compared.reset();
    comparedFollower->stop();
    stopComparing->setEnabled(false);
    showCompanions();
}

void Form1::reloadCompared(bool followed) {
    if (!m_compared)
        return;
    const QString path = m_compared->path;
    PointTable fresh;
    const ReadOutcome outcome = readWithWaitPointer(window(), path, fresh, EmptyFileMessage::Left);
    // A followed save may be caught half-written, so its failure is held back and the last good
    // table stays drawn.
    if (followed && !outcome.loaded()) {
        holdStatus(reloadStatus(path, outcome), fullPath(path));
        return;
    }
    // A followed success and a failure on request are told. A success on request is silent,
    // because reloadFile calls this right after showing the data file's own status, which would be
    // overwritten.
    if (followed || !outcome.loaded()) {
        dropHeldStatus();
        StatusLine::show(reloadStatus(path, outcome), fullPath(path));
    }
    if (!outcome.loaded())
        return;
    // Just the table is replaced; the path stays, so the follower needs no restart.
    m_compared->table = std::move(fresh);
    showCompanions();
}

void Form1::holdStatus(const QString& text, const QString& detail) {
    m_heldText = text;
    m_heldDetail = detail;
    // Starting a running timer begins its wait again, and the newer text replaces the older:
    // failures at 0 and 1000 ms give one message, at 2500 ms at the earliest.
    m_held->start();
}

void Form1::dropHeldStatus() {
    // The held text may stay behind, as it is shown by the timer's timeout alone and holdStatus
    // overwrites it before each new start.
    m_held->stop();
}
