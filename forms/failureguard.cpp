/*
 * Shows a failure's name through desktop(), over the active window.
 */
#include "failureguard.h"

#include "desktop.h"

#include <QApplication>

void FailureGuard::report(const QString& name) {
    desktop().showMessage(QApplication::activeWindow(), name, QStringLiteral("Kelvora"));
}
