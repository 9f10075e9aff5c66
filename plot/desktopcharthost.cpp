/*
 * Answers a chart's requests to its surroundings by passing them on to the desktop, the status
 * line and Module1. The host keeps no state, so each call uses the data file current at that
 * moment. For the save and size dialogs, a settings struct carries the proposal in and the user's
 * answer back out.
 */
#include "desktopcharthost.h"

#include "desktop.h"
#include "module1.h"
#include "statusline.h"
#include "windowfont.h"

#include <QFileInfo>

namespace {
class DesktopChartHost : public ChartHost {
public:
    ChartFonts fonts() const override {
        // Filled by position, so the order must follow the members of ChartFonts, even where two
        // neighbours are the same font.
        return {windowFont(Face::Arial, 12, true), windowFont(Face::Arial, 10, true),
                windowFont(Face::Arial, 10, true), windowFont(Face::Arial, 9),
                windowFont(Face::Arial, 9, true)};
    }

    // Beside the data file read last; before any was read, in the folder the open dialog
    // starts in.
    QString pictureFolder() const override { return Module1::dataFolder(); }
    // Only the last suffix is dropped: "run.01.dat" proposes "run.01".
    QString pictureName() const override { return QFileInfo(Module1::datafile).completeBaseName(); }
    QString dataFile() const override { return Module1::datafile; }

    std::optional<SaveChoice> askSaveFile(QWidget* parent, const SaveRequest& request) override {
        SaveDialogSettings dialog;
        dialog.title = request.title;
        dialog.initDir = request.folder;
        dialog.types = request.types;
        dialog.typeIndex = request.type;
        dialog.fileName = request.fileName;
        if (!desktop().showSave(parent, dialog))
            return std::nullopt;
        // Both fields are read back from the dialog's struct, not from the request, so they carry
        // the choice made there.
        return SaveChoice{dialog.fileName, dialog.typeIndex};
    }

    std::optional<PictureSizeChoice> askPictureSize(QWidget* parent,
                                                    const PictureSizeRequest& request) override {
        const PictureSizeChoice& proposed = request.proposed;
        PictureSizeSettings dialog{proposed.pixels,      proposed.size,    proposed.scale,
                                   proposed.millimetres, request.smallest, request.largest};
        if (!desktop().showPictureSize(parent, dialog))
            return std::nullopt;
        // The pixels come from the proposal, not the dialog; only size, scale and millimetres are
        // taken from the answer.
        return PictureSizeChoice{proposed.pixels, dialog.size, dialog.scale, dialog.millimetres};
    }

    bool askPrint(QWidget* parent, QPrinter& printer, const QString& proposedFile) override {
        return desktop().showPrint(parent, printer, proposedFile);
    }

    void setClipboardImage(const QImage& image) override { desktop().setClipboardImage(image); }
    void setClipboardText(const QString& text) override { desktop().setClipboardText(text); }

    void showMessage(QWidget* parent, const QString& text) override {
        desktop().showMessage(parent, text, QStringLiteral("Kelvora"));
    }

    void showStatus(const QString& text, const QString& detail) override {
        StatusLine::show(text, detail);
    }
};
} // namespace

ChartHost& desktopChartHost() {
    // Made on the first call and kept until the program ends, so callers share one host and may
    // hold the reference.
    static DesktopChartHost host;
    return host;
}
