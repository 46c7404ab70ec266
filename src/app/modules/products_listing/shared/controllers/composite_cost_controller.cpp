/*
 * Runs the composite cost page around one product's cost model, which is replaced when the page
 * was opened by id and the read succeeds. Switching to inventory mode makes one history per
 * recipe, and each fetches its movements and then the current stock before a timeline is built
 * from them. Views follow the Rx fields, and the version counters tell them that the plain model
 * behind has changed. Both kinds of read can outlast what they were started for, so each takes a
 * ticket first and checks it after a wait.
 */
#include "app/modules/products_listing/shared/controllers/composite_cost_controller.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/inventory/stock_map.h"
#include "app/models/inventory.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "data/remote/v1/products/product_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

CompositeCostController::CompositeCostController(Product product, QString businessId, bool inventoryEnabled)
    : m_model(std::move(product)),
      m_businessId(std::move(businessId)),
      m_inventoryEnabled(inventoryEnabled)
{}

CompositeCostController::CompositeCostController(ById load, QString businessId, bool inventoryEnabled)
    : m_model(load.given),
      m_businessId(std::move(businessId)),
      m_inventoryEnabled(inventoryEnabled)
{
    // The id the caller names wins, and the handed product's own id fills in when that is blank,
    // so loadProduct meets an empty id only when neither has one.
    load.productId = load.productId.trimmed();
    if (load.productId.isEmpty())
        load.productId = load.given.id.trimmed();
    m_byId = std::move(load);
    // Raised already here, so setMode holds the history reads back until loadProduct has settled
    // which product is shown.
    isLoading.set(true);
}

void CompositeCostController::onReady()
{
    BaseController::onReady();
    if (m_byId)
        fw::spawn(loadProduct(), QStringLiteral("compositeCost.product"));
}

QCoro::Task<void> CompositeCostController::loadProduct()
{
    if (!m_byId)
        co_return;
    auto ticket = m_load.next();
    isLoading.set(true);
    errorMessage.set(QString());
    const QString id = m_byId->productId;
    if (id.isEmpty()) {
        errorMessage.set(QStringLiteral("Product not found."));
        isLoading.set(false);
        fw::resetLoader();
        co_return;
    }
    auto request = ProductApi::getById(id, false);
    auto reply = co_await std::move(request);
    // However the read ended, a loader that earlier work left up is cleared with it.
    fw::resetLoader();
    if (!ticket.isCurrent())
        co_return;
    if (reply.isSuccess() && reply.data()) {
        // The old histories hold copies of the old recipes, so they go with the model and the next
        // call to histories() makes them anew. The version is bumped last, when everything a view
        // might read again is in place.
        m_model = CompositeCostModel(*reply.data());
        m_histories.clear();
        m_historiesMade = false;
        productVersion.set(productVersion.value() + 1);
    } else if (m_byId->given.id.trimmed().isEmpty()) {
        const auto& error = reply.error();
        const QString said = error ? (error->userMessage().isEmpty() ? error->message() : error->userMessage()) : QString();
        errorMessage.set(said.isEmpty() ? QStringLiteral("Failed to load product.") : said);
    }
    isLoading.set(false);
    // The inventory history asked for while the product was being read waited for it: its
    // recipes are the read product's (or the handed one's, where the read failed).
    if (mode.value() == CompositeCostBreakdownMode::inventory)
        readUnreadHistories();
}

void CompositeCostController::setMode(CompositeCostBreakdownMode next)
{
    if (next == CompositeCostBreakdownMode::inventory && !offersInventoryMode())
        return;
    mode.set(next);
    // While the product is loading, the reads are left to the end of loadProduct; started now,
    // they would run on a recipe that may be dropped.
    if (next == CompositeCostBreakdownMode::inventory && !isLoading.value())
        readUnreadHistories();
}

void CompositeCostController::readUnreadHistories()
{
    // Going back and forth between the modes does not repeat a read: a finished one has m_loaded
    // set, a running one isLoading.
    for (const auto& history : histories())
        if (!history->m_loaded && !history->isLoading.value())
            fw::spawn(loadHistory(history.get()), QStringLiteral("compositeCost.history"));
}

const std::vector<std::unique_ptr<CompositeCostHistory>>& CompositeCostController::histories()
{
    // A flag rather than a test for an empty list, since a product without components yields an
    // empty list that would be made again on each call.
    if (m_historiesMade)
        return m_histories;
    m_historiesMade = true;
    const Product& p = m_model.product();
    const auto& variants = p.variations.combinedVariants;
    if (variants.empty()) {
        if (!p.compositeProducts.empty())
            m_histories.push_back(std::make_unique<CompositeCostHistory>(this, p.compositeProducts, QString(), true));
        return m_histories;
    }
    for (size_t i = 0; i < variants.size(); ++i) {
        const CombinedVariant& v = variants[i];
        if (v.compositeProducts.empty())
            continue;
        QString name = !v.displayName.isEmpty() ? v.displayName : v.combinedTitle;
        if (name.isEmpty())
            name = QStringLiteral("Variation %1").arg(i + 1); // counted over every variation, shown or not
        m_histories.push_back(std::make_unique<CompositeCostHistory>(this, v.compositeProducts, name, m_histories.empty()));
    }
    return m_histories;
}

void CompositeCostController::toggleOption(const QString& groupId, const QString& optionId, bool multipleChoice)
{
    m_model.toggleOption(groupId, optionId, multipleChoice);
    selectionVersion.set(selectionVersion.value() + 1);
}

QCoro::Task<void> CompositeCostController::loadHistory(CompositeCostHistory* history)
{
    // Copied into the coroutine's own frame, so the recipe does not depend on `history` living
    // through the waits.
    const std::vector<CompositeProductInfo> components = history->components;
    if (m_businessId.trimmed().isEmpty() || components.empty()) {
        history->message.set(QStringLiteral("No raw materials to analyze."));
        co_return;
    }
    // The ticket stops being current once the history is dropped (a reloaded product) or the
    // page closes; nothing of `history` is touched after a wait unless it still is.
    auto ticket = history->m_guard.next();
    history->message.set(QString());
    history->isLoading.set(true);
    QStringList ids;
    // A raw material used twice in the recipe is asked for once, and components with a blank id
    // are left out of the request.
    for (const auto& c : components)
        if (const QString id = c.productId.trimmed(); !id.isEmpty() && !ids.contains(id))
            ids << id;
    // One reading of the clock serves both the request's range and the timeline, so they cannot
    // differ by the time spent waiting.
    const QDateTime now = fw::Clock::instance().now().toUTC();
    // 94608000 seconds are 1095 days of 86400 seconds, so the range reaches back three years of
    // 365 days.
    auto historyRequest = InventoryReadsApi::inventoryHistoryInDateRange(m_businessId, now.addSecs(-94608000), now, kHistoryLimit,
                                                                         ticket.token, {}, ids);
    auto historyReply = co_await std::move(historyRequest);
    if (!ticket.isCurrent())
        co_return;
    std::vector<InventoryHistory> records;
    if (historyReply.isSuccess() && historyReply.data())
        records = InventoryReadsApi::inventoryHistoryFromPayload(*historyReply.data());
    // A history of exactly 5000 movements is flagged too, as a full page cannot be told from a cut
    // one.
    const bool truncated = int(records.size()) >= kHistoryLimit;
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
    // points is a plain vector that tells no view of its change, so it is filled before the Rx
    // fields that do.
    history->points = CompositeInventoryCostBreakdown::buildTimeline(
        components, stock, CompositeInventoryCostBreakdown::groupByComponent(components, records), now);
    history->m_loaded = true;
    history->truncated.set(truncated);
    // Twelve points select index 11, the last; no points give 0 - 1 = -1, the value for nothing
    // selected.
    history->selectedPoint.set(int(history->points.size()) - 1);
    history->message.set(history->points.empty()
                             ? QStringLiteral("No inventory purchase history found for these raw materials.")
                             : QString());
    history->isLoading.set(false);
}

CompositeCostHistory::CompositeCostHistory(fw::Service* owner, std::vector<CompositeProductInfo> components, QString name,
                                           bool explains)
    : components(std::move(components)),
      name(std::move(name)),
      explains(explains),
      m_guard(owner)
{}

QString CompositeCostHistory::chartTitle() const
{
    return name.isEmpty() ? QStringLiteral("Composite cost over time") : name + QStringLiteral(" — cost over time");
}

void CompositeCostHistory::selectPoint(int index)
{
    if (index < 0 || index >= int(points.size()) || index == selectedPoint.value())
        return;
    selectedPoint.set(index);
}
