#pragma once

#include "desktop.h"

// The desktop as Qt offers it.
class QtDesktop : public Desktop {
public:
    bool showOpen(QWidget* parent, FileDialogSettings& dialog) override;
    bool showSave(QWidget* parent, SaveDialogSettings& dialog) override;
    void setClipboardImage(const QImage& image) override;
    void setClipboardText(const QString& text) override;
    void showMessage(QWidget* parent, const QString& text, const QString& caption) override;
    QString environment(const QString& name) override;
    QSize screenSize() override;
    void endProgram() override;
    QStringList drives() override;
    bool canReadDrive(const QString& drive) override;
};
