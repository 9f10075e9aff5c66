#pragma once

#include "filetypes.h"

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

class QImage;
class QPrinter;
class QWidget;

// The faces of the chart's texts.
struct ChartFonts {
    QFont title;       // above the chart
    QFont bottomTitle; // under the X axis
    QFont axisTitles;  // beside each axis
    QFont tickLabels;  // at the ticks; the readout's box too
    QFont legend;
};

// What the chart needs of the program around it: its fonts, where a saved picture (or the saved
// data) is proposed to go, the save, picture size and print dialogs, the clipboard, a message
// box for an action that failed and the status line. The program serves it from its desktop;
// tests put a scripted host in its place.
class ChartHost {
public:
    struct SaveRequest {
        QString title;
        QString folder;   // where the dialog starts
        QString fileName; // the proposed name, with the selected type's suffix
        QList<FileType> types;
        int type = 0; // from 0, selected when the dialog opens
    };
    struct SaveChoice {
        QString path; // the full path, already confirmed if it replaces a file
        int type = 0; // the type it is to be written in
    };
    // The size of a picture: a PNG's pixels and scale, or an SVG's or a PDF's size in points.
    struct PictureSizeChoice {
        bool pixels = true; // a PNG's; else points
        QSizeF size;
        double scale = 1;        // pixels only: 2 gives the same layout at twice the pixels
        bool millimetres = true; // points only: shown to the user in millimetres, else points
    };
    struct PictureSizeRequest {
        PictureSizeChoice proposed;
        // The limits of each side, in the proposal's unit (pixels or points).
        double smallest = 0;
        double largest = 0;
    };

    virtual ~ChartHost() = default;

    virtual ChartFonts fonts() const = 0;
    // The folder a saved picture is proposed in, and its name without a suffix; an empty name
    // when the program has none to propose.
    virtual QString pictureFolder() const = 0;
    virtual QString pictureName() const = 0;
    // The data file the table was read from, which no writer replaces; empty when there is none.
    virtual QString dataFile() const = 0;
    // Shows the modal save dialog; nothing when the user cancels.
    virtual std::optional<SaveChoice> askSaveFile(QWidget* parent, const SaveRequest& request) = 0;
    // Asks for the size of the picture about to be saved, the proposal shown; nothing when the
    // user cancels.
    virtual std::optional<PictureSizeChoice> askPictureSize(QWidget* parent,
                                                            const PictureSizeRequest& request) = 0;
    // Shows the modal print dialog on printer, proposing proposedFile (a full path) for a PDF
    // where the printer has no file of its own yet; false when the user cancels.
    virtual bool askPrint(QWidget* parent, QPrinter& printer, const QString& proposedFile) = 0;
    virtual void setClipboardImage(const QImage& image) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    // A message box with an OK button only; returns once dismissed.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // Says what became of an action on the status line, without waiting; detail (the full path
    // of a file) goes into its tooltip.
    virtual void showStatus(const QString& text, const QString& detail) = 0;
};

// Says on the status line and in a message box that the what ("picture", "data") was not saved
// to path, and why.
void reportNotSaved(ChartHost& host, QWidget* parent, const QString& what, const QString& path,
                    const QString& why);
