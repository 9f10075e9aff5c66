#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <memory>

class SvgCurvesEngine;

// A number of an SVG file appended to out: at most three decimals, without trailing zeros
// ("12.5", "-3", "0").
void appendSvgNumber(QByteArray& out, double value);

// A paint device that writes what is painted on it as SVG elements, for the curves of a chart.
// Qt's SVG generator formats each coordinate of a polyline through a text stream, which for
// the 65534 points of the largest file is most of an SVG's time; here a polyline's points are
// written straight into the bytes. It writes lines, polygons and paths (a curve's symbols come
// as paths) with their pen, brush, opacity and transform; pictures and clipping it leaves out,
// as curves have neither (the SVG clips them in a group of its own).
class SvgCurvesDevice : public QPaintDevice {
public:
    SvgCurvesDevice(QSize size, int dotsPerInch);
    ~SvgCurvesDevice() override;
    SvgCurvesDevice(const SvgCurvesDevice&) = delete;
    SvgCurvesDevice& operator=(const SvgCurvesDevice&) = delete;

    QPaintEngine* paintEngine() const override;
    // The elements written so far, one a line.
    const QByteArray& elements() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dotsPerInch;
    std::unique_ptr<SvgCurvesEngine> m_engine;
};
