#include "chartdrawing.h"

#include "chartcontent.h"
#include "chartview.h"

#include <algorithm>
#include <cmath>

ChartDrawing ChartDrawing::of(const ChartContent& content, const ChartView& view) {
    ChartDrawing d;
    d.count = std::max<int>(0, content.count);
    d.xTitle = content.xAxisTitle;
    for (const auto& [point, text] : content.labels)
        if (point >= 1 && point <= d.count)
            d.labels.emplace(point, text);
    for (int g = 0; g < int(content.series.size()) && g < view.graphCount(); ++g) {
        QCPGraph* graph = view.graph(g);
        d.series.push_back({content.legendName(g + 1), graph->pen().color(), graph});
    }
    d.xScale = labelScale(content);
    if (content.spacing.size() >= std::size_t(d.count))
        d.spacing.assign(content.spacing.begin(), content.spacing.begin() + d.count);
    return d;
}

double ChartDrawing::value(std::size_t s, int point) const {
    if (s >= series.size())
        return NAN;
    const QCPGraph* graph = series[s].graph;
    if (!graph || point < 1 || point > graph->data()->size())
        return NAN;
    return graph->data()->at(point - 1)->value;
}

QString ChartDrawing::xText(int point) const {
    if (xScale)
        return xScale->text(xScale->at(point));
    const auto it = labels.find(point);
    return it == labels.end() ? QString() : it->second;
}

std::pair<int, int> pointsIn(const QCPRange& x, int count) {
    return {std::max(1, int(std::ceil(x.lower - 1e-9))),
            std::min(count, int(std::floor(x.upper + 1e-9)))};
}

int nearestPoint(const QCPAxis& x, int count, double pixel) {
    const auto [first, last] = pointsIn(x.range(), count);
    if (first > last)
        return 0;
    return int(std::clamp<double>(std::round(x.pixelToCoord(pixel)), first, last));
}
