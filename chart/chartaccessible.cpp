/*
 * Exposes a chart to assistive technology as a table, a value and a text description, and reports
 * changes to it at a limited rate. The factory gives Qt an accessible object for a chart view, and
 * that object makes cells on demand for the points in view. Cells hold no chart data: they go back
 * to the view's accessible object, which reads the current drawing, so they answer with nothing
 * once the view is gone. The announcer compares snapshots of what the chart shows and sends events
 * for the parts that differ. The factory has to be installed before events go out, which the
 * announcer's constructor sees to.
 */
#include "chartaccessible.h"

#include "chartcursors.h"
#include "chartdrawing.h"
#include "chartinteraction.h"
#include "chartreadout.h"
#include "charttitle.h"
#include "chartview.h"
#include "localnumber.h"
#include "overlay.h"

#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {
// The difference row keeps its label, since "cursor B - A" would misname it; a row labelled "A"
// becomes "cursor A".
QString cursorName(const QStringList& row) {
    return row.value(0) == QLatin1String("B - A") ? row.value(0)
                                                  : QStringLiteral("cursor ") + row.value(0);
}

// One cell of the chart's table: a point's number, X value or a series' value there.
class ChartCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ChartCellAccessible(ChartView* view, int point, int column)
        : m_view(view), m_point(point), m_column(column) {}

    // A cell is tied to a point number, not to a row, so scrolling that point out of view makes it
    // invalid. With 5 rows starting at point 10, points 10 to 14 are valid.
    bool isValid() const override {
        const ChartAccessible* t = chart();
        return t && m_point >= t->firstInView() && m_point < t->firstInView() + t->rowCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Qt caches the interface of an object, so this yields the same pointer as the chart's own,
    // which ChartAccessible::indexOfChild relies on when it compares parents.
    QAccessibleInterface* parent() const override {
        return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // The name is the cell's content; the description says where that content belongs, as column
    // and point.
    QString text(QAccessible::Text t) const override {
        const ChartAccessible* chart = this->chart();
        if (!chart)
            return QString();
        if (t == QAccessible::Name)
            return chart->cellText(m_point, m_column);
        if (t == QAccessible::Description)
            return chart->columnDescription(m_column) + QStringLiteral(" at point ") +
                   QString::number(m_point);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const ChartAccessible* chart = this->chart();
        return chart ? chart->cellRect(m_point, m_column) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    // Rows count from the first point in view: point 12 in a view that starts at point 10 is row
    // 2. The result is -1 once the view is gone.
    int rowIndex() const override {
        const ChartAccessible* chart = this->chart();
        return chart ? m_point - chart->firstInView() : -1;
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // The cast holds because chartFactory creates a ChartAccessible for a ChartView. Callers must
    // check for null, which is what a destroyed view gives.
    const ChartAccessible* chart() const {
        return m_view ? static_cast<ChartAccessible*>(QAccessible::queryAccessibleInterface(m_view))
                      : nullptr;
    }

    // Turns null by itself when the view is destroyed, so a cell that outlives its view has no
    // dangling pointer.
    QPointer<ChartView> m_view;
    int m_point;
    int m_column;
};

// Null for other objects lets Qt go on to its other factories.
QAccessibleInterface* chartFactory(const QString&, QObject* object) {
    if (auto* view = qobject_cast<ChartView*>(object))
        return new ChartAccessible(view);
    return nullptr;
}

// Shared by all announcers; while it is null, events go to Qt's accessibility system.
ChartAnnouncer::Sink theSink = nullptr;
} // namespace

// Joins the parts with "; ": series names and point count, the range of each series, the points in
// view, then the cursors. A chart that isn't drawn or has no points gives just "No drawing".
QString chartDescription(const ChartView& view) {
    const ChartInteraction& interaction = view.interaction();
    const std::shared_ptr<const ChartDrawing> drawing = interaction.drawing();
    const ChartDrawing& d = *drawing;
    if (!view.isDrawn() || d.count < 1)
        return QStringLiteral("No drawing");
    QStringList names;
    for (const ChartDrawing::Series& s : d.series)
        names << s.name;
    QStringList parts{names.join(QStringLiteral(" and ")) + QStringLiteral(", ") +
                      QString::number(d.count) +
                      (d.count == 1 ? QStringLiteral(" point") : QStringLiteral(" points"))};
    for (std::size_t s = 0; s < d.series.size(); ++s) {
        // The limits start inverted, so a series without a finite value still has low above high
        // afterwards and gets no range. Points are numbered from 1.
        double low = INFINITY, high = -INFINITY;
        for (int p = 1; p <= d.count; ++p)
            if (const double v = d.value(s, p); std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        if (low <= high)
            parts << d.series[s].name + QStringLiteral(" from ") + valueText(low) +
                         QStringLiteral(" to ") + valueText(high);
    }
    // A first point above the last one means that no point is in view.
    const auto [first, last] = interaction.pointsInView();
    parts << (first <= last ? QStringLiteral("view: points %1 to %2").arg(first).arg(last)
                            : QStringLiteral("view: no point"));
    const QList<QStringList>& rows = interaction.cursors().rows();
    // Row 0 holds the column headings, so cursors start at row 1. In a cursor row, column 0 is the
    // label, column 1 the point number (for "B - A" a number of points), and the values follow
    // from column 2. Label "A", point 5 and a value 2.0 under heading "X" give "cursor A at point
    // 5: X 2.0".
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        const bool difference = row.value(0) == QLatin1String("B - A");
        QString text =
            cursorName(row) + (difference ? QStringLiteral(": %1 points").arg(row.value(1))
                                          : QStringLiteral(" at point %1").arg(row.value(1)));
        QStringList values;
        for (qsizetype c = 2; c < row.size(); ++c)
            values << rows[0].value(c) + u' ' + row[c];
        parts << text + (difference ? QStringLiteral(", ") : QStringLiteral(": ")) +
                     values.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

// Runs of spaces within a line shrink to one, so that padding does not end up in the spoken text.
QString readoutText(const ChartView& view) {
    QStringList lines = view.interaction().readout().lines();
    for (QString& line : lines)
        line = line.simplified();
    return lines.join(QStringLiteral("; "));
}

ChartAccessible::ChartAccessible(ChartView* view) : QAccessibleWidget(view, QAccessible::Chart) {}

ChartAccessible::~ChartAccessible() {
    dropCells();
}

// The static initializer runs once, so this may be called for each chart without registering the
// factory again.
void ChartAccessible::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The constructor takes nothing but a ChartView, so the widget can be cast without a check.
ChartView* ChartAccessible::chartView() const {
    return static_cast<ChartView*>(widget());
}

QString ChartAccessible::text(QAccessible::Text t) const {
    const ChartView* view = chartView();
    switch (t) {
    case QAccessible::Name: {
        const QString title = view->isDrawn() ? view->title()->text() : QString();
        return title.isEmpty() ? QStringLiteral("Chart") : title;
    }
    case QAccessible::Description:
        return chartDescription(*view);
    case QAccessible::Value:
        return readoutText(*view);
    default:
        return QAccessibleWidget::text(t);
    }
}

int ChartAccessible::firstInView() const {
    return chartView()->interaction().pointsInView().first;
}

// Both ends count: points 3 to 7 make 5 rows. An empty view, with last below first, is held at 0
// instead of going negative.
int ChartAccessible::rowCount() const {
    const auto [first, last] = chartView()->interaction().pointsInView();
    return chartView()->isDrawn() ? std::max(0, last - first + 1) : 0;
}

int ChartAccessible::columnCount() const {
    return chartView()->interaction().drawing()->columnCount();
}

QString ChartAccessible::columnDescription(int column) const {
    return chartView()->interaction().drawing()->columnName(column);
}

QString ChartAccessible::rowDescription(int row) const {
    return QStringLiteral("point %1").arg(firstInView() + row);
}

QString ChartAccessible::cellText(int point, int column) const {
    return chartView()->interaction().drawing()->cellText(point, column);
}

// Column 0 gets a strip over the whole plot height, column 1 a box below the plot, and a series
// column a box around the point's marker. The X axis is in point numbers, so the distance to the
// next point is the cell width, kept between 1 and 40 pixels: points 0.2 pixels apart still get a
// cell 1 pixel wide.
QRect ChartAccessible::cellRect(int point, int column) const {
    const ChartView* view = chartView();
    const QRect area = view->axisRect()->rect();
    const double x = view->xAxis->coordToPixel(point);
    const double step = std::abs(view->xAxis->coordToPixel(point + 1) - x);
    const int width = int(std::clamp(step, 1.0, 40.0));
    const int left = int(std::lround(x - width / 2.0));
    QRect r;
    if (column == 0) {
        r = QRect(left, area.top(), width, area.height());
    } else if (column == 1) {
        // QRect::bottom() is the last row inside the plot, hence the + 1. The height is what
        // remains of the view, from 1 up to 24 pixels.
        r = QRect(left, area.bottom() + 1, width, std::max(1, view->height() - area.bottom() - 1));
        r.setHeight(std::min(r.height(), 24));
    } else {
        const double v = view->interaction().drawing()->value(
            std::size_t(column - ChartDrawing::fixedColumns), point);
        // An odd size leaves a middle pixel for the marker's centre. A value outside the visible Y
        // range is held at the plot's edge, and a missing one is put at mid-height, so the box
        // always has a position.
        const int size = 2 * int(markerRadius) + 1;
        const double y = std::isfinite(v) ? std::clamp(view->yAxis->coordToPixel(v),
                                                       double(area.top()), double(area.bottom()))
                                          : area.center().y();
        r = QRect(left, int(std::lround(y)) - size / 2, width, size);
    }
    // Accessibility rectangles are in screen coordinates.
    return QRect(view->mapToGlobal(r.topLeft()), r.size());
}

// Qt's registry owns the cells, so they are deleted through their ids. Pointers handed out earlier
// are invalid after this.
void ChartAccessible::dropCells() const {
    for (const auto& [key, id] : m_cells)
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

// Returns the cell of a zero-based row and column, or null outside the table. Cells are kept so
// that repeated requests give the same object. The key uses the point number: row 2, column 1 in a
// view from point 10 is (12, 1).
QAccessibleInterface* ChartAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Cells made for another drawing or view are gone.
    const ChartDrawing* drawing = chartView()->interaction().drawing().get();
    const auto [first, last] = chartView()->interaction().pointsInView();
    if (drawing != m_cellsDrawing || first != m_cellsFirst || last != m_cellsLast) {
        dropCells();
        m_cellsDrawing = drawing;
        m_cellsFirst = first;
        m_cellsLast = last;
    }
    const std::pair<int, int> key(first + row, column);
    if (const auto it = m_cells.find(key); it != m_cells.end())
        return QAccessible::accessibleInterface(it->second);
    auto* cell = new ChartCellAccessible(chartView(), key.first, column);
    // Registration hands the cell over to Qt and yields the id that dropCells needs.
    m_cells[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
}

int ChartAccessible::childCount() const {
    return rowCount() * columnCount();
}

// Children run row by row: with 3 columns, index 7 is row 2, column 1. The test for zero columns
// also prevents a division by zero.
QAccessibleInterface* ChartAccessible::child(int index) const {
    const int columns = columnCount();
    return index < 0 || columns == 0 ? nullptr : cellAt(index / columns, index % columns);
}

// The inverse of child(). Role and parent are checked first, so a cell of another chart or a
// different kind of child gives -1.
int ChartAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->role() != QAccessible::Cell || child->parent() != this)
        return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
}

// Takes screen coordinates. Any height within the plot leads to column 0, whose rectangle spans
// the full plot height, so only the X position picks the point.
QAccessibleInterface* ChartAccessible::childAt(int x, int y) const {
    const ChartView* view = chartView();
    const QPoint local = view->mapFromGlobal(QPoint(x, y));
    const int point = nearestPoint(*view->xAxis, view->interaction().drawing()->count, local.x());
    if (!view->isDrawn() || point < 1 || !inPlotArea(*view, local))
        return nullptr;
    return cellAt(point - firstInView(), 0);
}

// The casts matter: the table and value interfaces are separate bases, and a plain this turned
// into void* could point at the wrong one.
void* ChartAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant ChartAccessible::currentValue() const {
    return chartView()->interaction().readout().point();
}

// The value is a point number and is passed on without a range check here; a value that doesn't
// convert arrives as 0.
void ChartAccessible::setCurrentValue(const QVariant& value) {
    chartView()->interaction().showReadoutAt(value.toInt());
}

// At least 1, so that the range does not fall below the minimum when there are no points.
QVariant ChartAccessible::maximumValue() const {
    return std::max(1, chartView()->interaction().drawing()->count);
}

QVariant ChartAccessible::minimumValue() const {
    return 1;
}

// The view must already have its title and interaction, because the first snapshot reads both.
// That snapshot counts as told, so the state at construction is not announced.
ChartAnnouncer::ChartAnnouncer(ChartView* view) : QObject(view), m_view(view) {
    ChartAccessible::installFactory();
    m_later.setSingleShot(true);
    connect(&m_later, &QTimer::timeout, this, &ChartAnnouncer::announce);
    connect(&view->interaction(), &ChartInteraction::shownChanged, this, &ChartAnnouncer::changed);
    m_told = shown();
}

void ChartAnnouncer::setSink(Sink sink) {
    theSink = sink;
}

// The drawing's address is kept for comparison alone and does not keep the drawing alive. The
// readout's text is stored beside its point, since the text can change while the point stays.
ChartAnnouncer::Shown ChartAnnouncer::shown() const {
    const ChartInteraction& interaction = m_view->interaction();
    Shown s;
    s.drawing = interaction.drawing().get();
    s.title = m_view->title()->text();
    std::tie(s.first, s.last) = interaction.pointsInView();
    s.readout = interaction.readout().point();
    s.readoutText = readoutText(*m_view);
    s.a = interaction.cursors().points().a;
    s.b = interaction.cursors().points().b;
    return s;
}

// The snapshot comes last in the test because it builds strings. Changes skipped while no one
// listens stay different from m_told, so they are included in the next announcement.
void ChartAnnouncer::changed() {
    // Called on nearly every mouse move: nothing is built while no one listens or while an
    // announcement is already due.
    if ((!theSink && !QAccessible::isActive()) || m_later.isActive() || shown() == m_told)
        return;
    // Without an earlier announcement the full interval counts as passed, and the change goes out
    // at once. If 30 ms have passed, the timer waits intervalMs - 30; later changes in that time
    // are covered by the snapshot taken when it fires.
    const qint64 since = m_since.isValid() ? m_since.elapsed() : intervalMs;
    if (since >= intervalMs)
        announce();
    else
        m_later.start(int(intervalMs - since));
}

// m_told is replaced before any event is sent, so a change that a listener triggers in reply is
// compared with the new state. If the chart has returned to what was told, no event goes out.
void ChartAnnouncer::announce() {
    const Shown now = shown();
    const Shown was = std::exchange(m_told, now);
    m_since.restart();
    const bool table = now.drawing != was.drawing || now.first != was.first || now.last != was.last;
    if (table) {
        QAccessibleTableModelChangeEvent reset(m_view,
                                               QAccessibleTableModelChangeEvent::ModelReset);
        send(&reset);
    }
    if (now.title != was.title || now.drawing != was.drawing) {
        QAccessibleEvent name(m_view, QAccessible::NameChanged);
        send(&name);
    }
    // The description contains the points in view and the cursors, so it goes stale with either,
    // as well as with the drawing.
    if (table || now.a != was.a || now.b != was.b) {
        QAccessibleEvent description(m_view, QAccessible::DescriptionChanged);
        send(&description);
    }
    if (now.readout != was.readout || now.readoutText != was.readoutText) {
        QAccessibleValueChangeEvent value(m_view, now.readout);
        send(&value);
    }
}

// The events live on the stack of announce(), so a sink must not keep the pointer after it
// returns.
void ChartAnnouncer::send(QAccessibleEvent* event) const {
    if (theSink)
        theSink(event);
    else
        QAccessible::updateAccessibility(event);
}
