#include "programstyle.h"

#include "resourceimage.h"

#include <QFile>
#include <QGuiApplication>
#include <QStyleOption>

namespace {
// Qt's own picture of icon in every size it has, or no picture where the style reads none.
QIcon commonPicture(QStyle::StandardPixmap icon, const QStyleOption* option) {
    QString stem;
    QList<int> sizes;
    switch (icon) {
    case QStyle::SP_TitleBarMaxButton:
        stem = QStringLiteral("titlebar-max");
        sizes = {16, 32, 48};
        break;
    case QStyle::SP_ToolBarHorizontalExtensionButton: {
        const bool rtl =
            option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
        stem = rtl ? QStringLiteral("toolbar-ext-h-rtl") : QStringLiteral("toolbar-ext-h");
        sizes = {8, 16, 32};
        break;
    }
    case QStyle::SP_ToolBarVerticalExtensionButton:
        stem = QStringLiteral("toolbar-ext-v");
        sizes = {5, 10, 20};
        break;
    default:
        return QIcon();
    }
    QStringList paths;
    for (int size : sizes) {
        const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                 .arg(stem)
                                 .arg(size);
        if (QFile::exists(path))
            paths << path;
    }
    return resourceIcon(paths, "png");
}
} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // Only the styles that draw these pictures from Qt's common ones; another style keeps its own.
    const QString base = baseStyle()->name();
    const QIcon own = base == QLatin1String("fusion") || base == QLatin1String("windows")
                          ? commonPicture(icon, option)
                          : QIcon();
    return own.isNull() ? QProxyStyle::standardIcon(icon, option, widget) : own;
}
