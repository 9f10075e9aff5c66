/*
 * Reports a failed save twice, the status line first because the message box returns only once
 * dismissed; one trailing full stop is cut from the reason.
 */
#include "charthost.h"

#include "wholefile.h"

#include <QDir>
#include <QFileInfo>

void reportNotSaved(ChartHost& host, QWidget* parent, const QString& what, const QString& path,
                    const QString& why) {
    const QString reason = why.endsWith(u'.') ? why.chopped(1) : why;
    host.showStatus(QStringLiteral("%1 was not saved: %2").arg(QFileInfo(path).fileName(), reason),
                    QDir::toNativeSeparators(path));
    host.showMessage(parent, notSavedText(what, path, reason));
}
