#include "failureguard.h"
#include "mainwindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    // The program's own icon is the plot window's.
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/plot-32.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/plot-16.xpm"), QSize(16, 16));
    QApplication::setWindowIcon(icon);

    MDIForm1 window;
    window.showMaximized();
    FailureGuard::run([&] { window.MDIForm_Load(); });
    return app.exec();
}
