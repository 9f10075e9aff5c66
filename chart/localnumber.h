#pragma once

#include <QString>

// A number for the chart's texts in the system's decimal symbol and without a digit grouping
// symbol, as the written X labels read: "1642.2", never "1,642.2", where a comma would also
// read as the separator of a data file's fields.
QString localNumber(double value, char format, int precision);
// A series' value as the chart's texts give it: up to six significant digits.
QString valueText(double value);
