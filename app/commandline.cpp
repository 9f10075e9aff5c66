#include "commandline.h"

#include "numbers.h"
#include "platformstart.h"
#include "plotwindow.h"
#include "wholefile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <cstdio>

namespace {
const char* const programName = "kelvora";
// Neither side of a picture may pass this many pixels, nor fall below the first.
constexpr int minSide = 16;
constexpr int maxSide = 16384;

// An option that puts its text into a box of the plot window's panel, in the order in which
// the panel fills its boxes when the window loads.
struct PanelOption {
    const char* name;
    const char* valueName;
    const char* description;
    PanelBox box;
    bool number; // read with Val, as the box's Change handler reads it
};
const PanelOption panelOptions[] = {
    {"x-from", "VALUE", "The value of the first X label (default 0.0).", &Form1::Text1, true},
    {"x-to", "VALUE", "The value past which no X label is written (default 2.0, held as 2.01).",
     &Form1::Text2, true},
    {"x-step", "VALUE", "The difference between two X labels (default 0.2).", &Form1::Text3, true},
    {"ticks-per", "N", "The number of points from one X label to the next (default 2).",
     &Form1::Text4, true},
    {"y-from", "VALUE", "The bottom of the Y axis (default -40.0).", &Form1::Text6, true},
    {"y-to", "VALUE", "The top of the Y axis (default 80.0).", &Form1::Text7, true},
    {"y-ticks", "N", "The number of intervals of the Y axis (default 4).", &Form1::Text5, true},
    {"bottom-title", "TEXT", "The title under the X axis (default none).", &Form1::Text9, false},
    {"plot-title", "TEXT", "The title above the chart (default Kelvora).", &Form1::Text10, false},
};

struct PictureType {
    const char* suffix;
    PictureFormat format;
};
const PictureType pictureTypes[] = {
    {"png", PictureFormat::Png}, {"svg", PictureFormat::Svg}, {"pdf", PictureFormat::Pdf}};

QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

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

// How Val reads a text: the number it gives, whether a number stood at the start (a digit
// before any exponent), and whether it takes the whole text.
struct ValReading {
    double value = 0;
    bool number = false;
    bool whole = true;
};

ValReading readWithVal(const QString& text) {
    // As Val reads it: a character outside Latin-1 ends the number like any other.
    const QByteArray latin1 = text.toLatin1();
    ValScanner scanner;
    qsizetype end = latin1.size();
    for (qsizetype i = 0; i < latin1.size(); ++i)
        if (!scanner.feed(std::string_view(latin1.constData() + i, 1))) {
            end = i;
            break;
        }
    ValReading reading;
    reading.value = scanner.result();
    for (qsizetype i = 0; i < end; ++i) {
        const char c = latin1.at(i);
        if (c == 'e' || c == 'E')
            break;
        if (c >= '0' && c <= '9')
            reading.number = true;
    }
    // Judged as the box judges it, so that an option warns exactly where the box is marked
    // ("1e" is read as 1 in both).
    reading.whole = valTakesWhole(text);
    return reading;
}

// A panel number is taken as the box takes it ("1,5" is 1), with a word on standard error
// when text follows the number. A text that the box would read as 0 without holding a 0
// ("abc", "", "0,5") is refused: a script's slip would otherwise draw another chart than meant.
// Returns the reason for a refusal, or an empty text.
QString checkPanelNumber(const PanelOption& option, const QString& text, QStringList& warnings) {
    const ValReading reading = readWithVal(text);
    const QString name = QStringLiteral("--%1 %2").arg(QLatin1String(option.name), quoted(text));
    if (reading.value == 0 && (!reading.number || !reading.whole))
        return QStringLiteral("%1 would be read as 0 by the panel's box, which reads a number "
                              "only as far as the text is one (the decimal point is \".\")")
            .arg(name);
    if (!reading.whole)
        warnings << QStringLiteral("%1 is read as %2, as the panel's box reads it: the number "
                                   "ends where the text stops being one (the decimal point is "
                                   "\".\")")
                        .arg(name, QString::number(reading.value, 'g', 9));
    return QString();
}

// --size WxH: each side in whole pixels, "x" or "X" between them.
bool readSize(const QString& text, QSize& size) {
    const QString trimmed = text.trimmed();
    const qsizetype x = trimmed.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive);
    if (x <= 0)
        return false;
    const auto side = [](QStringView digits, int& pixels) {
        digits = digits.trimmed();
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
    if (!side(QStringView(trimmed).left(x), width) ||
        !side(QStringView(trimmed).mid(x + 1), height))
        return false;
    size = QSize(width, height);
    return true;
}

bool sideFits(double pixels) {
    return pixels >= minSide && pixels <= maxSide;
}

// What is wrong with OUT as the place of a new picture, or an empty text. Only what can be
// told before drawing: whether it can be written shows when it is written.
QString checkOut(const QString& out, const QString& file) {
    const QFileInfo info(out);
    if (info.isDir())
        return QStringLiteral("%1 is a folder; name the picture file to write").arg(quoted(out));
    const QFileInfo folder(info.absolutePath());
    const QString folderName = quoted(QDir::toNativeSeparators(folder.filePath()));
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
    request.compare = parser.value(QStringLiteral("compare"));
    if (files.size() > 1)
        return failedWithHint(QStringLiteral("one data FILE at a time, not %1").arg(files.size()));
    request.file = files.first();

    const QString suffix = QFileInfo(out).suffix();
    const PictureType* type = nullptr;
    for (const PictureType& t : pictureTypes)
        if (suffix.compare(QLatin1String(t.suffix), Qt::CaseInsensitive) == 0)
            type = &t;
    if (!type)
        return failed(QStringLiteral("%1: the picture's type comes from its extension, which "
                                     "must be .png, .svg or .pdf")
                          .arg(quoted(out)));
    request.format = type->format;
    if (const QString why = checkOut(out, request.file); !why.isEmpty())
        return failed(why);

    request.fit = parser.isSet(QStringLiteral("fit"));
    for (const PanelOption& option : panelOptions) {
        const QString name = QLatin1String(option.name);
        if (!parser.isSet(name))
            continue;
        const QString text = parser.value(name);
        if (option.number)
            if (const QString why = checkPanelNumber(option, text, request.warnings);
                !why.isEmpty())
                return failed(why);
        request.panel.push_back({QStringLiteral("--") + name, option.box, text});
    }

    if (parser.isSet(QStringLiteral("size"))) {
        const QString text = parser.value(QStringLiteral("size"));
        if (!readSize(text, request.size))
            return failed(QStringLiteral("--size %1: give the width and the height in pixels, "
                                         "as in 1200x800")
                              .arg(quoted(text)));
        if (!sideFits(request.size.width()) || !sideFits(request.size.height()))
            return failed(QStringLiteral("--size %1: each side must be %2 to %3 pixels")
                              .arg(quoted(text))
                              .arg(minSide)
                              .arg(maxSide));
    }
    if (parser.isSet(QStringLiteral("scale"))) {
        const QString text = parser.value(QStringLiteral("scale"));
        if (request.format != PictureFormat::Png)
            return failed(QStringLiteral("--scale is for a PNG only; an SVG or a PDF is drawn in "
                                         "vectors at its --size"));
        bool ok = false;
        request.scale = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(request.scale) || request.scale <= 0)
            return failed(
                QStringLiteral("--scale %1: give a number above 0, such as 2").arg(quoted(text)));
    }
    if (request.size.isValid())
        if (const QString why = checkPictureSize(request.size, request.scale); !why.isEmpty())
            return failed(why);
    return line;
}
} // namespace

QString checkPictureSize(QSize size, double scale) {
    // In floating point, before any side is made a whole number: a huge scale would otherwise
    // wrap round to a side that looks fine.
    const double width = std::round(size.width() * scale);
    const double height = std::round(size.height() * scale);
    if (sideFits(width) && sideFits(height))
        return QString();
    return QStringLiteral("--size %1x%2 at --scale %3 makes a picture of %4x%5 pixels; each "
                          "side must be %6 to %7")
        .arg(size.width())
        .arg(size.height())
        .arg(QString::number(scale, 'g', 12), QString::number(width, 'g', 12),
             QString::number(height, 'g', 12))
        .arg(minSide)
        .arg(maxSide);
}

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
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
        QStringLiteral("The chart's width and height in pixels, each 16 to 16384 (default the "
                       "plot window's chart, 577x409)."),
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

    if (!parser.parse(arguments))
        return failedWithHint(parser.errorText());

    CommandLine line;
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Print;
        line.text = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                              QLatin1String(programName));
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Print;
        line.text = QStringLiteral("%1 %2\n").arg(QLatin1String(programName),
                                                  QStringLiteral(KELVORA_VERSION));
        return line;
    }
    const QStringList files = parser.positionalArguments();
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
    if (!files.isEmpty())
        line.file = files.first();
    line.watch = parser.isSet(QStringLiteral("watch"));
    if (parser.isSet(QStringLiteral("compare")))
        line.compare = parser.value(QStringLiteral("compare"));
    if ((line.watch || line.compare) && !line.file)
        return failedWithHint(
            QStringLiteral("--%1 needs the data FILE")
                .arg(line.watch ? QStringLiteral("watch") : QStringLiteral("compare")));
    return line;
}

CommandLine readCommandLine(int argc, char* argv[]) {
    return readCommandLine(programArguments(argc, argv));
}

int finish(const CommandLine& line) {
    const bool failure = line.action == CommandLine::Action::Fail;
    const QByteArray text = line.text.toLocal8Bit();
    std::fputs(text.constData(), failure ? stderr : stdout);
    std::fflush(failure ? stderr : stdout);
    return int(failure ? ExitStatus::BadRequest : ExitStatus::Written);
}

void tellError(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", programName, text.toLocal8Bit().constData());
}
