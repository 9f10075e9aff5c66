#pragma once

#include "chartproperty.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

class QCustomPlot;
class QCPTextElement;

// A value written to the chart: a 16-bit integer, a Single or a text.
using ChartValue = std::variant<std::int16_t, float, QString>;

// One write to a chart, or one read (with the value it gave back).
struct ChartAccess {
    enum Kind { Write, Read };
    Kind kind;
    ChartProperty property;
    ChartValue value;
    bool operator==(const ChartAccess&) const = default;
};

// While one exists, every access to every chart is appended to it, in order; tests use it
// to check the exact sequences the plot window writes.
class ChartRecorder {
public:
    ChartRecorder();
    ~ChartRecorder();
    ChartRecorder(const ChartRecorder&) = delete;
    ChartRecorder& operator=(const ChartRecorder&) = delete;

    static ChartRecorder* active();
    std::vector<ChartAccess> accesses;
};

// The plot window's chart. The program writes numbered properties (ChartProperty) and reads
// them back as 16-bit integers; the chart keeps every value until it is written again and
// draws with QCustomPlot when the drawing mode is set to 3.
class Chart : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    void write(ChartProperty property, std::int16_t value);
    void write(ChartProperty property, float value);
    void write(ChartProperty property, const QString& value);
    // The property's value as a 16-bit integer; a value that does not fit is an overflow.
    std::int16_t read(ChartProperty property);

    // What the chart holds and shows.
    std::int16_t pointCount() const { return m_count; }
    float value(int series, int point) const;
    // The label at a point, empty where none was written since the count was last set.
    QString label(int point) const;
    bool isDrawn() const { return m_drawn; }
    // The captions that carry the chart's own texts.
    QString xAxisTitle() const;
    QString yAxisTitle() const;
    QString legendName(int series) const;

    // Renders the chart as it is into a picture of the given size.
    QPixmap render(QSize size);
    QCustomPlot* plot() const { return m_plot; }
    // QCustomPlot's thinning of dense lines to what the pixels can show; on by default.
    void setAdaptiveSampling(bool enabled);

private:
    void store(ChartProperty property, const ChartValue& value);
    void storeValue(float value);
    void setPointCount(std::int16_t count);
    void setSeriesCount(std::int16_t count);
    double number(ChartProperty property) const;
    int style(ChartProperty property, int lowest, int highest, int fallback) const;
    QString text(ChartProperty property) const;

    void draw();
    void showCleared();
    void drawFrame();
    void drawXAxis();
    void drawYAxis();
    void drawSeries();
    void drawLegend();

    struct Series {
        std::vector<float> values; // point k at index k - 1
        ChartValue symbol = std::int16_t(0);
    };

    std::map<ChartProperty, ChartValue> m_settings;
    std::vector<Series> m_series;
    std::map<int, QString> m_labels;
    std::int16_t m_count = 0;
    int m_currentSeries = 1;
    int m_currentPoint = 1;
    bool m_drawn = false;
    bool m_adaptiveSampling = true;

    // The chart's own texts, which no numbered property replaces.
    QString m_xAxisTitle;
    QString m_legendNames; // one name per series, separated by commas
    QString m_yAxisTitle;

    QCustomPlot* m_plot = nullptr;
    QCPTextElement* m_title = nullptr;
    QCPTextElement* m_bottomTitle = nullptr;
};
