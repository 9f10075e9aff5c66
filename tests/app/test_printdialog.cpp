// The real print dialog, looked at while it runs: the PDF file it proposes.
#include "modaldriver.h"
#include "qtdesktop.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

class TestPrintDialog : public QObject {
    Q_OBJECT

private slots:
    // The proposal is shown until the printer has a file of its own, which is then shown.
    void proposesTheFileItIsGiven_data() {
        QTest::addColumn<QString>("printerFile"); // the printer's file before the dialog
        QTest::addColumn<QString>("shown");
        QTest::newRow("a printer without a file") << ""
                                                  << "proposed/chart.pdf";
        QTest::newRow("a printer that printed into a file") << "before/last.pdf"
                                                            << "before/last.pdf";
    }
    void proposesTheFileItIsGiven() {
        QFETCH(QString, printerFile);
        QFETCH(QString, shown);
#ifdef Q_OS_WIN
        QSKIP("the print dialog on Windows is the system's own, whose controls Qt does not hold");
#endif
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QtDesktop desktop;
        QPrinter printer;
        if (!printerFile.isEmpty())
            printer.setOutputFileName(dir.filePath(printerFile));
        QString seen;
        bool stayedOpen = false;
        const std::function<void(QDialog&, bool&)> look = [&](QDialog& dialog, bool& pressed) {
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                seen = name->text();
            pressed = true;
            dialog.reject();
        };
        const bool accepted = driveModal<QPrintDialog>(stayedOpen, look, [&] {
            return desktop.showPrint(nullptr, printer, dir.filePath("proposed/chart.pdf"));
        });
        QVERIFY(!accepted);
        QVERIFY(!stayedOpen);
        QCOMPARE(seen, QDir::toNativeSeparators(dir.filePath(shown)));
    }
};

QTEST_MAIN(TestPrintDialog)
#include "test_printdialog.moc"
