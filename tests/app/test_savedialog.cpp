// The real save dialog, driven as a user would while it runs: a typed name is settled once,
// whether Return or the Save button accepts it, so that the question about replacing a file
// names the file that is then written.
#include "dialogdriver.h"
#include "qtdesktop.h"

#include <QPointer>
#include <QTemporaryDir>

namespace {
bool createFile(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("old") == 3;
}

// root/name, or name itself when it is absolute.
QString under(const QString& root, const QString& name) {
    return QDir::isAbsolutePath(name) ? name : root + u'/' + name;
}
} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT

private slots:
    // typed: what the user types into the name box ("%1" is the dialog's folder); present:
    // the files there before; question: the name the replace question asks about, or none;
    // written: the file the dialog gives back (none: the dialog stays open); answer: the
    // answer to the question.
    void typedNameIsSettledOnce_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("byReturn");
        const int png = 0, pdf = 2;
        struct Case {
            const char* name;
            QString typed;
            QStringList present;
            int type;
            QString question, written;
            bool answerYes = true;
        };
        const Case cases[] = {
            {"no suffix beside its file", "noext", {"noext.png"}, png, "noext.png", "noext.png"},
            {"no suffix beside its file, kept",
             "noext",
             {"noext.png"},
             png,
             "noext.png",
             "",
             false},
            {"no suffix, new", "fresh", {}, png, "", "fresh.png"},
            {"another folder's file without suffix",
             "%1/sub/full",
             {"sub/full"},
             pdf,
             "",
             "sub/full.pdf"},
            {"a device without suffix", "/dev/full", {}, pdf, "", "/dev/full.pdf"},
            {"a suffix of no type", "wrong.jpg", {}, png, "", "wrong.jpg.png"},
            {"a suffix of no type beside its file",
             "wrong.jpg",
             {"wrong.jpg", "wrong.jpg.png"},
             png,
             "wrong.jpg.png",
             "wrong.jpg.png"},
            {"another type's suffix",
             "drawing.svg",
             {"drawing.svg"},
             png,
             "drawing.svg",
             "drawing.svg"},
            {"a folder", "sub", {"sub/full"}, png, "", ""},
        };
        for (const Case& c : cases)
            for (const bool byReturn : {true, false})
                QTest::addRow("%s, %s", c.name, byReturn ? "Return" : "Save")
                    << c.typed << c.present << c.type << c.question << c.written << c.answerYes
                    << byReturn;
    }
    void typedNameIsSettledOnce() {
        QFETCH(QString, typed);
        QFETCH(QStringList, present);
        QFETCH(int, type);
        QFETCH(QString, question);
        QFETCH(QString, written);
        QFETCH(bool, answerYes);
        QFETCH(bool, byReturn);
#ifdef Q_OS_WIN
        if (typed.startsWith(QLatin1String("/dev/")))
            QSKIP("/dev is Linux's folder of devices; Windows has none");
#endif
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (const QString& name : present)
            QVERIFY(createFile(root.filePath(name)));

        SaveDialogSettings settings = pictureDialog(root.path(), type);
        QtDesktop desktop;
        DialogSeen seen;
        const DialogPress press{typed.contains(u'%') ? typed.arg(root.path()) : typed,
                                byReturn,
                                answerYes ? QMessageBox::Yes : QMessageBox::No,
                                {}};
        const bool chosen =
            driveFileDialog(press, seen, [&] { return desktop.showSave(nullptr, settings); });

        QVERIFY2(seen.opened, "the dialog did not open");
        if (question.isEmpty()) {
            QCOMPARE(seen.questions, QStringList());
        } else {
            QCOMPARE(seen.questions.size(), 1);
            QVERIFY2(seen.questions.constFirst().startsWith(question + u' '),
                     qPrintable(seen.questions.constFirst()));
        }
        QCOMPARE(chosen, !written.isEmpty());
        QCOMPARE(seen.stayedOpen, written.isEmpty());
        if (chosen) {
            QCOMPARE(settings.fileName, QDir::toNativeSeparators(under(root.path(), written)));
            QCOMPARE(settings.typeIndex, settings.typeOfName(written));
        }
    }

    // One dialog serves every use from a window, which keeps it; each use shows its own title,
    // folder, types and proposed name, and gives back its own file and type.
    void keptDialogStartsEachUseAfresh() {
        QTemporaryDir first, second;
        QVERIFY(first.isValid() && second.isValid());
        QWidget window; // owns the kept dialog
        QtDesktop desktop;
        QList<QPointer<QFileDialog>> dialogs;
        QStringList titles;
        QPointer<QFileDialog> shown; // of the use under way
        const auto look = [&](QFileDialog& d) {
            shown = &d;
            return true;
        };
        SaveDialogSettings data;
        data.title = QStringLiteral("Save Data As");
        data.initDir = second.path();
        data.types = {{QStringLiteral("CSV, all points"), QStringLiteral("csv")},
                      {QStringLiteral("CSV, points in view"), QStringLiteral("csv")}};
        data.typeIndex = 1;
        data.fileName = QStringLiteral("tbl.csv");
        struct Use {
            SaveDialogSettings settings;
            QString typed;
            QString written; // under the use's folder
            int type;
            DialogSeen seen;
        };
        Use uses[] = {{pictureDialog(first.path()), "one", "one.png", 0, {}},
                      {data, "tbl", "tbl.csv", 1, {}},
                      {pictureDialog(first.path(), 2), "two", "two.pdf", 2, {}}};
        for (Use& use : uses) {
            const SaveDialogSettings asked = use.settings;
            QVERIFY(driveFileDialog({use.typed, true, QMessageBox::Yes, look}, use.seen,
                                    [&] { return desktop.showSave(&window, use.settings); }));
            dialogs << shown;
            titles << (shown ? shown->windowTitle() : QString());
            QCOMPARE(use.seen.directory, QDir(asked.initDir).absolutePath());
            QCOMPARE(use.seen.nameBox, asked.fileName);
            QStringList filters;
            for (const SaveDialogSettings::FileType& t : asked.types)
                filters << QStringLiteral("%1 (*.%2)").arg(t.description, t.suffix);
            QCOMPARE(use.seen.filters, filters);
            QCOMPARE(use.seen.selectedFilter, filters.at(asked.typeIndex));
            QCOMPARE(use.settings.fileName,
                     QDir::toNativeSeparators(QDir(asked.initDir).filePath(use.written)));
            QCOMPARE(use.settings.typeIndex, use.type);
            QCOMPARE(QApplication::activePopupWidget(), nullptr);
        }
        QCOMPARE(titles, QStringList({"Save Image As", "Save Data As", "Save Image As"}));
        QCOMPARE(dialogs.size(), 3);
        QVERIFY(dialogs.at(0));
        QCOMPARE(dialogs.at(1), dialogs.at(0));
        QCOMPARE(dialogs.at(2), dialogs.at(0));
        QCOMPARE(window.findChildren<QFileDialog*>().size(), 1);
    }
};

QTEST_MAIN(TestSaveDialog)
#include "test_savedialog.moc"
