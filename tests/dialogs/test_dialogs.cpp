/*
 * Drives the program's dialog windows and its two path lists through Qt Test, with a fake desktop
 * in place of the real screen, environment, drives, message boxes and program end. A test sets the
 * fake's state and the default locale or Module1::workdir first, then runs the start-up or loads a
 * form, acts on it with clicks, keys or signals, and reads back the forms, the fake and
 * Module1::workdir. Tests that need folders build a temporary tree in which A and B stand as
 * drives. The current directory, the default locale and Module1::workdir are process-wide, so
 * their values must be in place before the code that reads them runs.
 */
#include "aboutwindow.h"
#include "directorylist.h"
#include "drivelist.h"
#include "drives.h"
#include "failureguard.h"
#include "fakedesktop.h"
#include "localewarning.h"
#include "mainwindow.h"
#include "mainwindowfixture.h"
#include "module1.h"
#include "plotwindow.h"
#include "twips.h"
#include "workdirchooser.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {
// The lists report their paths with native separators while the tests write theirs with '/', so
// expected values pass through here before a comparison.
QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The workdir that a TEMP of this value gives: in capitals where file names ignore case.
QString workdirFromTemp(const QString& temp) {
#ifdef Q_OS_WIN
    return temp.toUpper();
#else
    return temp;
#endif
}

// Where a window of the given outer size (twips) lands on the fake's screen.
QPoint centredPixels(QSize screenPixels, double width, double height) {
    // centeredPlace takes the height before the width and works in twips throughout, so the screen
    // is converted on the way in and the place on the way out. A 1024 x 768 screen goes in as
    // 15360 x 11520.
    const QPointF place = Module1::centeredPlace(
        height, width,
        QSizeF(pixelsToTwips(screenPixels.width()), pixelsToTwips(screenPixels.height())));
    return {twipsToPixels(place.x()), twipsToPixels(place.y())};
}

// Finds the tree item that shows a path, or gives nullptr when the list has no such entry. It
// relies on entries() having the same order as the items from top to bottom.
QTreeWidgetItem* entryItem(DirectoryList* list, const QString& path) {
    const qsizetype index = list->entries().indexOf(native(path));
    if (index < 0)
        return nullptr;
    // The iterator visits a parent before its children, which is the order seen on screen. For
    // index 2 it starts on the first item and takes two steps.
    QTreeWidgetItemIterator it(list);
    for (qsizetype i = 0; i < index; ++i)
        ++it;
    return *it;
}

// Gives the middle of an entry in viewport coordinates, which is what mouse events for an item
// view need. A path without an entry gives (-1, -1), a point outside the viewport.
QPoint entryPoint(DirectoryList* list, const QString& path) {
    QTreeWidgetItem* item = entryItem(list, path);
    if (!item)
        return {-1, -1};
    // Scrolling comes first because visualItemRect depends on the scroll position: the rectangle
    // of an item out of view would lie where no click can reach it.
    list->scrollToItem(item);
    return list->visualItemRect(item).center();
}

// What the window system delivers for a double click: press, release, press, double click,
// release.
void doubleClick(DirectoryList* list, const QString& path) {
    // The point is worked out once, before the first click, so all the events of the sequence land
    // on the same spot.
    const QPoint at = entryPoint(list, path);
    QWidget* viewport = list->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    // The event is built by hand so that one double click arrives between the second press and its
    // release. It carries both the viewport position and the matching global one.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dbl);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// Runs fn and gives the name of the Failure it throws, or a null string when it returns normally.
// A comparison with an expected name therefore also fails if nothing was thrown. Exceptions of
// other types pass through.
QString failureName(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Failure& f) {
        return f.name();
    }
    return {};
}
} // namespace

// Qt Test runs the private slots as tests, once for each row of the matching _data slot, with init
// before and cleanup after each run. Helpers must stay outside the slots section, or they would be
// run as tests too.
class TestDialogs : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        // Taken before the test body runs, because makeTree moves the current directory into the
        // temporary tree.
        savedCwd = QDir::currentPath();
        setUp(QSize(1200, 900));
        fake->screen = QSize(1024, 768);
        window->activateWindow();
        // Keyboard focus is given only inside an active window, and many tests read
        // QApplication::focusWidget() or send keys to it, so the test waits for activation here.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Runs after a failed test as well. The current directory leaves the tree before the tree is
    // deleted, since Windows refuses to remove a directory that is some process's current one.
    // Resetting the pointer lets makeTree build a fresh tree for the next run.
    void cleanup() {
        tearDown();
        QDir::setCurrent(savedCwd);
        tree.reset();
    }

    // ---- start-up ------------------------------------------------------------------------

    void startupOrder_data() {
        // The warning depends on the decimal sign being a comma, not on its being something other
        // than a point: the Arabic sign differs from both and gives no warning.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("warns");
        QTest::newRow("C: point") << QLocale::c() << false;
        QTest::newRow("English: point, comma grouping")
            << QLocale(QLocale::English, QLocale::UnitedStates) << false;
        QTest::newRow("German: comma") << QLocale(QLocale::German, QLocale::Germany) << true;
        QTest::newRow("French: comma") << QLocale(QLocale::French, QLocale::France) << true;
        QTest::newRow("Arabic: momayyez")
            << QLocale(QLocale::Arabic, QLocale::SaudiArabia) << false;
    }
    void startupOrder() {
        QFETCH(QLocale, locale);
        QFETCH(bool, warns);
        // The default locale has to be in place before MDIForm_Load, which decides during start-up
        // whether to show the warning.
        QLocale::setDefault(locale);
        fake->env[QStringLiteral("TEMP")] = QStringLiteral("/var/tmp");

        window->MDIForm_Load();

        // Ask isLoaded before calling load: load also creates a form that is not there yet, so a
        // check made after it would prove nothing.
        QVERIFY(Forms::isLoaded<Form5>());
        Form5& about = Forms::load<Form5>();
        // The hidden box holds one and a quarter written with the locale's decimal sign: "1.25"
        // for the C locale and "1,25" for German.
        QCOMPARE(about.Text1->text(), QStringLiteral("1") + locale.decimalPoint() + "25");
        QVERIFY(about.Text1->isHidden());
        QCOMPARE(Forms::isLoaded<Form12>(), warns);
        QMdiArea* area = window->area();
        // The About window is shown after the warning: it is active and lies above it.
        QCOMPARE(area->activeSubWindow(), about.subWindow());
        // StackingOrder lists the windows from bottom to top, so the last one is the topmost.
        const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(stack.size(), warns ? 2 : 1);
        QCOMPARE(stack.last(), about.subWindow());
        QVERIFY(about.subWindow()->isVisible());
        // Centred with the size that its load gave it, then the rest of the start-up ran.
        QCOMPARE(about.subWindow()->pos(), centredPixels(fake->screen, 9630, 4260));
        // Start-up must not open the chooser by itself. It takes workdir from TEMP and leaves the
        // graph command disabled, and even with the warning showing the program has not ended.
        QVERIFY(!Forms::isLoaded<Form18>());
        QCOMPARE(Module1::workdir, workdirFromTemp(QStringLiteral("/var/tmp")));
        QVERIFY(!window->graph->isEnabled());
        QCOMPARE(fake->endCount, 0);
    }

    void aboutWindowSizeAndPlace_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024 x 768") << QSize(1024, 768);
        // At 15 twips a pixel, 600 pixels are 9000 twips, less than the window's 9630. Half the
        // difference is -315, so the left edge lies off the screen and must stay there.
        QTest::newRow("smaller than the window: nothing clamped") << QSize(600, 300);
    }
    void aboutWindowSizeAndPlace() {
        QFETCH(QSize, screen);
        fake->screen = screen;
        window->MDIForm_Load();
        Form5& about = Forms::load<Form5>();
        QCOMPARE(about.Width(), 9630.0);
        QCOMPARE(about.Height(), 4260.0);
        // The expected place comes from the same Module1 function that the program uses, so this
        // checks the size and screen that go into it. The next test checks the result against
        // plain numbers.
        QCOMPARE(about.subWindow()->pos(), centredPixels(screen, 9630, 4260));
    }

    void aboutWindowPlaceOnTheReferenceScreen() {
        // 15360 x 11520 twips: Top 2766, Left 2865, to the pixel.
        window->MDIForm_Load();
        const QPoint pos = Forms::load<Form5>().subWindow()->pos();
        // Left is half of what remains, (15360 - 9630) / 2 = 2865. Top is less than the 3630 that
        // the same sum gives for the height, so the window sits above the exact middle.
        QCOMPARE(pos, QPoint(twipsToPixels(2865), twipsToPixels(2766)));
    }

    void windowFrames_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("titled");
        QTest::newRow("About") << "Form5"
                               << "About" << true;
        QTest::newRow("warning") << "Form12"
                                 << "Exit Program" << true;
        QTest::newRow("chooser") << "Form18"
                                 << "Select Working Directory" << false;
    }
    void windowFrames() {
        QFETCH(QString, which);
        QFETCH(QString, caption);
        QFETCH(bool, titled);
        // The casts give the three branches a common type, without which the conditional would not
        // compile. Any name other than the first two picks Form18, so a misspelt row would test
        // the chooser.
        Form& form = which == "Form5"    ? static_cast<Form&>(Forms::load<Form5>())
                     : which == "Form12" ? static_cast<Form&>(Forms::load<Form12>())
                                         : static_cast<Form&>(Forms::load<Form18>());
        QCOMPARE(form.windowTitle(), caption);
        const Qt::WindowFlags flags = form.subWindow()->windowFlags();
        // A titled window has a close box but no minimize or maximize button. The chooser has no
        // frame at all, and so nothing but its own controls to close it with.
        QCOMPARE(flags.testFlag(Qt::FramelessWindowHint), !titled);
        QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), titled);
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Each of the three forms has a button named Command1 that must hold the focus once the
        // form is loaded, so that Return works without a click.
        QCOMPARE(QApplication::focusWidget(), form.findChild<QPushButton*>("Command1"));
    }

    // Closing the maximized plot window makes the area maximize the window activated next,
    // and the window menu or a double click on the title bar may ask for it too: a fixed
    // frame refuses and keeps its size and place.
    void fixedWindowIsNeverMaximized_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("About") << "Form5";
        QTest::newRow("warning") << "Form12";
        QTest::newRow("chooser") << "Form18";
    }
    void fixedWindowIsNeverMaximized() {
        QFETCH(QString, which);
        Form& form = which == "Form5"    ? static_cast<Form&>(Forms::load<Form5>())
                     : which == "Form12" ? static_cast<Form&>(Forms::load<Form12>())
                                         : static_cast<Form&>(Forms::load<Form18>());
        // Positions are in twips. 1710 and 1545 are 114 and 103 whole pixels, so no rounding
        // enters the geometry compared below.
        form.setLeft(1710);
        form.setTop(1545);
        QMdiSubWindow* frame = form.subWindow();
        // Recorded after the move, since this is the place that the window must keep.
        const QRect place = frame->geometry();

        Forms::load<Form1>();
        // The plot window must really be maximized, otherwise closing it would not make the area
        // try to maximize the next window and the checks below would pass for nothing.
        QVERIFY(Forms::load<Form1>().subWindow()->isMaximized());
        Forms::load<Form1>().subWindow()->close();
        QCOMPARE(window->area()->activeSubWindow(), frame);
        QVERIFY(!frame->isMaximized());
        QCOMPARE(frame->geometry(), place);
        // Qt adds a maximized child's caption in brackets to the main window's title, so the bare
        // title shows that no child counts as maximized.
        QCOMPARE(window->windowTitle(), QStringLiteral("Kelvora"));

        // This asks the frame directly, the second way in which a request to maximize can reach
        // it.
        frame->showMaximized();
        QVERIFY(!frame->isMaximized());
        QCOMPARE(frame->geometry(), place);
        QCOMPARE(window->windowTitle(), QStringLiteral("Kelvora"));
    }

    void chooserOpensWithItsSize() {
        Form18& chooser = Forms::load<Form18>();
        // 5520 x 3495 twips are 368 x 233 pixels. Without a frame the subwindow is exactly as
        // large as the form inside it.
        QCOMPARE(chooser.size(), QSize(twipsToPixels(5520), twipsToPixels(3495)));
        QCOMPARE(chooser.subWindow()->size(), chooser.size());
    }

    // ---- texts ---------------------------------------------------------------------------

    void labelTexts_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("About Label2") << "Form5"
                                      << "Label2"
                                      << "Kelvora.exe version 1.0-32bit\nbetter with SMALL "
                                         "fonts\n800x600 at least";
        QTest::newRow("warning Label2") << "Form12"
                                        << "Label2"
                                        << "StartUp Message";
        QTest::newRow("warning Label3") << "Form12"
                                        << "Label3"
                                        << "!!!";
        QTest::newRow("warning Label1")
            << "Form12"
            << "Label1"
            << "The Kelvora program will terminate.\nChange the Decimal Symbol from , to . \nand "
               "the Digit Grouping Symbol from . to , \n in Control Panel->Regional "
               "Settings->Number";
        QTest::newRow("chooser Label1") << "Form18"
                                        << "Label1"
                                        << "Select Working Directory";
    }
    void labelTexts() {
        QFETCH(QString, which);
        QFETCH(QString, label);
        QFETCH(QString, text);
        Form& form = which == "Form5"    ? static_cast<Form&>(Forms::load<Form5>())
                     : which == "Form12" ? static_cast<Form&>(Forms::load<Form12>())
                                         : static_cast<Form&>(Forms::load<Form18>());
        // Labels are looked up by object name, so renaming one in a form breaks its row. The null
        // check must come before the text is read.
        auto* control = form.findChild<QLabel*>(label);
        QVERIFY(control);
        QCOMPARE(control->text(), text);
    }

    void warningMessageShape() {
        const QString text = Forms::load<Form12>().Label1->text();
        // The four lines hold 35, 38, 42 and 44 characters.
        QCOMPARE(text.size(), 162);
        QCOMPARE(text.count(QLatin1Char('\n')), 3);
        QVERIFY(!text.contains(QLatin1Char('\r')));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // The blanks beside the line breaks belong to the text, so trimming the lines would change
        // the message.
        QVERIFY(lines[1].endsWith(QLatin1Char(' ')));
        QVERIFY(lines[2].endsWith(QLatin1Char(' ')));
        QVERIFY(lines[3].startsWith(QLatin1Char(' ')));
    }

    void aboutAddressesShape() {
        const QString text = Forms::load<Form5>().Label1->text();
        QVERIFY(!text.contains(QLatin1Char('\r')));
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        // A bare host name and a contact address, both on a reserved example domain.
        QVERIFY(!lines[0].contains(QLatin1Char('/')) && !lines[0].contains(QLatin1Char(':')));
        QVERIFY(lines[0].endsWith(QLatin1String(".example")));
        QCOMPARE(lines[1], QStringLiteral("March 2005"));
        QVERIFY(lines[2].contains(QLatin1Char('@')) &&
                lines[2].endsWith(QLatin1String(".example")));
        QCOMPARE(Forms::load<Form5>().Label2->text().count(QLatin1Char('\n')), 2);
    }

    // ---- About window: OK, close box, focus ---------------------------------------------

    void aboutOkOpensCentredChooser_data() {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("click") << false << false;
        QTest::newRow("Enter") << false << true;
        QTest::newRow("click, warning open") << true << false;
    }
    void aboutOkOpensCentredChooser() {
        QFETCH(bool, comma);
        QFETCH(bool, byEnter);
        // The warning row needs the comma locale before start-up. The rows without it use the
        // default locale that the fixture left.
        if (comma)
            QLocale::setDefault(QLocale(QLocale::German));
        window->MDIForm_Load();
        Form5& about = Forms::load<Form5>();
        // The key goes to whatever holds the focus, not to the button by name, so this row also
        // proves that start-up leaves the focus on the About window's OK.
        if (byEnter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            about.Command1->click();

        // OK closes the About window and then the chooser is open. The reference about belongs to
        // an unloaded form from here on, so the checks go through Forms.
        QVERIFY(!Forms::isLoaded<Form5>());
        QVERIFY(Forms::isLoaded<Form18>());
        QCOMPARE(Forms::load<Form18>().subWindow()->pos(), centredPixels(fake->screen, 5520, 3495));
        QCOMPARE(Forms::isLoaded<Form12>(), comma);
        QCOMPARE(fake->endCount, 0);
    }

    void aboutCloseBoxOnlyCloses() {
        fake->env[QStringLiteral("TEMP")] = QStringLiteral("/var/tmp");
        window->MDIForm_Load();
        // Closing the frame does not go through the OK button, so the chooser must stay unloaded
        // and workdir must keep the value from TEMP.
        Forms::load<Form5>().subWindow()->close();
        QVERIFY(!Forms::isLoaded<Form5>());
        QVERIFY(!Forms::isLoaded<Form18>());
        QCOMPARE(Module1::workdir, workdirFromTemp(QStringLiteral("/var/tmp")));
    }

    // Here the focus leaves the button, not the form widget itself, and that must not open the
    // chooser. The next test covers the form's own loss of focus.
    void aboutOrdinaryFocusChangeOpensNothing() {
        window->MDIForm_Load();
        QCOMPARE(QApplication::focusWidget(), Forms::load<Form5>().Command1);
        // Another child window takes the focus.
        Forms::load<Form12>();
        QCOMPARE(QApplication::focusWidget(), Forms::load<Form12>().Command1);
        QVERIFY(!Forms::isLoaded<Form18>());
    }

    void aboutWindowLosingItsOwnFocusOpensChooser() {
        window->MDIForm_Load();
        Form5& about = Forms::load<Form5>();
        // The form widget takes the focus itself, so moving it on to the button is a focus loss of
        // the form. Unlike OK, this opens the chooser and leaves the About window loaded.
        about.setFocus();
        QCOMPARE(QApplication::focusWidget(), &about);
        about.Command1->setFocus();
        QVERIFY(Forms::isLoaded<Form18>());
        QVERIFY(Forms::isLoaded<Form5>());
        QCOMPARE(Forms::load<Form18>().subWindow()->pos(), centredPixels(fake->screen, 5520, 3495));
    }

    // The form reacts when the focus moves to another widget. Switching programs or opening a menu
    // takes the focus for a while only, and must not open the chooser.
    void aboutLostFocusReasons_data() {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("opens");
        QTest::newRow("focus moved by code") << Qt::OtherFocusReason << true;
        QTest::newRow("Tab") << Qt::TabFocusReason << true;
        QTest::newRow("mouse") << Qt::MouseFocusReason << true;
        QTest::newRow("another program active") << Qt::ActiveWindowFocusReason << false;
        QTest::newRow("a menu opens") << Qt::PopupFocusReason << false;
    }
    void aboutLostFocusReasons() {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, opens);
        window->MDIForm_Load();
        Form5& about = Forms::load<Form5>();
        // The event is sent straight to the form, so the reason is the only thing that differs
        // between rows. sendEvent returns after the handler has run, so the result can be read at
        // once.
        QFocusEvent lost(QEvent::FocusOut, reason);
        QApplication::sendEvent(&about, &lost);
        QCOMPARE(Forms::isLoaded<Form18>(), opens);
        QVERIFY(Forms::isLoaded<Form5>());
    }

    // ---- warning -------------------------------------------------------------------------

    void warningOkEndsProgram_data() {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }
    void warningOkEndsProgram() {
        QFETCH(bool, byEnter);
        QLocale::setDefault(QLocale(QLocale::German));
        window->MDIForm_Load();
        Forms::load<Form5>().Command1->click(); // the chooser is open as well
        Form12& warning = Forms::load<Form12>();
        if (byEnter) {
            // The chooser opened last and is the active window, so the warning is brought forward
            // before its button takes the focus and the key.
            window->area()->setActiveSubWindow(warning.subWindow());
            warning.Command1->setFocus();
            QTest::keyClick(warning.Command1, Qt::Key_Return);
        } else {
            warning.Command1->click();
        }
        // The fake counts requests to end the program and does not stop the process, which lets
        // the test go on and check that there was exactly one.
        QCOMPARE(fake->endCount, 1);
        QVERIFY(fake->messages.isEmpty());
    }

    void warningCloseBoxOnlyRemovesIt() {
        QLocale::setDefault(QLocale(QLocale::German));
        window->MDIForm_Load();
        // The close box and OK differ here: closing removes the warning and the program goes on,
        // while OK ends it.
        Forms::load<Form12>().subWindow()->close();
        QVERIFY(!Forms::isLoaded<Form12>());
        QVERIFY(Forms::isLoaded<Form5>());
        QCOMPARE(fake->endCount, 0);
    }

    // ---- the two lists -------------------------------------------------------------------

    void driveOfPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("drives");
        QTest::addColumn<QString>("drive");
        // The drives are passed in as a list, so paths with drive letters can be tested on systems
        // that have none.
        const QStringList letters{"C:/", "D:/"};
        QTest::newRow("root") << "/" << QStringList{"/"} << "/";
        QTest::newRow("absolute") << "/tmp/x" << QStringList{"/"} << "/";
        // A path that starts at no listed drive gives an empty string, not the current drive.
        QTest::newRow("relative") << "tmp/x" << QStringList{"/"} << "";
        QTest::newRow("empty") << "" << QStringList{"/"} << "";
        QTest::newRow("letter and colon") << "D:" << letters << "D:/";
        QTest::newRow("letter path") << "C:/Temp" << letters << "C:/";
        // Both "/" and "/mnt/a/" are the start of this path, and the longer one wins. In the next
        // row "/mnt/ab" shares letters with "/mnt/a" but not the whole folder name, so only "/"
        // fits.
        QTest::newRow("the longer drive") << "/mnt/a/b" << QStringList{"/", "/mnt/a/"} << "/mnt/a/";
        QTest::newRow("whole folder names only") << "/mnt/ab" << QStringList{"/", "/mnt/a/"} << "/";
    }
    void driveOfPath() {
        QFETCH(QString, path);
        QFETCH(QStringList, drives);
        QFETCH(QString, drive);
        // The leading :: is needed because this slot has the same name as the free function and
        // hides it inside the class.
        QCOMPARE(::driveOfPath(path, drives), drive);
    }

    void driveListChangesOnlyOnARealChange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("drive");
        QTest::addColumn<int>("changes");
        QTest::newRow("the drive it shows") << "C:/"
                                            << "C:/" << 0;
        QTest::newRow("another drive") << "D:/"
                                       << "D:/" << 1;
        QTest::newRow("a path on another drive") << "D:/data/x"
                                                 << "D:/" << 1;
        // A single character is enough to pick a drive, and case does not matter: "d" and "d:"
        // both give "D:/". Text that matches no drive leaves the choice as it was and emits
        // nothing.
        QTest::newRow("first character only") << "d"
                                              << "D:/" << 1;
        QTest::newRow("lower-case letter") << "d:"
                                           << "D:/" << 1;
        QTest::newRow("empty keeps the drive") << ""
                                               << "C:/" << 0;
        QTest::newRow("no such drive keeps it") << "Q:/"
                                                << "C:/" << 0;
    }
    void driveListChangesOnlyOnARealChange() {
        QFETCH(QString, text);
        QFETCH(QString, drive);
        QFETCH(int, changes);
        // The fake's drives are set before the list is created, since the list already shows "C:/"
        // in the next check.
        fake->driveList = {"C:/", "D:/"};
        DriveList list;
        QCOMPARE(list.drive(), QStringLiteral("C:/"));
        QStringList seen; // the value as the handler sees it, inside the setting
        // Reading the drive inside the handler checks the order of steps: the new value must be
        // stored before Change is emitted, because handlers act on it.
        connect(&list, &DriveList::Change, &list, [&] { seen << list.drive(); });
        list.setDrive(text);
        QCOMPARE(seen.size(), changes);
        // last() may not be called on an empty list, so rows without a change skip this check.
        if (changes)
            QCOMPARE(seen.last(), drive);
        QCOMPARE(list.drive(), drive);
    }

    void directoryListChangesOnlyOnARealChange_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("changes");
        QTest::newRow("the open directory") << "A/sub"
                                            << "A/sub" << 0;
        QTest::newRow("with a separator at the end") << "A/sub/"
                                                     << "A/sub" << 0;
        QTest::newRow("a subfolder") << "A/sub/x"
                                     << "A/sub/x" << 1;
        QTest::newRow("the drive") << "A/"
                                   << "A" << 1;
        QTest::newRow("another drive's folder") << "B/deep"
                                                << "B/deep" << 1;
    }
    void directoryListChangesOnlyOnARealChange() {
        QFETCH(QString, path);
        QFETCH(QString, opened);
        QFETCH(int, changes);
        makeTree();
        DirectoryList list;
        // The first directory is opened before the handler is connected, so that its own Change is
        // not counted.
        list.setPath(at("A/sub"));
        QStringList seen;
        connect(&list, &DirectoryList::Change, &list, [&] { seen << list.path(); });
        // at() cleans the path and drops a separator at the end, so it is put back for the rows
        // that test one. Otherwise "A/sub/" would repeat the "A/sub" row.
        list.setPath(path.endsWith('/') ? at(path) + '/' : at(path));
        QCOMPARE(seen.size(), changes);
        QCOMPARE(list.path(), native(at(opened)));
        if (changes)
            QCOMPARE(seen.last(), native(at(opened)));
    }

    void directoryListShowsParentsAndSubfolders() {
        makeTree();
        DirectoryList list;
        list.setPath(at("A/sub"));
        // The parents begin at the drive A, not at the root of the file system, and the open
        // folder is followed by its subfolders. Its sibling A/other does not appear.
        const QStringList expected{native(at("A")), native(at("A/sub")), native(at("A/sub/x")),
                                   native(at("A/sub/y"))};
        QCOMPARE(list.entries(), expected);
        QCOMPARE(list.currentItem(), entryItem(&list, at("A/sub")));
    }

    void directoryListFailures_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("failure");
        QTest::newRow("unreadable drive") << "B/"
                                          << "Device unavailable";
        QTest::newRow("folder on an unreadable drive") << "B/deep"
                                                       << "Device unavailable";
        QTest::newRow("no such folder") << "A/missing"
                                        << "Path not found";
        QTest::newRow("a file") << "A/file.txt"
                                << "Path not found";
    }
    void directoryListFailures() {
        QFETCH(QString, path);
        QFETCH(QString, failure);
        makeTree();
        // An unreadable drive is named just as in driveList, with the '/' at its end, which at()
        // alone would drop.
        fake->unreadableDrives = {at("B") + '/'};
        DirectoryList list;
        // A good directory is opened first, so the list has something to keep when the next path
        // fails.
        list.setPath(at("A/sub"));
        QSignalSpy changes(&list, &DirectoryList::Change);
        QCOMPARE(failureName([&] { list.setPath(at(path)); }), failure);
        // A failed setPath must change nothing: the old directory stays open and no Change is
        // emitted, so handlers never see a path that could not be opened.
        QCOMPARE(list.path(), native(at("A/sub")));
        QCOMPARE(changes.count(), 0);
    }

    // ---- the chooser ---------------------------------------------------------------------

    void chooserOkAtOnce_data() {
        QTest::addColumn<QString>("workdir");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("OK") << "A/sub"
                            << "A/sub" << false;
        QTest::newRow("Enter") << "A/sub"
                               << "A/sub" << true;
        QTest::newRow("as the list writes it") << "A/sub/"
                                               << "A/sub" << false;
        QTest::newRow("dots cleaned") << "A/./sub/x/.."
                                      << "A/sub" << false;
    }
    void chooserOkAtOnce() {
        makeTree();
        QFETCH(QString, workdir);
        QFETCH(QString, shown);
        QFETCH(bool, byEnter);
        // The path is joined by hand and not with at(), which would already clean "A/./sub/x/.."
        // to "A/sub" and leave the form nothing to do.
        Form18& chooser = openChooser(tree->path() + '/' + workdir);
        QCOMPARE(chooser.Dir1->path(), native(at(shown)));
        QCOMPARE(chooser.Drive1->drive(), at("A") + '/');
        if (byEnter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            chooser.Command1->click();
        QVERIFY(!Forms::isLoaded<Form18>());
        // OK stores the path as the list writes it, so a workdir given with dots or a separator at
        // its end comes back in the clean form.
        QCOMPARE(Module1::workdir, native(at(shown)));
    }

    void chooserSingleClickOnlyHighlights() {
        makeTree();
        Form18& chooser = openChooser(at("A/sub"));
        QTest::mouseClick(chooser.Dir1->viewport(), Qt::LeftButton, {},
                          entryPoint(chooser.Dir1, at("A/sub/x")));
        QCOMPARE(chooser.Dir1->currentItem(), entryItem(chooser.Dir1, at("A/sub/x")));
        // The highlighted entry and the open directory are two separate things. A click moves the
        // first, while OK takes the second, so workdir stays A/sub although x is highlighted.
        QCOMPARE(chooser.Dir1->path(), native(at("A/sub")));
        chooser.Command1->click();
        QCOMPARE(Module1::workdir, native(at("A/sub")));
    }

    void chooserDoubleClickOpens_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("a subfolder") << "A/sub/x";
        QTest::newRow("a parent") << "A";
    }
    void chooserDoubleClickOpens() {
        makeTree();
        QFETCH(QString, entry);
        Form18& chooser = openChooser(at("A/sub"));
        doubleClick(chooser.Dir1, at(entry));
        QCOMPARE(chooser.Dir1->path(), native(at(entry)));
        // workdir already follows the list at the double click, through its Change signal, so OK
        // afterwards leaves the same value.
        QCOMPARE(Module1::workdir, native(at(entry)));
        chooser.Command1->click();
        QCOMPARE(Module1::workdir, native(at(entry)));
    }

    void chooserAnotherDrive() {
        makeTree();
        Form18& chooser = openChooser(at("A/sub"));
        chooser.Drive1->setFocus();
        // A is the first drive and B the second in makeTree's list, so one press of Down goes from
        // A to B. The pick then runs on from the drive list to the directory list and into
        // workdir.
        QTest::keyClick(chooser.Drive1, Qt::Key_Down); // the user picks the next drive
        QCOMPARE(chooser.Drive1->drive(), at("B") + '/');
        QCOMPARE(chooser.Dir1->path(), native(at("B")));
        QCOMPARE(Module1::workdir, native(at("B")));
        chooser.Command1->click();
        QCOMPARE(Module1::workdir, native(at("B")));
    }

    void chooserUnreadableDrive_data() {
        QTest::addColumn<bool>("openDriveUnreadableToo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the nested run opens the drive again") << false << "A";
        QTest::newRow("the nested run fails as well") << true << "A/sub";
    }
    void chooserUnreadableDrive() {
        makeTree();
        QFETCH(bool, openDriveUnreadableToo);
        QFETCH(QString, shown);
        Form18& chooser = openChooser(at("A/sub"));
        // Set after the chooser has opened, since the load itself has to read drive A.
        fake->unreadableDrives = {at("B") + '/'};
        if (openDriveUnreadableToo)
            fake->unreadableDrives << at("A") + '/';
        QSignalSpy driveChanges(chooser.Drive1, &DriveList::Change);
        // Picking B makes the directory list fail, and the handler puts the drive back to A. That
        // is another change, so the handler runs again inside itself. If A can be read, the nested
        // run opens its top folder and A/sub is lost; if not, the list still shows A/sub.
        chooser.Drive1->setCurrentIndex(chooser.Drive1->findData(at("B") + '/'));

        QVERIFY(fake->messages.isEmpty());
        QCOMPARE(chooser.Drive1->drive(), at("A") + '/');
        // The count shows that the recursion ends: putting A back when the drive list shows it
        // already emits nothing more.
        QCOMPARE(driveChanges.count(), 2); // the pick, and the one nested run
        QCOMPARE(chooser.Dir1->path(), native(at(shown)));
        QCOMPARE(Module1::workdir, native(at(shown)));
    }

    void chooserShortWorkdir_data() {
        QTest::addColumn<QString>("workdir");
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("workdirKept");
        // The lists start on the current directory A; a workdir that names no drive keeps the
        // drive and opens the current directory, which the list shows already.
        QTest::newRow("empty") << ""
                               << "A"
                               << "A" << true;
        QTest::newRow("one character") << "/"
                                       << "/"
                                       << "/" << false;
        // Of two characters only the drive counts: "/t" opens "/" itself and not a folder named t.
        QTest::newRow("two characters") << "/t"
                                        << "/"
                                        << "/" << false;
        // "ab" matches no drive. The list has no change to report, so workdir keeps the text "ab"
        // as it was given.
        QTest::newRow("no drive") << "ab"
                                  << "A"
                                  << "A" << true;
    }
    void chooserShortWorkdir() {
        QFETCH(QString, workdir);
        QFETCH(QString, drive);
        QFETCH(QString, shown);
        QFETCH(bool, workdirKept);
#ifdef Q_OS_WIN
        if (drive == QLatin1String("/"))
            QSKIP("a drive named / is the Unix root; Windows names its drives by letter");
#endif
        makeTree();
        // Added after makeTree, which replaces the whole drive list. Paths in the tree still
        // belong to A or B, because the longer drive wins over "/".
        fake->driveList << QStringLiteral("/");
        Form18& chooser = openChooser(workdir);
        QVERIFY(fake->messages.isEmpty());
        // "/" is a real path and stays as it is, while the other names are relative to the
        // temporary tree and need at().
        const auto inTree = [&](const QString& p) { return p == "/" ? p : at(p); };
        QCOMPARE(chooser.Drive1->drive(), drive == "/" ? drive : at(drive) + '/');
        QCOMPARE(chooser.Dir1->path(), native(inTree(shown)));
        QCOMPARE(Module1::workdir, workdirKept ? workdir : native(inTree(shown)));
    }

    void chooserLoadFailureReachesGuard() {
        makeTree();
        window->MDIForm_Load();
        // Set after start-up, which puts its own value into workdir, and before OK, whose chooser
        // reads it on loading.
        Module1::workdir = at("A/missing");
        Forms::load<Form5>().Command1->click();

        // The failure is raised while the chooser loads inside the button's handler. It must end
        // in exactly one message and leave the chooser open.
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->messages[0].text, QStringLiteral("Path not found"));
        QVERIFY(Forms::isLoaded<Form18>());
        Form18& chooser = Forms::load<Form18>();
        QVERIFY(chooser.subWindow()->isVisible());
        // Still usable: a double click opens a folder, and OK closes it.
        doubleClick(chooser.Dir1, at("A/sub"));
        QCOMPARE(Module1::workdir, native(at("A/sub")));
        chooser.Command1->click();
        QVERIFY(!Forms::isLoaded<Form18>());
    }

    void chooserTabOrder() {
        makeTree();
        Form18& chooser = openChooser(at("A/sub"));
        QCOMPARE(QApplication::focusWidget(), chooser.Command1);
        // The focus starts on OK, so the first Tab wraps round to the directory list and three
        // presses make the full circle.
        const QList<QWidget*> order{chooser.Dir1, chooser.Drive1, chooser.Command1};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void chooserHoverHints() {
        Form18& chooser = Forms::load<Form18>();
        QCOMPARE(chooser.Dir1->toolTip(),
                 QStringLiteral("Select Directory : Double Click on It and Press OK."));
        QCOMPARE(chooser.Drive1->toolTip(), QStringLiteral("Select a Drive from List."));
    }

    // The About window's OK shows its focus from the start, not only once the keyboard moved it.
    void aboutOkShowsItsFocus() {
        Form5& about = Forms::load<Form5>();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The focus may arrive only after more events have been handled, so this check retries for
        // a while where a plain QVERIFY would look just once.
        QTRY_VERIFY(about.Command1->hasFocus());
        // Styles can leave out the focus mark until this window attribute is set, normally by the
        // first Tab. It must be set without any key.
        QVERIFY(window->testAttribute(Qt::WA_KeyboardFocusChange));
        const QImage shown = about.Command1->grab().toImage();
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        // The same button is drawn again with the attribute off. If the two pictures were equal,
        // the attribute would be set but the focus would not show.
        QVERIFY(about.Command1->grab().toImage() != shown);
    }

    // Return and Enter in the directory list open the highlighted entry, as a double click
    // does; the list stays where it is for Space or a Return with Ctrl.
    void chooserReturnOpens_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        // Keys and modifiers are stored as int to match the column types exactly, since Qt Test
        // checks the type of each value. The test turns them back into Qt's own types.
        QTest::newRow("Return on a subfolder") << "A/sub/x" << int(Qt::Key_Return) << 0 << true;
        // The Enter key of the number pad always comes with KeypadModifier, so that modifier must
        // not count as a held key in the way Ctrl does.
        QTest::newRow("Enter on a parent")
            << "A" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << "A/sub/x" << int(Qt::Key_Space) << 0 << false;
        QTest::newRow("Ctrl+Return")
            << "A/sub/x" << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }
    void chooserReturnOpens() {
        makeTree();
        QFETCH(QString, entry);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Form18& chooser = openChooser(at("A/sub"));
        chooser.Dir1->setFocus();
        // This only moves the highlight, so a change of path below comes from the key alone.
        chooser.Dir1->setCurrentItem(entryItem(chooser.Dir1, at(entry)));
        QTest::keyClick(chooser.Dir1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QString open = native(at(opens ? entry : QStringLiteral("A/sub")));
        QCOMPARE(chooser.Dir1->path(), open);
        QCOMPARE(Module1::workdir, open);
        // The key must stop at the list: if it went on to the OK button, the chooser would close.
        QVERIFY(Forms::isLoaded<Form18>());
    }

    // The lists are named for assistive tools, which read each hint as its description.
    void chooserListsAreNamed() {
        Form18& chooser = Forms::load<Form18>();
        QAccessibleInterface* dirs = QAccessible::queryAccessibleInterface(chooser.Dir1);
        QAccessibleInterface* drives = QAccessible::queryAccessibleInterface(chooser.Drive1);
        QCOMPARE(dirs->text(QAccessible::Name), QStringLiteral("Directories"));
        // The expected text is the tool tip itself, so a changed hint needs no change here.
        QCOMPARE(dirs->text(QAccessible::Description), chooser.Dir1->toolTip());
        QCOMPARE(chooser.Drive1->accessibleName(), QStringLiteral("Drives"));
        QCOMPARE(drives->text(QAccessible::Description), chooser.Drive1->toolTip());
    }

private:
    // A/sub/{x,y}, A/other, A/file.txt and B/deep under a temporary folder; the fake offers
    // A and B as drives, and the current directory is A.
    void makeTree() {
        // Calling it twice in one test is harmless: the tree is built once and stays until cleanup
        // drops it.
        if (tree)
            return;
        tree = std::make_unique<QTemporaryDir>();
        QVERIFY(tree->isValid());
        QDir root(tree->path());
        // mkpath creates missing parents too, so A, A/sub and B need no entries of their own.
        for (const char* d : {"A/sub/x", "A/sub/y", "A/other", "B/deep"})
            QVERIFY(root.mkpath(QLatin1String(d)));
        QFile file(root.filePath("A/file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Drives are written with a '/' at the end, as DriveList gives them back. The order
        // matters to the test that steps from A to B with a key.
        fake->driveList = {at("A") + '/', at("B") + '/'};
        // The tests with a short workdir depend on this, since a workdir without a drive opens the
        // current directory.
        QVERIFY(QDir::setCurrent(at("A")));
    }
    // Gives the absolute, cleaned path of a name in the tree, without a separator at its end: "A/"
    // and "A" give the same result. makeTree must have run before, since tree is null until then.
    QString at(const QString& relative) const {
        return QDir::cleanPath(tree->path() + '/' + relative);
    }
    // workdir is set before the load because the form reads it while loading. This goes round the
    // start-up and the About window, so a test begins with the chooser alone.
    Form18& openChooser(const QString& workdir) {
        Module1::workdir = workdir;
        return Forms::load<Form18>();
    }

    // Owns the temporary folder, which is deleted from the disk together with the object. It is
    // null in tests that never call makeTree.
    std::unique_ptr<QTemporaryDir> tree;
    QString savedCwd;
};

// Creates the QApplication that widgets need and runs the slots. The class is defined in a source
// file, so its moc output has to be included below it.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
