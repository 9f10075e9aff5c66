// The plot window's Fit the Panel to the File, and what its status line says of the points
// beyond the Y range.

#include "plotwindow.h"

#include "chart.h"
#include "chartinteraction.h"
#include "chartview.h"
#include "failureguard.h"
#include "module1.h"
#include "outofrange.h"
#include "panelfit.h"
#include "readstatus.h"
#include "statusline.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <utility>

// Turns the loaded table into panel settings and a drawing, and reports points beyond the Y range.
// The menu action reaches fit_Click, which has putFitIntoBoxes write the fitted numbers into the
// boxes; their change handlers store them in the variables that Command1_Click then draws from.
// The boxes must therefore be filled before the drawing. m_toldOutside carries over from one
// tellOutside call to the next whether points were reported outside.
void Form1::createFit() {
    fitToFile = new QAction(QStringLiteral("Fit the Panel to the File"), this);
    fitToFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // Ctrl+F while the plot window is active, as F5 is.
    fitToFile->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    fitToFile->setShortcutVisibleInContextMenu(true);
    fitToFile->setEnabled(false);
    addAction(fitToFile);
    Graph1->view().interaction().menu().add(ChartMenuPlace::Data, {fitToFile});
    onEvent(fitToFile, &QAction::triggered, this, [this] { fit_Click(); });
}

void Form1::retype(QLineEdit* box, const QString& text) {
    // QLineEdit signals textChanged just when its text differs, so setting "2.0" over "2.0" would
    // leave the variable unread; emptying the box first makes the second call a change.
    box->clear();
    box->setText(text);
}

std::optional<PanelFit> Form1::putFitIntoBoxes() {
    const std::optional<PanelFit> fit = fitPanel(Module1::points);
    if (!fit)
        return fit;
    retype(Text1, fitText(fit->xFrom));
    retype(Text2, fitText(fit->xTo));
    retype(Text3, fitText(fit->xStep));
    retype(Text4, QString::number(fit->ticksPer));
    retype(Text6, fitText(fit->yFrom));
    retype(Text7, fitText(fit->yTo));
    retype(Text5, QString::number(fit->yIntervals));
    return fit;
}

void Form1::fit_Click() {
    const QString path = Module1::datafile;
    const QString name = QFileInfo(path).fileName();
    const std::optional<PanelFit> fit = putFitIntoBoxes();
    if (!fit) {
        StatusLine::show(
            QStringLiteral("%1 holds no points: the panel is left as it was").arg(name),
            fullPath(path));
        return;
    }
    // Called directly, not through the button's clicked signal, so tellOutside does not replace
    // the fit's message and a previous run stays. If drawing throws, the lines below are skipped
    // and its failure message stands.
    Command1_Click();
    StatusLine::show(QStringLiteral("%1: %2").arg(name, fit->describe()), fullPath(path));
    m_toldOutside = false;
}

void Form1::tellOutside() {
    const ChartView& view = Graph1->view();
    const QString text = describeOutside(
        view.outOfRangeMarks()->countOutside(view.interaction().navigation().drawnY()));
    if (!text.isEmpty()) {
        StatusLine::show(text, QString());
        // Remembered so that the all-clear below is told once: the exchange clears the flag, and a
        // further "Show Graph" with every point inside writes nothing.
        m_toldOutside = true;
    } else if (std::exchange(m_toldOutside, false)) {
        StatusLine::show(QStringLiteral("Every point lies within the Y range"), QString());
    }
}
