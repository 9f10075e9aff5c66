#include "commandline.h"
#include "exportpicture.h"
#include "failureguard.h"
#include "fontwarmup.h"
#include "mainwindow.h"
#include "platformstart.h"
#include "programstyle.h"
#include "resourceimage.h"
#include "startupfile.h"

#include <QApplication>
#include <optional>

int main(int argc, char* argv[]) {
    // Read before Qt's GUI exists: an export, the help and a mistake need no display.
    const CommandLine command = readCommandLine(argc, argv);
    // Only a program that ends by itself speaks to the terminal; the windows stay apart from
    // it, so that closing the terminal does not end them.
    if (command.action != CommandLine::Action::Start)
        reachStartingTerminal();
    if (command.action == CommandLine::Action::Export)
        return exportPicture(argv[0], command.exportRequest);
    if (command.action != CommandLine::Action::Start)
        return finish(command);

    // fontconfig starts beside the connection to the display, which takes longer, unless Qt's
    // start writes the environment that fontconfig reads as it starts: then Qt starts it itself.
    std::optional<FontWarmUp> fonts;
    if (!qtStartWritesEnvironment(QtStartEnvironment::ofProcess()))
        fonts.emplace();
    // The command line is the program's own: Qt is given none of it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Around the style the desktop (or QT_STYLE_OVERRIDE) chose.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    // The installed desktop entry, kelvora.desktop, by which desktops find the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvora"));
    QApplication::setWindowIcon(programIcon());

    if (fonts)
        fonts->wait();
    MDIForm1 window;
    // The start-up handler fills the window before it first shows, so that its first picture
    // holds the About window, and the hourglass that placing it sets and restores at once is
    // never sent to a window on the screen, which would load the cursor theme's animation.
    FailureGuard::run([&] { window.MDIForm_Load(); });
    window.showMaximized();
    if (command.file)
        openAtStart(window, *command.file, command.watch, command.compare.value_or(QString()));
    return app.exec();
}
