#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"

#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/business_context.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/custom_widgets/tables/grid_cell_builders.h"
#include "app/custom_widgets/tables/table_look.h"

#include <QtGui/QFontMetricsF>

#include <algorithm>
#include <cmath>

using grid::TableDesignUtil;

namespace {

struct BoardColumnSpec {
    const char* name;
    qreal base;
    qreal share;
};

constexpr BoardColumnSpec kBoardColumns[] = {{"orderNo", 104, 0.10}, {"dateTime", 220, 0.22},  {"amount", 110, 0.11},
                                             {"status", 130, 0.13},  {"orderType", 110, 0.10}, {"tableRef", 120, 0.12},
                                             {"customer", 160, 0.22}};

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
    for (const auto& column : kBoardColumns)
        out.push_back(grid::normalGridColumn(QLatin1String(column.name), boardHeaderOf(QLatin1String(column.name)), true));
    return out;
}

grid::ColumnWidthMap OrderWorkflowOrdersDataGridSource::columnWidths(qreal available, qreal scale)
{
    grid::ColumnWidthMap out;
    for (const auto& column : kBoardColumns)
        out.push_back({QLatin1String(column.name), std::max(column.base * scale, column.share * available)});
    return out;
}

grid::ColumnWidthMap OrderWorkflowOrdersDataGridSource::fittedWidths(qreal available, qreal scale,
                                                                     const std::vector<qreal>& needs)
{
    constexpr size_t count = std::size(kBoardColumns);
    const auto needOf = [&](size_t i) { return i < needs.size() ? needs[i] : 0.0; };
    grid::ColumnWidthMap out = columnWidths(available, scale);
    qreal total = 0;
    for (size_t i = 0; i < count; ++i) {
        out[i].width = std::max(out[i].width, needOf(i));
        total += out[i].width;
    }
    if (total <= available)
        return out;
    // Too wide for the pane: the price column of the till's list is fitted the same way.
    std::vector<bool> pinned(count, false);
    for (bool changed = true; changed;) {
        changed = false;
        qreal pinnedWidth = 0, freeShare = 0;
        for (size_t i = 0; i < count; ++i) {
            if (pinned[i])
                pinnedWidth += needOf(i);
            else
                freeShare += kBoardColumns[i].share;
        }
        const qreal rest = std::max<qreal>(0, available - pinnedWidth);
        for (size_t i = 0; i < count; ++i) {
            if (pinned[i])
                continue;
            const qreal shared = freeShare > 0 ? std::floor(kBoardColumns[i].share / freeShare * rest) : 0;
            if (needOf(i) > shared) {
                pinned[i] = true;
                changed = true;
            }
        }
        if (changed)
            continue;
        for (size_t i = 0; i < count; ++i)
            out[i].width = pinned[i] ? needOf(i) : (freeShare > 0 ? std::floor(kBoardColumns[i].share / freeShare * rest) : 0);
    }
    return out;
}

std::vector<qreal> OrderWorkflowOrdersDataGridSource::contentNeeds() const
{
    // The insets the header and the cells leave on each side, and a pixel for rounding.
    const grid::TableLook look;
    const qreal sides = 2 * look.scaled(12) + 2;
    const QFontMetricsF header(grid::headerLabelFont());
    // The number and the time turn bold while the order is unread.
    const QFontMetricsF bold(look.font(14, 700)), cell(look.font(14, 500)), pill(look.font(12, 500));
    const qreal pillFrame = 2 * look.scaled(12) + look.scaled(8) + look.scaled(6);
    std::vector<qreal> needs;
    for (const auto& column : kBoardColumns)
        needs.push_back(std::ceil(header.horizontalAdvance(boardHeaderOf(QLatin1String(column.name))) + sides));
    for (const grid::DataGridRow& row : m_rows) {
        for (size_t i = 0; i < row.cells.size() && i < needs.size(); ++i) {
            const grid::GridCell& built = row.cells[i];
            qreal width = 0;
            if (const auto* text = std::get_if<grid::TextCell>(&built.content))
                width = (i < 2 ? bold : cell).horizontalAdvance(text->text) + sides + 2 * text->extraHorizontalInset;
            else if (const auto* status = std::get_if<grid::StatusCell>(&built.content))
                width = pill.horizontalAdvance(status->label) + pillFrame + look.scaled(12) + 2;
            needs[i] = std::max(needs[i], std::ceil(width));
        }
    }
    return needs;
}

void OrderWorkflowOrdersDataGridSource::updateFromViewOrders(const std::vector<WorkflowViewOrder>& rows)
{
    m_viewRows = rows;
    // Reading the default business is not cheap (its whole access configuration is read with
    // it): its type is read again only when the stored business changed.
    if (!m_viewRows.empty()) {
        const QString stored = AppSharedPreferences::getString(SharedPrefQuery::kDefaultBusiness);
        if (!m_businessTypeRead || stored != m_businessStored) {
            m_businessStored = stored;
            m_businessType = BusinessContext::getDefaultBusiness().businessType;
            m_businessTypeRead = true;
        }
    }
    rebuildRows();
    notifyChanged();
}

void OrderWorkflowOrdersDataGridSource::refreshHighlights()
{
    rebuildRows();
    if (!m_rows.empty())
        notifyRowsChanged(0, int(m_rows.size()) - 1);
}

void OrderWorkflowOrdersDataGridSource::rebuildRows()
{
    m_rows.clear();
    m_rows.reserve(m_viewRows.size());
    const QString& businessType = m_businessType;
    for (const WorkflowViewOrder& row : m_viewRows) {
        const bool unread = m_highlight && m_highlight(row);
        grid::DataGridRow built;
        built.cells.push_back(
            TableDesignUtil::orderNumberListingDataGridCell(AppUtils::formatOrderNumberWithHash(row.orderNo), true, unread));
        const QString when =
            row.time.isValid() ? BusinessDateTime::formatDateTime(row.time, QStringLiteral("dd MMM yyyy, hh:mm aa")) : QString();
        built.cells.push_back(TableDesignUtil::dateTimeListingDataGridCell(QStringLiteral("dateTime"), when, true, unread));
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

grid::DataGridRow OrderWorkflowOrdersDataGridSource::rowAt(int index) const
{
    return index >= 0 && size_t(index) < m_rows.size() ? m_rows[size_t(index)] : grid::DataGridRow{};
}

grid::DataGridRowAdapter OrderWorkflowOrdersDataGridSource::buildRow(const grid::DataGridRow& row) const
{
    return grid::clickableDataGridRowAdapter(row);
}
