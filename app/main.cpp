#include "failureguard.h"
#include "fontwarmup.h"
#include "mainwindow.h"
#include "programstyle.h"
#include "resourceimage.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // fontconfig starts beside the connection to the display, which takes longer.
    FontWarmUp fonts;
    QApplication app(argc, argv);
    // Around the style the desktop (or QT_STYLE_OVERRIDE) chose.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    // The installed desktop entry, kelvora.desktop, by which desktops find the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvora"));
    QApplication::setWindowIcon(programIcon());

    fonts.wait();
    MDIForm1 window;
    // The start-up handler fills the window before it first shows, so that its first picture
    // holds the About window, and the hourglass that placing it sets and restores at once is
    // never sent to a window on the screen, which would load the cursor theme's animation.
    FailureGuard::run([&] { window.MDIForm_Load(); });
    window.showMaximized();
    return app.exec();
}
