// The chart's own SVG writer, read back as XML (Qt Core alone, so on every build): texts of any
// kind escaped into well-formed XML, a text in the face, size, weight and style the painter
// has, a picture inside the file with its pixels, and a chart with a hostile title.
#include "chartfixture.h"
#include "chartpicture.h"
#include "fixtures.h"
#include "svgdevice.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {
// Every element of an XML document by name, with its attributes and its text; empty with the
// reader's error when the document is not well formed.
struct XmlElement {
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};
QList<XmlElement> readXml(const QByteArray& document, QString& error) {
    QList<XmlElement> elements;
    QList<qsizetype> open;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            open << elements.size();
            elements << XmlElement{xml.name().toString(), xml.attributes(), QString()};
        } else if (token == QXmlStreamReader::EndElement) {
            open.removeLast();
        } else if (token == QXmlStreamReader::Characters && !open.isEmpty()) {
            elements[open.last()].text += xml.text();
        }
    }
    if (xml.hasError()) {
        error = xml.errorString();
        return {};
    }
    return elements;
}

QList<XmlElement> named(const QList<XmlElement>& elements, const QString& name) {
    QList<XmlElement> found;
    for (const XmlElement& e : elements)
        if (e.name == name)
            found << e;
    return found;
}

// What a painter drew on an SVG device of 200 x 100 at 96 dots per inch, as a document.
template <typename Paint> QByteArray painted(Paint paint) {
    SvgDevice device(QSize(200, 100), 96);
    device.appendRaw("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                     "xmlns:xlink=\"http://www.w3.org/1999/xlink\">\n");
    {
        QPainter painter(&device);
        paint(painter);
    }
    device.appendRaw("</svg>\n");
    return device.takeElements();
}

} // namespace

class TestChartSvg : public QObject, private ChartFixture {
    Q_OBJECT

private slots:
    // Any text, escaped, stands in an element and in an attribute of well-formed XML and reads
    // back as it was, but for what XML cannot hold, which is left out.
    void textIsEscapedIntoWellFormedXml_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        const QString markup = QStringLiteral("a<b>&c\"d'e</text>]]>&amp;");
        QTest::newRow("markup") << markup << markup;
        QTest::newRow("tab, line feed, return")
            << QStringLiteral("1\t2\n3\r4") << QStringLiteral("1\t2\n3\r4");
        QTest::newRow("control characters") << QStringLiteral("a\x01"
                                                              "b\x1b"
                                                              "c\x7f")
                                            << QStringLiteral("abc");
        QTest::newRow("a control character beyond ASCII")
            << QString(u'a') + QChar(0x85) + u'b' << QStringLiteral("ab");
        QTest::newRow("a NUL") << QString(QChar(0)) + u'z' << QStringLiteral("z");
        QTest::newRow("accents and Greek")
            << QStringLiteral("Δf = 5 µΩ, é") << QStringLiteral("Δf = 5 µΩ, é");
        QTest::newRow("a character beyond the first plane")
            << QString::fromUcs4(U"x\U0001D49Ey") << QString::fromUcs4(U"x\U0001D49Ey");
        QTest::newRow("a high surrogate alone")
            << QString(u'a') + QChar(0xd835) + u'b' << QStringLiteral("ab");
        QTest::newRow("a low surrogate alone at the end")
            << QString(u'a') + QChar(0xdc9e) << QStringLiteral("a");
        QTest::newRow("noncharacters") << QString(QChar(0xfffe)) + QChar(0xffff) << QString();
    }
    void textIsEscapedIntoWellFormedXml() {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        QByteArray escaped;
        appendSvgText(escaped, text);
        const QByteArray document = "<t a=\"" + escaped + "\">" + escaped + "</t>";
        QString error;
        const QList<XmlElement> elements = readXml(document, error);
        QVERIFY2(error.isEmpty(), qPrintable(error + u' ' + QString::fromUtf8(document)));
        QCOMPARE(elements.size(), 1);
        QCOMPARE(elements[0].text, readBack);
        QCOMPARE(elements[0].attributes.value(QLatin1String("a")).toString(), readBack);
    }

    // A text is a <text> at its baseline, in the pen's colour, with the family, the size in
    // pixels at the device's resolution, the weight and the style of the painter's font.
    void textHasThePaintersFace_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("style");
        QFont plain(QStringLiteral("Liberation Sans"));
        plain.setPointSizeF(12);
        QTest::newRow("12 points") << plain << "16"
                                   << "400" << QString();
        QFont bold(QStringLiteral("Liberation Serif"));
        bold.setPointSizeF(9.05);
        bold.setBold(true);
        QTest::newRow("9.05 points, bold") << bold << "12.067"
                                           << "700" << QString();
        QFont italic(QStringLiteral("Liberation Mono"));
        italic.setPixelSize(20);
        italic.setItalic(true);
        italic.setWeight(QFont::Light);
        QTest::newRow("20 pixels, light italic") << italic << "20"
                                                 << "300"
                                                 << "italic";
        QFont quoted(QStringLiteral("A \"quoted\" & <odd> face"));
        quoted.setPointSizeF(7.5);
        QTest::newRow("a family to escape") << quoted << "10"
                                            << "400" << QString();
    }
    void textHasThePaintersFace() {
        QFETCH(QFont, font);
        QFETCH(QString, size);
        QFETCH(QString, weight);
        QFETCH(QString, style);
        const QByteArray document = painted([&](QPainter& p) {
            p.setFont(font);
            p.setPen(QColor(0x12, 0x34, 0x56));
            p.drawText(QPointF(30, 70), QStringLiteral("R21 < 5 & X21"));
        });
        QString error;
        const QList<XmlElement> texts = named(readXml(document, error), QStringLiteral("text"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(texts.size(), 1);
        const QXmlStreamAttributes& a = texts[0].attributes;
        QCOMPARE(texts[0].text, QStringLiteral("R21 < 5 & X21"));
        QCOMPARE(a.value(QLatin1String("x")).toDouble(), 30.0);
        QCOMPARE(a.value(QLatin1String("y")).toDouble(), 70.0);
        QCOMPARE(a.value(QLatin1String("fill")).toString(), QStringLiteral("#123456"));
        QCOMPARE(a.value(QLatin1String("font-family")).toString(), font.family());
        QCOMPARE(a.value(QLatin1String("font-size")).toString(), size);
        QCOMPARE(a.value(QLatin1String("font-weight")).toString(), weight);
        QCOMPARE(a.value(QLatin1String("font-style")).toString(), style);
        QCOMPARE(a.value(QLatin1String("xml:space")).toString(), QStringLiteral("preserve"));
    }

    // A picture drawn on the device is a PNG inside the file, stretched over where it was
    // drawn: the part of the picture that was drawn, pixel for pixel.
    void pictureIsEmbeddedWithItsPixels() {
        QImage image(8, 6, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(30 * x, 40 * y, 255 - 20 * x));
        const QRect part(2, 1, 5, 4);
        const QByteArray document =
            painted([&](QPainter& p) { p.drawImage(QRectF(10, 20, 50, 40), image, QRectF(part)); });
        QString error;
        const QList<XmlElement> images = named(readXml(document, error), QStringLiteral("image"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(images.size(), 1);
        const QXmlStreamAttributes& a = images[0].attributes;
        QCOMPARE(QRectF(a.value(QLatin1String("x")).toDouble(),
                        a.value(QLatin1String("y")).toDouble(),
                        a.value(QLatin1String("width")).toDouble(),
                        a.value(QLatin1String("height")).toDouble()),
                 QRectF(10, 20, 50, 40));
        const QString href =
            a.value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"))
                .toString();
        const QString prefix = QStringLiteral("data:image/png;base64,");
        QVERIFY2(href.startsWith(prefix), qPrintable(href.left(40)));
        const QImage embedded =
            QImage::fromData(QByteArray::fromBase64(href.mid(prefix.size()).toLatin1()), "PNG");
        QCOMPARE(embedded.convertToFormat(QImage::Format_RGB32), image.copy(part));
    }

    // A title that the user typed with markup and control characters in it, saved under a
    // name with markup in it: the file is well-formed XML whose texts read back as typed, but
    // for the control character that XML cannot hold, left out, and the file keeps its name as its
    // title.
    void hostileTitleIsWellFormedXml() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        setUp();
        const QString title = QStringLiteral("R&D <b>\"x\" 'y'\x01]]>");
        view->draw(drawnContent(twentyOneTable(), title));
        view->replot();
        // Windows keeps < > and " out of file names: there the name has only & and ' for XML.
#ifdef Q_OS_WIN
        const QString name = QStringLiteral("a&b 'c' d");
#else
        const QString name = QStringLiteral("a&b <c> \"d\"");
#endif
        const QString path = dir.filePath(name + QStringLiteral(".svg"));
        QString why;
        const bool saved =
            writePictureFile(*view, path, PictureFormat::Svg, {QSizeF(view->size()), 1}, why);
        tearDown();
        QVERIFY2(saved, qPrintable(why));

        QString error;
        const QList<XmlElement> elements = readXml(contents(path), error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(elements.value(0).name, QStringLiteral("svg"));
        const QList<XmlElement> titles = named(elements, QStringLiteral("title"));
        QCOMPARE(titles.size(), 1);
        QCOMPARE(titles[0].text, name);
        QStringList texts;
        for (const XmlElement& e : named(elements, QStringLiteral("text")))
            texts << e.text;
        QString shown = title;
        shown.remove(QChar(1));
        QVERIFY2(texts.contains(shown), qPrintable(texts.join(u'|')));
        // The axis titles and the legend beside it.
        QVERIFY2(texts.contains(QStringLiteral("d/wl")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("R21")), qPrintable(texts.join(u'|')));
    }
};

QTEST_MAIN(TestChartSvg)
#include "test_chart_svg.moc"
