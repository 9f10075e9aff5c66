// The real picture size dialog, driven as a user would while it runs: typing into its boxes,
// choosing a scale or a unit, and pressing Return, OK or Cancel.
#include "modaldriver.h"
#include "qtdesktop.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {
// What the user does in the dialog: each text typed over a box's text (none when empty), a
// scale or a unit chosen (none when 0 or -1), and the way it is closed.
struct Doing {
    QString width;
    QString height;
    double scale = 0;
    int unit = -1;
    QString press; // "return", "ok" or "cancel"
};

// What the dialog showed once the user was done, before the press.
struct DialogSeen {
    bool opened = false;
    QString title;
    QString width;
    QString height;
    QString problem;
    // What a screen reader hears with each side: the problem, if any.
    QString widthDescription;
    QString heightDescription;
    bool okEnabled = false;
    bool stayedOpen = false;
    QPointer<QDialog> dialog; // the dialog shown, while it lives
};

void typeOver(QDoubleSpinBox* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Runs desktop.showPictureSize over parent and, from inside its event loop, does what doing
// says.
bool driveSizeDialog(Desktop& desktop, PictureSizeSettings& settings, const Doing& doing,
                     DialogSeen& seen, QWidget* parent = nullptr) {
    const std::function<void(QDialog&, bool&)> act = [&](QDialog& dialog, bool& pressed) {
        auto* width = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("width"));
        auto* height = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("height"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (!width || !height || !buttons)
            return;
        seen.opened = true;
        seen.dialog = &dialog;
        seen.title = dialog.windowTitle();
        if (doing.scale > 0)
            if (auto* scale = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("scale")))
                typeOver(scale, QString::number(doing.scale));
        if (doing.unit >= 0)
            if (auto* unit = dialog.findChild<QComboBox*>(QStringLiteral("unit")))
                unit->setCurrentIndex(doing.unit);
        if (!doing.width.isEmpty())
            typeOver(width, doing.width);
        if (!doing.height.isEmpty())
            typeOver(height, doing.height);
        seen.width = width->text();
        seen.height = height->text();
        const auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problem"));
        seen.problem = problem && problem->isVisible() ? problem->text() : QString();
        seen.widthDescription =
            QAccessible::queryAccessibleInterface(width)->text(QAccessible::Description);
        seen.heightDescription =
            QAccessible::queryAccessibleInterface(height)->text(QAccessible::Description);
        QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
        seen.okEnabled = ok && ok->isEnabled();
        pressed = true;
        if (doing.press == QLatin1String("return"))
            QTest::keyClick(height, Qt::Key_Return);
        else if (doing.press == QLatin1String("ok"))
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    };
    return driveModal(seen.stayedOpen, act,
                      [&] { return desktop.showPictureSize(parent, settings); });
}
} // namespace

class TestSizeDialog : public QObject {
    Q_OBJECT

private slots:
    // What the user types or chooses is what the dialog gives back; what the user leaves alone
    // comes back exactly as it was proposed; a side beyond the limits is named and cannot be
    // accepted.
    void dialogGivesBackTheSizeChosen_data() {
        QTest::addColumn<bool>("pixels");
        QTest::addColumn<QSizeF>("proposed"); // pixels, or points
        QTest::addColumn<double>("scale");    // proposed
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<double>("newScale");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("sizeScale");
        QTest::addColumn<bool>("millimetres");
        QTest::addColumn<QString>("shown"); // the width box, as the user saw it
        QTest::addColumn<QString>("problem");

        const QSizeF shownPixels(866, 614);
        const QSizeF shownPoints(432.75, 306.75); // 577 x 409 pixels
        QTest::newRow("png as proposed, Return")
            << true << shownPixels << 1.5 << ""
            << "" << 0.0 << -1 << "return" << true << shownPixels << 1.5 << true << "866 px"
            << "";
        QTest::newRow("png 2400 x 1600, OK")
            << true << shownPixels << 1.5 << "2400"
            << "1600" << 0.0 << -1 << "ok" << true << QSizeF(2400, 1600) << 1.5 << true << "2400 px"
            << "";
        QTest::newRow("png at scale 3: the same layout, twice the pixels")
            << true << shownPixels << 1.5 << ""
            << "" << 3.0 << -1 << "return" << true << QSizeF(1732, 1228) << 3.0 << true << "1732 px"
            << "";
        QTest::newRow("png 20000 wide cannot be accepted")
            << true << shownPixels << 1.0 << "20000"
            << "" << 0.0 << -1 << "return" << false << QSizeF() << 0.0 << true << "20000 px"
            << "Each side must be 16 to 16384 pixels.";
        QTest::newRow("png 15 high cannot be accepted")
            << true << shownPixels << 1.0 << ""
            << "15" << 0.0 << -1 << "ok" << false << QSizeF() << 0.0 << true << "866 px"
            << "Each side must be 16 to 16384 pixels.";
        QTest::newRow("svg as proposed, in millimetres")
            << false << shownPoints << 1.0 << ""
            << "" << 0.0 << -1 << "return" << true << shownPoints << 1.0 << true << "152.66 mm"
            << "";
        QTest::newRow("pdf of A4 landscape in millimetres")
            << false << shownPoints << 1.0 << "297"
            << "210" << 0.0 << -1 << "ok" << true << QSizeF(297, 210) * 72 / 25.4 << 1.0 << true
            << "297.00 mm"
            << "";
        QTest::newRow("svg in points, size kept")
            << false << shownPoints << 1.0 << ""
            << "" << 0.0 << 1 << "return" << true << shownPoints << 1.0 << false << "432.75 pt"
            << "";
        QTest::newRow("pdf 4 mm wide cannot be accepted")
            << false << shownPoints << 1.0 << "4"
            << "" << 0.0 << -1 << "return" << false << QSizeF() << 0.0 << true << "4 mm"
            << "Each side must be 4.24 to 4334.93 mm.";
        QTest::newRow("cancelled")
            << true << shownPixels << 1.0 << "1000"
            << "" << 0.0 << -1 << "cancel" << false << QSizeF() << 0.0 << true << "1000 px"
            << "";
    }
    void dialogGivesBackTheSizeChosen() {
        QFETCH(bool, pixels);
        QFETCH(QSizeF, proposed);
        QFETCH(double, scale);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(double, newScale);
        QFETCH(int, unit);
        QFETCH(QString, press);
        QFETCH(bool, accepted);
        QFETCH(QSizeF, size);
        QFETCH(double, sizeScale);
        QFETCH(bool, millimetres);
        QFETCH(QString, shown);
        QFETCH(QString, problem);

        PictureSizeSettings settings;
        settings.pixels = pixels;
        settings.size = proposed;
        settings.scale = scale;
        settings.millimetres = true;
        settings.smallest = pixels ? 16 : 12;
        settings.largest = pixels ? 16384 : 12288;
        QtDesktop desktop;
        DialogSeen seen;
        const bool chosen =
            driveSizeDialog(desktop, settings, {width, height, newScale, unit, press}, seen);

        QVERIFY2(seen.opened, "the dialog did not open");
        QCOMPARE(seen.title, QStringLiteral("Picture Size"));
        QCOMPARE(seen.width, shown);
        QCOMPARE(seen.problem, problem);
        QCOMPARE(seen.widthDescription, problem);
        QCOMPARE(seen.heightDescription, problem);
        QCOMPARE(seen.okEnabled, problem.isEmpty());
        QCOMPARE(chosen, accepted);
        // A dialog that cannot be accepted stays open after the press.
        QCOMPARE(seen.stayedOpen, !problem.isEmpty());
        if (!accepted)
            return;
        QVERIFY2(std::abs(settings.size.width() - size.width()) < 1e-9 &&
                     std::abs(settings.size.height() - size.height()) < 1e-9,
                 qPrintable(QStringLiteral("%1 x %2")
                                .arg(settings.size.width(), 0, 'g', 17)
                                .arg(settings.size.height(), 0, 'g', 17)));
        QCOMPARE(settings.scale, sizeScale);
        QCOMPARE(settings.millimetres, millimetres);
    }

    // One dialog for a PNG's size and one for a vector picture's serve every use from a
    // window, which keeps them; each use shows its own proposal, nothing of the last: not the
    // size or the scale typed, not the unit chosen, not the problem named.
    void keptDialogsStartEachUseAfresh() {
        QWidget window;
        QtDesktop desktop;
        PictureSizeSettings png;
        png.size = QSizeF(866, 614);
        png.scale = 1.5;
        png.smallest = 16;
        png.largest = 16384;
        PictureSizeSettings svg;
        svg.pixels = false;
        svg.size = QSizeF(432.75, 306.75);
        svg.smallest = 12;
        svg.largest = 12288;

        PictureSizeSettings settings = png;
        DialogSeen tooWide;
        QVERIFY(
            !driveSizeDialog(desktop, settings, {"20000", "", 3, -1, "cancel"}, tooWide, &window));
        QCOMPARE(tooWide.problem, QStringLiteral("Each side must be 16 to 16384 pixels."));
        settings = svg;
        DialogSeen inPoints;
        QVERIFY(driveSizeDialog(desktop, settings, {"", "", 0, 1, "return"}, inPoints, &window));
        QVERIFY(!settings.millimetres);

        settings = png;
        DialogSeen again;
        QVERIFY(driveSizeDialog(desktop, settings, {"", "", 0, -1, "return"}, again, &window));
        QCOMPARE(again.width, QStringLiteral("866 px"));
        QCOMPARE(again.problem, QString());
        QCOMPARE(settings.size, png.size);
        QCOMPARE(settings.scale, 1.5);
        settings = svg;
        DialogSeen millimetres;
        QVERIFY(
            driveSizeDialog(desktop, settings, {"", "", 0, -1, "return"}, millimetres, &window));
        QCOMPARE(millimetres.width, QStringLiteral("152.66 mm"));
        QVERIFY(settings.millimetres);

        QVERIFY(tooWide.dialog && inPoints.dialog);
        QCOMPARE(again.dialog, tooWide.dialog);
        QCOMPARE(millimetres.dialog, inPoints.dialog);
        QVERIFY(tooWide.dialog != inPoints.dialog);
        QCOMPARE(window.findChildren<QDialog*>().size(), 2);
    }
};

QTEST_MAIN(TestSizeDialog)
#include "test_sizedialog.moc"
