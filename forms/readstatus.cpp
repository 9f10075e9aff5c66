#include "readstatus.h"

#include "filenames.h"

#include <QFileInfo>
#include <QStringList>

namespace {
// A name as the status line shows it: a control character (a NUL that came with a dropped
// file's address) as the replacement character, which the user can see.
QString shownName(QString name) {
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return name;
}

QString fileName(const QString& path) {
    return shownName(QFileInfo(path).fileName());
}

QString pointCount(int n) {
    return n == 1 ? QStringLiteral("1 point") : QStringLiteral("%1 points").arg(n);
}

// The reader's words inside a sentence: "Not a number" reads "not a number".
QString inSentence(const QString& what) {
    if (what.size() < 2 || !what.at(1).isLower())
        return what;
    return what.at(0).toLower() + what.mid(1);
}

// What went wrong, and where.
QString cause(const QString& path, const ReadOutcome& outcome) {
    const QString name = fileName(path);
    if (outcome.kind == ReadOutcome::Kind::Empty)
        return QStringLiteral("%1: the file holds no data").arg(name);
    if (outcome.line <= 0)
        return QStringLiteral("%1: cannot open the file (%2)").arg(name, inSentence(outcome.what));
    return QStringLiteral("%1, line %2, column %3: %4")
        .arg(name)
        .arg(outcome.line)
        .arg(outcome.column)
        .arg(inSentence(outcome.what));
}

// What a read that did not end loaded left in the table.
QString tableAfter(const ReadOutcome& outcome, const PointTable& table) {
    if (outcome.numbersStored < 0)
        return QStringLiteral("the table is unchanged");
    if (table.npoints < 0)
        return QStringLiteral("the count is %1, so the table holds no points").arg(table.npoints);
    const int whole = outcome.numbersStored / 3;
    const int part = outcome.numbersStored % 3;
    if (whole == 0 && part == 0)
        return QStringLiteral("the table holds %1, all 0").arg(pointCount(table.npoints));
    QStringList held;
    if (whole == 1)
        held << QStringLiteral("point 1");
    else if (whole == 2)
        held << QStringLiteral("points 1 and 2");
    else if (whole > 2)
        held << QStringLiteral("points 1 to %1").arg(whole);
    // The numbers of the point that broke off stay where they were stored.
    if (part == 1)
        held << QStringLiteral("the first number of point %1").arg(whole + 1);
    else if (part == 2)
        held << QStringLiteral("the first 2 numbers of point %1").arg(whole + 1);
    return QStringLiteral("the table holds %1 of this file, the rest are 0")
        .arg(held.join(QStringLiteral(" and ")));
}

// The words for a read, and the decimal comma hint after them where there is one.
QString withHint(const QString& words, const ReadOutcome& outcome) {
    const QString hint = decimalCommaHint(outcome);
    return hint.isEmpty() ? words : words + QStringLiteral("; ") + hint;
}
} // namespace

QString readStatus(const QString& path, const ReadOutcome& outcome, const PointTable& table) {
    if (outcome.loaded())
        return withHint(QStringLiteral("%1: %2").arg(fileName(path), pointCount(table.npoints)),
                        outcome);
    return withHint(cause(path, outcome) + QStringLiteral("; ") + tableAfter(outcome, table),
                    outcome);
}

QString reloadStatus(const QString& path, const ReadOutcome& outcome) {
    if (outcome.loaded())
        return withHint(QStringLiteral("%1 reloaded: %2")
                            .arg(fileName(path), pointCount(outcome.numbersStored / 3)),
                        outcome);
    return withHint(cause(path, outcome) +
                        QStringLiteral("; not reloaded, the chart and its table are as they were"),
                    outcome);
}

QString compareStatus(const QString& path, const ReadOutcome& outcome) {
    if (outcome.loaded())
        return withHint(QStringLiteral("%1 compared: %2")
                            .arg(fileName(path), pointCount(outcome.numbersStored / 3)),
                        outcome);
    return withHint(cause(path, outcome) + QStringLiteral("; not compared, the chart is as it was"),
                    outcome);
}

QString fullPath(const QString& path) {
    return shownName(shownPath(QFileInfo(path).absoluteFilePath()));
}

QString decimalCommaHint(const ReadOutcome& outcome) {
    if (outcome.decimalCommas.line <= 0)
        return QString();
    return QStringLiteral("the numbers look written with decimal commas (line %1: \"%2\"); "
                          "Kelvora reads \",\" as a separator and \".\" as the decimal point")
        .arg(QString::number(outcome.decimalCommas.line), outcome.decimalCommas.text);
}
