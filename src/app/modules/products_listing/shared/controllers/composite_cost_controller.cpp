#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/inventory/stock_map.h"
#include "app/models/inventory.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "framework/async.h"
#include "framework/clock.h"

#include <boost/json.hpp>

CompositeCostController::CompositeCostController(Product product, QString businessId, bool inventoryEnabled)
    : m_model(std::move(product)),
      m_businessId(std::move(businessId)),
      m_inventoryEnabled(inventoryEnabled)
{}

void CompositeCostController::setMode(CompositeCostBreakdownMode next)
{
    if (next == CompositeCostBreakdownMode::inventory && !offersInventoryMode())
        return;
    mode.set(next);
    if (next == CompositeCostBreakdownMode::inventory && !m_historyLoaded)
        fw::spawn(loadHistory(), QStringLiteral("compositeCost.history"));
}

void CompositeCostController::toggleOption(const QString& groupId, const QString& optionId, bool multipleChoice)
{
    m_model.toggleOption(groupId, optionId, multipleChoice);
    selectionVersion.set(selectionVersion.value() + 1);
}

QCoro::Task<void> CompositeCostController::loadHistory()
{
    const auto& components = m_model.product().compositeProducts;
    if (m_businessId.trimmed().isEmpty() || components.empty()) {
        historyMessage.set(QStringLiteral("No raw materials to analyze."));
        co_return;
    }
    auto ticket = m_history.next();
    isHistoryLoading.set(true);
    QStringList ids;
    for (const auto& c : components)
        if (const QString id = c.productId.trimmed(); !id.isEmpty() && !ids.contains(id))
            ids << id;
    const QDateTime now = fw::Clock::instance().now().toUTC();
    auto historyRequest = InventoryReadsApi::inventoryHistoryInDateRange(m_businessId, now.addSecs(-94608000), now, kHistoryLimit,
                                                                         ticket.token, {}, ids);
    auto historyReply = co_await std::move(historyRequest);
    if (!ticket.isCurrent())
        co_return;
    std::vector<InventoryHistory> records;
    if (historyReply.isSuccess() && historyReply.data())
        records = InventoryReadsApi::inventoryHistoryFromPayload(*historyReply.data());
    historyTruncated.set(int(records.size()) >= kHistoryLimit);
    auto stockRequest = InventoryReadsApi::stockLookup(m_businessId, ids);
    auto stockReply = co_await std::move(stockRequest);
    if (!ticket.isCurrent())
        co_return;
    StockMap stock;
    if (stockReply.isSuccess() && stockReply.data()) {
        if (const auto* map = stockReply.data()->get().if_contains("inventoryInfoDataMap"); map && map->is_object()) {
            jsonio::ReadStatus status;
            for (const auto& kv : map->get_object())
                if (const auto* entry = kv.value().if_object())
                    stock.insert(QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size())),
                                 InventoryInfoData::fromMap(*entry, status));
        }
    }
    points = CompositeInventoryCostBreakdown::buildTimeline(
        components, stock, CompositeInventoryCostBreakdown::groupByComponent(components, records), now);
    m_historyLoaded = true;
    selectedPoint.set(int(points.size()) - 1);
    isHistoryLoading.set(false);
    historyMessage.set(points.empty() ? QStringLiteral("No inventory purchase history found for these raw materials.")
                                      : QString());
}

void CompositeCostController::selectPoint(int index)
{
    if (index < 0 || index >= int(points.size()) || index == selectedPoint.value())
        return;
    selectedPoint.set(index);
}
