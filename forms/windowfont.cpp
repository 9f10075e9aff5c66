#include "windowfont.h"

#include <QStringList>

QFont windowFont(Face face, double points, bool bold) {
    const bool serif = face == Face::TimesNewRoman;
    const QString family = face == Face::TimesNewRoman ? QStringLiteral("Times New Roman")
                           : face == Face::MsSansSerif ? QStringLiteral("MS Sans Serif")
                                                       : QStringLiteral("Arial");
    QFont font(family);
    // A face that is not installed costs one sort of every installed face, which fontconfig's
    // aliases answer with the metric twin: Times New Roman gives Liberation Serif, Arial gives
    // Liberation Sans. Only "MS Sans Serif" has no twin there, and so names its stand-in; a
    // second family costs a second sort, for the stand-in's own fallbacks.
    if (face == Face::MsSansSerif)
        font.setFamilies({family, QStringLiteral("Liberation Sans")});
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
