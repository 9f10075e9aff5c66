/*
 * Formats doubles through the default QLocale, adding one number option to those it already has.
 */
#include "localnumber.h"

#include <QLocale>

QString localNumber(double value, char format, int precision) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, format, precision);
}

QString valueText(double value) {
    return localNumber(value, 'g', 6);
}
