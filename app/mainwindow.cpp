#include "mainwindow.h"

#include "aboutwindow.h"
#include "droppedfile.h"
#include "failureguard.h"
#include "filenames.h"
#include "forms.h"
#include "module1.h"
#include "plotwindow.h"
#include "readstatus.h"
#include "resourceimage.h"
#include "statusline.h"
#include "twips.h"
#include "waitpointerread.h"
#include "windowstyle.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>

namespace {
// In capitals where file names ignore case (upperCasedFolder).
QString folderFromEnvironment(const QString& name) {
    return upperCasedFolder(desktop().environment(name));
}
} // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Kelvora"));
    setWindowIcon(resourceIcon(
        {QStringLiteral(":/icons/kelvora-32.xpm"), QStringLiteral(":/icons/kelvora-16.xpm")},
        "xpm"));

    m_area = new QMdiArea(this);
    m_area->setBackground(windowGrey);
    setCentralWidget(m_area);
    Forms::setArea(m_area);

    // Restored place and size: 4680 x 3135 twips; the first placement is the desktop's.
    resize(twipsToPixels(4680), twipsToPixels(3135));
    createActions();

    status = new QLabel(this);
    // A long text is cut off rather than widening the window; the tooltip has the path.
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(status, 1);
    StatusLine::install(status);
    setAcceptDrops(true);
    // A closed dialog or child window leaves the focus on a control of what is below it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now)
            QTimer::singleShot(0, this, &MDIForm1::keepFocus);
    });
}

void MDIForm1::keepFocus() {
    if (QApplication::focusWidget() || QApplication::activeWindow() != this ||
        QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    Forms::focusWindowBelow(nullptr);
    // With no window below, the status line, which a screen reader then reads out.
    if (!QApplication::focusWidget() && status)
        status->setFocus(Qt::OtherFocusReason);
}

MDIForm1::~MDIForm1() {
    if (Forms::area() == m_area)
        Forms::setArea(nullptr);
}

void MDIForm1::createActions() {
    file = menuBar()->addMenu(QStringLiteral("&File"));
    open = file->addAction(QStringLiteral("&Open"));
    open->setShortcut(QKeySequence::Open);
    exit = file->addAction(QStringLiteral("E&xit"));
    plot = menuBar()->addMenu(QStringLiteral("&Plot"));
    graph = plot->addAction(QStringLiteral("&Graph"));

    onEvent(open, &QAction::triggered, this, [this] { open_Click(); });
    onEvent(exit, &QAction::triggered, this, [this] { exit_Click(); });
    onEvent(graph, &QAction::triggered, this, [this] { graph_Click(); });
}

void MDIForm1::MDIForm_Load() {
    loadAboutWindow();
    Module1::workdir = folderFromEnvironment(QStringLiteral("TEMP"));
    if (Module1::workdir.isEmpty())
        Module1::workdir = folderFromEnvironment(QStringLiteral("TMP"));
    graph->setEnabled(false);
}

void MDIForm1::loadAboutWindow() {
    Module1::centerform(Forms::load<Form5>());
}

void MDIForm1::resetChart() {
    // Addressing the plot window loads it first when it is closed.
    Forms::load<Form1>().resetChart();
}

void MDIForm1::open_Click() {
    openDataFile(std::nullopt);
}

bool MDIForm1::openDataFile(const std::optional<QString>& dropped) {
    if (graph->isEnabled())
        resetChart();

    // From here on every failure ends the command silently: a cancel returns at once, and the
    // reader gives every way a read fails as its outcome, which only the status line tells.
    CMDialog1.initDir = Module1::workdir;
    Module1::setDataFileTypes(CMDialog1);
    if (dropped)
        CMDialog1.fileName = *dropped;
    else if (!desktop().showOpen(this, CMDialog1))
        return false;

    const QString path = CMDialog1.fileName;
    Module1::datafile = path;
    if (Forms::isLoaded<Form1>())
        Forms::load<Form1>().updateReload();
    const ReadOutcome outcome = readWithWaitPointer(this, path, Module1::points);
    StatusLine::show(readStatus(path, outcome, Module1::points), fullPath(path));
    if (outcome.loaded())
        graph->setEnabled(true);
    return outcome.loaded();
}

void MDIForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Taken as a copy, never a move: the file stays where the user dragged it from.
    if (event->mimeData()->hasUrls() && (event->possibleActions() & Qt::CopyAction)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void MDIForm1::dropEvent(QDropEvent* event) {
    const DroppedFile dropped = droppedFile(*event->mimeData());
    if (dropped.path.isEmpty()) {
        event->ignore();
        if (!dropped.refusal.isEmpty())
            StatusLine::show(dropped.refusal, dropped.toolTip);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Read once the drop is over, so that the program the file came from is not kept waiting
    // (the empty file's message box would hold it).
    QMetaObject::invokeMethod(
        this, [this, path = dropped.path] { FailureGuard::run([&] { openDroppedFile(path); }); },
        Qt::QueuedConnection);
}

void MDIForm1::openDroppedFile(const QString& path) {
    if (!openDataFile(path))
        return;
    Form1& plotWindow = Forms::load<Form1>();
    plotWindow.Command1_Click();
    m_area->setActiveSubWindow(plotWindow.subWindow());
}

void MDIForm1::exit_Click() {
    desktop().endProgram();
}

void MDIForm1::graph_Click() {
    // A loaded plot window is neither loaded again nor brought to the front.
    Forms::load<Form1>();
}
