/*
 * Drives the whole program from its main window, with a fake desktop in place of dialogs, message
 * boxes and the environment. A test usually calls MDIForm_Load, queues file names in
 * fake->openAnswers, triggers a menu action or sends a key or a drop, then compares Module1's
 * table, the status line, the chart and the fake's records. Module1's data and the load counter
 * are shared by all tests, so init() sets the state up before a test row and cleanup() takes it
 * down after it. Where the program leaves work to the event loop, the tests run that loop or wait
 * with QTRY before they look.
 */
#include "aboutwindow.h"
#include "chart.h"
#include "chartview.h"
#include "failureguard.h"
#include "fakedesktop.h"
#include "filefollower.h"
#include "fixtures.h"
#include "fontwarmup.h"
#include "forms.h"
#include "localewarning.h"
#include "mainwindow.h"
#include "mainwindowfixture.h"
#include "module1.h"
#include "plotwindow.h"
#include "programstyle.h"
#include "readstatus.h"
#include "startupfile.h"
#include "statusline.h"
#include "windowfont.h"
#include "workdirchooser.h"

#include <QAccessible>
#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {
// Whether a drag of urls onto w was taken, entering and then dropping, and as what.
struct DropResult {
    // dropOnto fills these three by position in its return statement. The two flags have the same
    // type, so changing their order here would swap them there without an error from the compiler.
    bool entered = false;
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags urls onto w and drops them there as a file manager does (offering a copy or a move),
// then lets the read that the drop started run.
DropResult dropOnto(QWidget* w, const QList<QUrl>& urls) {
    // Both events keep only a pointer to this object, so it has to live until the last of them has
    // been handled.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = w->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    // The drop is sent whatever became of the enter event, so the two results are independent: a
    // test that expects a refusal at the drop really tests the drop handler.
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    // The event goes out with a move as its action. A handler that merely accepts it would report
    // MoveAction back; CopyAction in the result therefore means that the handler chose the copy
    // itself.
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(w, &drop);
    QCoreApplication::processEvents();
    return {enter.isAccepted(), drop.isAccepted(), drop.dropAction()};
}

// A window that counts its loads and can unload itself from inside a handler.
class CountingForm : public Form {
public:
    // Static, so the count outlives the window: a form that is unloaded and loaded again is a new
    // object, and only a counter outside it can reach 2. init() sets it back to 0 for the next
    // test.
    static inline int loads = 0;
    CountingForm() {
        button = new QPushButton(QStringLiteral("OK"), this);
        setInitialFocus(button);
        connect(button, &QPushButton::clicked, this, [this] {
            ++clicks;
            // The unload happens while the button's own click is still on the call stack, and the
            // next line writes to a member of the form. That works only because unloading puts off
            // the destruction to the event loop; with an immediate delete both this lambda and the
            // button would be gone here.
            Forms::unload<CountingForm>();
            handlerRanToEnd = !Forms::isLoaded<CountingForm>();
        });
    }
    void Form_Load() override { ++loads; }
    // Made with the form as parent, so the form deletes it; the pointer must not be used once the
    // form is destroyed.
    QPushButton* button;
    int clicks = 0;
    bool handlerRanToEnd = false;
};

// A window with a text box, a default button and another button, counting their clicks.
class BoxForm : public Form {
public:
    BoxForm() {
        box = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        other = new QPushButton(QStringLiteral("Other"), this);
        // There is no layout in this form, so the buttons are moved down by hand, to 40 and 80
        // pixels; otherwise all three widgets would lie on top of each other at the top left
        // corner.
        ok->move(0, 40);
        other->move(0, 80);
        setDefaultButton(ok);
        connect(ok, &QPushButton::clicked, this, [this] { ++okClicks; });
        connect(other, &QPushButton::clicked, this, [this] { ++otherClicks; });
    }
    QLineEdit* box;
    QPushButton* ok;
    QPushButton* other;
    int okClicks = 0;
    int otherClicks = 0;
};
} // namespace

// QObject has to stay the first base, as moc requires of a class with several bases. The fixture
// is a private base: its members, such as window and fake, are used in the tests as if they were
// their own.
class TestApp : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and, for a function with a _data table, before
    // each row. Rows therefore start from a fresh window and cannot lean on what an earlier row
    // left.
    void init() {
        CountingForm::loads = 0;
        setUp();
    }
    // Runs after a row even when a check in it failed or it returned early, so tests need no
    // clean-up of the fixture on their way out.
    void cleanup() { tearDown(); }

    // The rows give the order of choice: TEMP wins when both are there, TMP is taken when TEMP
    // gives nothing, and with neither the folder stays empty.
    void startupSetsWorkdirFromEnvironment_data() {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("TEMP set") << "/var/Tmp"
                                  << "/other"
                                  << "/var/Tmp";
        QTest::newRow("TEMP empty, TMP set") << ""
                                             << "/tmp/Work"
                                             << "/tmp/Work";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void startupSetsWorkdirFromEnvironment() {
        QFETCH(QString, temp);
        QFETCH(QString, tmp);
        QFETCH(QString, expected);
        // An empty column puts no entry into the fake environment at all, so the second and third
        // rows run with the variable absent.
        if (!temp.isEmpty())
            fake->env[QStringLiteral("TEMP")] = temp;
        if (!tmp.isEmpty())
            fake->env[QStringLiteral("TMP")] = tmp;
        window->MDIForm_Load();
#ifdef Q_OS_WIN
        // On Windows the folder is expected in capitals, so /var/Tmp in the table is compared as
        // /VAR/TMP.
        expected = expected.toUpper();
#endif
        QCOMPARE(Module1::workdir, expected);
        // Whatever the environment says, no data has been read yet, so there is nothing to draw
        // and Graph stays off.
        QVERIFY(!window->graph->isEnabled());
    }

    // fontconfig may start beside Qt's start only where that start leaves the environment alone.
    void fontsStartBesideQtOnlyWhereItWritesNoEnvironment_data() {
        // The rows together fix the order of the decision. A start-up id gives true even with xcb
        // named. Without an id, a named platform decides before the session does: xcb gives false
        // although the display and the session type both say Wayland. Only with no platform named
        // do the Wayland display or the session type count, and either one is enough.
        QTest::addColumn<QByteArray>("startupId");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<bool>("writes");
        QTest::newRow("X11 started from a shell")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("x11") << false;
        QTest::newRow("a launcher's start-up notice")
            << QByteArray("launcher-1_TIME42") << QByteArray() << QByteArray() << QByteArray("x11")
            << true;
        QTest::newRow("notice with xcb named")
            << QByteArray("id") << QByteArray("xcb") << QByteArray() << QByteArray() << true;
        QTest::newRow("Wayland display")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray() << true;
        QTest::newRow("Wayland session")
            << QByteArray() << QByteArray() << QByteArray() << QByteArray("wayland") << true;
        QTest::newRow("xcb named on Wayland")
            << QByteArray() << QByteArray("xcb") << QByteArray("wayland-0") << QByteArray("wayland")
            << false;
        // The name is wayland-egl and not plain wayland, so a comparison with the one exact name
        // would fail this row.
        QTest::newRow("Wayland named")
            << QByteArray() << QByteArray("wayland-egl") << QByteArray() << QByteArray() << true;
        QTest::newRow("offscreen")
            << QByteArray() << QByteArray("offscreen") << QByteArray() << QByteArray() << false;
    }
    void fontsStartBesideQtOnlyWhereItWritesNoEnvironment() {
        QFETCH(QByteArray, startupId);
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, sessionType);
        QFETCH(bool, writes);
        // The four values go in by position and are all QByteArray, so their order has to match
        // the parameter's members; a swap would compile and only show as a wrong result.
        QCOMPARE(qtStartWritesEnvironment({startupId, platform, waylandDisplay, sessionType}),
                 writes);
    }

    // The captions are compared with their ampersands, which mark the access key: E&xit answers to
    // x. A caption that lost or moved its ampersand would look almost the same on the screen but
    // fail here.
    void menusCarryTheirCaptions() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Kelvora"));
        QCOMPARE(window->file->title(), QStringLiteral("&File"));
        QCOMPARE(window->open->text(), QStringLiteral("&Open"));
        QCOMPARE(window->exit->text(), QStringLiteral("E&xit"));
        QCOMPARE(window->plot->title(), QStringLiteral("&Plot"));
        QCOMPARE(window->graph->text(), QStringLiteral("&Graph"));
        QCOMPARE(window->area()->background().color(), QColor(224, 224, 224));
        QVERIFY(!window->windowIcon().isNull());
    }

    void openGoodFileEnablesGraph() {
        window->MDIForm_Load();
        // Set after MDIForm_Load, which itself sets the work folder from the environment; the
        // other way round the value would be overwritten before the dialog is asked for.
        Module1::workdir = QStringLiteral(KELVORA_FIXTURES);
        // Answers are used in the order they were queued, one for each dialog. A dialog that finds
        // no answer left counts as cancelled, which several tests use on purpose.
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();

        QCOMPARE(fake->openRequests.size(), 1);
        const FileDialogSettings& asked = fake->openRequests.first();
        QCOMPARE(asked.initDir, QStringLiteral(KELVORA_FIXTURES));
        QCOMPARE(asked.filters, QStringList({QStringLiteral("All Files (*.*)"),
                                             QStringLiteral("Text Files (*.txt)")}));
        QCOMPARE(asked.filterIndex, 2);
        QVERIFY(window->graph->isEnabled());
        QCOMPARE(Module1::points.npoints, std::int16_t(3));
        // Points are counted from 1 in the series, so with three points index 3 is the last one
        // and not one past the end.
        QCOMPARE(Module1::points.series2.at(3), -4.5f);
        // The wait indicator ends on the arrow, not on the default pointer.
        QVERIFY(window->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(fake->messages.isEmpty());
    }

    void secondOpenCarriesTheFileNameOver() {
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();
        window->open->trigger(); // cancelled
        QCOMPARE(fake->openRequests.size(), 2);
        // The name of the first file was offered to the second dialog as its starting value.
        // Cancelling that dialog then leaves datafile on the file that was really read.
        QCOMPARE(fake->openRequests.at(1).fileName, fixture("three-points.txt"));
        QCOMPARE(Module1::datafile, fixture("three-points.txt"));
    }

    void cancelChangesNothing() {
        window->MDIForm_Load();
        // No answer is queued, so the dialog is asked for once and cancelled.
        window->open->trigger();
        QCOMPARE(fake->openRequests.size(), 1);
        QVERIFY(!window->graph->isEnabled());
        QCOMPARE(Module1::points.npoints, std::int16_t(0));
        QVERIFY(Module1::points.series1.empty());
        // A finished read leaves the arrow set on the window. The attribute still being unset
        // shows that the cancelled command left no cursor behind.
        QVERIFY(!window->testAttribute(Qt::WA_SetCursor));
        QVERIFY(Module1::datafile.isEmpty());
    }

    void emptyFileIsReportedAndKeepsEarlierData() {
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        fake->openAnswers.push_back(fixture("empty.txt"));
        window->open->trigger();
        window->open->trigger();
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->messages.first().text, QStringLiteral("Your file contains no data"));
        QCOMPARE(fake->messages.first().caption, QStringLiteral("Kelvora"));
        QVERIFY(window->graph->isEnabled());
        // The empty file was read second and still the three points of the first are there: an
        // empty file is told to the user but does not touch the table or the state of Graph.
        QCOMPARE(Module1::points.npoints, std::int16_t(3));
        QCOMPARE(Module1::points.series1.at(1), 1.5f);
    }

    void emptyFileBeforeAnyReadLeavesGraphDisabled() {
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("empty.txt"));
        window->open->trigger();
        QCOMPARE(fake->messages.size(), 1);
        // With no earlier read there is no data to keep, so Graph must stay off; together with the
        // test above this shows that an empty file leaves the menu item as it found it.
        QVERIFY(!window->graph->isEnabled());
        QVERIFY(!window->testAttribute(Qt::WA_SetCursor));
    }

    void failedReadIsSilentAndKeepsGraphState_data() {
        QTest::addColumn<bool>("readFirst");
        QTest::newRow("before any read") << false;
        QTest::newRow("after a good read") << true;
    }
    void failedReadIsSilentAndKeepsGraphState() {
        QFETCH(bool, readFirst);
        window->MDIForm_Load();
        if (readFirst)
            fake->openAnswers.push_back(fixture("three-points.txt"));
        fake->openAnswers.push_back(fixture("short.txt"));
        fake->openAnswers.push_back(fixture("no-such-file.txt"));
        window->open->trigger();
        // There has to be one trigger for each queued answer: two without the good read, three
        // with it. One too few would leave no-such-file.txt unread, and the last check on datafile
        // would fail.
        if (readFirst)
            window->open->trigger();
        window->open->trigger();
        QVERIFY(fake->messages.isEmpty());
        // A failed read neither turns Graph on nor off: it is enabled exactly when the good read
        // came first, even though the table has been replaced since.
        QCOMPARE(window->graph->isEnabled(), readFirst);
        // The short file got past its count line: the table is the short file's.
        QCOMPARE(Module1::points.npoints, std::int16_t(3));
        QCOMPARE(Module1::points.series1.at(1), 1.5f);
        // This is the value that tells the two tables apart. Both files have a count of 3 and 1.5
        // as the first number, but three-points.txt has 3.5 in this place; 0 shows that the short
        // file's table took over and that points it never reached stay 0.
        QCOMPARE(Module1::points.series1.at(3), 0.0f);
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        // A failed read still counts as the file read last.
        QCOMPARE(Module1::datafile, fixture("no-such-file.txt"));
    }

    // However the read fails, File > Open ends silently: nothing reaches the failure guard, and
    // the one message is the empty file's own.
    void everyFailedReadEndsTheCommandSilently_data() {
        QTest::addColumn<QString>("file"); // in the fixtures; empty for a cancelled dialog
        QTest::addColumn<bool>("told");    // "Your file contains no data"
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("missing") << "no-such-file.txt" << false;
        // A dot names the fixtures folder itself: something that exists but holds no data to read,
        // unlike the missing file above.
        QTest::newRow("folder") << "." << false;
        QTest::newRow("no bytes") << "empty.txt" << true;
        QTest::newRow("count out of range") << "count-too-large.txt" << false;
        QTest::newRow("count negative") << "count-negative.txt" << false;
        QTest::newRow("not a number") << "bad-number.txt" << false;
        QTest::newRow("ends early") << "short.txt" << false;
    }
    void everyFailedReadEndsTheCommandSilently() {
        QFETCH(QString, file);
        QFETCH(bool, told);
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();
        // Only what the second command says is of interest, so anything recorded up to here is
        // dropped first.
        fake->messages.clear();
        if (!file.isEmpty())
            fake->openAnswers.push_back(fixture(file));
        window->open->trigger();
        // The texts are collected and compared as a list, so that a surplus message fails the row
        // too, and its words appear in the report.
        QStringList said;
        for (const FakeDesktop::Message& m : fake->messages)
            said << m.text;
        QCOMPARE(said, told ? QStringList{"Your file contains no data"} : QStringList());
        // The good read at the beginning turned Graph on, and none of the failures may turn it off
        // again.
        QVERIFY(window->graph->isEnabled());
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    }

    void unhandledFailureReachesTheGuard() {
        QAction action;
        // Qt does not support exceptions that pass through its signal code. A handler tied on with
        // onEvent may throw a Failure all the same: it is caught on the way out and shown as a
        // message with the program's name as caption.
        onEvent(&action, &QAction::triggered, window.get(), [] { throw Failure::overflow(); });
        action.trigger(); // the failure must not escape into the event loop
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->messages.first().text, QStringLiteral("Overflow"));
        QCOMPARE(fake->messages.first().caption, QStringLiteral("Kelvora"));
    }

    void exitEndsTheProgram() {
        // The fake desktop counts the request to end instead of ending the process, so the test
        // can go on and look.
        window->exit->trigger();
        QCOMPARE(fake->endCount, 1);
    }

    void centeredPlaceFollowsTheScreen() {
        // The arguments are height first, then width: x is half the free width, (15360 - 9630) / 2
        // = 2865. The free height halved would be 3630, yet 2766 is expected, so the window sits
        // above the middle; (0.85 * 11520 - 4260) / 2 gives just that number.
        const QPointF place = Module1::centeredPlace(4260, 9630, QSizeF(15360, 11520));
        QCOMPARE(place.y(), 2766.0);
        QCOMPARE(place.x(), 2865.0);
        // Nothing is clamped.
        const QPointF big = Module1::centeredPlace(11000, 16000, QSizeF(15360, 11520));
        // The height of 11000 is less than the screen's 11520, and y is negative all the same,
        // because windows are placed above the middle. The width of 16000 is more than the
        // screen's 15360, which gives x = (15360 - 16000) / 2 = -320.
        QVERIFY(big.y() < 0);
        QVERIFY(big.x() < 0);
    }

    void centerformPlacesTheChildWindow() {
        fake->screen = QSize(1024, 768); // 15360 x 11520 twips at 96 DPI
        CountingForm& form = Forms::load<CountingForm>();
        // The size is set before centerform is called, as the place is worked out from it.
        form.setWidth(9630);
        form.setHeight(4260);
        Module1::centerform(form);
        // Pixels hold whole multiples of 15 twips: 2766 -> 184 px, 2865 -> 191 px.
        QCOMPARE(form.subWindow()->pos(), QPoint(191, 184));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A child window beyond the edges of a small main window's area, or above and left of it
    // (centred on a screen larger than the main window), can be scrolled into view; its place
    // stays as it was set until the user scrolls.
    void areaScrollsToAWindowOutsideIt_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // Lengths are in twips, 15 to a pixel. The main window is 400 by 300 pixels, so 6000 and
        // 4500 put the form at 400 and 300, just past the right and lower edges. In the next row
        // it starts at -200 and -100 and is 160 by 100 pixels, so it ends at -40 and 0. Either way
        // nothing of it can be seen before scrolling.
        QTest::newRow("beyond right and bottom") << 6000.0 << 4500.0;
        QTest::newRow("above and left") << -3000.0 << -1500.0;
    }
    void areaScrollsToAWindowOutsideIt() {
        QFETCH(double, left);
        QFETCH(double, top);
        window->resize(400, 300);
        CountingForm& form = Forms::load<CountingForm>();
        form.setWidth(2400);
        form.setHeight(1500);
        form.setLeft(left);
        form.setTop(top);
        QMdiArea* area = window->area();
        QScrollBar* bars[] = {area->horizontalScrollBar(), area->verticalScrollBar()};
        for (QScrollBar* bar : bars)
            QTRY_VERIFY(bar->isVisible());
        // Compared after the scroll bars have appeared but before they are moved: the area must
        // not shift the form by itself when it begins to scroll.
        QCOMPARE(form.Left(), left);
        QCOMPARE(form.Top(), top);

        for (QScrollBar* bar : bars)
            bar->setValue(left > 0 ? bar->maximum() : bar->minimum());
        // The button's middle is translated to the viewport's coordinates after scrolling. Being
        // inside the rectangle is not enough, so childAt then checks that the button is what lies
        // at that point and nothing covers it.
        const QPoint centre = form.button->mapTo(area->viewport(), form.button->rect().center());
        QVERIFY(area->viewport()->rect().contains(centre));
        QCOMPARE(area->viewport()->childAt(centre), form.button);
    }

    void loadingIsOnceAndUnloadingIsSafeInsideAHandler() {
        CountingForm& form = Forms::load<CountingForm>();
        // The second load finds the form already there: Form_Load does not run again and the area
        // still holds one child window.
        Forms::load<CountingForm>();
        QCOMPARE(CountingForm::loads, 1);
        QVERIFY(form.isVisible());
        QCOMPARE(window->area()->subWindowList().size(), 1);

        // A QPointer turns null when its object is destroyed, so it can be asked safely after the
        // point where the reference to the form no longer holds.
        QPointer<CountingForm> alive(&form);
        form.button->click();
        QVERIFY(form.handlerRanToEnd);
        QVERIFY(alive); // destroyed only back in the event loop
        // The deferred delete is sent by hand, because processEvents does not carry out deletions
        // that were posted at the same loop level. After this line the form and its button must
        // not be touched.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);

        Forms::load<CountingForm>();
        QCOMPARE(CountingForm::loads, 2);
    }

    void closeBoxCountsAsUnloaded() {
        CountingForm& form = Forms::load<CountingForm>();
        // Closing through the title bar does not go through Forms::unload, yet it has to end in
        // the same state, or the next load would hand out a closed window.
        form.subWindow()->close();
        QVERIFY(!Forms::isLoaded<CountingForm>());
    }

    void enterPressesTheFocusedButton() {
        CountingForm& form = Forms::load<CountingForm>();
        window->activateWindow();
        // Keyboard focus means something only in an active window; without this wait,
        // focusWidget() could still be null when it is compared.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), form.button);
        // Outside a dialog a QPushButton is not an auto-default button and would leave Return
        // alone, so the click has to come from the form's own handling of the key.
        QTest::keyClick(form.button, Qt::Key_Return);
        QCOMPARE(form.clicks, 1);
    }

    // Enter in a text box presses the window's default button; a focused button is pressed
    // itself; a disabled default button is not pressed.
    void enterInABoxPressesTheDefaultButton_data() {
        QTest::addColumn<bool>("onBox");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<int>("okClicks");
        QTest::addColumn<int>("otherClicks");
        QTest::newRow("text box") << true << true << 1 << 0;
        QTest::newRow("other button") << false << true << 0 << 1;
        QTest::newRow("text box, default disabled") << true << false << 0 << 0;
    }
    void enterInABoxPressesTheDefaultButton() {
        QFETCH(bool, onBox);
        QFETCH(bool, okEnabled);
        QFETCH(int, okClicks);
        QFETCH(int, otherClicks);
        BoxForm& form = Forms::load<BoxForm>();
        // The default button is disabled before the key is sent: Enter must then do nothing,
        // rather than go on to the other button.
        form.ok->setEnabled(okEnabled);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The cast gives both branches a common type; a QLineEdit pointer and a QPushButton
        // pointer have none that the conditional operator would find.
        QWidget* focus = onBox ? static_cast<QWidget*>(form.box) : form.other;
        focus->setFocus();
        QCOMPARE(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        // Two keys were sent, Return and the keypad's Enter, while the table gives the clicks for
        // one. The factor 2 demands that both keys work and that neither counts twice.
        QCOMPARE(form.okClicks, 2 * okClicks);
        QCOMPARE(form.otherClicks, 2 * otherClicks);
    }

    // Return in any box of the plot window runs the box's Change handler, then Show Graph.
    void returnInAPlotBoxShowsTheGraph() {
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // 80 is the maximum before the box is changed, so the 100 below can only come from the
        // text typed here.
        QCOMPARE(f.Graph1->content().number(ChartProperty::YMax), 80.0);
        f.Text7->setFocus();
        // Selects the box's old text so that the typed digits replace it instead of being added to
        // it.
        QTest::keyClick(f.Text7, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.Text7, QStringLiteral("100"));
        QTest::keyClick(f.Text7, Qt::Key_Return);
        QVERIFY(f.Graph1->view().isDrawn());
        QCOMPARE(f.Graph1->content().number(ChartProperty::YMax), 100.0);
        // Show Graph runs without taking the focus, so the user can type the next value in the
        // same box.
        QCOMPARE(QApplication::focusWidget(), f.Text7);
    }

    // File > Open also answers Ctrl+O, from the main window and from a box of the plot window;
    // its caption and access key stay.
    void openAnswersCtrlO() {
        QCOMPARE(window->open->text(), QStringLiteral("&Open"));
        QCOMPARE(window->open->shortcut(), QKeySequence(QKeySequence::Open));
        window->MDIForm_Load();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
        // No answer is queued, so this dialog is cancelled; its request in the list is the proof
        // that the shortcut reached the command.
        QCOMPARE(fake->openRequests.size(), 1);

        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();
        window->graph->trigger();
        Form1& f = Forms::load<Form1>();
        f.Text1->setFocus();
        QTest::keyClick(f.Text1, Qt::Key_O, Qt::ControlModifier);
        // The three requests are the shortcut in the main window, the triggered command that read
        // the file, and the shortcut in the text box. The last is cancelled again, and the box's
        // text shows that it took no letter from the key.
        QCOMPARE(fake->openRequests.size(), 3);
        QCOMPARE(f.Text1->text(), QStringLiteral("0.0"));
    }

    void statusLineSaysWhatBecameOfTheRead_data() {
        // Each file is read after three-points.txt; no file: the dialog is cancelled.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("loaded") << "two-points.txt"
                                << "two-points.txt: 2 points";
        QTest::newRow("empty") << "empty.txt"
                               << "empty.txt: the file holds no data; the table is unchanged";
        QTest::newRow("not opened")
            << "no-such-file.txt"
            << "no-such-file.txt: cannot open the file (file not found); the table is unchanged";
        // What the text says of the table depends on how far the read came. A count that overflows
        // stops it before the table is touched; a negative count leaves a table without points; an
        // error further down leaves the new table partly filled.
        QTest::newRow("count out of range, table kept")
            << "count-too-large.txt"
            << "count-too-large.txt, line 1, column 1: overflow; the table is unchanged";
        QTest::newRow("negative count")
            << "count-negative.txt"
            << "count-negative.txt, line 1, column 1: subscript out of range; the count is -2, "
               "so the table holds no points";
        QTest::newRow("bad first point, table replaced")
            << "first-point-bad.txt"
            << "first-point-bad.txt, line 2, column 1: not a number; the table holds 2 points, "
               "all 0";
        QTest::newRow("bad third point")
            << "third-point-bad.txt"
            << "third-point-bad.txt, line 4, column 1: not a number; the table holds points 1 "
               "and 2 of this file, the rest are 0";
        QTest::newRow("bad number inside a point")
            << "bad-number.txt"
            << "bad-number.txt, line 3, column 6: not a number; the table holds point 1 and the "
               "first number of point 2 of this file, the rest are 0";
        QTest::newRow("file ends early")
            << "short.txt"
            << "short.txt, line 3, column 1: file ends early; the table holds point 1 of this "
               "file, the rest are 0";
        QTest::newRow("cancelled") << ""
                                   << "three-points.txt: 3 points";
        // Read as always, with a word on why the numbers may not be the ones meant.
        QTest::newRow("decimal commas, loaded")
            << "comma.txt"
            << "comma.txt: 3 points; the numbers look written with decimal commas (line 2: "
               "\"0,5 1,5 2,5\"); Kelvora reads \",\" as a separator and \".\" as the decimal "
               "point";
        // Here the comma ends the first number, so 0 is taken from column 1. The next one begins
        // at column 3 and runs into the semicolon, which makes it no number. That is why the table
        // holds one number of point 1. In the row above, blanks stand in place of the semicolons
        // and the read goes through.
        QTest::newRow("decimal commas, failed")
            << "comma-semicolons.txt"
            << "comma-semicolons.txt, line 2, column 3: not a number; the table holds the first "
               "number of point 1 of this file, the rest are 0; the numbers look written with "
               "decimal commas (line 2: \"0,5;1,5;2,5\"); Kelvora reads \",\" as a separator and "
               "\".\" as the decimal point";
    }
    void statusLineSaysWhatBecameOfTheRead() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        // Wide enough for the longest of these texts, which a narrower window ends in "...".
        window->resize(4000, window->height());
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        if (!file.isEmpty())
            fake->openAnswers.push_back(fixture(file));
        window->open->trigger();
        // Uses the second answer, or is cancelled where the file column is empty; the status line
        // then still speaks of three-points.txt, and so must the path in the tooltip.
        window->open->trigger();
        QCOMPARE(window->status->text(), text);
        const QString about = file.isEmpty() ? QStringLiteral("three-points.txt") : file;
        // The whole text, then the full path.
        QCOMPARE(window->status->toolTip(),
                 text + QLatin1Char('\n') + QDir::toNativeSeparators(fixture(about)));
        QVERIFY(window->status->isVisible());
    }

    // A text too long for the window's width ends in "..." where it is cut, with as much of
    // it as fits; the tooltip holds it whole, and the path; a wider window shows it whole.
    void statusLineCutsALongTextWithDots() {
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("bad-number.txt"));
        window->open->trigger();
        const QString whole = window->status->text();
        // Makes sure that the text is long enough to be cut at the width of 320 used below; with a
        // short one the rest of the test would show nothing.
        QVERIFY(whole.size() > 60);
        QVERIFY(!whole.endsWith(QStringLiteral("...")));
        const QString tip = whole + u'\n' + QDir::toNativeSeparators(fixture("bad-number.txt"));
        QCOMPARE(window->status->toolTip(), tip);

        window->resize(320, window->height());
        // The text is cut when the window's new size reaches the line, which may come after
        // resize() has returned, so the check waits for it.
        QTRY_VERIFY(window->status->text() != whole);
        const QString cut = window->status->text();
        QVERIFY2(cut.endsWith(QStringLiteral("...")), qPrintable(cut));
        QVERIFY(cut.size() > 10);
        // Without its three dots the cut text must be the beginning of the whole. A cut text of 40
        // characters holds 37 of them, so the last width check takes 38, which is cut.size() - 2,
        // adds the dots, and must find that too wide.
        QVERIFY(whole.startsWith(cut.chopped(3)));
        const int room = window->status->contentsRect().width();
        QVERIFY(window->status->fontMetrics().horizontalAdvance(cut) <= room);
        // Not a character less than fits.
        QVERIFY(window->status->fontMetrics().horizontalAdvance(whole.left(cut.size() - 2) +
                                                                QStringLiteral("...")) > room);
        QCOMPARE(window->status->toolTip(), tip);

        window->resize(1280, window->height());
        // The line has to work from the whole text it keeps, not from what it shows: cutting the
        // cut text again would never bring the end back.
        QTRY_COMPARE(window->status->text(), whole);
    }

    // Each new text is told to assistive tools as a notification shown anew, which holds the
    // whole text however much of it the line shows. A window closed with no other below hands
    // the focus to the line, which a screen reader then reads.
    void statusLineIsHeard() {
        // Static, because the lambda given to setAnnouncer captures nothing and can reach only
        // objects with static lifetime. For the same reason it is emptied first: it would keep its
        // entries from one run to the next.
        static QList<std::pair<QObject*, QAccessible::Event>> heard;
        heard.clear();
        StatusLine::setAnnouncer([](QAccessibleEvent* event) {
            heard.append({event->object(), event->type()});
        });
        window->MDIForm_Load();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        Forms::unloadAll();
        // With all child windows unloaded there is no other place for the focus, so it has to land
        // on the status line, where a screen reader reads it.
        QTRY_COMPARE(QApplication::focusWidget(), window->status);
        window->resize(320, window->height());
        fake->openAnswers.push_back(fixture("bad-number.txt"));
        window->open->trigger();
        QVERIFY(heard.contains(
            std::pair<QObject*, QAccessible::Event>(window->status, QAccessible::ObjectShow)));
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(window->status);
        QCOMPARE(line->role(), QAccessible::Notification);
        QTRY_VERIFY(window->status->text().endsWith(QStringLiteral("...")));
        // The name given to assistive tools starts with what can be seen and is longer than it: it
        // holds the whole text although the window is too narrow for it.
        QVERIFY(line->text(QAccessible::Name).startsWith(window->status->text().chopped(3)));
        QVERIFY(line->text(QAccessible::Name).size() > window->status->text().size());

        heard.clear();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();
        // Counted exactly: one read gives one announcement. Two would make a screen reader say the
        // text twice, none would leave the change unheard.
        QCOMPARE(heard.count(std::pair<QObject*, QAccessible::Event>(window->status,
                                                                     QAccessible::ObjectShow)),
                 1);
        QCOMPARE(line->text(QAccessible::Name), QStringLiteral("three-points.txt: 3 points"));
        // Takes the recorder out again, so that later tests do not go on filling the list.
        StatusLine::setAnnouncer(nullptr);
    }

    void droppedFileIsOpenedAndDrawn_data() {
        QTest::addColumn<bool>("plotWindowOpen");
        QTest::newRow("plot window never opened") << false;
        QTest::newRow("plot window open, panel changed") << true;
    }
    void droppedFileIsOpenedAndDrawn() {
        QFETCH(bool, plotWindowOpen);
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();
        QString title = QStringLiteral("Kelvora");
        if (plotWindowOpen) {
            window->graph->trigger();
            title = QStringLiteral("Dropped");
            // Both boxes differ from their defaults, and the click applies them. The drop that
            // follows must draw with the panel as the user left it, title Dropped and maximum 100,
            // and not go back to Kelvora and 80.
            Forms::load<Form1>().Text10->setText(title);
            Forms::load<Form1>().Text7->setText(QStringLiteral("100"));
            Forms::load<Form1>().Command1->click();
        }

        // Created only after the plot window has been prepared, so that the accesses it holds
        // belong to the drop.
        ChartRecorder recorder;
        const QString path = QDir::toNativeSeparators(fixture("two-points.txt"));
        const DropResult result = dropOnto(window.get(), {QUrl::fromLocalFile(path)});
        QVERIFY(result.entered);
        QVERIFY(result.dropped);
        QCOMPARE(result.action, Qt::CopyAction); // never a move of the user's file

        // The single request is that of the first File > Open. The drop still leaves its path in
        // CMDialog1, as a file chosen in the dialog would, so a later dialog starts from it.
        QCOMPARE(fake->openRequests.size(), 1); // no dialog for the drop
        QCOMPARE(window->CMDialog1.fileName, path);
        QCOMPARE(Module1::datafile, path);
        QCOMPARE(Module1::points.npoints, std::int16_t(2));
        QCOMPARE(window->status->text(), QStringLiteral("two-points.txt: 2 points"));
        // File > Open's reset came first, then the drawing.
        const ChartAccess reset{ChartAccess::Write, ChartProperty::PointCount, std::int16_t(10)};
        // The chart ends with 2 points, as checked below, so a write of 10 among the recorded
        // accesses can only be the reset that the drawing then replaced.
        QVERIFY(std::find(recorder.accesses.begin(), recorder.accesses.end(), reset) !=
                recorder.accesses.end());
        QVERIFY(Forms::isLoaded<Form1>());
        Form1& f = Forms::load<Form1>();
        QCOMPARE(window->area()->activeSubWindow(), f.subWindow());
        QVERIFY(f.Graph1->view().isDrawn());
        QCOMPARE(f.Graph1->pointCount(), std::int16_t(2));
        QCOMPARE(f.Graph1->value(1, 1), 7.5f);
        QCOMPARE(f.Graph1->value(2, 2), -7.5f);
        QCOMPARE(f.Graph1->content().text(ChartProperty::PlotTitle), title);
        QCOMPARE(f.Graph1->content().number(ChartProperty::YMax), plotWindowOpen ? 100.0 : 80.0);
    }

    // A reload's words end with the same hint as File > Open's.
    void reloadStatusGivesTheDecimalCommaHint_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // The %1 is filled in by arg() with the line quoted from the file, so both rows share one
        // wording of the hint.
        const QString hint = QStringLiteral(
            "; the numbers look written with decimal commas (line 2: \"%1\"); Kelvora reads \",\" "
            "as a separator and \".\" as the decimal point");
        QTest::newRow("loaded") << "comma.txt"
                                << "comma.txt reloaded: 3 points" + hint.arg("0,5 1,5 2,5");
        QTest::newRow("failed") << "comma-semicolons.txt"
                                << "comma-semicolons.txt, line 2, column 3: not a number; not "
                                   "reloaded, the chart and its table are as they were" +
                                       hint.arg("0,5;1,5;2,5");
    }
    void reloadStatusGivesTheDecimalCommaHint() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        // Reading asks for a wait indicator. This one does nothing, since no window's cursor is of
        // interest here.
        struct : WaitIndicator {
            void on() override {}
            void off() override {}
        } wait;
        // The file is read into a table of the test's own, so Module1's points have no part in
        // this, and no window is loaded.
        PointTable table;
        const ReadOutcome outcome = readdatafile(fixture(file), wait, table, [](const QString&) {});
        QCOMPARE(reloadStatus(fixture(file), outcome), text);
    }

    // A NUL in a dropped file's address (%00) would cut the name short for the system and open
    // another file: the name is not found, and the table stays as it was.
    void droppedNameWithNulIsNotFound() {
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();
        // A copy and not a reference: it has to keep the old numbers for the comparison even if
        // the drop changed the table.
        const PointTable before = Module1::points;

        const QUrl url(QUrl::fromLocalFile(fixture("two-points.txt")).toString() + "%00junk");
        dropOnto(window.get(), {url});
        // The NUL is shown as U+FFFD, so the whole name stays visible. Had the name ended at the
        // NUL, two-points.txt would have been read and the table would hold 2 points instead of 3.
        QCOMPARE(window->status->text(),
                 QStringLiteral("two-points.txt\uFFFDjunk: cannot open the file (file not "
                                "found); the table is unchanged"));
        QCOMPARE(Module1::points.npoints, before.npoints);
        QCOMPARE(Module1::points.series1, before.series1);
        QCOMPARE(Module1::points.series2, before.series2);
    }

    // kelvora FILE: the file is read as File > Open reads it and drawn as a dropped file is,
    // once start-up has shown its windows, which stay on top of the plot window in their
    // order, the About window active and leading on to the chooser as always.
    void fileNamedAtStartIsDrawnBehindTheStartupWindows_data() {
        QTest::addColumn<QString>("file"); // relative to the folder the program starts in
        QTest::addColumn<bool>("commaLocale");
        QTest::addColumn<QString>("status");
        QTest::newRow("read") << "three-points.txt" << false << "three-points.txt: 3 points";
        QTest::newRow("read on a decimal-comma system")
            << "three-points.txt" << true << "three-points.txt: 3 points";
        QTest::newRow("missing")
            << "no-such-file.txt" << false
            << "no-such-file.txt: cannot open the file (file not found); the table is unchanged";
        QTest::newRow("bad number")
            << "bad-number.txt" << false
            << "bad-number.txt, line 3, column 6: not a number; the table holds point 1 and the "
               "first number of point 2 of this file, the rest are 0";
    }
    void fileNamedAtStartIsDrawnBehindTheStartupWindows() {
        QFETCH(QString, file);
        QFETCH(bool, commaLocale);
        QFETCH(QString, status);
        // Has to come before MDIForm_Load, which looks at the locale to decide whether Form12 is
        // loaded.
        if (commaLocale)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        window->MDIForm_Load();
        QCOMPARE(Forms::isLoaded<Form12>(), commaLocale);
        const QString started = QDir::currentPath();
        // The table gives bare file names, so the fixtures folder has to be the current one while
        // the program resolves them. The old folder is put back only after the events have run, as
        // the read takes place there.
        QVERIFY(QDir::setCurrent(fixture(QString())));
        // Only arranges for the read. It runs when the event loop does, after the start-up windows
        // have been shown, so nothing is loaded yet on the next line.
        openAtStart(*window, file);
        QVERIFY(!Forms::isLoaded<Form1>()); // not before the event loop runs
        QCoreApplication::processEvents();
        QVERIFY(QDir::setCurrent(started));

        QCOMPARE(fake->openRequests.size(), 0); // no dialog, no click
        QCOMPARE(window->status->text(), status);
        QCOMPARE(window->status->toolTip(),
                 status + u'\n' + QDir::toNativeSeparators(fixture(file)));
        // Taken from the expected status: only a read that succeeded ends in points, as in 3
        // points, while the failures end in unchanged or in are 0.
        const bool loaded = status.endsWith(QLatin1String("points"));
        QCOMPARE(window->graph->isEnabled(), loaded);
        QCOMPARE(Forms::isLoaded<Form1>(), loaded);
        QMdiArea* area = window->area();
        // In stacking order the last window is the topmost, so a smaller index means further
        // behind. The About window must be last, the plot window somewhere before it.
        const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::StackingOrder);
        QMdiSubWindow* about = Forms::load<Form5>().subWindow();
        QCOMPARE(order.constLast(), about);
        QCOMPARE(area->activeSubWindow(), about);
        if (loaded) {
            Form1& f = Forms::load<Form1>();
            QVERIFY(f.Graph1->view().isDrawn());
            QCOMPARE(f.Graph1->pointCount(), std::int16_t(3));
            QCOMPARE(f.Graph1->value(1, 3), 3.5f);
            QCOMPARE(f.Graph1->content().text(ChartProperty::PlotTitle), QStringLiteral("Kelvora"));
            QVERIFY(f.subWindow()->isMaximized());
            QVERIFY(order.indexOf(f.subWindow()) < order.indexOf(about));
            if (commaLocale)
                QVERIFY(order.indexOf(f.subWindow()) <
                        order.indexOf(Forms::load<Form12>().subWindow()));
        }
        // Start-up goes on as always.
        QVERIFY(!about->isMaximized());
        Forms::load<Form5>().Command1->click();
        QVERIFY(Forms::isLoaded<Form18>());
        QCOMPARE(area->activeSubWindow(), Forms::load<Form18>().subWindow());
        // The drawn chart stays maximized behind the chooser.
        if (loaded)
            QVERIFY(Forms::load<Form1>().subWindow()->isMaximized());
    }

    // kelvora --watch --compare FILE2 FILE: the file read at start is followed, FILE2 drawn over
    // it, the start-up windows on top as always; a file that could not be read is neither.
    void fileNamedAtStartIsFollowedAndCompared_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("read") << "three-points.txt" << true;
        QTest::newRow("missing") << "no-such-file.txt" << false;
    }
    void fileNamedAtStartIsFollowedAndCompared() {
        QFETCH(QString, file);
        QFETCH(bool, loaded);
        window->MDIForm_Load();
        // The flag asks for the file to be followed, and the last argument names the file to
        // compare with it.
        openAtStart(*window, fixture(file), true, fixture("two-points.txt"));
        QCoreApplication::processEvents();
        QCOMPARE(Forms::isLoaded<Form1>(), loaded);
        // A file that could not be read brings up no plot window, so there is no follower or
        // comparison to look at.
        if (!loaded)
            return;
        Form1& f = Forms::load<Form1>();
        QVERIFY(f.followFile->isChecked());
        // Each of the two files has a follower of its own: this one watches the file read at
        // start, comparedFollower the file drawn over it.
        QCOMPARE(f.follower->path(), fixture(file));
        QCOMPARE(f.comparedFile(), fixture("two-points.txt"));
        QCOMPARE(f.comparedFollower->path(), fixture("two-points.txt"));
        QCOMPARE(f.Graph1->view().companionGraphs().size(), 2);
        // The status line ends on the compared file, so the comparison came after the first file's
        // own status text.
        QCOMPARE(window->status->text(), QStringLiteral("two-points.txt compared: 2 points"));
        QCOMPARE(window->area()->activeSubWindow(), Forms::load<Form5>().subWindow());
    }

    void dropOfAnythingButOneFileReadsNothing_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        // The paths are built with the system's separators, because the tooltip shows them that
        // way.
        const QString one = QDir::toNativeSeparators(fixture("two-points.txt"));
        const QString other = QDir::toNativeSeparators(fixture("short.txt"));
        const QString folder = QDir::toNativeSeparators(QStringLiteral(KELVORA_FIXTURES));
        QTest::newRow("two files")
            << QList<QUrl>{QUrl::fromLocalFile(one), QUrl::fromLocalFile(other)}
            << "Nothing was read: 2 items were dropped; drop one data file at a time"
            << one + QLatin1Char('\n') + other;
        QTest::newRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(folder)}
                                  << "Nothing was read: fixtures is a folder; drop a data file"
                                  << folder;
        QTest::newRow("a web address")
            << QList<QUrl>{QUrl(QStringLiteral("https://example.com/data.txt"))}
            << "Nothing was read: https://example.com/data.txt is not a file on this computer"
            << "https://example.com/data.txt";
    }
    void dropOfAnythingButOneFileReadsNothing() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("three-points.txt"));
        window->open->trigger();

        const DropResult result = dropOnto(window.get(), urls);
        // Only the drop itself is judged here; whether the drag was taken on entering is left
        // open.
        QVERIFY(!result.dropped);
        QCOMPARE(window->status->text(), text);
        QCOMPARE(window->status->toolTip(), text + QLatin1Char('\n') + toolTip);
        // Nothing was read, and the plot window was not even loaded for File > Open's reset.
        QVERIFY(!Forms::isLoaded<Form1>());
        QCOMPARE(Module1::datafile, fixture("three-points.txt"));
        QCOMPARE(Module1::points.npoints, std::int16_t(3));
        // The name kept for the next dialog is still that of the last file read, so a refused drop
        // does not change where File > Open starts.
        QCOMPARE(window->CMDialog1.fileName, fixture("three-points.txt"));
    }

    // Each face keeps the name it is asked for and gets the installed face that stands in.
    void windowFontsKeepTheirNamesAndStandIns_data() {
        QTest::addColumn<Face>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("Times New Roman") << Face::TimesNewRoman << false << "Times New Roman"
                                         << "Liberation Serif";
        QTest::newRow("MS Sans Serif bold") << Face::MsSansSerif << true << "MS Sans Serif"
                                            << "Liberation Sans";
        QTest::newRow("MS Sans Serif") << Face::MsSansSerif << false << "MS Sans Serif"
                                       << "Liberation Sans";
        QTest::newRow("Arial") << Face::Arial << false << "Arial"
                               << "Liberation Sans";
    }
    void windowFontsKeepTheirNamesAndStandIns() {
        QFETCH(Face, face);
        QFETCH(bool, bold);
        QFETCH(QString, asked);
        QFETCH(QString, standIn);
#ifdef Q_OS_WIN
        QSKIP("the stand-ins are fontconfig's choice on Linux; Windows has these faces itself");
#endif
        const QFont font = windowFont(face, 12, bold);
        QCOMPARE(font.family(), asked);
        QCOMPARE(QFontInfo(font).family(), standIn);
        QCOMPARE(QFontInfo(font).bold(), bold);
    }

    // The pictures that the program's style reads itself are the base style's, in every size.
    void programStyleGivesTheBaseStylesPictures_data() {
        QTest::addColumn<int>("picture");
        QTest::newRow("maximize") << int(QStyle::SP_TitleBarMaxButton);
        QTest::newRow("menu bar overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical overflow") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("close, left to the base") << int(QStyle::SP_TitleBarCloseButton);
    }
    void programStyleGivesTheBaseStylesPictures() {
        QFETCH(int, picture);
        const auto sp = QStyle::StandardPixmap(picture);
        ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        // A second Fusion style of its own, since the first was handed to ProgramStyle. The
        // factory leaves the ownership to the caller, hence the unique_ptr.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon own = style.standardIcon(sp);
        const QIcon base = fusion->standardIcon(sp);
        // Guards the comparisons below: two empty icons would have equal, empty lists of sizes,
        // the loop would not run once, and the test would pass without comparing a picture.
        QVERIFY(!own.isNull());
        QCOMPARE(own.availableSizes(), base.availableSizes());
        // Both images are brought to the same format first, since QImage may hold the same picture
        // in different formats and the comparison is meant for the pixels.
        for (const QSize& size : base.availableSizes())
            QCOMPARE(own.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                     base.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
    }
};

// Provides main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestApp)
#include "test_app.moc"
