/*
 * Lays out grey labels and a button at fixed positions in twips; Label3 gets its text at once, the
 * other two labels in Form_Load. A click passes through onEvent to Command1_Click, which ends the
 * program by way of desktop(), so an installed fake can stand in for the real exit.
 */
#include "localewarning.h"

#include "desktop.h"
#include "failureguard.h"
#include "resourceimage.h"
#include "twips.h"
#include "windowfont.h"
#include "windowstyle.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Fully hinted, the stand-in face sets the message as narrow as the window's labels expect.
QFont hinted(QFont font) {
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QLabel* greyLabel(QWidget* parent, const char* name, const QFont& font, Qt::Alignment align) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setWordWrap(true);
    // QLabel centres its text vertically by default, so the top is asked for here and align gives
    // only the horizontal part.
    label->setAlignment(align | Qt::AlignTop);
    setColours(label, windowGrey);
    return label;
}
} // namespace

Form12::Form12() {
    setWindowTitle(QStringLiteral("Exit Program"));
    setWindowIcon(resourceIcon({QStringLiteral(":/icons/warning.xpm")}, "xpm"));
    setColours(this, windowGrey);

    Label2 = greyLabel(this, "Label2", hinted(windowFont(Face::TimesNewRoman, 12, true)),
                       Qt::AlignHCenter);
    placeTwips(Label2, 0, 0, 4455, 375);
    // Set a little tighter, so that the longest line of the message keeps to one line
    // inside the window with the metric-compatible face.
    QFont messageFont = hinted(windowFont(Face::TimesNewRoman, 12));
    // A percentage of 100 would leave the spacing as it is. Only this copy of the font is changed,
    // so the headings and the button keep theirs.
    messageFont.setLetterSpacing(QFont::PercentageSpacing, 97);
    Label1 = greyLabel(this, "Label1", messageFont, Qt::AlignLeft);
    placeTwips(Label1, 120, 480, 4455, 1215);
    Label3 = greyLabel(this, "Label3", hinted(windowFont(Face::TimesNewRoman, 24, true)),
                       Qt::AlignHCenter);
    Label3->setText(QStringLiteral("!!!"));
    placeTwips(Label3, 0, 1680, 4455, 495);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(hinted(windowFont(Face::TimesNewRoman, 9.75, true)));
    placeTwips(Command1, 1920, 2280, 615, 375);

    setInitialFocus(Command1);
    onEvent(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

Qt::WindowFlags Form12::childWindowFlags() const {
    return fixedDialogFrame();
}

// The client area the window opens with.
QSize Form12::sizeHint() const {
    // The button ends at 2280 + 375 = 2655 twips, so a height of 2670 leaves 15 below it.
    return {twipsToPixels(4500), twipsToPixels(2670)};
}

QString Form12::message() {
    // The literals join into one string, and its line feeds set the breaks; the label's word wrap
    // splits only a line that is too wide.
    return QStringLiteral("The Kelvora program will terminate.\n"
                          "Change the Decimal Symbol from , to . \n"
                          "and the Digit Grouping Symbol from . to , \n"
                          " in Control Panel->Regional Settings->Number");
}

void Form12::Form_Load() {
    Label2->setText(QStringLiteral("StartUp Message"));
    Label1->setText(message());
}

void Form12::Command1_Click() {
    // No close handler runs on this way out, so nothing may depend on this window being unloaded.
    desktop().endProgram();
}
