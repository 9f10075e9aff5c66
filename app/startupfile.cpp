#include "startupfile.h"

#include "failureguard.h"
#include "forms.h"
#include "mainwindow.h"
#include "plotwindow.h"

#include <QAction>
#include <QFileInfo>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
void openBehindStartupWindows(MDIForm1& window, const QString& path) {
    QMdiArea* area = window.area();
    QList<QPointer<QMdiSubWindow>> shown;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
        shown << sub;
    const QPointer<QMdiSubWindow> active = area->activeSubWindow();

    // A relative path names a file of the folder the program was started in.
    window.openDroppedFile(QFileInfo(path).absoluteFilePath());

    for (const QPointer<QMdiSubWindow>& sub : shown)
        if (sub && sub->isVisible())
            sub->raise();
    if (active && active->isVisible())
        area->setActiveSubWindow(active);
}
} // namespace

void openAtStart(MDIForm1& window, const QString& path, bool watch, const QString& compare) {
    // Once the event loop runs, as a drop is read: the main window is on the screen by then,
    // and the empty file's message box has a window to stand over.
    QMetaObject::invokeMethod(
        &window,
        [&window, path, watch, compare] {
            FailureGuard::run([&] {
                openBehindStartupWindows(window, path);
                // Followed and compared in the plot window that drew it, once it was read.
                if ((!watch && compare.isEmpty()) || !window.graph->isEnabled())
                    return;
                Form1& plotWindow = Forms::load<Form1>();
                if (watch)
                    plotWindow.followFile->setChecked(true);
                if (!compare.isEmpty())
                    plotWindow.compareFile(QFileInfo(compare).absoluteFilePath());
            });
        },
        Qt::QueuedConnection);
}
