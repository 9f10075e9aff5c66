#pragma once

#include "desktop.h"

class QWidget;

// The open and save dialogs of Windows itself, which Windows users know, in place of Qt's
// widget dialogs (filedialogs.h), with the same rules of the outcome. They are shown through
// Qt's platform layer alone, with no QFileDialog behind them, since a QFileDialog keeps its
// history, folder and view in the registry (Qt's QtProject key) when it is destroyed.

#ifdef Q_OS_WIN
// Whether the system's dialogs are shown: when Qt draws on the Windows desktop (not on the
// offscreen platform of the tests, which has none) and offers them.
bool systemFileDialogs();
// As Desktop::showOpen and Desktop::showSave.
bool showSystemOpen(QWidget* parent, FileDialogSettings& dialog);
bool showSystemSave(QWidget* parent, SaveDialogSettings& dialog);
#else
// Elsewhere Qt's widget dialogs, which look and behave the same on every desktop.
inline bool systemFileDialogs() {
    return false;
}
inline bool showSystemOpen(QWidget*, FileDialogSettings&) {
    return false;
}
inline bool showSystemSave(QWidget*, SaveDialogSettings&) {
    return false;
}
#endif
