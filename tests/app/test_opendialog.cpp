// The real open dialog, driven as a user would while it runs: typing into its name box and
// pressing Return or clicking Open.
#include "qtdesktop.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// What the dialog showed when it opened, and whether it stayed open after the press.
struct DialogSeen {
    bool opened = false;
    QString directory;
    QStringList filters;
    QString selectedFilter;
    QString nameBox;
    bool stayedOpen = false;
};

// Runs desktop.showOpen and, from inside its event loop, retypes the name box with typed and
// presses Return (or clicks Open). A dialog still open after that is cancelled, and one that
// does not appear within the time limit ends the wait, so the call always returns.
bool typeIntoOpenDialog(Desktop& desktop, FileDialogSettings& settings, const QString& typed,
                        bool byReturn, DialogSeen& seen) {
    QTimer driver;
    QElapsedTimer clock;
    clock.start();
    bool pressed = false;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && pressed) {
            seen.stayedOpen = true;
            dialog->reject();
            return;
        }
        if (clock.elapsed() > 20000) {
            if (dialog)
                dialog->reject();
            driver.stop();
            return;
        }
        auto* box =
            dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!box || !box->isVisible())
            return;
        // A user types into the active dialog; in one that is not active the name box does
        // not hold the focus, and the dialog writes the list's selection over it.
        if (QApplication::activeWindow() != dialog) {
            dialog->activateWindow();
            return;
        }
        seen.opened = true;
        seen.directory = dialog->directory().absolutePath();
        seen.filters = dialog->nameFilters();
        seen.selectedFilter = dialog->selectedNameFilter();
        seen.nameBox = box->text();

        box->setFocus();
        if (!box->hasFocus())
            return;
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        pressed = true;
        if (byReturn) {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
            if (open)
                QTest::mouseClick(open, Qt::LeftButton);
        }
    });
    driver.start(20);
    return desktop.showOpen(nullptr, settings);
}
} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The dialog keeps its history in Qt's own settings file: a test one here.
        QStandardPaths::setTestModeEnabled(true);
    }
    void cleanupTestCase() { QStandardPaths::setTestModeEnabled(false); }

    // A path typed in full opens the file it names, also through folders named by one
    // letter that list first in their parents.
    void typedPathOpensTheFile_data() {
        QTest::addColumn<QString>("folders");
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("one-letter folders, Return") << "x/d" << true;
        QTest::newRow("one-letter folders, Open") << "x/d" << false;
        QTest::newRow("one one-letter folder, Return") << "data/d" << true;
        QTest::newRow("longer names, Open") << "runs/spacing" << false;
    }
    void typedPathOpensTheFile() {
        QFETCH(QString, folders);
        QFETCH(bool, byReturn);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(folders));
        const QString path = root.filePath(folders + QStringLiteral("/mutual.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1\n0.0, 73.1, 42.5\n");
        file.close();

        FileDialogSettings settings;
        settings.initDir = root.path();
        settings.filters = {QStringLiteral("All Files (*.*)"),
                            QStringLiteral("Text Files (*.txt)")};
        settings.filterIndex = 2;
        settings.fileName = QStringLiteral("last.txt");
        QtDesktop desktop;
        DialogSeen seen;
        const bool chosen = typeIntoOpenDialog(desktop, settings, path, byReturn, seen);

        QVERIFY2(seen.opened, "the dialog did not open");
        QCOMPARE(seen.directory, QDir(root.path()).absolutePath());
        QCOMPARE(seen.filters, settings.filters);
        QCOMPARE(seen.selectedFilter, QStringLiteral("Text Files (*.txt)"));
        QCOMPARE(seen.nameBox, QStringLiteral("last.txt"));
        QVERIFY2(!seen.stayedOpen, "the dialog stayed open after the press");
        QVERIFY(chosen);
        QCOMPARE(settings.fileName, QDir::toNativeSeparators(path));
    }
};

QTEST_MAIN(TestOpenDialog)
#include "test_opendialog.moc"
