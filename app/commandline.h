#pragma once

#include "chartpicture.h"
#include "panelnumber.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// How the program ends when it was asked for a picture (and for help, the version or a bad
// command line).
enum class ExitStatus : int {
    Written = 0,    // the picture is written (or the help or version shown)
    NotRead = 1,    // the data file could not be read; nothing written
    BadRequest = 2, // bad options, a chart that cannot be drawn or an OUT that cannot be written
};

// A box of the plot window's panel, and the option that puts its text into it.
struct PanelText {
    QString option; // "--x-from"
    PanelBox box;
    QString text;
};

// kelvora --export OUT [options] FILE
struct ExportRequest {
    QString out;
    PictureFormat format = PictureFormat::Png;
    QString file;
    QSize size;                   // invalid: the plot window's chart size
    double scale = 1;             // PNG only
    bool fit = false;             // the panel fitted to FILE first (--fit)
    std::vector<PanelText> panel; // in the order of the panel's boxes
    QString compare;              // --compare FILE2: drawn over the chart, or empty
    QStringList warnings;         // said on standard error; the picture is still made
};

// What the command line asks for. Read before any part of Qt's GUI exists, so that an export,
// the help and a mistake need no display.
struct CommandLine {
    enum class Action {
        Start,  // the windows, and file opened as File > Open opens it when one is named
        Export, // the picture of exportRequest, without a window
        Print,  // text on standard output (the help, the version), then the end
        Fail,   // text on standard error, then the end with ExitStatus::BadRequest
    };
    Action action = Action::Start;
    std::optional<QString> file;
    // --watch: the windows reload FILE at each save; --compare FILE2: FILE2 drawn over it.
    bool watch = false;
    std::optional<QString> compare;
    ExportRequest exportRequest;
    QString text;
};

// arguments: the program's name, then its arguments.
CommandLine readCommandLine(const QStringList& arguments);
CommandLine readCommandLine(int argc, char* argv[]);

// Why a picture of size at scale is refused (a side of its pixels beyond smallestPictureSide
// to largestPictureSide), or an empty text.
QString checkPictureSize(QSize size, double scale);

// The end of a Print or Fail: its text where it belongs, and its exit status.
int finish(const CommandLine& line);

// A line on standard error, after the program's name.
void tellError(const QString& text);
