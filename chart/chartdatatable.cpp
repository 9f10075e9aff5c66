/*
 * Shows a drawing's points as table rows and keeps the current row and the chart's readout on the
 * same point, in both directions. A row chosen here goes to the interaction's showReadoutAt; a
 * change on the chart comes back by shownChanged and ends in followChart. m_choosing is set during
 * either move so that one does not set off the other. The model holds the drawing for its texts
 * but keeps no marks: it asks the window, which reads them from the interaction each time.
 */
#include "chartdatatable.h"

#include "chartdrawing.h"
#include "chartinteraction.h"
#include "chartreadout.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

// Every point of a drawing as a row; the last column the row's marks.
class PointTableModel : public QAbstractTableModel {
public:
    // Called while the window's own constructor is still running, so the pointer is only stored
    // here.
    explicit PointTableModel(const ChartDataTable* table, QObject* parent)
        : QAbstractTableModel(parent), m_table(table),
          m_drawing(std::make_shared<const ChartDrawing>()) {}

    // A full reset, since the numbers of rows and columns may both change with the drawing.
    void setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
        beginResetModel();
        m_drawing = std::move(drawing);
        endResetModel();
    }
    const ChartDrawing& drawing() const { return *m_drawing; }
    // One past the drawing's own columns: with 4 of those, numbered 0 to 3, the marks are column 4
    // and the table has 5.
    int marksColumn() const { return m_drawing->columnCount(); }
    void marksChanged() {
        // An empty table has no last row to name. The range spans all columns because the marks
        // tint the whole row, not just their own cell.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, marksColumn()),
                             {Qt::DisplayRole, Qt::BackgroundRole});
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : m_drawing->count;
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : marksColumn() + 1;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return QVariant();
        if (orientation == Qt::Vertical)
            return section + 1;
        if (section == marksColumn())
            return QStringLiteral("shown");
        return m_drawing->columnName(section);
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const int point = index.row() + 1;
        const int column = index.column();
        if (role == Qt::BackgroundRole) {
            const QString marks = m_table->marks(point);
            // Looks for the word marks() writes, so the two must agree. Tested first, so a row
            // marked "in view, cursor A" gets the cursor's tint and not the paler one of the view.
            if (marks.contains(QLatin1String("cursor")))
                return QColor(255, 236, 200);
            return marks.isEmpty() ? QVariant() : QVariant(QColor(232, 240, 255));
        }
        if (role == Qt::TextAlignmentRole)
            return column == marksColumn() ? QVariant()
                                           : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return QVariant();
        if (column == marksColumn())
            return m_table->marks(point);
        return m_drawing->cellText(point, column);
    }

private:
    const ChartDataTable* m_table;
    std::shared_ptr<const ChartDrawing> m_drawing;
};

ChartDataTable::ChartDataTable(ChartInteraction* interaction, QWidget* chart)
    : QWidget(chart, Qt::Tool), m_interaction(interaction),
      m_model(new PointTableModel(this, this)), m_table(new QTableView(this)) {
    setWindowTitle(QStringLiteral("Data Table"));
    m_table->setModel(m_model);
    m_table->setAccessibleName(QStringLiteral("Points"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    // Escape closes it, as a dialog's does; the chart's window is active again.
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    // The table inside has the keyboard focus as a rule, so the shortcut must also work from child
    // widgets.
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // Only after setModel, which creates this selection model. Another setModel would replace it
    // and leave this connection on the old one, so new drawings go into the same model.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_choosing || !current.isValid())
                    return;
                // Should the readout's move emit shownChanged, followChart then returns at once
                // instead of setting the row again. Row 4 is point 5.
                m_choosing = true;
                m_interaction->showReadoutAt(current.row() + 1);
                m_choosing = false;
            });
    connect(interaction, &ChartInteraction::shownChanged, this, [this] {
        if (!isVisible())
            return;
        // The marks are drawn again only when the view or the cursors changed, not at every
        // move of the readout.
        const auto [first, last] = m_interaction->pointsInView();
        const ChartCursors::Points cursors = m_interaction->cursors().points();
        const std::array<int, 4> marked{first, last, cursors.a, cursors.b};
        // exchange stores the new numbers and hands back the old ones, so each change is told
        // once. A view going from points 1 to 50 to points 10 to 20 redraws the marks; a move of
        // the readout alone leaves all four numbers equal.
        if (std::exchange(m_marked, marked) != marked)
            m_model->marksChanged();
        followChart();
    });
}

void ChartDataTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing places the window; later ones keep the size and position the user
    // gave it.
    if (m_placed)
        return;
    m_placed = true;
    // As wide as its columns, as tall as the chart allows; at the chart's top right corner.
    m_table->resizeColumnsToContents();
    const QHeaderView* header = m_table->horizontalHeader();
    const int width = header->length() + m_table->verticalScrollBar()->sizeHint().width() +
                      2 * m_table->frameWidth() + header->defaultSectionSize() / 2;
    const auto* chart = parentWidget();
    // With a chart 700 high and rows of 20 this is min(660, 520) = 520. A very low chart would
    // give too little or even a negative height, hence the floor of 120 below.
    const int height =
        std::min(chart->height() - 40, 26 * m_table->verticalHeader()->defaultSectionSize());
    resize(width, std::max(height, 120));
    // After resize, because the position is reckoned from the frame's new width.
    const QPoint corner = chart->mapToGlobal(chart->rect().topRight());
    move(corner.x() - frameGeometry().width() - 12, corner.y() + 30);
}

// The remembered numbers belong to the old drawing's rows, so they are forgotten before the model
// is reset.
void ChartDataTable::setDrawing(std::shared_ptr<const ChartDrawing> drawing) {
    m_marked = {};
    m_model->setDrawing(std::move(drawing));
}

// Read afresh at each call. Two cursors on one point in view give "in view, cursor A, cursor B".
// An unpinned cursor is at 0, which no row's point equals.
QString ChartDataTable::marks(int point) const {
    QStringList marks;
    const auto [first, last] = m_interaction->pointsInView();
    if (point >= first && point <= last)
        marks << QStringLiteral("in view");
    const ChartCursors::Points cursors = m_interaction->cursors().points();
    if (cursors.a == point)
        marks << QStringLiteral("cursor A");
    if (cursors.b == point)
        marks << QStringLiteral("cursor B");
    return marks.join(QStringLiteral(", "));
}

void ChartDataTable::followChart() {
    const int point = m_interaction->readout().point();
    if (m_choosing || point < 1 || point > m_model->rowCount())
        return;
    const QModelIndex row = m_model->index(point - 1, 0);
    // Already current: returning here spares a scroll that would pull the table back from where
    // the user moved it.
    if (m_table->currentIndex().row() == row.row())
        return;
    // Keeps currentRowChanged from sending the same point back to the readout.
    m_choosing = true;
    m_table->setCurrentIndex(row);
    m_table->scrollTo(row);
    m_choosing = false;
}

// Runs for any close(), from Escape as well as the window's button, but not for hide(), which
// therefore emits nothing.
void ChartDataTable::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit closed();
}
