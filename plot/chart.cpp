/*
 * Keeps a chart's numbered properties and hands them to its view for drawing. Series and Point
 * work as a cursor: Value and SeriesSymbol apply to the series they select, Value and Label to the
 * point. Counts come first, because a value beyond them is dropped and a new point count clears
 * the labels. After construction this code calls the view only when DrawMode is written, so other
 * writes stay unseen until the next 3.
 */
#include "chart.h"

#include "chartview.h"
#include "desktopcharthost.h"

#include <QVBoxLayout>
#include <algorithm>

namespace {
// Most series a chart holds; a larger series count is held as this many.
constexpr int maxSeries = 8;
} // namespace

Chart::Chart(QWidget* parent) : QWidget(parent) {
    // The settings the chart starts from, before the program writes any.
    using P = ChartProperty;
    // Set directly, not through write, so a recorder sees none of these. SeriesCount must agree
    // with the resize to 2 below, which store would otherwise keep in step.
    m_content.settings = {{P::Background, std::int16_t(15)},
                          {P::DrawMode, std::int16_t(1)},
                          {P::AxisFrame, std::int16_t(0)},
                          {P::LegendPlace, std::int16_t(4)},
                          {P::SymbolSize, std::int16_t(6)},
                          {P::Grid, std::int16_t(3)},
                          {P::LineJoin, std::int16_t(1)},
                          {P::ColourScheme, std::int16_t(1)},
                          {P::TickSide, std::int16_t(1)},
                          {P::LineThickness, std::int16_t(1)},
                          {P::PointCount, std::int16_t(0)},
                          {P::SeriesCount, std::int16_t(2)},
                          {P::Series, std::int16_t(1)},
                          {P::Point, std::int16_t(1)},
                          {P::YRangeMode, std::int16_t(2)},
                          {P::YMax, 80.0f},
                          {P::YMin, -40.0f},
                          {P::YTicks, 4.0f},
                          {P::BottomTitle, QString()},
                          {P::PlotTitle, QString()}};
    m_content.series.resize(2);
    m_content.xAxisTitle = QStringLiteral("d/wl");
    m_content.legendNames = QStringLiteral("R21, X21");
    m_content.yAxisTitle = QStringLiteral("R21,  X21 [Ohm]");

    m_view = new ChartView(desktopChartHost(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void Chart::write(ChartProperty property, const QString& value) {
    ChartRecorder::note(ChartAccess::Write, property, value);
    store(property, value);
}

bool Chart::seriesValid() const {
    return m_currentSeries >= 1 && m_currentSeries <= int(m_content.series.size());
}

void Chart::store(ChartProperty property, const ChartValue& value) {
    using P = ChartProperty;
    // Cases that return keep their value outside settings; the rest also record it there as
    // written. A SeriesCount of 12 makes 8 series, yet reads back as 12.
    switch (property) {
    case P::Value:
        storeValue(float(numberOf(value)));
        return;
    case P::Label:
        // Kept at any point number; only those within the count are shown.
        m_content.labels[m_currentPoint] = textOf(value);
        return;
    case P::SeriesSymbol:
        if (seriesValid())
            m_content.series[m_currentSeries - 1].symbol = value;
        return;
    case P::Series:
        m_currentSeries = integerOf(value);
        return;
    case P::Point:
        m_currentPoint = integerOf(value);
        return;
    case P::PointCount:
        setPointCount(integerOf(value));
        break;
    case P::SeriesCount:
        setSeriesCount(integerOf(value));
        break;
    default:
        break;
    }
    m_content.settings[property] = value;
    // Tested after the setting is stored, so the content being drawn already holds the new mode.
    // Any mode but 3 clears the view and leaves the content alone.
    if (property == P::DrawMode) {
        if (integerOf(value) == 3)
            m_view->draw(m_content);
        else
            m_view->showCleared();
    }
}

std::int16_t Chart::read(ChartProperty property) {
    using P = ChartProperty;
    ChartValue value = std::int16_t(0);
    if (property == P::Value) {
        value = this->value(m_currentSeries, m_currentPoint);
    } else if (property == P::Label) {
        value = label(m_currentPoint);
    } else if (property == P::Series) {
        value = std::int16_t(m_currentSeries);
    } else if (property == P::Point) {
        value = std::int16_t(m_currentPoint);
    } else if (property == P::SeriesSymbol) {
        if (seriesValid())
            value = m_content.series[m_currentSeries - 1].symbol;
    } else if (auto it = m_content.settings.find(property); it != m_content.settings.end()) {
        value = it->second;
    }
    // Converted before the note, so the recorder gets the 16-bit number the caller gets. A
    // property neither preset nor written reads as 0.
    const std::int16_t result = integerOf(value);
    ChartRecorder::note(ChartAccess::Read, property, result);
    return result;
}

void Chart::setPointCount(std::int16_t count) {
    // A negative count holds no points. Labels belong to one count: a new count starts
    // without them, so that no label of an earlier drawing lingers.
    m_content.count = count;
    // Points that remain keep their values: going from 10 to 4 and back to 10 leaves points 5 to
    // 10 at 0.
    for (StoredChart::Series& s : m_content.series)
        s.values.resize(std::max<int>(0, count), 0.0f);
    m_content.labels.clear();
}

void Chart::setSeriesCount(std::int16_t count) {
    m_content.series.resize(std::clamp<int>(count, 0, maxSeries));
    // Series just added have no values yet and must be sized here: value and storeValue check a
    // point against the count only, then index unchecked.
    for (StoredChart::Series& s : m_content.series)
        s.values.resize(std::max<int>(0, m_content.count), 0.0f);
}

// Numbers start at 1, so value(2, 5) is series[1].values[4]. Out of range gives 0, the same as a
// stored 0.
float Chart::value(int series, int point) const {
    if (series < 1 || series > int(m_content.series.size()) || point < 1 || point > m_content.count)
        return 0.0f;
    return m_content.series[series - 1].values[point - 1];
}

QString Chart::label(int point) const {
    auto it = m_content.labels.find(point);
    return it == m_content.labels.end() ? QString() : it->second;
}
