#include "failureguard.h"
#include "fakedesktop.h"
#include "mainwindowfixture.h"
#include "forms.h"
#include "mainwindow.h"
#include "module1.h"
#include "testmain.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {
QString fixture(const char* name) { return QStringLiteral(KELVORA_FIXTURES "/") + name; }

// A window that counts its loads and can unload itself from inside a handler.
class CountingForm : public Form {
public:
    static inline int loads = 0;
    CountingForm() {
        button = new QPushButton(QStringLiteral("OK"), this);
        setInitialFocus(button);
        connect(button, &QPushButton::clicked, this, [this] {
            ++clicks;
            Forms::unload<CountingForm>();
            handlerRanToEnd = !Forms::isLoaded<CountingForm>();
        });
    }
    void Form_Load() override { ++loads; }
    QPushButton* button;
    int clicks = 0;
    bool handlerRanToEnd = false;
};
} // namespace

class TestApp : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void init() {
        CountingForm::loads = 0;
        setUp();
    }
    void cleanup() { tearDown(); }

    void startupSetsWorkdirFromEnvironment_data() {
        QTest::addColumn<QString>("temp");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("TEMP set") << "/var/Tmp" << "/other" << "/var/Tmp";
        QTest::newRow("TEMP empty, TMP set") << "" << "/tmp/Work" << "/tmp/Work";
        QTest::newRow("neither") << "" << "" << "";
    }
    void startupSetsWorkdirFromEnvironment() {
        QFETCH(QString, temp);
        QFETCH(QString, tmp);
        QFETCH(QString, expected);
        if (!temp.isEmpty())
            fake->env[QStringLiteral("TEMP")] = temp;
        if (!tmp.isEmpty())
            fake->env[QStringLiteral("TMP")] = tmp;
        window->MDIForm_Load();
#ifdef Q_OS_WIN
        expected = expected.toUpper();
#endif
        QCOMPARE(Module1::workdir, expected);
        QVERIFY(!window->graph->isEnabled());
    }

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
        Module1::workdir = QStringLiteral(KELVORA_FIXTURES);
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
        window->open->trigger();  // cancelled
        QCOMPARE(fake->openRequests.size(), 2);
        QCOMPARE(fake->openRequests.at(1).fileName, fixture("three-points.txt"));
        QCOMPARE(Module1::datafile, fixture("three-points.txt"));
    }

    void cancelChangesNothing() {
        window->MDIForm_Load();
        window->open->trigger();
        QCOMPARE(fake->openRequests.size(), 1);
        QVERIFY(!window->graph->isEnabled());
        QCOMPARE(Module1::points.npoints, std::int16_t(0));
        QVERIFY(Module1::points.series1.empty());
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
        QCOMPARE(Module1::points.npoints, std::int16_t(3));
        QCOMPARE(Module1::points.series1.at(1), 1.5f);
    }

    void emptyFileBeforeAnyReadLeavesGraphDisabled() {
        window->MDIForm_Load();
        fake->openAnswers.push_back(fixture("empty.txt"));
        window->open->trigger();
        QCOMPARE(fake->messages.size(), 1);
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
        if (readFirst)
            window->open->trigger();
        window->open->trigger();
        QVERIFY(fake->messages.isEmpty());
        QCOMPARE(window->graph->isEnabled(), readFirst);
        // The short file got past its count line: the table is the short file's.
        QCOMPARE(Module1::points.npoints, std::int16_t(3));
        QCOMPARE(Module1::points.series1.at(1), 1.5f);
        QCOMPARE(Module1::points.series1.at(3), 0.0f);
        QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
        // A failed read still counts as the file read last.
        QCOMPARE(Module1::datafile, fixture("no-such-file.txt"));
    }

    void unhandledFailureReachesTheGuard() {
        QAction action;
        onEvent(&action, &QAction::triggered, window.get(), [] { throw Failure::overflow(); });
        action.trigger();  // the failure must not escape into the event loop
        QCOMPARE(fake->messages.size(), 1);
        QCOMPARE(fake->messages.first().text, QStringLiteral("Overflow"));
        QCOMPARE(fake->messages.first().caption, QStringLiteral("Kelvora"));
    }

    void exitEndsTheProgram() {
        window->exit->trigger();
        QCOMPARE(fake->endCount, 1);
    }

    void centeredPlaceFollowsTheScreen() {
        const QPointF place = Module1::centeredPlace(4260, 9630, QSizeF(15360, 11520));
        QCOMPARE(place.y(), 2766.0);
        QCOMPARE(place.x(), 2865.0);
        // Nothing is clamped.
        const QPointF big = Module1::centeredPlace(11000, 16000, QSizeF(15360, 11520));
        QVERIFY(big.y() < 0);
        QVERIFY(big.x() < 0);
    }

    void centerformPlacesTheChildWindow() {
        fake->screen = QSize(1024, 768);  // 15360 x 11520 twips at 96 DPI
        CountingForm& form = Forms::load<CountingForm>();
        form.setWidth(9630);
        form.setHeight(4260);
        Module1::centerform(form);
        // Pixels hold whole multiples of 15 twips: 2766 -> 184 px, 2865 -> 191 px.
        QCOMPARE(form.subWindow()->pos(), QPoint(191, 184));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void loadingIsOnceAndUnloadingIsSafeInsideAHandler() {
        CountingForm& form = Forms::load<CountingForm>();
        Forms::load<CountingForm>();
        QCOMPARE(CountingForm::loads, 1);
        QVERIFY(form.isVisible());
        QCOMPARE(window->area()->subWindowList().size(), 1);

        QPointer<CountingForm> alive(&form);
        form.button->click();
        QVERIFY(form.handlerRanToEnd);
        QVERIFY(alive);  // destroyed only back in the event loop
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);

        Forms::get<CountingForm>();
        QCOMPARE(CountingForm::loads, 2);
    }

    void closeBoxCountsAsUnloaded() {
        CountingForm& form = Forms::load<CountingForm>();
        form.subWindow()->close();
        QVERIFY(!Forms::isLoaded<CountingForm>());
    }

    void enterPressesTheFocusedButton() {
        CountingForm& form = Forms::load<CountingForm>();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(QApplication::focusWidget(), form.button);
        QTest::keyClick(form.button, Qt::Key_Return);
        QCOMPARE(form.clicks, 1);
    }

private:
};

KELVORA_TEST_MAIN(TestApp)
#include "test_app.moc"
