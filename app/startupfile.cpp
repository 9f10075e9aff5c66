#include "startupfile.h"

#include "failureguard.h"
#include "mainwindow.h"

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

void openAtStart(MDIForm1& window, const QString& path) {
    // Once the event loop runs, as a drop is read: the main window is on the screen by then,
    // and the empty file's message box has a window to stand over.
    QMetaObject::invokeMethod(
        &window,
        [&window, path] { FailureGuard::run([&] { openBehindStartupWindows(window, path); }); },
        Qt::QueuedConnection);
}
