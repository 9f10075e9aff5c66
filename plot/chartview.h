#pragma once

#include <qcustomplot.h>

struct ChartContent;

// What a chart shows, drawn with QCustomPlot: either a cleared chart or the drawing of a
// chart's content. It reads the content and never changes it.
class ChartView : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);

    // The whole drawing of content, replotted once control is back in the event loop.
    void draw(const ChartContent& content);
    // The empty frame only: no series, titles, labels or legend.
    void showCleared();
    bool isDrawn() const { return m_drawn; }

    // QCustomPlot's thinning of dense lines to what the pixels can show; on by default.
    void setAdaptiveSampling(bool enabled) { m_adaptiveSampling = enabled; }

    // The drawing buffers take the device pixel ratio of the screen the chart is on, so that it
    // stays sharp at any scale; QCustomPlot reads the ratio only once, when it is made.
    void followDevicePixelRatio();

protected:
    // Once shown, the chart follows the ratio, and again whenever its window changes screen.
    void showEvent(QShowEvent* event) override;

private:
    void drawFrame(const ChartContent& content);
    void drawXAxis(const ChartContent& content);
    void drawYAxis(const ChartContent& content);
    void drawSeries(const ChartContent& content);
    void drawLegend(const ChartContent& content);

    QCPTextElement* m_title = nullptr;
    QCPTextElement* m_bottomTitle = nullptr;
    bool m_drawn = false;
    bool m_adaptiveSampling = true;
};
