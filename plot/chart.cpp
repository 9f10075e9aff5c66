#include "chart.h"

#include "failure.h"
#include "numbers.h"
#include "windowfont.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <qcustomplot.h>

namespace {
ChartRecorder* theRecorder = nullptr;

void record(ChartAccess::Kind kind, ChartProperty property, const ChartValue& value) {
    theRecorder->accesses.push_back({kind, property, value});
}

// Most series a chart holds; a larger series count is held as this many.
constexpr int maxSeries = 8;
// Most Y intervals drawn, so that a huge tick count cannot stall the drawing.
constexpr int maxYIntervals = 100;

double numberOf(const ChartValue& value) {
    if (const auto* i = std::get_if<std::int16_t>(&value))
        return *i;
    if (const auto* f = std::get_if<float>(&value))
        return *f;
    return Val(std::get<QString>(value));
}

std::int16_t integerOf(const ChartValue& value) {
    if (const auto* i = std::get_if<std::int16_t>(&value))
        return *i;
    return roundToInt16(numberOf(value));
}

QString textOf(const ChartValue& value) {
    if (const auto* s = std::get_if<QString>(&value))
        return *s;
    return plainNumberText(numberOf(value));
}

// The 16-colour palette of the style numbers.
QColor paletteColour(int index) {
    static const QColor colours[16] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},  {128, 0, 0}, {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},    {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255}};
    return colours[std::clamp(index, 0, 15)];
}

// Series colours, chosen to be told apart at a glance and to stay readable on white.
QColor seriesColour(int series) {
    static const QColor colours[maxSeries] = {{0, 0, 200},   {200, 0, 0},   {0, 140, 0},
                                              {160, 0, 160}, {0, 140, 140}, {140, 100, 0},
                                              {90, 90, 90},  {255, 120, 0}};
    return colours[series % maxSeries];
}

QCPScatterStyle::ScatterShape symbolShape(int code) {
    switch (code) {
    case 1:
        return QCPScatterStyle::ssCross;
    case 2:
        return QCPScatterStyle::ssCircle;
    case 3:
        return QCPScatterStyle::ssSquare;
    case 4:
        return QCPScatterStyle::ssDiamond;
    case 5:
        return QCPScatterStyle::ssTriangle;
    default:
        return QCPScatterStyle::ssNone;
    }
}

QFont chartFont(double points, bool bold) {
    return windowFont(QStringLiteral("Arial"), points, bold);
}

// A Y range that QCustomPlot can show: a reversed range is turned round, an empty or
// non-finite one widened, so that the chart always draws something readable.
QCPRange readableRange(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high))
        return QCPRange(0, 1);
    if (low > high)
        std::swap(low, high);
    if (high - low < std::max(std::abs(low), std::abs(high)) * 1e-6 || high == low) {
        const double margin = std::max(1.0, std::abs(low) * 0.1);
        low -= margin;
        high += margin;
    }
    return QCPRange(low, high);
}
} // namespace

ChartRecorder::ChartRecorder() {
    theRecorder = this;
}

ChartRecorder::~ChartRecorder() {
    if (theRecorder == this)
        theRecorder = nullptr;
}

ChartRecorder* ChartRecorder::active() {
    return theRecorder;
}

Chart::Chart(QWidget* parent) : QWidget(parent) {
    // The settings the chart starts from, before the program writes any.
    using P = ChartProperty;
    m_settings = {{P::Background, std::int16_t(15)},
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
    m_series.resize(2);
    m_xAxisTitle = QStringLiteral("d/wl");
    m_legendNames = QStringLiteral("R21, X21");
    m_yAxisTitle = QStringLiteral("R21,  X21 [Ohm]");

    m_plot = new QCustomPlot(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);

    m_plot->plotLayout()->insertRow(0);
    m_title = new QCPTextElement(m_plot, QString(), chartFont(12, true));
    m_plot->plotLayout()->addElement(0, 0, m_title);
    m_bottomTitle = new QCPTextElement(m_plot, QString(), chartFont(10, true));
    m_plot->plotLayout()->addElement(2, 0, m_bottomTitle);
    for (QCPAxis* axis : {m_plot->xAxis, m_plot->yAxis}) {
        axis->setTickLabelFont(chartFont(9, false));
        axis->setLabelFont(chartFont(10, true));
        axis->setSubTicks(false);
    }
    m_plot->legend->setFont(chartFont(9, true));
    showCleared();
}

// The point loops write the current point and its value once per point: those two go
// straight to their place unless a recorder listens.
void Chart::write(ChartProperty property, std::int16_t value) {
    if (property == ChartProperty::Point && !theRecorder)
        m_currentPoint = value;
    else
        store(property, value);
}

void Chart::write(ChartProperty property, float value) {
    if (property == ChartProperty::Value && !theRecorder)
        storeValue(value);
    else
        store(property, value);
}

void Chart::write(ChartProperty property, const QString& value) {
    store(property, value);
}

void Chart::store(ChartProperty property, const ChartValue& value) {
    if (theRecorder)
        record(ChartAccess::Write, property, value);
    using P = ChartProperty;
    const bool seriesValid = m_currentSeries >= 1 && m_currentSeries <= int(m_series.size());
    switch (property) {
    case P::Value:
        storeValue(float(numberOf(value)));
        return;
    case P::Label:
        // Kept at any point number; only those within the count are shown.
        m_labels[m_currentPoint] = textOf(value);
        return;
    case P::SeriesSymbol:
        if (seriesValid)
            m_series[m_currentSeries - 1].symbol = value;
        return;
    // The current series and point are kept apart from the settings: they are written once
    // per point, so they must cost next to nothing.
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
    m_settings[property] = value;
    if (property == P::DrawMode) {
        if (integerOf(value) == 3)
            draw();
        else
            showCleared();
    }
}

std::int16_t Chart::read(ChartProperty property) {
    ChartValue value = std::int16_t(0);
    const bool seriesValid = m_currentSeries >= 1 && m_currentSeries <= int(m_series.size());
    if (property == ChartProperty::Value) {
        value = this->value(m_currentSeries, m_currentPoint);
    } else if (property == ChartProperty::Label) {
        value = label(m_currentPoint);
    } else if (property == ChartProperty::Series) {
        value = std::int16_t(m_currentSeries);
    } else if (property == ChartProperty::Point) {
        value = std::int16_t(m_currentPoint);
    } else if (property == ChartProperty::SeriesSymbol) {
        if (seriesValid)
            value = m_series[m_currentSeries - 1].symbol;
    } else if (auto it = m_settings.find(property); it != m_settings.end()) {
        value = it->second;
    }
    const std::int16_t result = integerOf(value);
    if (theRecorder)
        record(ChartAccess::Read, property, result);
    return result;
}

void Chart::storeValue(float value) {
    // A value for a point or series beyond the counts has nowhere to go and is dropped.
    if (m_currentSeries >= 1 && m_currentSeries <= int(m_series.size()) && m_currentPoint >= 1 &&
        m_currentPoint <= m_count)
        m_series[std::size_t(m_currentSeries - 1)].values[std::size_t(m_currentPoint - 1)] = value;
}

void Chart::setPointCount(std::int16_t count) {
    // A negative count holds no points. Labels belong to one count: a new count starts
    // without them, so that no label of an earlier drawing lingers.
    m_count = count;
    for (Series& s : m_series)
        s.values.resize(std::max<int>(0, count), 0.0f);
    m_labels.clear();
}

void Chart::setSeriesCount(std::int16_t count) {
    m_series.resize(std::clamp<int>(count, 0, maxSeries));
    for (Series& s : m_series)
        s.values.resize(std::max<int>(0, m_count), 0.0f);
}

float Chart::value(int series, int point) const {
    if (series < 1 || series > int(m_series.size()) || point < 1 || point > m_count)
        return 0.0f;
    return m_series[series - 1].values[point - 1];
}

QString Chart::label(int point) const {
    auto it = m_labels.find(point);
    return it == m_labels.end() ? QString() : it->second;
}

QString Chart::xAxisTitle() const {
    return m_xAxisTitle;
}
QString Chart::yAxisTitle() const {
    return m_yAxisTitle;
}

QString Chart::legendName(int series) const {
    const QStringList names = m_legendNames.split(QLatin1Char(','));
    if (series >= 1 && series <= names.size())
        return names.at(series - 1).trimmed();
    return QStringLiteral("Series %1").arg(series);
}

double Chart::number(ChartProperty property) const {
    auto it = m_settings.find(property);
    return it == m_settings.end() ? 0.0 : numberOf(it->second);
}

// A style number within its range; anything else draws as the fallback.
int Chart::style(ChartProperty property, int lowest, int highest, int fallback) const {
    const double v = std::round(number(property));
    return v >= lowest && v <= highest ? int(v) : fallback;
}

QString Chart::text(ChartProperty property) const {
    auto it = m_settings.find(property);
    return it == m_settings.end() ? QString() : textOf(it->second);
}

QPixmap Chart::render(QSize size) {
    return m_plot->toPixmap(size.width(), size.height());
}

void Chart::setAdaptiveSampling(bool enabled) {
    m_adaptiveSampling = enabled;
}

void Chart::showCleared() {
    m_drawn = false;
    // The graphs stay for the next drawing, empty and hidden.
    for (int g = 0; g < m_plot->graphCount(); ++g) {
        m_plot->graph(g)->data()->clear();
        m_plot->graph(g)->setVisible(false);
    }
    m_plot->legend->setVisible(false);
    m_title->setText(QString());
    m_bottomTitle->setText(QString());
    for (QCPAxis* axis : {m_plot->xAxis, m_plot->yAxis}) {
        axis->setTicker(QSharedPointer<QCPAxisTickerText>::create());
        axis->setLabel(QString());
        axis->grid()->setVisible(false);
    }
    m_plot->setBackground(QBrush(paletteColour(15)));
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void Chart::draw() {
    m_drawn = true;
    m_plot->setBackground(QBrush(paletteColour(style(ChartProperty::Background, 0, 15, 15))));
    m_title->setText(text(ChartProperty::PlotTitle));
    m_bottomTitle->setText(text(ChartProperty::BottomTitle));
    drawFrame();
    drawXAxis();
    drawYAxis();
    drawSeries();
    drawLegend();
    // Drawn once control is back in the event loop, however many writes came before.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void Chart::drawFrame() {
    const bool boxed = style(ChartProperty::AxisFrame, 0, 1, 0) == 0;
    for (QCPAxis* axis : {m_plot->xAxis2, m_plot->yAxis2}) {
        axis->setVisible(boxed);
        axis->setTicks(false);
        axis->setTickLabels(false);
    }
    const int grid = style(ChartProperty::Grid, 0, 3, 3);
    m_plot->yAxis->grid()->setVisible(grid == 1 || grid == 3);
    m_plot->xAxis->grid()->setVisible(grid == 2 || grid == 3);
    const bool outside = style(ChartProperty::TickSide, 0, 1, 1) == 1;
    for (QCPAxis* axis : {m_plot->xAxis, m_plot->yAxis}) {
        if (outside)
            axis->setTickLength(0, 5);
        else
            axis->setTickLength(5, 0);
    }
}

void Chart::drawXAxis() {
    // Over the point numbers; labels stand at the points they were written to.
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    for (const auto& [point, text] : m_labels)
        if (point >= 1 && point <= m_count)
            ticker->addTick(point, text);
    m_plot->xAxis->setTicker(ticker);
    m_plot->xAxis->setLabel(m_xAxisTitle);
    if (m_count >= 2)
        m_plot->xAxis->setRange(1, m_count);
    else
        m_plot->xAxis->setRange(0, 2);
}

void Chart::drawYAxis() {
    QCPRange range;
    if (style(ChartProperty::YRangeMode, 0, 2, 0) == 2) {
        range = readableRange(number(ChartProperty::YMin), number(ChartProperty::YMax));
    } else {
        // Fitted to the data.
        double low = INFINITY, high = -INFINITY;
        for (const Series& s : m_series)
            for (float v : s.values)
                if (std::isfinite(v)) {
                    low = std::min<double>(low, v);
                    high = std::max<double>(high, v);
                }
        range = readableRange(low, high);
    }
    const double ticks = std::round(number(ChartProperty::YTicks));
    const int intervals = ticks >= 1 ? int(std::min<double>(ticks, maxYIntervals)) : 1;
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    for (int i = 0; i <= intervals; ++i) {
        const double v = range.lower + range.size() * i / intervals;
        ticker->addTick(v, QLocale().toString(v, 'g', 7));
    }
    m_plot->yAxis->setTicker(ticker);
    m_plot->yAxis->setLabel(m_yAxisTitle);
    m_plot->yAxis->setRange(range);
}

void Chart::drawSeries() {
    // One graph per series, kept from one drawing to the next.
    while (m_plot->graphCount() > int(m_series.size()))
        m_plot->removeGraph(m_plot->graphCount() - 1);
    while (m_plot->graphCount() < int(m_series.size()))
        m_plot->addGraph();
    const bool coloured = style(ChartProperty::ColourScheme, 0, 1, 1) == 1;
    const bool joined = style(ChartProperty::LineJoin, 0, 1, 1) == 1;
    const int thickness = style(ChartProperty::LineThickness, 0, 5, 1);
    const int symbolSize = style(ChartProperty::SymbolSize, 1, 100, 6);
    // Symbols only where they stand apart; on dense data they would hide the line.
    const bool symbolsFit = std::max<int>(0, m_count - 1) * 1.5 * symbolSize <= width() * 0.85;
    const int count = std::max<int>(0, m_count);

    for (int s = 0; s < int(m_series.size()); ++s) {
        QCPGraph* graph = m_plot->graph(s);
        graph->setVisible(true);
        const QColor colour = coloured ? seriesColour(s) : QColor(Qt::black);
        graph->setPen(QPen(colour, thickness));
        graph->setLineStyle(joined ? QCPGraph::lsLine : QCPGraph::lsNone);
        int symbol = 0;
        try {
            symbol = integerOf(m_series[s].symbol);
        } catch (const Failure&) {
            // A symbol number that does not fit draws no symbol.
        }
        const bool symbols = symbolsFit || !joined;
        graph->setScatterStyle(
            QCPScatterStyle(symbols ? symbolShape(symbol) : QCPScatterStyle::ssNone, symbolSize));
        graph->setName(legendName(s + 1));
        graph->setAdaptiveSampling(m_adaptiveSampling);

        QVector<QCPGraphData> data(count);
        for (int i = 0; i < count; ++i)
            data[i] = QCPGraphData(i + 1, m_series[s].values[i]);
        graph->data()->set(data, true);
    }
}

void Chart::drawLegend() {
    const int place = style(ChartProperty::LegendPlace, 0, 4, 4);
    m_plot->legend->setVisible(place != 0 && !m_series.empty());
    static const Qt::Alignment corners[] = {
        Qt::AlignTop | Qt::AlignRight, Qt::AlignTop | Qt::AlignLeft,
        Qt::AlignBottom | Qt::AlignLeft, Qt::AlignBottom | Qt::AlignRight,
        Qt::AlignTop | Qt::AlignRight};
    m_plot->axisRect()->insetLayout()->setInsetAlignment(0, corners[place]);
}
