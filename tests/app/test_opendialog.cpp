// The real open dialog, driven as a user would while it runs: typing into its name box and
// pressing Return or clicking Open.
#include "dialogdriver.h"
#include "qtdesktop.h"

#include <QAbstractItemView>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool writeDataFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("1\n0.0, 73.1, 42.5\n") > 0;
}
} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT

private slots:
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
        QVERIFY(writeDataFile(path));

        FileDialogSettings settings = dataFileDialog(root.path());
        settings.fileName = QStringLiteral("last.txt");
        QtDesktop desktop;
        DialogSeen seen;
        const bool chosen = driveFileDialog({path, byReturn, QMessageBox::Yes, {}}, seen,
                                            [&] { return desktop.showOpen(nullptr, settings); });

        QVERIFY2(seen.opened, "the dialog did not open");
        QCOMPARE(seen.directory, QDir(root.path()).absolutePath());
        QCOMPARE(seen.filters, settings.filters);
        QCOMPARE(seen.selectedFilter, QStringLiteral("Text Files (*.txt)"));
        QCOMPARE(seen.nameBox, QStringLiteral("last.txt"));
        QVERIFY2(!seen.stayedOpen, "the dialog stayed open after the press");
        QVERIFY(chosen);
        QCOMPARE(settings.fileName, QDir::toNativeSeparators(path));
    }

    // A window's open dialog is kept from one use to the next, and each use starts as a new
    // dialog would: in the folder it is given, with the two types and the second selected, and
    // the name of the file chosen last; a folder browsed to and cancelled does not carry over.
    // Return that accepts while the name box's completions are open leaves no popup behind to
    // take the keyboard.
    void keptDialogStartsEachUseAfresh() {
        QTemporaryDir first, second;
        QVERIFY(first.isValid() && second.isValid());
        QVERIFY(writeDataFile(first.filePath(QStringLiteral("mutual.txt"))));
        QVERIFY(writeDataFile(second.filePath(QStringLiteral("other.txt"))));
        QVERIFY(QDir(second.path()).mkpath(QStringLiteral("sub")));
        QWidget window; // owns the kept dialog
        QtDesktop desktop;
        FileDialogSettings settings = dataFileDialog(first.path());
        QList<const QFileDialog*> dialogs;
        // Each use records its dialog and shows it with its folder listed.
        const auto listed = [&](QFileDialog& d) {
            const auto* view = d.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
            if (!view || view->model()->rowCount(view->rootIndex()) == 0)
                return false;
            dialogs << &d;
            return true;
        };
        const auto use = [&](const QString& typed, DialogSeen& seen) {
            return driveFileDialog({typed, true, QMessageBox::Yes, listed}, seen,
                                   [&] { return desktop.showOpen(&window, settings); });
        };

        DialogSeen one;
        QVERIFY(use(QStringLiteral("mutual.txt"), one));
        QCOMPARE(settings.fileName,
                 QDir::toNativeSeparators(first.filePath(QStringLiteral("mutual.txt"))));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);

        settings.initDir = second.path();
        DialogSeen two;
        QVERIFY(use(QStringLiteral("other.txt"), two));
        DialogSeen three; // browses into sub, and is cancelled there
        QVERIFY(!use(QStringLiteral("sub"), three));
        QVERIFY(three.stayedOpen);
        DialogSeen four;
        QVERIFY(use(QStringLiteral("other.txt"), four));

        QCOMPARE(dialogs.size(), 4);
        QCOMPARE(QSet<const QFileDialog*>(dialogs.begin(), dialogs.end()).size(), 1);
        for (const DialogSeen* seen : {&two, &three, &four}) {
            QCOMPARE(seen->directory, QDir(second.path()).absolutePath());
            QCOMPARE(seen->filters, settings.filters);
            QCOMPARE(seen->selectedFilter, QStringLiteral("Text Files (*.txt)"));
        }
        QCOMPARE(one.nameBox, QString());
        QCOMPARE(two.nameBox, QStringLiteral("mutual.txt"));
        QCOMPARE(three.nameBox, QStringLiteral("other.txt"));
        QCOMPARE(four.nameBox, QStringLiteral("other.txt"));
    }
};

QTEST_MAIN(TestOpenDialog)
#include "test_opendialog.moc"
