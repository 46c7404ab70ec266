/*
 * Shows a short list of records at full height by putting a row source behind a table area and
 * sizing the widget to fit. New rows go into the source, which signals the change, and the height
 * is then worked out again from the row count and the detail lines. Widths come from a callback
 * that the area is given; it also notes whether the row is too wide, which adds room for the
 * sideways bar. A click on a row's button comes back from the cell delegate and reaches the owner
 * through a queued call. The source reads the widget's setup by reference, so the setup must
 * outlive it.
 */
#include "app/custom_widgets/tables/component_table.h"

#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/custom_widgets/tables/table_look.h"
#include "app/theme/custom_font_style.h"

#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// The id that rowAt puts on each row's button and the click handler compares with, so other
// actions are ignored.
const QString kComponentRowAction = QStringLiteral("componentRowAction");
constexpr qreal kComponentHeaderHeight = 44;
constexpr qreal kComponentRowHeight = 48;
constexpr qreal kComponentDetailLineHeight = 17;

} // namespace

class ComponentTableSource final : public grid::DataGridSource {
public:
    explicit ComponentTableSource(const ComponentTableSetup& setup) : m_setup(setup) {}

    // The rows are replaced before the signal goes out, so whoever reacts to it already reads the
    // new count and cells.
    void setRows(std::vector<std::vector<grid::GridCell>> rows)
    {
        m_rows = std::move(rows);
        notifyChanged();
    }
    int rowCount() const override { return int(m_rows.size()); }
    grid::DataGridRow rowAt(int index) const override
    {
        grid::DataGridRow row;
        row.cells = m_rows.at(size_t(index));
        // The button's cell is added here on each request, not stored in m_rows, so callers of
        // setRows never supply it.
        if (m_setup.hasAction())
            row.cells.push_back({grid::TableDesignUtil::kActionColumn,
                             grid::ActionsCell{{grid::CellAction{.id = kComponentRowAction,
                                                                 .icon = m_setup.actionIcon,
                                                                 .label = m_setup.actionLabel,
                                                                 .alert = true}}}});
        // buildRow is given the cells but no index, so the index is left here for its shading.
        // Asking for another row between the two calls would shade by that row's number.
        m_lastRow = index;
        return row;
    }
    grid::DataGridRowAdapter buildRow(const grid::DataGridRow& row) const override
    {
        grid::DataGridRowAdapter adapter;
        adapter.cells = row.cells;
        // Counted from 0, rows 1, 3, 5 and so on get the tint; the others keep no colour of their
        // own.
        if (m_lastRow % 2 == 1)
            adapter.color = grid::TableLook{}.pick(0xF8FAFC, 0x1E293B);
        return adapter;
    }
    // The most detail lines any cell of the rows carries.
    int mostDetails() const
    {
        // One cell with many lines sets the height of every row, because fitHeight gives all rows
        // the same height.
        int most = 0;
        for (const auto& row : m_rows)
            for (const grid::GridCell& cell : row)
                if (const auto* text = std::get_if<grid::TextCell>(&cell.content))
                    most = std::max(most, int(text->details.size()));
        return most;
    }

private:
    const ComponentTableSetup& m_setup;
    std::vector<std::vector<grid::GridCell>> m_rows;
    mutable int m_lastRow = -1; // the table builds a row right after asking for it
};

// Fixed widths come off first, then the flexible columns share the rest in rounds. A column whose
// share falls below its header's width is pinned at that width and leaves the sharing, which makes
// the others' shares smaller and may pin more of them.
grid::ColumnWidthMap ComponentTable::widthsFor(const std::vector<ComponentColumn>& columns, qreal available, bool withAction)
{
    qreal fixed = withAction ? customSizeScaler(kActionWidth) : 0;
    // A flexible column is never narrower than its header shown whole (on up to two lines, with
    // its insets): below that it keeps that width and the others share the rest.
    std::vector<qreal> least(columns.size(), 0);
    std::vector<bool> pinned(columns.size(), false);
    for (size_t i = 0; i < columns.size(); ++i) {
        const ComponentColumn& c = columns[i];
        // A flexible column without a label keeps a least width of 0, so it is never pinned and
        // can shrink to nothing.
        if (c.fixedWidth > 0)
            fixed += customSizeScaler(c.fixedWidth);
        else if (!c.label.isEmpty())
            least[i] = std::ceil(grid::headerLabelLeastWidth(c.label, 2) + 2 * customSizeScaler(12)) + 1;
    }
    const qreal left = std::max<qreal>(0, available - fixed);
    qreal pool = left;
    int shares = 0;
    // Example: 300 pixels, three columns of flex 1 needing at least 150, 80 and 40. Round one
    // offers 100 each and pins the first; round two offers 150 / 2 = 75 and pins the second; round
    // three offers 70, which is enough. The widths are 150, 80 and 70. Every round before the last
    // pins at least one column, so one round more than there are columns is enough.
    for (size_t round = 0; round <= columns.size(); ++round) {
        qreal pinnedWidth = 0;
        shares = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].fixedWidth > 0)
                continue;
            if (pinned[i])
                pinnedWidth += least[i];
            else
                shares += std::max(1, columns[i].flex);
        }
        pool = std::max<qreal>(0, left - pinnedWidth);
        bool changed = false;
        // Pool and shares stay as they were at the start of the round while columns are tested, so
        // the result does not depend on column order. With every flexible column pinned, shares is
        // 0 and the test stops before dividing.
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].fixedWidth <= 0 && !pinned[i] && shares > 0
                && pool * std::max(1, columns[i].flex) / shares < least[i]) {
                pinned[i] = true;
                changed = true;
            }
        if (!changed)
            break;
    }
    // Too narrow for every header: the row is as wide as they need and the table scrolls sideways.
    grid::ColumnWidthMap widths;
    // The last round pinned nothing, so pool and shares still match the pinned flags used here.
    for (size_t i = 0; i < columns.size(); ++i) {
        const ComponentColumn& c = columns[i];
        qreal width = 0;
        if (c.fixedWidth > 0)
            width = customSizeScaler(c.fixedWidth);
        else if (pinned[i])
            width = least[i];
        else
            width = shares > 0 ? pool * std::max(1, c.flex) / shares : 0;
        widths.push_back({c.name, width});
    }
    if (withAction)
        widths.push_back({grid::TableDesignUtil::kActionColumn, customSizeScaler(kActionWidth)});
    return widths;
}

// m_setup is declared before m_source and so is built first; the source keeps a reference to it,
// and swapping the two members would hand it an object not yet built.
ComponentTable::ComponentTable(ComponentTableSetup setup, QWidget* parent)
    : QWidget(parent),
      m_setup(std::move(setup)),
      m_source(std::make_unique<ComponentTableSource>(m_setup))
{
    setObjectName(m_setup.name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    grid::DataTableAreaOptions options;
    std::vector<ComponentColumn> named = m_setup.columns;
    for (const ComponentColumn& c : named)
        options.columns.push_back(grid::normalGridColumn(c.name, c.label, true));
    const bool withAction = m_setup.hasAction();
    if (withAction)
        options.columns.push_back(grid::normalGridColumn(grid::TableDesignUtil::kActionColumn, QString(), true));
    options.widthsFor = [this, named, withAction](qreal available) {
        grid::ColumnWidthMap widths = widthsFor(named, available, withAction);
        qreal sum = 0;
        for (const grid::ColumnWidth& w : widths)
            sum += w.width;
        // A row wider than its room scrolls sideways: the bar gets its own room under the rows.
        const bool overflow = sum > available + 0.5;
        // Only a change of state posts a call, so repeated layouts at the same width do not keep
        // resizing. The call is queued because fitHeight changes the heights of the table that is
        // asking for its widths at this moment. With `this` as context, it is dropped if the
        // widget goes first.
        if (overflow != m_overflow) {
            m_overflow = overflow;
            QMetaObject::invokeMethod(this, [this] { fitHeight(); }, Qt::QueuedConnection);
        }
        return widths;
    };
    // Starting widths, worked out for a nominal 600 pixels; the callback above answers for a real
    // width.
    options.widths = widthsFor(named, 600, withAction);
    options.headerHeight = kComponentHeaderHeight;
    options.rowHeight = kComponentRowHeight;
    options.outerPadding = {};
    m_area = new grid::DataTableArea(m_source.get(), m_loading, options, this);
    m_area->setObjectName(m_setup.name + QStringLiteral("Area"));
    column->addWidget(m_area);
    QObject::connect(m_area->cellDelegate(), &grid::GridCellDelegate::actionTriggered, this,
                     [this](const QModelIndex& index, const QString& id) {
                         if (id != kComponentRowAction || !m_setup.onAction || index.row() < 0 || index.row() >= m_source->rowCount())
                             return;
                         // After the click is over: the owner may change the rows at once, which
                         // must not happen under the delegate's own event.
                         const int row = index.row();
                         // The row travels as a plain number, since a QModelIndex is not meant to
                         // be kept beyond the event that delivered it.
                         QMetaObject::invokeMethod(
                             this, [this, row] { m_setup.onAction(row); }, Qt::QueuedConnection);
                     });
    // Gives the empty table its height at once: the header and the border allowance, with no rows.
    setRows({});
}

// As a child widget the area would otherwise be deleted by the QWidget base, after m_source is
// already gone. Deleting it here also takes it off the parent's list, so it is not deleted twice.
ComponentTable::~ComponentTable()
{
    // The area's model reads the source: it goes first.
    delete m_area;
}

void ComponentTable::setRows(std::vector<std::vector<grid::GridCell>> rows)
{
    m_source->setRows(std::move(rows));
    fitHeight();
}

void ComponentTable::fitHeight()
{
    // Before scaling, two detail lines give 48 + 2 * 17 = 82 per row, so three such rows with the
    // header and border take 44 + 246 + 4 = 294. The row height is rounded before it is
    // multiplied, so the total agrees with the whole-pixel heights handed to the table.
    const int rowHeight = qRound(customSizeScaler(kComponentRowHeight + kComponentDetailLineHeight * m_source->mostDetails()));
    const int headerHeight = qRound(customSizeScaler(kComponentHeaderHeight));
    m_area->table()->setHeights(headerHeight, rowHeight);
    // Header, rows, the sideways bar when the row is wider than its room, and the frame's
    // border: the whole list shows, the page scrolls.
    const int bar = m_overflow ? m_area->table()->horizontalScrollBar()->sizeHint().height() : 0;
    setFixedHeight(headerHeight + rowHeight * m_source->rowCount() + bar + 4);
}

int ComponentTable::rowCount() const
{
    return m_source->rowCount();
}

} // namespace kit
