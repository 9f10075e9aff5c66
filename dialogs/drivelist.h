#pragma once

#include <QComboBox>

// A drop-down list of the desktop's drives. Its value is the selected drive as the desktop
// names it ("C:/", "/"). Change is raised whenever the value changes, by the user or by
// setDrive, and in the latter case before setDrive returns.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    // Lists desktop().drives() and selects the drive of the process's current directory.
    explicit DriveList(QWidget* parent = nullptr);

    QString drive() const;
    // Selects the drive on which text lies, else the drive whose first character is text's
    // first character (so "c" selects "C:/"); a text that names no drive keeps the selection.
    void setDrive(const QString& text);

signals:
    void Change();
};
