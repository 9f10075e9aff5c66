#include "failureguard.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));

    MDIForm1 window;
    window.showMaximized();
    FailureGuard::run([&] { window.MDIForm_Load(); });
    return app.exec();
}
