#include "workdirchooser.h"

#include "directorylist.h"
#include "drivelist.h"
#include "failureguard.h"
#include "module1.h"
#include "resourceimage.h"
#include "twips.h"
#include "windowfont.h"
#include "windowstyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

Form18::Form18()
    : m_background(resourcePixmap(QStringLiteral(":/pictures/chooser-background.png"), "png")) {
    setWindowTitle(QStringLiteral("Select Working Directory"));
    setColours(this, windowGrey);
    setMouseTracking(true);

    // Made in tab order: the label takes no focus, then OK, the directory list, the drives.
    Label1 = new QLabel(QStringLiteral("Select Working Directory"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(windowFont(Face::MsSansSerif, 9.75));
    Label1->setAutoFillBackground(true);
    placeTwips(Label1, 1440, 240, 2220, 240);
    Label1->adjustSize();

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(windowFont(Face::MsSansSerif, 12, true));
    placeTwips(Command1, 2160, 2760, 855, 495);

    Dir1 = new DirectoryList(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setToolTip(QStringLiteral("Select Directory : Double Click on It and Press OK."));
    QPalette white = Dir1->palette();
    white.setColor(QPalette::Base, Qt::white);
    Dir1->setPalette(white);
    placeTwips(Dir1, 360, 960, 4695, 1665);
    // Named for assistive tools, which read the hint as the list's description.
    Dir1->setAccessibleName(QStringLiteral("Directories"));
    Dir1->setAccessibleDescription(Dir1->toolTip());

    Drive1 = new DriveList(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setToolTip(QStringLiteral("Select a Drive from List."));
    placeTwips(Drive1, 360, 600, 4695, 315);
    Drive1->setAccessibleName(QStringLiteral("Drives"));
    Drive1->setAccessibleDescription(Drive1->toolTip());

    setTabOrder(Command1, Dir1);
    setTabOrder(Dir1, Drive1);
    setInitialFocus(Command1);

    onEvent(Drive1, &DriveList::Change, this, [this] { Drive1_Change(); });
    onEvent(Dir1, &DirectoryList::Change, this, [this] { Dir1_Change(); });
    onEvent(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

Qt::WindowFlags Form18::childWindowFlags() const {
    return Qt::SubWindow | Qt::FramelessWindowHint;
}

QSize Form18::sizeHint() const {
    return {twipsToPixels(5520), twipsToPixels(3495)};
}

void Form18::Form_Load() {
    activetooltip();
    // On Windows the first three characters are the drive letter, the colon and the separator
    // ("C:\"); on Linux the first is the root "/", the one drive there is.
    Drive1->setDrive(Module1::workdir.left(3));
    // Read again: the drive list's handler may have rewritten it.
    Dir1->setPath(Module1::workdir);
}

void Form18::Drive1_Change() {
    try {
        Dir1->setPath(Drive1->drive());
    } catch (const Failure&) {
        // Back to the drive of the directory still open; this runs the handler once more,
        // and a second failure there sets the drive that is already shown, which raises
        // nothing.
        Drive1->setDrive(Dir1->path());
    }
}

void Form18::Dir1_Change() {
    Module1::workdir = Dir1->path();
}

void Form18::Command1_Click() {
    Forms::unload<Form18>();
}

void Form18::Form_MouseMove() {
    activetooltip();
}

void Form18::paintEvent(QPaintEvent* event) {
    Form::paintEvent(event);
    QPainter(this).drawPixmap(0, 0, m_background);
}

void Form18::mouseMoveEvent(QMouseEvent* event) {
    FailureGuard::run([this] { Form_MouseMove(); });
    Form::mouseMoveEvent(event);
}
