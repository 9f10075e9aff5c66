#pragma once

#include <QWidget>
#include <array>
#include <memory>

class ChartInteraction;
class QTableView;
struct ChartDrawing;
class PointTableModel;

// The text beside the chart: a window of its own listing every point of the drawing (point, X
// value, each series' value) with a last column that marks the rows in view and the cursors'
// rows; choosing a row, by the keys or the mouse, moves the chart's readout to its point.
class ChartDataTable : public QWidget {
    Q_OBJECT
public:
    ChartDataTable(ChartInteraction* interaction, QWidget* chart);

    void setDrawing(std::shared_ptr<const ChartDrawing> drawing);
    QTableView* table() const { return m_table; }
    // The marks of a point's row, as its last column shows them: "in view", "cursor A", ...
    QString marks(int point) const;

signals:
    // The user closed the window.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Placed and sized for its columns when first shown.
    void showEvent(QShowEvent* event) override;

private:
    // The readout's point as the chart shows it, as the current row.
    void followChart();

    ChartInteraction* m_interaction;
    PointTableModel* m_model;
    QTableView* m_table;
    bool m_choosing = false;
    bool m_placed = false;
    // The view's first and last point and the cursors' points the marks were drawn for.
    std::array<int, 4> m_marked{};
};
