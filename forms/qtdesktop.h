#pragma once

#include "desktop.h"

#include <QPointer>

class OpenFileDialog;
class PictureSizeDialog;
class SaveFileDialog;

// The desktop as Qt offers it. It keeps no settings of Qt's own dialogs.
class QtDesktop : public Desktop {
public:
    QtDesktop();

    bool showOpen(QWidget* parent, FileDialogSettings& dialog) override;
    bool showSave(QWidget* parent, SaveDialogSettings& dialog) override;
    bool showPictureSize(QWidget* parent, PictureSizeSettings& settings) override;
    bool showPrint(QWidget* parent, QPrinter& printer, const QString& proposedFile) override;
    void setClipboardImage(const QImage& image) override;
    void setClipboardText(const QString& text) override;
    void showMessage(QWidget* parent, const QString& text, const QString& caption) override;
    QString environment(const QString& name) override;
    QSize screenSize() override;
    void endProgram() override;
    QStringList drives() override;
    bool canReadDrive(const QString& drive) override;

private:
    // Each owned by the window it was last shown over.
    QPointer<OpenFileDialog> m_open;
    QPointer<SaveFileDialog> m_save;
    QPointer<PictureSizeDialog> m_pixelSize; // for a PNG
    QPointer<PictureSizeDialog> m_pointSize; // for an SVG or a PDF
};
