#include "aboutwindow.h"

#include "failureguard.h"
#include "localewarning.h"
#include "module1.h"
#include "numbers.h"
#include "resourceimage.h"
#include "twips.h"
#include "windowfont.h"
#include "windowstyle.h"
#include "workdirchooser.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
QLabel* cyanLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(windowFont(Face::TimesNewRoman, 14.25));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColours(label, Qt::black, QColor(0, 255, 255));
    return label;
}
} // namespace

Form5::Form5() : m_banner(resourcePixmap(QStringLiteral(":/pictures/about-banner.png"), "png")) {
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(resourceIcon({QStringLiteral(":/icons/about.xpm")}, "xpm"));
    setColours(this, Qt::black, Qt::black);

    Label1 = cyanLabel(this, "Label1");
    placeTwips(Label1, 1800, 2300, 3015, 975);
    Label2 = cyanLabel(this, "Label2");
    placeTwips(Label2, 5040, 2295, 2895, 1380);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(windowFont(Face::TimesNewRoman, 12, true));
    placeTwips(Command1, 8520, 2760, 615, 495);

    // Only the decimal-symbol check writes and reads this box; the user never sees it.
    Text1 = new QLineEdit(QStringLiteral("Text1"), this);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(Text1, 8160, 3360, 975, 315);
    Text1->hide();

    setInitialFocus(Command1);
    onEvent(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

Qt::WindowFlags Form5::childWindowFlags() const {
    return fixedDialogFrame();
}

void Form5::Form_Load() {
    // The program reads numbers with a point whatever the system says; a system that writes
    // them with a comma gets the warning.
    Text1->setText(formatPattern(1.25, u"#.##"));
    if (Text1->text().indexOf(QLatin1Char(',')) >= 0)
        Forms::load<Form12>();

    setWidth(9630);
    setHeight(4260);

    Label1->setText(QStringLiteral("www.kelvora.example\nMarch 2005\ninfo@kelvora.example"));
    Label2->setText(
        QStringLiteral("Kelvora.exe version 1.0-32bit\nbetter with SMALL fonts\n800x600 at least"));
}

void Form5::Command1_Click() {
    Forms::unload<Form5>();
    openChooser();
}

void Form5::Form_LostFocus() {
    openChooser();
}

void Form5::openChooser() {
    Module1::centerform(Forms::load<Form18>());
}

void Form5::paintEvent(QPaintEvent* event) {
    Form::paintEvent(event);
    QPainter(this).drawPixmap(0, 0, m_banner);
}

void Form5::showEvent(QShowEvent* event) {
    Form::showEvent(event);
    // The focus on OK shows from the start, as it does once the keyboard moved it.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
    Command1->update();
}

void Form5::focusOutEvent(QFocusEvent* event) {
    // Only the window itself holding the focus counts, never its button; the window takes
    // no focus of its own, so ordinary focus changes never get here. Another program taking
    // over, or a menu opening, leaves the focus where it is within this program.
    Form::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    FailureGuard::run([this] { Form_LostFocus(); });
}
