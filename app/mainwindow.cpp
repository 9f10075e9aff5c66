#include "mainwindow.h"

#include "aboutwindow.h"
#include "datafile.h"
#include "failureguard.h"
#include "forms.h"
#include "module1.h"
#include "plotwindow.h"
#include "resourceimage.h"
#include "twips.h"
#include "windowstyle.h"

#include <QMdiArea>
#include <QMenuBar>

namespace {
// The main window's own mouse pointer shows that a file is being read.
class PointerWait : public WaitIndicator {
public:
    explicit PointerWait(QWidget* w) : m_w(w) {}
    void on() override { setMousePointer(m_w, 11); }
    void off() override { setMousePointer(m_w, 1); }

private:
    QWidget* m_w;
};

// Upper-casing a path is only harmless where file names ignore case.
QString folderFromEnvironment(const QString& name) {
    const QString value = desktop().environment(name);
#ifdef Q_OS_WIN
    return value.toUpper();
#else
    return value;
#endif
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
}

MDIForm1::~MDIForm1() {
    if (Forms::area() == m_area)
        Forms::setArea(nullptr);
}

void MDIForm1::createActions() {
    file = menuBar()->addMenu(QStringLiteral("&File"));
    open = file->addAction(QStringLiteral("&Open"));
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
    Forms::load<Form5>();
    Module1::centerform(Forms::get<Form5>());
}

void MDIForm1::resetChart() {
    // Addressing the plot window loads it first when it is closed.
    Forms::get<Form1>().resetChart();
}

void MDIForm1::open_Click() {
    if (graph->isEnabled())
        resetChart();

    // From here on every failure ends the command silently.
    try {
        CMDialog1.initDir = Module1::workdir;
        CMDialog1.filters = {QStringLiteral("All Files (*.*)"),
                             QStringLiteral("Text Files (*.txt)")};
        CMDialog1.filterIndex = 2;
        if (!desktop().showOpen(this, CMDialog1))
            return;

        Module1::datafile = CMDialog1.fileName;
        PointerWait wait(this);
        const ReadOutcome outcome =
            readdatafile(CMDialog1.fileName, wait, Module1::points, [this](const QString& text) {
                desktop().showMessage(this, text, QStringLiteral("Kelvora"));
            });
        if (outcome.loaded())
            graph->setEnabled(true);
    } catch (const Failure&) {
    }
}

void MDIForm1::exit_Click() {
    desktop().endProgram();
}

void MDIForm1::graph_Click() {
    // A loaded plot window is neither loaded again nor brought to the front.
    Forms::load<Form1>();
}
