#pragma once

#include "chartrecorder.h"
#include "storedchart.h"

#include <QWidget>
#include <cstdint>

class ChartView;

// The plot window's chart. The program writes numbered properties (ChartProperty) and reads
// them back as 16-bit integers; the chart keeps every value until it is written again, and
// its view (the chart component's ChartView) draws them when the drawing mode is set to 3.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    // Each write is noted for a listening recorder first, then takes the one path the program
    // runs. The point loops write the current point and its value once per point: those two
    // go straight to their place, inline, so that they cost next to nothing.
    void write(ChartProperty property, std::int16_t value) {
        ChartRecorder::note(ChartAccess::Write, property, value);
        if (property == ChartProperty::Point)
            m_currentPoint = value;
        else
            store(property, value);
    }
    void write(ChartProperty property, float value) {
        ChartRecorder::note(ChartAccess::Write, property, value);
        if (property == ChartProperty::Value)
            storeValue(value);
        else
            store(property, value);
    }
    void write(ChartProperty property, const QString& value);
    // The property's value as a 16-bit integer; a value that does not fit is an overflow.
    std::int16_t read(ChartProperty property);

    // Beside the numbered properties, for measuring on the chart: the scale the X labels are
    // written on, and each point's spacing (point k at index k - 1). Neither is a written
    // value, and neither is noted for a recorder.
    void setXScale(const std::optional<XScale>& scale) { m_content.xScale = scale; }
    void setSpacing(QList<float> spacing) { m_content.spacing = std::move(spacing); }

    // What the chart holds.
    const StoredChart& content() const { return m_content; }
    std::int16_t pointCount() const { return m_content.count; }
    float value(int series, int point) const;
    // The label at a point, empty where none was written since the count was last set.
    QString label(int point) const;
    // The captions that carry the chart's own texts.
    QString xAxisTitle() const { return m_content.xAxisTitle; }
    QString yAxisTitle() const { return m_content.yAxisTitle; }
    QString legendName(int series) const { return m_content.legendName(series); }

    // What it shows, and what the mouse and the keys do on it.
    ChartView& view() const { return *m_view; }

private:
    void store(ChartProperty property, const ChartValue& value);
    // A value for a point or series beyond the counts has nowhere to go and is dropped.
    void storeValue(float value) {
        const auto series = std::size_t(m_currentSeries - 1);
        if (series < m_content.series.size() && m_currentPoint >= 1 &&
            m_currentPoint <= m_content.count)
            m_content.series[series].values[std::size_t(m_currentPoint - 1)] = value;
    }
    void setPointCount(std::int16_t count);
    void setSeriesCount(std::int16_t count);
    bool seriesValid() const;

    StoredChart m_content;
    // The current series and point are kept apart from the settings: they are written once
    // per point, so they must cost next to nothing.
    int m_currentSeries = 1;
    int m_currentPoint = 1;
    ChartView* m_view = nullptr;
};
