#include "failureguard.h"
#include "mainwindow.h"
#include "plotwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    // The program's own icon is the plot window's.
    QApplication::setWindowIcon(Form1::plotIcon());

    MDIForm1 window;
    window.showMaximized();
    FailureGuard::run([&] { window.MDIForm_Load(); });
    return app.exec();
}
