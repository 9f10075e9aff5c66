#pragma once

// Runs a call that opens a modal dialog and, from inside the dialog's event loop, acts on it
// as a user would once it shows and is active.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

// Calls show, which opens a modal dialog of type Dialog and returns its answer. Every 20 ms
// while it runs, act is given the active dialog and the flag to set just before it presses
// what ends it; an act that does not set it is tried again at the next tick. A dialog still
// open after the press is cancelled and stayedOpen set, and one that does not appear within
// 20 s ends the wait, so that the call always returns.
template <class Dialog, class Show>
auto driveModal(bool& stayedOpen, const std::function<void(Dialog&, bool& pressed)>& act,
                Show&& show) {
    QTimer driver;
    QElapsedTimer clock;
    clock.start();
    bool pressed = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && pressed) {
            stayedOpen = true;
            dialog->reject();
            return;
        }
        if (clock.elapsed() > 20000) {
            if (dialog)
                dialog->reject();
            driver.stop();
            return;
        }
        if (!dialog || !dialog->isVisible())
            return;
        // A user types into the active dialog; in one that is not active no box holds the focus
        // (and a file dialog writes its list's selection over its name box).
        if (QApplication::activeWindow() != dialog) {
            dialog->activateWindow();
            return;
        }
        act(*dialog, pressed);
    });
    driver.start(20);
    return show();
}
