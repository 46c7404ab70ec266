/*
 * Turns the board's orders into grid rows and answers what the grid asks about them. An update
 * copies the orders, refreshes the cached business type if needed, rebuilds the cells and then
 * announces the change; a highlight refresh rebuilds from the same copy and announces a row range.
 * The copied orders and the built rows stay parallel, index for index, so a tapped row can be
 * traced back to its order. One column table feeds both headers and widths, and the cells are
 * pushed in its order.
 */
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/business_context.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"

#include <algorithm>

using grid::TableDesignUtil;

namespace {

// Each column takes the larger of its design width and its share of the table; where they add up
// to more than the room, the table scrolls sideways rather than hide or cut a column.
struct BoardColumnSpec {
    const char* name;
    // Only this width is multiplied by the scale; the share already follows the real width of the
    // table.
    qreal base;
    qreal share;
};

// The shares add up to 1.00, so at scale 1 a table of 1100 or more is filled exactly. At 1000 the
// order number keeps 104 over its share of 100 and the order type 110 over 100, which makes 1014
// in all.
constexpr BoardColumnSpec kBoardColumns[] = {{"orderNo", 104, 0.10},   {"dateTime", 220, 0.22}, {"amount", 110, 0.11},
                                             {"status", 130, 0.13},    {"orderType", 110, 0.10}, {"tableRef", 120, 0.12},
                                             {"customer", 160, 0.22}};

// A name without a branch falls through to the customer header, so a new column needs its own test
// here.
QString boardHeaderOf(const QString& name)
{
    if (name == QLatin1String("orderNo"))
        return TranslationKeys::textOrderNumber();
    if (name == QLatin1String("dateTime"))
        return QStringLiteral("Date & Time");
    if (name == QLatin1String("amount"))
        return TranslationKeys::textAmount();
    if (name == QLatin1String("status"))
        return TranslationKeys::textStatus();
    if (name == QLatin1String("orderType"))
        return TranslationKeys::textOrderType();
    if (name == QLatin1String("tableRef"))
        return QStringLiteral("Table / Ref");
    return TranslationKeys::textCustomer();
}

} // namespace

OrderWorkflowOrdersDataGridSource::OrderWorkflowOrdersDataGridSource(Highlight highlight, QObject* parent)
    : grid::DataGridSource(parent),
      m_highlight(std::move(highlight))
{}

std::vector<grid::GridColumn> OrderWorkflowOrdersDataGridSource::columns()
{
    std::vector<grid::GridColumn> out;
    for (const auto& column : kBoardColumns) {
        out.push_back(grid::normalGridColumn(QLatin1String(column.name), boardHeaderOf(QLatin1String(column.name)), true));
    }
    return out;
}

grid::ColumnWidthMap OrderWorkflowOrdersDataGridSource::columnWidths(qreal available, qreal scale)
{
    grid::ColumnWidthMap out;
    for (const auto& column : kBoardColumns)
        out.push_back({QLatin1String(column.name), std::max(column.base * scale, column.share * available)});
    return out;
}

void OrderWorkflowOrdersDataGridSource::updateFromViewOrders(const std::vector<WorkflowViewOrder>& rows)
{
    m_viewRows = rows;
    // Reading the default business is not cheap (its whole access configuration is read with
    // it): its type is read again only when the stored business changed.
    if (!m_viewRows.empty()) {
        // The type is needed only for row labels, so an empty page skips the lookup altogether.
        const QString stored = AppSharedPreferences::getString(SharedPrefQuery::kDefaultBusiness);
        // The flag covers the first pass, when the stored text could equal the still unset
        // m_businessStored and the type would never be read.
        if (!m_businessTypeRead || stored != m_businessStored) {
            m_businessStored = stored;
            m_businessType = BusinessContext::getDefaultBusiness().businessType;
            m_businessTypeRead = true;
        }
    }
    // Runs after the type is settled, because the order type labels are built from it.
    rebuildRows();
    notifyChanged();
}

void OrderWorkflowOrdersDataGridSource::refreshHighlights()
{
    rebuildRows();
    // The number of rows is unchanged here, so a range is enough; with no rows that range would be
    // 0 to -1.
    if (!m_rows.empty())
        notifyRowsChanged(0, int(m_rows.size()) - 1);
}

void OrderWorkflowOrdersDataGridSource::rebuildRows()
{
    m_rows.clear();
    m_rows.reserve(m_viewRows.size());
    const QString& businessType = m_businessType;
    for (const WorkflowViewOrder& row : m_viewRows) {
        // Calling an empty std::function throws, so it is tested first; without one, each row is
        // shown as read.
        const bool unread = m_highlight && m_highlight(row);
        grid::DataGridRow built;
        built.cells.push_back(
            TableDesignUtil::orderNumberListingDataGridCell(AppUtils::formatOrderNumberWithHash(row.orderNo), true, unread));
        // An order without a valid time gets an empty cell rather than a formatted invalid date.
        const QString when =
            row.time.isValid() ? BusinessDateTime::formatDateTime(row.time, QStringLiteral("dd MMM yyyy, hh:mm aa")) : QString();
        grid::GridCell whenCell = TableDesignUtil::dateTimeListingDataGridCell(QStringLiteral("dateTime"), when, true, unread);
        // The time may take the second line rather than be elided.
        if (auto* text = std::get_if<grid::TextCell>(&whenCell.content))
            text->maxLines = 2;
        built.cells.push_back(std::move(whenCell));
        grid::TextCellOptions oneLine;
        oneLine.showInSingleLine = true;
        built.cells.push_back(TableDesignUtil::normalDataGridCell(
            QStringLiteral("amount"), AppUtils::getAmountWithCurrency(QString::number(row.total)), oneLine));
        built.cells.push_back(TableDesignUtil::statusPillDataGridCellFromConfig(
            QStringLiteral("status"), AppEnums::getStatusConfigByCurrentState(row.status)));
        built.cells.push_back(
            TableDesignUtil::normalDataGridCell(QStringLiteral("orderType"), row.listingOrderTypeLabel(businessType), oneLine));
        built.cells.push_back(
            TableDesignUtil::normalDataGridCell(QStringLiteral("tableRef"), row.listingTableOrReference(), oneLine));
        built.cells.push_back(TableDesignUtil::normalDataGridCell(QStringLiteral("customer"), row.customerName, oneLine));
        m_rows.push_back(std::move(built));
    }
}

// The header counts as row 0, so a tap on 1 gives order 0, and with 20 orders a tap on 21 gives
// null. The pointer leads into m_viewRows and holds only until the next updateFromViewOrders;
// refreshHighlights leaves it valid.
const WorkflowViewOrder* OrderWorkflowOrdersDataGridSource::rowForTap(int reportedRowIndex) const
{
    const int index = reportedRowIndex - 1;
    if (index < 0 || size_t(index) >= m_viewRows.size())
        return nullptr;
    return &m_viewRows[size_t(index)];
}

int OrderWorkflowOrdersDataGridSource::rowCount() const
{
    return int(m_rows.size());
}

// Counts from 0 without the header, unlike rowForTap; an index out of range yields an empty row.
grid::DataGridRow OrderWorkflowOrdersDataGridSource::rowAt(int index) const
{
    return index >= 0 && size_t(index) < m_rows.size() ? m_rows[size_t(index)] : grid::DataGridRow{};
}

grid::DataGridRowAdapter OrderWorkflowOrdersDataGridSource::buildRow(const grid::DataGridRow& row) const
{
    return grid::clickableDataGridRowAdapter(row);
}
