#include "desktopcharthost.h"

#include "desktop.h"
#include "module1.h"
#include "windowfont.h"

#include <QFileInfo>

namespace {
class DesktopChartHost : public ChartHost {
public:
    ChartFonts fonts() const override {
        return {windowFont(Face::Arial, 12, true), windowFont(Face::Arial, 10, true),
                windowFont(Face::Arial, 10, true), windowFont(Face::Arial, 9),
                windowFont(Face::Arial, 9, true)};
    }

    // Beside the data file read last; before any was read, in the folder the open dialog
    // starts in.
    QString pictureFolder() const override {
        return Module1::datafile.isEmpty() ? Module1::workdir
                                           : QFileInfo(Module1::datafile).absolutePath();
    }
    QString pictureName() const override { return QFileInfo(Module1::datafile).completeBaseName(); }

    std::optional<SaveChoice> askSaveFile(QWidget* parent, const SaveRequest& request) override {
        SaveDialogSettings dialog;
        dialog.title = request.title;
        dialog.initDir = request.folder;
        for (const FileType& t : request.types)
            dialog.types << SaveDialogSettings::FileType{t.description, t.suffix};
        dialog.typeIndex = request.type;
        dialog.fileName = request.fileName;
        if (!desktop().showSave(parent, dialog))
            return std::nullopt;
        return SaveChoice{dialog.fileName, dialog.typeIndex};
    }

    void setClipboardImage(const QImage& image) override { desktop().setClipboardImage(image); }
    void setClipboardText(const QString& text) override { desktop().setClipboardText(text); }

    void showMessage(QWidget* parent, const QString& text) override {
        desktop().showMessage(parent, text, QStringLiteral("Kelvora"));
    }
};
} // namespace

ChartHost& desktopChartHost() {
    static DesktopChartHost host;
    return host;
}
