/*
 * Matches names to save types by suffix and swaps one suffix for another; the first matching type
 * in the list wins.
 */
#include "filetypes.h"

#include <QFileInfo>

bool hasTypeSuffix(const FileType& type, const QString& name) {
    return QFileInfo(name).suffix().compare(type.suffix, Qt::CaseInsensitive) == 0;
}

int typeOfName(const QList<FileType>& types, const QString& name) {
    for (int t = 0; t < types.size(); ++t)
        if (hasTypeSuffix(types.at(t), name))
            return t;
    return -1;
}

QString withoutTypeSuffix(const QList<FileType>& types, const QString& name) {
    // Only the last suffix goes: "a.b.png" becomes "a.b", and an unlisted suffix stays.
    return typeOfName(types, name) >= 0 ? name.left(name.lastIndexOf(u'.')) : name;
}

QString renamedFor(const QList<FileType>& types, const QString& name, int type) {
    return withoutTypeSuffix(types, name) + u'.' + types.value(type).suffix;
}
