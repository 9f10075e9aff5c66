#include "filetypes.h"

#include <QFileInfo>

int typeOfName(const QList<FileType>& types, const QString& name) {
    const QString suffix = QFileInfo(name).suffix();
    for (int t = 0; t < types.size(); ++t)
        if (suffix.compare(types.at(t).suffix, Qt::CaseInsensitive) == 0)
            return t;
    return -1;
}

QString withoutTypeSuffix(const QList<FileType>& types, const QString& name) {
    return typeOfName(types, name) >= 0 ? name.left(name.lastIndexOf(u'.')) : name;
}

QString renamedFor(const QList<FileType>& types, const QString& name, int type) {
    return withoutTypeSuffix(types, name) + u'.' + types.value(type).suffix;
}
