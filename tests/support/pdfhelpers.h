#pragma once

// A look inside the PDF files the program writes: their pages, page boxes and drawing.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <zlib.h>

inline int pdfPageCount(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"));
}

// The size of the first page in points, from its media box.
inline QSizeF pdfPageSize(const QByteArray& pdf) {
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(pdf));
    return box.hasMatch() ? QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble())
                          : QSizeF();
}

// Every compressed stream of the file, inflated, one after the other.
inline QByteArray pdfStreams(const QByteArray& pdf) {
    QByteArray all;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream", at)) >= 0) {
        qsizetype start = at + 6;
        if (start < pdf.size() && pdf[start] == '\r')
            ++start;
        if (start < pdf.size() && pdf[start] == '\n')
            ++start;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        z_stream z{};
        if (inflateInit(&z) == Z_OK) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + start));
            z.avail_in = uInt(end - start);
            char out[65536];
            int result = Z_OK;
            while (result == Z_OK) {
                z.next_out = reinterpret_cast<Bytef*>(out);
                z.avail_out = sizeof out;
                result = inflate(&z, Z_NO_FLUSH);
                all.append(out, qsizetype(sizeof out - z.avail_out));
            }
            inflateEnd(&z);
        }
        at = end + 9;
    }
    return all;
}

// The rectangles filled on the pages, in the order drawn ("x y w h re" then "f").
inline QList<QRectF> pdfFilledRects(const QByteArray& pdf) {
    QList<QRectF> rects;
    static const QRegularExpression re(
        QStringLiteral("(-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+) re\\s+f"));
    const QString text = QString::fromLatin1(pdfStreams(pdf));
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        rects << QRectF(m.captured(1).toDouble(), m.captured(2).toDouble(),
                        m.captured(3).toDouble(), m.captured(4).toDouble());
    }
    return rects;
}
