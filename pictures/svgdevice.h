#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPaintDevice>
#include <QSize>
#include <QStringView>
#include <memory>

class SvgEngine;

// A number of an SVG file appended to out: at most three decimals, without trailing zeros
// ("12.5", "-3", "0").
void appendSvgNumber(QByteArray& out, double value);

// Text appended to out as XML character data, fit for an element or an attribute in double
// quotes: the markup characters as entities, and what XML cannot hold at all (control
// characters, a surrogate without its pair, U+FFFE and U+FFFF) left out. Such a character
// draws nothing readable (the screen shows an empty box), and a wide mark in its place would
// push the text into the next one, which lies where the screen puts it.
void appendSvgText(QByteArray& out, QStringView text);

// A paint device that writes what is painted on it as SVG elements, one a line: lines,
// polygons, paths, rectangles, texts (with their face, size, weight and style) and pictures,
// each with its pen, brush, opacity and transform. Every point goes straight into the bytes, so
// that the 65534 points of the largest file take a few milliseconds. Painting on it more than
// once appends; raw markup (a group, a definition) can be put between. The painter's clipping
// is not written: a picture that needs a clip writes its own group around what it clips.
class SvgDevice : public QPaintDevice {
public:
    SvgDevice(QSize size, int dotsPerInch);
    ~SvgDevice() override;
    SvgDevice(const SvgDevice&) = delete;
    SvgDevice& operator=(const SvgDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    // Markup appended as it stands, between two paintings.
    void appendRaw(QByteArrayView markup);
    // Everything written so far, given up by the device.
    QByteArray takeElements();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dotsPerInch;
    std::unique_ptr<SvgEngine> m_engine;
};
