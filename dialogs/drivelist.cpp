/*
 * Fills a combo box with the drives once, at construction: the text is the native form, the item
 * data the desktop's own name, which drive() and the lookups use.
 */
#include "drivelist.h"

#include "desktop.h"
#include "drives.h"

#include <QDir>

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    for (const QString& d : desktop().drives())
        addItem(QDir::toNativeSeparators(d), d);
    const QString current = driveOfPath(QDir::currentPath(), desktop().drives());
    if (const int i = findData(current); i >= 0)
        setCurrentIndex(i);
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::Change);
}

QString DriveList::drive() const {
    return currentData().toString();
}

void DriveList::setDrive(const QString& text) {
    if (text.isEmpty())
        return;
    QString chosen = driveOfPath(text, desktop().drives());
    int index = findData(chosen);
    // Runs only when no drive was found: "c" does not begin with "C:/", but its first letter
    // matches.
    for (int i = 0; index < 0 && i < count(); ++i) {
        const QString d = itemData(i).toString();
        if (!d.isEmpty() && d.front().toCaseFolded() == text.front().toCaseFolded())
            index = i;
    }
    if (index >= 0)
        setCurrentIndex(index);
}
