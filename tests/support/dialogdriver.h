#pragma once

// Drives the real file dialogs as a user would while they run: retyping the name box and
// pressing Return or the accept button, and answering the questions they ask.

#include "desktop.h"
#include "modaldriver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <functional>

// The open dialog as File > Open asks for it: starting in folder, the two file types, the second
// selected.
inline FileDialogSettings dataFileDialog(const QString& folder) {
    FileDialogSettings settings;
    settings.initDir = folder;
    settings.filters = {QStringLiteral("All Files (*.*)"), QStringLiteral("Text Files (*.txt)")};
    settings.filterIndex = 2;
    return settings;
}

// The save dialog as the chart's Save Image As... asks for it, starting in folder with type
// selected and the name "chart".
inline SaveDialogSettings pictureDialog(const QString& folder, int type = 0) {
    SaveDialogSettings settings;
    settings.title = QStringLiteral("Save Image As");
    settings.initDir = folder;
    settings.types = {{QStringLiteral("PNG image"), QStringLiteral("png")},
                      {QStringLiteral("SVG drawing"), QStringLiteral("svg")},
                      {QStringLiteral("PDF document"), QStringLiteral("pdf")}};
    settings.typeIndex = type;
    settings.fileName = settings.renamedFor(QStringLiteral("chart"), type);
    return settings;
}

// What the dialog showed when it opened, what it asked, and whether it stayed open after the
// press.
struct DialogSeen {
    bool opened = false;
    QString directory;
    QStringList filters;
    QString selectedFilter;
    QString nameBox;
    QStringList questions; // the texts of the message boxes it showed, in order
    bool stayedOpen = false;
};

// What to do in the dialog: retype the name box with typed, press Return (or click the accept
// button), and answer each question with answer. Before the press, look (if set) sees the
// dialog as it shows; it may return false to wait for a later moment.
struct DialogPress {
    QString typed;
    bool byReturn = true;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::function<bool(QFileDialog&)> look;
};

// Runs show (which opens a modal file dialog and returns whether it was accepted) and, from
// inside its event loop, does press (driveModal).
inline bool driveFileDialog(const DialogPress& press, DialogSeen& seen,
                            const std::function<bool()>& show) {
    // The question opens inside the press, while the driver's own timer is still busy: a
    // timer of its own answers it.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen.questions << question->text();
            if (QAbstractButton* answer = question->button(press.answer))
                answer->click();
            else
                question->reject();
        }
    });
    answerer.start(20);

    const std::function<void(QFileDialog&, bool&)> act = [&](QFileDialog& dialog, bool& pressed) {
        auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!box || !box->isVisible())
            return;
        if (press.look && !press.look(dialog))
            return;
        seen.opened = true;
        seen.directory = dialog.directory().absolutePath();
        seen.filters = dialog.nameFilters();
        seen.selectedFilter = dialog.selectedNameFilter();
        seen.nameBox = box->text();

        box->setFocus();
        if (!box->hasFocus())
            return;
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, press.typed);
        pressed = true;
        if (press.byReturn) {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            const auto role = dialog.acceptMode() == QFileDialog::AcceptOpen
                                  ? QDialogButtonBox::Open
                                  : QDialogButtonBox::Save;
            if (QPushButton* accept = buttons ? buttons->button(role) : nullptr)
                QTest::mouseClick(accept, Qt::LeftButton);
        }
    };
    return driveModal(seen.stayedOpen, act, show);
}
