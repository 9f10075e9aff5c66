#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

// What the open dialog is told and what it gives back; it lives on with its owner, so the
// file name of one use carries over to the next.
struct FileDialogSettings {
    QString initDir;
    QStringList filters;  // "Description (pattern)"
    int filterIndex = 1;  // 1-based, the type selected when the dialog opens
    QString fileName;     // in: the name of the last use; out: the chosen full path
};

// Everything the program asks of the desktop. Tests put a scripted fake in its place.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Shows the modal open dialog; false when the user cancels.
    virtual bool showOpen(QWidget* parent, FileDialogSettings& dialog) = 0;
    // A message box with an OK button only and no icon; returns once dismissed.
    virtual void showMessage(QWidget* parent, const QString& text, const QString& caption) = 0;
    virtual QString environment(const QString& name) = 0;
    // The whole screen's size in pixels.
    virtual QSize screenSize() = 0;
    // Ends the program at once: no question, no unloading, no close handler.
    virtual void endProgram() = 0;
    virtual QStringList drives() = 0;
    virtual bool canReadDrive(const QString& drive) = 0;
};

// The desktop in use; the real one unless a test installed another.
Desktop& desktop();
// Installs d (not owned) as the desktop in use; nullptr goes back to the real one.
void installDesktop(Desktop* d);
