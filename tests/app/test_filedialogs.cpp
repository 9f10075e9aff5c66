// What the real open and save dialogs and message boxes show on a 1920 x 1080 screen, and what
// they leave behind: with HOME and XDG_CONFIG_HOME at an empty folder, that folder stays empty.
#include "dialogdriver.h"
#include "modaldriver.h"
#include "qtdesktop.h"

#include <QDirIterator>
#include <QHeaderView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

namespace {
// The user's home and settings folder for the whole run, empty at its start.
std::unique_ptr<QTemporaryDir>& home() {
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

// Every file and folder under folder, hidden ones included.
QStringList everythingUnder(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// A folder as users keep them: long names, sizes in KiB and MiB, a subfolder.
bool fillFolder(const QString& folder) {
    const struct {
        const char* name;
        qsizetype size;
    } files[] = {{"measured-placement-wide-spacing-experiment-0.25-wavelength.txt", 842345},
                 {"big-run.txt", 1234567},
                 {"mutual-impedance.txt", 448}};
    for (const auto& f : files) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(f.name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(f.size, '1')) != f.size)
            return false;
    }
    return QDir(folder).mkpath(QStringLiteral("placement-experiments"));
}

// The detail view's columns as the dialog first showed them with the folder listed.
struct Columns {
    bool detailView = false;
    QList<int> widths; // of each column
    QList<int> needed; // the widest entry of each column, as the view measures it
    int viewportWidth = 0;
    QRect dialog; // the dialog's frame on the screen
};

// Waits until the dialog's detail view lists rows entries, then records its columns.
std::function<bool(QFileDialog&)> recordColumns(Columns& columns, int rows) {
    auto settled = std::make_shared<int>(0);
    return [&columns, rows, settled](QFileDialog& dialog) {
        const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view || !view->isVisible() || view->model()->rowCount(view->rootIndex()) < rows)
            return false;
        // A few turns of the event loop for the view to lay out what the model listed.
        if (++*settled < 5)
            return false;
        columns.detailView = true;
        for (int c = 0; c < view->header()->count(); ++c) {
            columns.widths << view->header()->sectionSize(c);
            columns.needed << static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c);
        }
        columns.viewportWidth = view->viewport()->width();
        columns.dialog = dialog.frameGeometry();
        return true;
    };
}
} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

public:
    // Before the application exists: its screen, and the empty home that Qt's own settings
    // would go to.
    static void initMain() {
        // The platform's options are separated by colons, so the file is named without a drive
        // letter (Windows): on the drive of the working folder, which the tests' folders share.
        QByteArray config(KELVORA_FIXTURES "/screen-1920x1080.json");
        if (config.size() > 1 && config.at(1) == ':')
            config.remove(0, 2);
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
        home() = std::make_unique<QTemporaryDir>();
        qputenv("HOME", QFile::encodeName(home()->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home()->path()));
    }

private slots:
    void initTestCase() {
        QVERIFY(home()->isValid());
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1920, 1080));
        QVERIFY(m_folder.isValid());
        QVERIFY(fillFolder(m_folder.path()));
    }

    // Both dialogs open in the detail view, large enough that every name, size, type and date
    // of the folder shows in full side by side, and within the screen.
    void columnsShowEveryEntryInFull_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void columnsShowEveryEntryInFull() {
        QFETCH(bool, save);
        QWidget window;
        QtDesktop desktop;
        Columns columns;
        DialogSeen seen;
        // The open dialog lists the text files and the folder; the save dialog the folder.
        const DialogPress press{save ? QStringLiteral("picture") : QStringLiteral("big-run.txt"),
                                true, QMessageBox::Yes, recordColumns(columns, save ? 1 : 4)};
        FileDialogSettings open = dataFileDialog(m_folder.path());
        SaveDialogSettings picture = pictureDialog(m_folder.path());
        const bool chosen = driveFileDialog(press, seen, [&] {
            return save ? desktop.showSave(&window, picture) : desktop.showOpen(&window, open);
        });

        QVERIFY2(seen.opened && columns.detailView, "the dialog showed no detail view");
        QVERIFY(chosen);
        QCOMPARE(columns.widths.size(), 4); // name, size, type, date
        int total = 0;
        for (int c = 0; c < columns.widths.size(); ++c) {
            QVERIFY2(columns.widths.at(c) >= columns.needed.at(c),
                     qPrintable(QStringLiteral("column %1 is %2 pixels wide for %3")
                                    .arg(c)
                                    .arg(columns.widths.at(c))
                                    .arg(columns.needed.at(c))));
            total += columns.widths.at(c);
        }
        QVERIFY2(total <= columns.viewportWidth,
                 qPrintable(QStringLiteral("the columns take %1 of %2 pixels")
                                .arg(total)
                                .arg(columns.viewportWidth)));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(columns.dialog));
    }

    // After an open and a save, each accepted, and their window gone, the home folder that
    // Qt's own settings would go to is as empty as it was.
    void dialogsLeaveNoSettingsBehind() {
        {
            auto window = std::make_unique<QWidget>();
            QtDesktop desktop;
            FileDialogSettings open = dataFileDialog(m_folder.path());
            DialogSeen opened;
            QVERIFY(driveFileDialog(
                {QStringLiteral("mutual-impedance.txt"), true, QMessageBox::Yes, {}}, opened,
                [&] { return desktop.showOpen(window.get(), open); }));
            SaveDialogSettings picture = pictureDialog(m_folder.path());
            DialogSeen saved;
            QVERIFY(driveFileDialog({QStringLiteral("picture"), true, QMessageBox::Yes, {}}, saved,
                                    [&] { return desktop.showSave(window.get(), picture); }));
            QCOMPARE(picture.fileName,
                     QDir::toNativeSeparators(m_folder.filePath(QStringLiteral("picture.png"))));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(everythingUnder(home()->path()), QStringList());
    }

    // A message of one short word still leaves its title bar room for the program's name
    // beside the bar's buttons (six of them at the most, each about a line high), so that
    // the window manager does not drop the title.
    void messageBoxHasRoomForItsTitle() {
        QtDesktop desktop;
        int width = 0;
        int needed = 0;
        bool stayedOpen = false;
        driveModal<QMessageBox>(
            stayedOpen,
            [&](QMessageBox& box, bool& pressed) {
                const QFontMetrics metrics = box.fontMetrics();
                width = box.width();
                needed =
                    metrics.horizontalAdvance(QStringLiteral("Kelvora")) + 6 * metrics.height();
                pressed = true;
                box.accept();
            },
            [&] {
                desktop.showMessage(nullptr, QStringLiteral("Overflow"), QStringLiteral("Kelvora"));
                return 0;
            });
        QVERIFY(!stayedOpen);
        QVERIFY2(needed > 0 && width >= needed,
                 qPrintable(QStringLiteral("%1 pixels wide for %2").arg(width).arg(needed)));
    }

    // The names the system's save dialog (Windows) is given and gives back. It shows a name
    // without its type's suffix and adds the selected type's suffix to whatever the user typed;
    // the name typed is then settled by the same rules as in the widget dialog.
    void systemSaveDialogNames_data() {
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("written");
        QTest::addColumn<int>("type");
        QTest::newRow("proposal kept") << "chart.png"
                                       << "chart"
                                       << "chart.png" << 0 << "chart.png" << 0;
        QTest::newRow("other type selected") << "chart.png"
                                             << "chart"
                                             << "chart.svg" << 1 << "chart.svg" << 1;
        QTest::newRow("another type's suffix typed") << "chart.png"
                                                     << "chart"
                                                     << "pic.svg.png" << 0 << "pic.svg" << 1;
        QTest::newRow("suffix in capitals typed") << "chart.png"
                                                  << "chart"
                                                  << "pic.PDF.svg" << 1 << "pic.PDF" << 2;
        QTest::newRow("a suffix of no type") << "data.v2"
                                             << "data.v2"
                                             << "data.v2.png" << 0 << "data.v2.png" << 0;
        QTest::newRow("no suffix added") << "chart"
                                         << "chart"
                                         << "chart" << 2 << "chart.pdf" << 2;
    }

    void systemSaveDialogNames() {
        QFETCH(QString, proposed);
        QFETCH(QString, shown);
        QFETCH(QString, given);
        QFETCH(int, selected);
        QFETCH(QString, written);
        QFETCH(int, type);
        SaveDialogSettings dialog = pictureDialog(m_folder.path());
        QCOMPARE(dialog.withoutTypeSuffix(proposed), shown);
        int settled = selected;
        QCOMPARE(dialog.resolved(dialog.typedInSystemDialog(given, selected), settled), written);
        QCOMPARE(settled, type);
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestFileDialogs)
#include "test_filedialogs.moc"
