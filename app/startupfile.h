#pragma once

#include <QString>

class MDIForm1;

// kelvora FILE: once start-up has shown its windows, FILE is read and drawn as a file dropped
// onto the main window is, behind the windows that start-up opened (the About window, and the
// locale warning where it came), which stay on top in their order, the About window active.
// Then FILE is followed ("Reload When the File Changes") where watch is set, and compare,
// where it is not empty, read and drawn over it ("Compare With File...").
void openAtStart(MDIForm1& window, const QString& path, bool watch = false,
                 const QString& compare = QString());
