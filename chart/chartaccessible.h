#pragma once

#include <QAccessibleWidget>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

class ChartView;
struct ChartDrawing;

// The chart as a screen reader meets it: role Chart, named by its plot title ("Chart" when it
// has none), a description that sums up the drawing, its view and its cursors, the readout's
// text as its value (its point as the number, which an assistive tool may also set), and a
// table of the points in view: one row a point, its columns the point, its X value and each
// series' value, each cell at its place on the screen.
class ChartAccessible : public QAccessibleWidget,
                        public QAccessibleTableInterface,
                        public QAccessibleValueInterface {
public:
    explicit ChartAccessible(ChartView* view);
    ~ChartAccessible() override;

    // Gives every chart view this interface; installed once, by the first view made.
    static void installFactory();

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // The table.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

    // The value: the readout's point, 0 where it shows none.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

    // What the cells read.
    ChartView* chartView() const;
    // The text of a cell, by point and column.
    QString cellText(int point, int column) const;
    // A cell's place on the screen, by point and column.
    QRect cellRect(int point, int column) const;
    int firstInView() const;

private:
    void dropCells() const;
    // The cells made so far, by point and column, for the drawing and view they were made in.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
    mutable const ChartDrawing* m_cellsDrawing = nullptr;
    mutable int m_cellsFirst = 0, m_cellsLast = -1;
};

// The chart's description, as its accessible interface gives it.
QString chartDescription(const ChartView& view);
// The readout's text, as the chart's accessible value; empty where it shows none.
QString readoutText(const ChartView& view);

// Tells assistive tools what changed on a chart, at most a few times a second so that a screen
// reader is not flooded: a new drawing or view (the table and the description anew), the readout
// moved (the value), a cursor placed (the description). Changes that come faster are told
// together once the interval is over.
class ChartAnnouncer : public QObject {
    Q_OBJECT
public:
    explicit ChartAnnouncer(ChartView* view);

    // The shortest time between two announcements.
    static constexpr int intervalMs = 250;
    // Where the events go: Qt's accessibility, or a test's recorder (nullptr for Qt's again).
    using Sink = void (*)(QAccessibleEvent* event);
    static void setSink(Sink sink);

private:
    struct Shown {
        const void* drawing = nullptr;
        QString title;
        int first = 0, last = -1;
        int readout = 0;
        QString readoutText;
        int a = 0, b = 0;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const;
    void changed();
    void announce();
    void send(QAccessibleEvent* event) const;

    ChartView* m_view;
    Shown m_told;
    QElapsedTimer m_since;
    QTimer m_later;
};
