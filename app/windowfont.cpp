/*
 * Builds a font that tries the requested family first, then one substitute, with a style hint
 * behind both.
 */
#include "windowfont.h"

QFont windowFont(const QString& family, double points, bool bold) {
    // Case is ignored, so "TIMES" counts as serif too.
    const bool serif = family.contains(QLatin1String("Times"), Qt::CaseInsensitive);
    QFont font(family);
    font.setFamilies(
        {family, serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans")});
    font.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
