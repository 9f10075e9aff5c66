#pragma once

#include "desktop.h"

#include <QFileDialog>

// Qt's own widget file dialogs as the program shows them: the detail view, opened large enough
// for the screen that names, sizes, types and dates show in full.

// Points Qt's user settings of this process at nowhere: Qt's file dialogs would otherwise keep
// their history, folder and view in the user's QtProject.conf, and the program keeps no
// settings between runs. Run before any dialog exists.
void keepNoToolkitSettings();

// Asks over parent whether the existing file named fileName is to be replaced; true for Yes.
bool confirmReplace(QWidget* parent, const QString& title, const QString& fileName);

// The open dialog. One dialog serves every use; prepare() readies it for the next.
class OpenFileDialog : public QFileDialog {
public:
    explicit OpenFileDialog(QWidget* parent);

    // The folder, the file types and the file name of the last use.
    void prepare(const FileDialogSettings& settings);
    // The file the user chose, as a full path; empty when there is none.
    QString chosenFile() const;

    void accept() override;
    void done(int result) override;

private:
    QString m_named;
};

// The save dialog. Picking another type gives the proposed name that type's suffix; accepting
// settles the file once, by SaveDialogSettings::resolved(), for Return, the Save button and a
// double click alike, and asks about replacing that very file. One dialog serves every use;
// prepare() readies it for the next, with nothing of the last.
class SaveFileDialog : public QFileDialog {
public:
    explicit SaveFileDialog(QWidget* parent);

    // The title, the folder, the file types and the proposed name of this use.
    void prepare(const SaveDialogSettings& settings);
    // The settled file and its type, once accepted.
    QString chosenFile() const { return m_chosen; }
    int chosenType() const { return m_chosenType; }

    void accept() override;
    void done(int result) override;

private:
    int selectedType() const;

    SaveDialogSettings m_settings;
    QStringList m_filters;
    QString m_chosen;
    int m_chosenType = 0;
    bool m_preparing = false;
};
