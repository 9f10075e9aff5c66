/*
 * Asks for a picture's width and height and lets OK through only while both sides lie within the
 * limits. m_settings holds the exact size in pixels or points; the boxes show a rounded, converted
 * view of it. prepare() and the scale and unit handlers change m_settings and redraw through
 * showSize(), while typing goes the other way, through sideEdited(). Both ways end in check(),
 * which sets the problem text and the OK button.
 */
#include "picturesizedialog.h"

#include "filetypes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

namespace {
QDoubleSpinBox* sideBox(QWidget* parent, const char* name) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Wide enough to type a size beyond the limits, which the dialog then names.
    box->setRange(0, 999999);
    // Each keystroke emits valueChanged, so the problem text and OK follow the typing instead of
    // waiting for the box to lose focus.
    box->setKeyboardTracking(true);
    return box;
}

// A limit as the user reads it, rounded inwards to the decimals shown.
QString limitText(double value, int decimals, bool up) {
    // With 2 decimals, 2.347 becomes 2.35 as a lower limit and 2.34 as an upper one. The 1e-9
    // keeps floating-point noise on an already round value from pushing it a whole step further.
    const double factor = std::pow(10.0, decimals);
    const double rounded =
        (up ? std::ceil(value * factor - 1e-9) : std::floor(value * factor + 1e-9)) / factor;
    return QString::number(rounded, 'f', decimals);
}
} // namespace

// settings.pixels fixes the kind for good: either m_scale or m_unit is created and the other stays
// null, which prepare() tests. The values themselves are shown only by prepare().
PictureSizeDialog::PictureSizeDialog(const PictureSizeSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setWindowTitle(QStringLiteral("Picture Size"));
    auto* form = new QFormLayout;
    m_width = sideBox(this, "width");
    m_height = sideBox(this, "height");
    form->addRow(QStringLiteral("&Width:"), m_width);
    form->addRow(QStringLiteral("&Height:"), m_height);
    if (m_settings.pixels) {
        m_scale = new QDoubleSpinBox(this);
        m_scale->setObjectName(QStringLiteral("scale"));
        m_scale->setRange(0.25, 8);
        m_scale->setSingleStep(0.5);
        m_scale->setDecimals(2);
        m_scale->setSuffix(QStringLiteral(" x"));
        m_scale->setToolTip(
            QStringLiteral("Text and lines grow with the scale; the chart keeps its layout"));
        form->addRow(QStringLiteral("&Scale:"), m_scale);
        connect(m_scale, &QDoubleSpinBox::valueChanged, this, &PictureSizeDialog::scaleEdited);
    } else {
        m_unit = new QComboBox(this);
        m_unit->setObjectName(QStringLiteral("unit"));
        m_unit->addItems({QStringLiteral("millimetres"), QStringLiteral("points")});
        form->addRow(QStringLiteral("&Unit:"), m_unit);
        connect(m_unit, &QComboBox::currentIndexChanged, this, &PictureSizeDialog::unitChosen);
    }
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(m_buttons);
    // The dialog keeps to its size hint, so it grows and shrinks as the problem text appears and
    // goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_width, &QDoubleSpinBox::valueChanged, this, &PictureSizeDialog::sideEdited);
    connect(m_height, &QDoubleSpinBox::valueChanged, this, &PictureSizeDialog::sideEdited);
}

void PictureSizeDialog::prepare(const PictureSizeSettings& settings) {
    m_settings = settings;
    // The scale and the unit shown as they are, without the changes their handlers make.
    if (m_scale) {
        // The boxes show no decimals for pixels, so the stored size is made whole to match them.
        m_settings.size =
            QSizeF(std::round(m_settings.size.width()), std::round(m_settings.size.height()));
        const QSignalBlocker quiet(m_scale);
        m_scale->setValue(m_settings.scale);
    }
    if (m_unit) {
        const QSignalBlocker quiet(m_unit);
        m_unit->setCurrentIndex(m_settings.millimetres ? 0 : 1);
    }
    // Needs m_settings complete, as it takes the unit, the decimals and the size from there.
    showSize();
    m_width->setFocus();
    m_width->selectAll();
}

double PictureSizeDialog::shownPerUnit() const {
    // Multiply by this to show a stored side, divide by it to store a shown one.
    return m_settings.pixels || !m_settings.millimetres ? 1 : millimetresPerPoint;
}

void PictureSizeDialog::showSize() {
    // setDecimals and setValue can emit valueChanged. Without the flag, sideEdited() would run
    // after the new width is set but before the height is, and store the old height as if it had
    // been typed.
    m_showing = true;
    const int decimals = m_settings.pixels ? 0 : 2;
    const QString suffix = m_settings.pixels        ? QStringLiteral(" px")
                           : m_settings.millimetres ? QStringLiteral(" mm")
                                                    : QStringLiteral(" pt");
    for (QDoubleSpinBox* box : {m_width, m_height}) {
        // Set before the values, because setValue rounds to the decimals in force.
        box->setDecimals(decimals);
        box->setSuffix(suffix);
    }
    m_width->setValue(m_settings.size.width() * shownPerUnit());
    m_height->setValue(m_settings.size.height() * shownPerUnit());
    m_showing = false;
    // sideEdited() returned early above, so the new size has not been checked yet.
    check();
}

// Only the side typed into changes: the other keeps its exact value.
void PictureSizeDialog::sideEdited() {
    if (m_showing)
        return;
    const double per = shownPerUnit();
    const QSizeF shown = m_settings.size * per;
    // Half of the last decimal shown: a smaller difference is only the box's rounding. A stored
    // 100.004 points shows as 100.00 and stays 100.004; typing 100.01 differs by 0.006 and is
    // stored.
    const double precision = m_settings.pixels ? 0.5 : 0.005;
    if (std::abs(m_width->value() - shown.width()) >= precision)
        m_settings.size.setWidth(m_width->value() / per);
    if (std::abs(m_height->value() - shown.height()) >= precision)
        m_settings.size.setHeight(m_height->value() / per);
    check();
}

// The same layout at the new scale: the pixels grow or shrink with it.
void PictureSizeDialog::scaleEdited(double scale) {
    // The ratio needs the old scale, so it is taken before the new one is stored. From scale 2 to
    // 0.5 it is 0.25, and 1280 pixels become 320. The lower bound of 1 keeps a side from rounding
    // to 0, which no later scale could enlarge.
    const double by = scale / m_settings.scale;
    m_settings.scale = scale;
    m_settings.size = QSizeF(std::max(1.0, std::round(m_settings.size.width() * by)),
                             std::max(1.0, std::round(m_settings.size.height() * by)));
    showSize();
}

void PictureSizeDialog::unitChosen(int index) {
    // Index 0 is millimetres, by the order of addItems. The stored size stays in points, so
    // changing the unit alters only what is shown.
    m_settings.millimetres = index == 0;
    showSize();
}

void PictureSizeDialog::check() {
    const QSizeF& size = m_settings.size;
    // A tolerance for the limits of a vector size shown rounded.
    const double slack = m_settings.pixels ? 0 : 1e-6;
    // Compared in the stored unit, so the verdict does not depend on the unit shown.
    const bool fits = size.width() >= m_settings.smallest - slack &&
                      size.height() >= m_settings.smallest - slack &&
                      size.width() <= m_settings.largest + slack &&
                      size.height() <= m_settings.largest + slack;
    QString problem;
    if (!fits) {
        // The limits are converted to the unit the user is typing in, and limitText() rounds them
        // inwards so that a number the message names is itself accepted.
        const double per = shownPerUnit();
        const int decimals = m_settings.pixels ? 0 : 2;
        const QString unit = m_settings.pixels        ? QStringLiteral("pixels")
                             : m_settings.millimetres ? QStringLiteral("mm")
                                                      : QStringLiteral("points");
        problem = QStringLiteral("Each side must be %1 to %2 %3.")
                      .arg(limitText(m_settings.smallest * per, decimals, true),
                           limitText(m_settings.largest * per, decimals, false), unit);
    }
    m_problem->setText(problem);
    m_problem->setVisible(!fits);
    // A screen reader hears the problem with the side it is about.
    for (QDoubleSpinBox* box : {m_width, m_height})
        box->setAccessibleDescription(problem);
    // With OK disabled, a size outside the limits cannot be accepted; Cancel stays available.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(fits);
}
