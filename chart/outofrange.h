#pragma once

#include <qcustomplot.h>

#include <QString>
#include <vector>

// How many points of a curve lie beyond a Y range.
struct OutsideCount {
    QString name;
    int above = 0;
    int below = 0;
};

// Where a curve runs beyond the Y range in view: a small triangle in the curve's colour on the
// plot area's top or bottom edge, pointing out, where the line between two points leaves the
// range and where it enters it again; and at the first or last point in view when the curve is
// beyond the range there. Unjoined points beyond the range each have one. Marks closer than a
// few pixels along an edge are one. Drawn with the curves, in pictures too.
class OutOfRangeMarks : public QCPLayerable {
    Q_OBJECT
public:
    // On a layer of its own just above the curves', sharing their buffer.
    explicit OutOfRangeMarks(QCustomPlot* plot);

    // The series' graphs are the plot's first ones; any after them are not marked.
    void setSeriesCount(int count) { m_seriesCount = count; }

    struct Mark {
        double key; // in point numbers
        bool above; // on the top edge; else on the bottom one
        QColor colour;
        bool operator==(const Mark&) const = default;
    };
    // The marks of the visible graphs at the axes' present ranges, by graph, left to right.
    std::vector<Mark> marks() const;
    // For each visible series' graph, its points beyond a Y range.
    std::vector<OutsideCount> countOutside(const QCPRange& range) const;

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    QRect clipRect() const override;
    void draw(QCPPainter* painter) override;

private:
    int m_seriesCount = 0;
};

// "12 points of X21 lie above the Y range; 1 point of R21 lies below the Y range", or an empty
// text when every point lies within it.
QString describeOutside(const std::vector<OutsideCount>& counts);
