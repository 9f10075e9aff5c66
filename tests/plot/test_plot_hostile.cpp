// Settings that try to break the chart: numbers of ten thousand digits, numbers beyond a
// Single, tick counts in the tens of thousands, steps that cannot move the label counter, and
// data at the extremes of a Single. "Show Graph" and a full-size render must survive each,
// with the outcome it must have: a box that cannot hold its text keeps its old value, and a
// failure reaches the user as one message instead of a crash.
#include "chart.h"
#include "chartview.h"
#include "fakedesktop.h"
#include "forms.h"
#include "mainwindow.h"
#include "mainwindowfixture.h"
#include "module1.h"
#include "plothelpers.h"
#include "plotwindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cfloat>

namespace {

QLineEdit* boxNamed(Form1& f, const QString& name) {
    const QMap<QString, QLineEdit*> boxes = {
        {"Text1", f.Text1}, {"Text2", f.Text2}, {"Text3", f.Text3},
        {"Text4", f.Text4}, {"Text5", f.Text5}, {"Text6", f.Text6},
        {"Text7", f.Text7}, {"Text9", f.Text9}, {"Text10", f.Text10}};
    return boxes.value(name);
}

// The panel's variables, to see which of them an edit changed.
struct Panel {
    float xfrom, xto, xstep, yfrom, yto, yticks;
    std::int16_t xlabelevery;
    bool operator==(const Panel&) const = default;
};

Panel panelOf(const Form1& f) {
    return {f.xfrom, f.xto, f.xstep, f.yfrom, f.yto, f.yticks, f.xlabelevery};
}

} // namespace

class TestPlotHostile : public QObject, private MainWindowFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void settings_data();
    void settings();
    void extremeData_data();
    void extremeData();

private:
};

void TestPlotHostile::settings_data() {
    QTest::addColumn<QStringList>("edits"); // "Box=text", in order
    QTest::addColumn<bool>("kept"); // the box cannot hold the text: its variable keeps its value
    QTest::addColumn<QString>("failure"); // what "Show Graph" tells the user, if anything
    const auto row = [](const char* name, const QStringList& edits, bool kept,
                        const char* failure = "") {
        QTest::newRow(name) << edits << kept << QString::fromLatin1(failure);
    };
    const QString huge = QStringLiteral("1") + QString(9999, QLatin1Char('0'));

    row("X From, 10000 digits", {"Text1=" + huge}, true);
    row("X From, 1e39", {"Text1=1e39"}, true);
    row("X To, 1e39", {"Text2=1e39"}, true);
    row("X Step, 10000 digits", {"Text3=" + huge}, true);
    row("X Step, 0", {"Text3=0"}, false);
    row("X Step, backwards", {"Text3=-1"}, false);
    // From 0 a tiny step still moves the counter, until the label index overflows; from 1 it
    // cannot move it at all.
    row("X Step, tiny", {"Text3=1e-30"}, false, "Overflow");
    row("X Step, too small to move", {"Text1=1", "Text3=1e-30"}, false);
    row("X Ticks per, 99999", {"Text4=99999"}, true);
    row("X Ticks per, 10000 digits", {"Text4=" + huge}, true);
    row("X Ticks per, 1e39", {"Text4=1e39"}, true);
    // The label index runs out of the 16-bit range at the second label.
    row("X Ticks per, 32767", {"Text4=32767"}, false, "Overflow");
    row("X Ticks per, -32768", {"Text4=-32768"}, false, "Overflow");
    row("Y From, 10000 digits", {"Text6=" + huge}, true);
    row("Y From, -1e39", {"Text6=-1e39"}, true);
    row("Y From and To, the Single's extremes", {"Text6=-3.4028235e38", "Text7=3.4028235e38"},
        false);
    row("Y To, below Y From", {"Text7=-1000"}, false);
    row("Y To, equal to Y From", {"Text7=-40"}, false);
    row("Y Ticks per, 99999", {"Text5=99999"}, false);
    row("Y Ticks per, 1e38", {"Text5=1e38"}, false);
    row("Y Ticks per, 1e39", {"Text5=1e39"}, true);
    row("Y Ticks per, negative", {"Text5=-5"}, false);
    row("title of 100000 characters", {"Text10=" + QString(100000, QLatin1Char('W'))}, false);
}

void TestPlotHostile::settings() {
    QFETCH(QStringList, edits);
    QFETCH(bool, kept);
    QFETCH(QString, failure);
    Module1::points = constantTable(100, 10);
    Form1& f = Forms::load<Form1>();
    const Panel before = panelOf(f);
    for (const QString& edit : edits) {
        const qsizetype eq = edit.indexOf(QLatin1Char('='));
        QLineEdit* box = boxNamed(f, edit.left(eq));
        QVERIFY(box);
        box->setText(edit.mid(eq + 1));
    }
    if (kept)
        QVERIFY2(panelOf(f) == before, "a text the box cannot hold changed a setting");
    else if (!edits.first().startsWith(QLatin1String("Text10=")))
        QVERIFY2(!(panelOf(f) == before), "the setting did not take the text");

    f.Command1->click();
    const QStringList expected = failure.isEmpty() ? QStringList() : QStringList{failure};
    QStringList told;
    for (const FakeDesktop::Message& m : fake->messages)
        told << m.text;
    QCOMPARE(told, expected);
    QCOMPARE(f.Graph1->view().isDrawn(), failure.isEmpty());
    const QImage image = f.Graph1->view().toPixmap(1920, 1080).toImage();
    QCOMPARE(image.size(), QSize(1920, 1080));
}

void TestPlotHostile::extremeData_data() {
    QTest::addColumn<float>("value");
    QTest::newRow("largest Single") << FLT_MAX;
    QTest::newRow("smallest positive Single") << FLT_TRUE_MIN;
    QTest::newRow("zero") << 0.0f;
}

// 32767 points at the extremes of a Single, far outside the Y range of the settings.
void TestPlotHostile::extremeData() {
    QFETCH(float, value);
    Module1::points = constantTable(32767, value);
    Form1& f = Forms::load<Form1>();
    f.Command1->click();
    QVERIFY(fake->messages.isEmpty());
    QVERIFY(f.Graph1->view().isDrawn());
    QCOMPARE(f.Graph1->value(1, 32767), value);
    QCOMPARE(f.Graph1->value(2, 32767), -value);
    QCOMPARE(f.Graph1->view().toPixmap(1920, 1080).size(), QSize(1920, 1080));
}

QTEST_MAIN(TestPlotHostile)
#include "test_plot_hostile.moc"
