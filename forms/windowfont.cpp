#include "windowfont.h"

#include <QStringList>

QFont windowFont(Face face, double points, bool bold) {
    const bool serif = face == Face::TimesNewRoman;
    const QString family = face == Face::TimesNewRoman ? QStringLiteral("Times New Roman")
                           : face == Face::MsSansSerif ? QStringLiteral("MS Sans Serif")
                                                       : QStringLiteral("Arial");
    QFont font(family);
    font.setFamilies(
        {family, serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans")});
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
