// The panel's number boxes' rule on its own, without any window: what a text is read as, when
// it does not fit the box's type, and what the box says of it.
#include "panelnumber.h"

#include <QTest>
#include <cfloat>

// Makes the enumeration storable in a QVariant, which addColumn and QFETCH need. It has to stand
// at global scope and ahead of the first addColumn<PanelRule>.
Q_DECLARE_METATYPE(PanelRule)

class TestPanel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this function with readsTextByTheBoxsRule by its name and runs that function
    // once for each row. In the rows marked "Overflow" the value column is a mere filler, as it is
    // not compared there.
    void readsTextByTheBoxsRule_data() {
        QTest::addColumn<PanelRule>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value"); // when it fits
        QTest::addColumn<QString>("mark"); // "Overflow": it does not fit
        QTest::addColumn<bool>("zeroWithoutZero");
        const auto single = PanelRule::Single;
        const auto int16 = PanelRule::Int16;
        QTest::newRow("decimal") << single << "1.25" << 1.25 << "" << false;
        // The expected value is the Single nearest to 0.1 widened to a double, about 0.1000000015.
        // A plain 0.1 would fail, because QCOMPARE tolerates a relative difference of about 1e-12
        // between doubles.
        QTest::newRow("rounded to a Single") << single << "0.1" << double(0.1f) << "" << false;
        QTest::newRow("blanks inside") << single << " - 0 . 2" << double(-0.2f) << "" << false;
        QTest::newRow("exponent") << single << "1e1" << 10.0 << "" << false;
        QTest::newRow("zero") << single << "0" << 0.0 << "" << false;
        QTest::newRow("empty") << single << "" << 0.0 << "" << true;
        QTest::newRow("comma ends the number") << single << "1,5" << 1.0 << "read as 1" << false;
        QTest::newRow("decimal comma of zero") << single << "0,5" << 0.0 << "read as 0" << true;
        QTest::newRow("letters") << single << "abc" << 0.0 << "read as 0" << true;
        QTest::newRow("exponent mark alone") << single << "1e" << 1.0 << "read as 1" << false;
        QTest::newRow("exponent without mantissa") << single << "e5" << 0.0 << "read as 0" << true;
        QTest::newRow("mark at seven digits")
            << single << "0.333333333x" << double(0.333333333f) << "read as 0.3333333" << false;
        QTest::newRow("beyond Latin-1 ends the number")
            << single << QString::fromUtf8("5\u20ac") << 5.0 << "read as 5" << false;
        QTest::newRow("beyond Latin-1 first")
            << single << QString::fromUtf8("\u20ac5") << 0.0 << "read as 0" << true;
        QTest::newRow("largest Single")
            << single << "3.4028235e38" << double(FLT_MAX) << "" << false;
        // The gap between neighbouring Singles here is about 2.03e31, so texts up to about
        // 3.40282357e38 are nearer to FLT_MAX than to the next step. 3.40282356e38 lies just below
        // that limit and still fits.
        QTest::newRow("just past the largest Single rounds to it")
            << single << "3.40282356e38" << double(FLT_MAX) << "" << false;
        QTest::newRow("beyond a Single") << single << "1e39" << 0.0 << "Overflow" << false;
        QTest::newRow("beyond a Single, negative")
            << single << "-1e39" << 0.0 << "Overflow" << false;
        QTest::newRow("beyond a double") << single << "1e999" << 0.0 << "Overflow" << false;
        QTest::newRow("half down to even") << int16 << "2.5" << 2.0 << "" << false;
        QTest::newRow("half up to even") << int16 << "3.5" << 4.0 << "" << false;
        QTest::newRow("negative half") << int16 << "-2.5" << -2.0 << "" << false;
        QTest::newRow("rounded, more than a number")
            << int16 << "2.5 points" << 2.0 << "read as 2" << false;
        // The number read is 0.4 and becomes 0 by rounding alone, so the flag stays false. With
        // "0,5" the reading stops at the comma and yields 0 from the start, and the flag is true.
        QTest::newRow("rounded to 0, more than a number")
            << int16 << "0.4x" << 0.0 << "read as 0" << false;
        QTest::newRow("largest") << int16 << "32767" << 32767.0 << "" << false;
        // The range is checked after rounding: -32768.5 is a tie, goes to the even -32768 and so
        // still fits 16 bits.
        QTest::newRow("smallest") << int16 << "-32768.5" << -32768.0 << "" << false;
        QTest::newRow("too large") << int16 << "32768" << 0.0 << "Overflow" << false;
        QTest::newRow("too small") << int16 << "-40000" << 0.0 << "Overflow" << false;
        QTest::newRow("too large, more than a number")
            << int16 << "99999 points" << 0.0 << "Overflow" << false;
        QTest::newRow("letters as a count") << int16 << "letters" << 0.0 << "read as 0" << true;
    }
    void readsTextByTheBoxsRule() {
        QFETCH(PanelRule, rule);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, mark);
        QFETCH(bool, zeroWithoutZero);
        const PanelNumber reading(rule, text);
        QCOMPARE(reading.mark(), mark);
        const bool overflow = mark == QLatin1String("Overflow");
        QCOMPARE(reading.fits(), !overflow);
        QCOMPARE(reading.failure(), overflow ? mark : QString());
        // An overflowing text has no value to compare. For the others a non-empty mark means that
        // some of the text was left unread, so whole() must be false exactly then, and the mark
        // must quote the value as valueText() writes it.
        if (!overflow) {
            QCOMPARE(reading.value(), value);
            QCOMPARE(reading.whole(), mark.isEmpty());
            if (!mark.isEmpty())
                QCOMPARE(QStringLiteral("read as ") + reading.valueText(), mark);
        }
        QCOMPARE(reading.zeroWithoutZero(), zeroWithoutZero);
    }
};

QTEST_APPLESS_MAIN(TestPanel)
#include "test_panel.moc"
