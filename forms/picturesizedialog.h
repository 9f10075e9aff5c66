#pragma once

#include "desktop.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;

// The program's own dialog for the size of a picture about to be saved: width and height in
// pixels with a scale for a PNG (a scale of 2 doubles the pixels and keeps the layout), width
// and height in millimetres or points for a vector picture. A size outside the limits is named
// in the dialog and cannot be accepted. A value the user leaves alone is given back exactly.
class PictureSizeDialog : public QDialog {
    Q_OBJECT
public:
    // A dialog for a PNG's size or for a vector picture's, as settings.pixels says; one serves
    // every use of its kind, prepare() readying it for each, the first included.
    explicit PictureSizeDialog(const PictureSizeSettings& settings, QWidget* parent = nullptr);

    // The proposal and the limits of this use, of the dialog's kind (pixels or points).
    void prepare(const PictureSizeSettings& settings);

    PictureSizeSettings chosen() const { return m_settings; }

private:
    // Size units shown per unit of the settings (pixels or points).
    double shownPerUnit() const;
    void showSize();
    void sideEdited();
    void scaleEdited(double scale);
    void unitChosen(int index);
    void check();

    PictureSizeSettings m_settings;
    QDoubleSpinBox* m_width;
    QDoubleSpinBox* m_height;
    QDoubleSpinBox* m_scale = nullptr;
    QComboBox* m_unit = nullptr;
    QLabel* m_problem;
    QDialogButtonBox* m_buttons;
    bool m_showing = false;
};
