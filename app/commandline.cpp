/*
 * Turns the program's arguments into one CommandLine value that tells main what to do next: open
 * the windows, export a picture, print a text or fail. readCommandLine declares the options and
 * parses them, answers help and version first, then either hands over to readExport or reads the
 * few settings the windows take. The panel options come from one table that drives both their
 * declaration and their reading. The checking helpers return the reason for a refusal as text,
 * empty when there is none, and the caller wraps it into a Fail. The first refusal ends the
 * reading, so an export reaches drawing only after its request has passed the checks here.
 */
#include "commandline.h"

#include "chartpicture.h"
#include "platformstart.h"
#include "plotwindow.h"
#include "wholefile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <cstdio>

namespace {
const char* const programName = "kelvora";

// An option that puts its text into a box of the plot window's panel, in the order in which
// the panel fills its boxes when the window loads.
struct PanelOption {
    // Without the leading dashes: the parser is given it so, and the messages put "--" in front.
    const char* name;
    const char* valueName;
    const char* description;
    PanelBox box; // a number box reads the option's text by its rule, Form1::ruleOf
};
// The order of the rows is the order of ExportRequest::panel, whatever the order on the command
// line, because readExport walks this table. A row added here is declared, listed in the help and
// read without further code. The defaults are only words for the help: an option that is not given
// puts nothing into its box.
const PanelOption panelOptions[] = {
    {"x-from", "VALUE", "The value of the first X label (default 0.0).", &Form1::Text1},
    {"x-to", "VALUE", "The value past which no X label is written (default 2.0, held as 2.01).",
     &Form1::Text2},
    {"x-step", "VALUE", "The difference between two X labels (default 0.2).", &Form1::Text3},
    {"ticks-per", "N", "The number of points from one X label to the next (default 2).",
     &Form1::Text4},
    {"y-from", "VALUE", "The bottom of the Y axis (default -40.0).", &Form1::Text6},
    {"y-to", "VALUE", "The top of the Y axis (default 80.0).", &Form1::Text7},
    {"y-ticks", "N", "The number of intervals of the Y axis (default 4).", &Form1::Text5},
    {"bottom-title", "TEXT", "The title under the X axis (default none).", &Form1::Text9},
    {"plot-title", "TEXT", "The title above the chart (default Kelvora).", &Form1::Text10},
};

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

// The text ends in a line break because finish writes it as it stands. Both values go into one arg
// call, which fills the places in a single pass, so a "%1" typed by the user inside why is not
// filled in again.
CommandLine failed(const QString& why) {
    CommandLine line;
    line.action = CommandLine::Action::Fail;
    line.text = QStringLiteral("%1: %2\n").arg(QLatin1String(programName), why);
    return line;
}

CommandLine failedWithHint(const QString& why) {
    CommandLine line = failed(why);
    line.text +=
        QStringLiteral("Try '%1 --help' for the options.\n").arg(QLatin1String(programName));
    return line;
}

// A panel number is taken as the box takes it ("1,5" is 1), with a word on standard error
// when text follows the number. A text that the box would read as 0 without holding a 0
// ("abc", "", "0,5") is refused: a script's slip would otherwise draw another chart than meant.
// Returns the reason for a refusal, or an empty text.
QString checkPanelNumber(const PanelOption& option, PanelRule rule, const QString& text,
                         QStringList& warnings) {
    // Judged as the box judges it, so that an option warns exactly where the box is marked
    // ("1e" is read as 1 in both).
    const PanelNumber reading(rule, text);
    const QString name = QStringLiteral("--%1 %2").arg(QLatin1String(option.name), quoted(text));
    // Tested before the warning below: "0,5" also has text after its number, and would otherwise
    // only be warned of and then drawn as 0.
    if (reading.zeroWithoutZero())
        return QStringLiteral("%1 would be read as 0 by the panel's box, which reads a number "
                              "only as far as the text is one (the decimal point is \".\")")
            .arg(name);
    // A warning does not stop the export: "1,5" adds a line that names 1 as the value read, and
    // the empty text returned below still means accepted.
    if (!reading.whole())
        warnings << QStringLiteral("%1 is read as %2, as the panel's box reads it: the number "
                                   "ends where the text stops being one (the decimal point is "
                                   "\".\")")
                        .arg(name, reading.valueText());
    return QString();
}

// --size WxH: each side in whole pixels, "x" or "X" between them.
bool readSize(const QString& text, QSize& size) {
    // Kept in a variable of its own because the views handed to side point into it.
    const QString trimmed = text.trimmed();
    const qsizetype x = trimmed.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    // Covers both a missing "x" (-1) and a missing width, as in "x800" (0).
    if (x <= 0)
        return false;
    // Reads one side. Only the digits 0 to 9 pass, so a sign, a decimal point or a second "x"
    // ("1x2x3" leaves "2x3" for the height) is refused. Spaces around a side are dropped, so "1200
    // x 800" is taken.
    const auto side = [](QStringView digits, int& pixels) {
        digits = digits.trimmed();
        // Six digits reach 999999 at most, which fits an int, so toInt below cannot overflow.
        // Whether the side is a permitted one is left to the caller.
        if (digits.isEmpty() || digits.size() > 6)
            return false;
        for (QChar c : digits)
            if (c < u'0' || c > u'9')
                return false;
        pixels = digits.toInt();
        return true;
    };
    int width = 0;
    int height = 0;
    // For "1200x800" x is 4: the first four characters are the width, and what follows position 4
    // is the height.
    if (!side(QStringView(trimmed).left(x), width) ||
        !side(QStringView(trimmed).mid(x + 1), height))
        return false;
    // Set only once both sides are read, so a refused text leaves the caller's size as it was.
    size = QSize(width, height);
    return true;
}

// What is wrong with OUT as the place of a new picture, or an empty text. Only what can be
// told before drawing: whether it can be written shows when it is written.
QString checkOut(const QString& out, const QString& file) {
    const QFileInfo info(out);
    if (info.isDir())
        return QStringLiteral("%1 is a folder; name the picture file to write").arg(quoted(out));
    // The absolute path gives a bare name such as "a.png" a folder too, the current one.
    const QFileInfo folder(info.absolutePath());
    const QString folderName = quoted(QDir::toNativeSeparators(folder.filePath()));
    // Asked before isDir, which is also false for a folder that does not exist and would then have
    // it reported as a file.
    if (!folder.exists())
        return QStringLiteral("%1 cannot be written: the folder %2 does not exist")
            .arg(quoted(out), folderName);
    if (!folder.isDir())
        return QStringLiteral("%1 cannot be written: %2 is a file, not a folder")
            .arg(quoted(out), folderName);
    // The rule of every writer: checked here before anything is drawn, and again as it writes.
    switch (const TargetRefusal refusal = targetRefusal(out, file)) {
    case TargetRefusal::KeptFile:
        return QStringLiteral("%1 is the data file itself; it would be replaced by its picture")
            .arg(quoted(out));
    case TargetRefusal::NotRegular:
        return QStringLiteral("%1 cannot be written: %2").arg(quoted(out), refusalReason(refusal));
    case TargetRefusal::None:
        break;
    }
    return QString();
}

// Expects a parser that has already parsed. A refusal returns a new CommandLine, so the
// half-filled request and the warnings gathered until then are dropped with line.
CommandLine readExport(const QCommandLineParser& parser, const QString& out,
                       const QStringList& files) {
    CommandLine line;
    line.action = CommandLine::Action::Export;
    ExportRequest& request = line.exportRequest;
    request.out = out;

    if (files.isEmpty())
        return failedWithHint(QStringLiteral("--export needs the data FILE to draw"));
    if (parser.isSet(QStringLiteral("watch")))
        return failedWithHint(
            QStringLiteral("--watch is for the windows; --export draws FILE as it is now"));
    // Empty when the option is not given, which the export takes as nothing to compare.
    request.compare = parser.value(QStringLiteral("compare"));
    if (files.size() > 1)
        return failedWithHint(QStringLiteral("one data FILE at a time, not %1").arg(files.size()));
    request.file = files.first();

    const std::optional<PictureFormat> format = pictureFormatOfName(out);
    if (!format)
        return failed(QStringLiteral("%1: the picture's type comes from its extension, which "
                                     "must be .png, .svg or .pdf")
                          .arg(quoted(out)));
    request.format = *format;
    if (const QString why = checkOut(out, request.file); !why.isEmpty())
        return failed(why);

    request.fit = parser.isSet(QStringLiteral("fit"));
    for (const PanelOption& option : panelOptions) {
        const QString name = QLatin1String(option.name);
        // A box without an option is left out of the request, so it keeps what the window's load
        // or --fit puts into it.
        if (!parser.isSet(name))
            continue;
        const QString text = parser.value(name);
        // A box for which ruleOf gives no rule takes its text unchecked, even an empty one.
        if (const std::optional<PanelRule> rule = Form1::ruleOf(option.box))
            if (const QString why = checkPanelNumber(option, *rule, text, request.warnings);
                !why.isEmpty())
                return failed(why);
        // The text is passed on as typed, not as the number read from it: the box reads it again
        // by the same rule. A number too large for the box's variable is found only then, in the
        // export.
        request.panel.push_back({QStringLiteral("--") + name, option.box, text});
    }

    // Without --size the size stays invalid, which stands for the plot window's own chart size.
    if (parser.isSet(QStringLiteral("size"))) {
        const QString text = parser.value(QStringLiteral("size"));
        if (!readSize(text, request.size))
            return failed(QStringLiteral("--size %1: give the width and the height in pixels, "
                                         "as in 1200x800")
                              .arg(quoted(text)));
        // Chained arg calls are harmless here, though they would fill a "%2" inside the text:
        // readSize has let through only digits, one "x" and white space.
        if (!pictureSidesFit(request.size))
            return failed(QStringLiteral("--size %1: each side must be %2 to %3 pixels")
                              .arg(quoted(text))
                              .arg(smallestPictureSide)
                              .arg(largestPictureSide));
    }
    if (parser.isSet(QStringLiteral("scale"))) {
        const QString text = parser.value(QStringLiteral("scale"));
        if (request.format != PictureFormat::Png)
            return failed(QStringLiteral("--scale is for a PNG only; an SVG or a PDF is drawn in "
                                         "vectors at its --size"));
        bool ok = false;
        // The C locale makes the decimal point "." whatever the user's language settings are.
        request.scale = QLocale::c().toDouble(text.trimmed(), &ok);
        // Infinity and NaN need the test of their own: neither is <= 0, so the comparison alone
        // would let them through.
        if (!ok || !std::isfinite(request.scale) || request.scale <= 0)
            return failed(
                QStringLiteral("--scale %1: give a number above 0, such as 2").arg(quoted(text)));
    }
    // The sides fit by themselves, but may not once scaled: 1200x800 at 2 asks for 2400x1600
    // pixels. Without --size the chart's size is not known yet, and the export makes this same
    // check when it has the window.
    if (request.size.isValid())
        if (const QString why = checkPictureSize(request.size, request.scale); !why.isEmpty())
            return failed(why);
    return line;
}
} // namespace

// Serves both readExport and the export itself. The PNG rule also does for an SVG or a PDF, whose
// scale is still 1 because --scale is refused for them.
QString checkPictureSize(QSize size, double scale) {
    // The sides by the pictures' own rule, worded for the options that gave them.
    const QSizeF sides = pictureSides(PictureFormat::Png, PictureSize{QSizeF(size), scale});
    if (pictureSidesFit(sides))
        return QString();
    return QStringLiteral("--size %1x%2 at --scale %3 makes a picture of %4x%5 pixels; each "
                          "side must be %6 to %7")
        .arg(size.width())
        .arg(size.height())
        .arg(QString::number(scale, 'g', 12), QString::number(sides.width(), 'g', 12),
             QString::number(sides.height(), 'g', 12))
        .arg(smallestPictureSide)
        .arg(largestPictureSide);
}

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Makes "-fit" mean "--fit"; by default the parser would take it as the three options -f, -i
    // and -t.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Draws a table of points as two curves on one chart.\n\n"
                       "  %1 [FILE]                       the windows, FILE read as File > Open "
                       "reads it\n"
                       "  %1 --export OUT [options] FILE  the chart of FILE written to OUT, "
                       "without a window")
            .arg(QLatin1String(programName)));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show the options and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the program's version and end."));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QStringLiteral("Write the chart of FILE to OUT, a PNG, SVG or PDF file after its "
                       "extension, and end."),
        QStringLiteral("OUT"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(exportTo);
    for (const PanelOption& option : panelOptions)
        parser.addOption(QCommandLineOption(QLatin1String(option.name),
                                            QLatin1String(option.description),
                                            QLatin1String(option.valueName)));
    parser.addOption(QCommandLineOption(
        QStringLiteral("fit"),
        QStringLiteral("Fit the panel to FILE first, as Fit the Panel to the File does: X labels "
                       "from its spacing, a round Y range that holds both curves. Options of the "
                       "panel given too replace what it puts into their boxes.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("size"),
        QStringLiteral("The chart's width and height in pixels, each %1 to %2 (default the "
                       "plot window's chart, 577x409).")
            .arg(smallestPictureSide)
            .arg(largestPictureSide),
        QStringLiteral("WxH")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("scale"),
        QStringLiteral("For a PNG: N device pixels to a pixel, N times the pixels each way "
                       "(default 1)."),
        QStringLiteral("N")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("watch"),
        QStringLiteral("The windows reload FILE each time it is saved (\"Reload When the File "
                       "Changes\").")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("compare"),
        QStringLiteral("Draw FILE2's curves dashed over FILE's, in the windows and in --export's "
                       "picture."),
        QStringLiteral("FILE2")));
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The data file to draw."),
                                 QStringLiteral("[FILE]"));

    // Unlike process, parse neither prints nor ends the program, and leaves both to the caller. An
    // unknown option or a missing value fails here, before --help is looked at, so "--help
    // --nonsense" is a mistake and not a request for help.
    if (!parser.parse(arguments))
        return failedWithHint(parser.errorText());

    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Print;
        // The parser writes this placeholder into the usage line as long as no application object
        // exists, which is so when main calls this.
        line.text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                              QLatin1String(programName));
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Print;
        // KELVORA_VERSION has to expand to a string literal, as QStringLiteral takes nothing else.
        line.text = QStringLiteral("%1 %2\n").arg(QLatin1String(programName),
                                                  QStringLiteral(KELVORA_VERSION));
        return line;
    }
    const QStringList files = parser.positionalArguments();
    // From here on the export has its own rules for FILE, --watch and --compare; what follows is
    // for the windows only.
    if (parser.isSet(exportTo))
        return readExport(parser, parser.value(exportTo), files);

    // The windows take no settings from the command line, only what to follow and compare.
    for (const QString& name : parser.optionNames())
        if (name != QLatin1String("export") && name != QLatin1String("watch") &&
            name != QLatin1String("compare"))
            return failedWithHint(
                QStringLiteral("--%1 is an option of --export; the windows take only a FILE")
                    .arg(name));
    if (files.size() > 1)
        return failedWithHint(QStringLiteral("one data FILE at a time, not %1").arg(files.size()));
    // Without a FILE the optional stays unset, and the windows open with nothing read.
    if (!files.isEmpty())
        line.file = files.first();
    line.watch = parser.isSet(QStringLiteral("watch"));
    if (parser.isSet(QStringLiteral("compare")))
        line.compare = parser.value(QStringLiteral("compare"));
    // Both settings act on FILE and mean nothing without it. When both are given, the message
    // names --watch.
    if ((line.watch || line.compare) && !line.file)
        return failedWithHint(
            QStringLiteral("--%1 needs the data FILE")
                .arg(line.watch ? QStringLiteral("watch") : QStringLiteral("compare")));
    // The action is still Start, its default, since none of the branches above returned.
    return line;
}

CommandLine readCommandLine(int argc, char* argv[]) {
    return readCommandLine(programArguments(argc, argv));
}

// Meant for Print and Fail only: another action would be reported as Written.
int finish(const CommandLine& line) {
    const bool failure = line.action == CommandLine::Action::Fail;
    const QByteArray text = line.text.toLocal8Bit();
    // Written with fputs and not as a format, so a "%" in a file name or an option's text comes
    // out as it is. No line break is added; the text brings its own.
    std::fputs(text.constData(), failure ? stderr : stdout);
    std::fflush(failure ? stderr : stdout);
    return int(failure ? ExitStatus::BadRequest : ExitStatus::Written);
}

// Adds the program's name and the line break itself, so text must hold neither, unlike the text of
// a CommandLine.
void tellError(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", programName, text.toLocal8Bit().constData());
}
