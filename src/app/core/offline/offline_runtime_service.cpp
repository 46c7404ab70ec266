#include "app/core/offline/offline_runtime_service.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/offline/offline_queue_store.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_sync_service.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/customers/customer_api.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"
#include "framework/async.h"
#include "framework/log.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>

#include <algorithm>
#include <chrono>

namespace offline_runtime_detail {

const QString kOfflineSetting = QStringLiteral("desktop_offline_enabled");

// The delay before the next try after `attempt` failures in a row: 2^attempt seconds, at most 30.
fw::Millis backOffDelay(int attempt)
{
    const int exponent = std::clamp(attempt, 1, 5);
    return std::chrono::seconds(std::min(1 << exponent, 30));
}

bool isUuid(const QString& text)
{
    return !QUuid::fromString(text).isNull();
}

OfflineSyncOperation operationOf(OfflineMutationQueue::Operation op)
{
    switch (op) {
    case OfflineMutationQueue::Operation::Create: return OfflineSyncOperation::create;
    case OfflineMutationQueue::Operation::Delete: return OfflineSyncOperation::delete_;
    case OfflineMutationQueue::Operation::Update: break;
    }
    return OfflineSyncOperation::update;
}

} // namespace offline_runtime_detail

using namespace offline_runtime_detail;

bool OfflineRuntimeService::isReplayableUrl(const QString& url)
{
    if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://")))
        return UrlContants::isSameOriginAsRoot(url);
    const int slash = url.indexOf(u'/');
    return UrlContants::isLegacyName(slash < 0 ? url : url.left(slash));
}

OfflineRuntimeService::Ports OfflineRuntimeService::programPorts()
{
    Ports ports;
    const storage::BoxCipher* cipher = HiveService::cipher();
    if (OfflineDb::isReady() && cipher)
        ports.store = OfflineQueueStore::inDatabase(OfflineDb::resolve(), *cipher);
    else
        ports.store = OfflineQueueStore::inBox();
    ports.send = [](RequestAttr attr) { return ServerRequest::sendNow(std::move(attr)); };
    ports.connected = [] { return session_ports::isConnectionAvailable(); };
    ports.userId = [] { return remote::currentUserId(); };
    ports.businessId = [] { return remote::currentDefaultBusinessId(); };
    ports.urlAllowed = isReplayableUrl;
    ports.desktop = AppPlateform::isDesktopPlateform;
    ports.offlineSettingOn = [] { return AppSharedPreferences::getBoolean(kOfflineSetting, true); };
    ports.refreshBusiness = refreshBusinessOnline;
    return ports;
}

QCoro::Task<void> OfflineRuntimeService::refreshBusinessOnline(QString businessId)
{
    // The four reads go out together; each stores its own copy and a failure of one leaves the
    // others' copies fresh.
    boost::json::object filter{{"businessId", jsonio::str(businessId)}, {"reportingOrderLimit", 5000}};
    auto products = ProductApi::listAll(businessId, QStringLiteral("summary"), {}, true);
    auto customers = CustomerApi::listAll(businessId, 5000, {}, {}, true);
    auto catalogue = PosCatalogSyncService::instance()->ensureFresh(businessId, false, false);
    auto orders = OrderWorkflowOrdersApi::legacyGetAllOrders(jsonio::JsonMap(std::move(filter)), true);
    auto all = fw::whenAll(std::move(products), std::move(customers), std::move(catalogue), std::move(orders));
    co_await std::move(all);
}

OfflineRuntimeService::OfflineRuntimeService(Ports ports) : m_ports(std::move(ports)), m_context(std::make_unique<QObject>())
{
    // Without an open box (a helper process that only replays) nothing was ever marked.
    bootstrapCompleted.set(HiveService::isInitialized() && AppSharedPreferences::getBoolean(kBootstrapFlag, false));
    refreshCounts();
}

OfflineRuntimeService::~OfflineRuntimeService()
{
    m_backOff.cancel();
}

bool OfflineRuntimeService::enabled() const
{
    return m_ports.desktop && (!m_ports.offlineSettingOn || m_ports.offlineSettingOn());
}

bool OfflineRuntimeService::canUseOfflineMode() const
{
    return m_ports.desktop && bootstrapCompleted.value();
}

void OfflineRuntimeService::storeBootstrap(bool completed)
{
    if (HiveService::isInitialized())
        AppSharedPreferences::putBool(kBootstrapFlag, completed);
    bootstrapCompleted.set(completed);
}

QCoro::Task<void> OfflineRuntimeService::markBootstrapCompleted()
{
    storeBootstrap(true);
    co_return;
}

QCoro::Task<void> OfflineRuntimeService::resetBootstrap()
{
    storeBootstrap(false);
    co_return;
}

QCoro::Task<void> OfflineRuntimeService::resetAllOfflineState()
{
    clearPendingQueue();
    clearFailedQueue();
    auto resetting = resetBootstrap();
    co_await std::move(resetting);
    lastSyncError.set(QString());
}

void OfflineRuntimeService::step(const char* name, const QString& id)
{
    if (m_observer)
        m_observer(name, id);
}

void OfflineRuntimeService::refreshCounts()
{
    pendingCount.set(int(m_ports.store->pending().size()));
    failedCount.set(int(m_ports.store->failed().size()));
}

QCoro::Task<bool> OfflineRuntimeService::enqueueSyncItem(QString entity, Operation op, boost::json::object payload)
{
    if (!enabled())
        co_return false;
    OfflineSyncItem item;
    // The key of the first attempt, when it had one: the back end may have taken that attempt.
    QString firstKey;
    if (const auto* headers = payload.if_contains("headers"); headers && headers->is_object())
        firstKey = jsonio::readAnyAsText(jsonio::find(headers->as_object(), "Idempotency-Key"));
    item.id = isUuid(firstKey) ? firstKey : QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.entity = entity;
    item.operation = operationOf(op);
    item.userId = jsonio::readTrimmedText(jsonio::find(payload, "userId"));
    item.businessId = jsonio::readTrimmedText(jsonio::find(payload, "businessId"));
    if (item.userId.isEmpty())
        item.userId = m_ports.userId();
    if (item.businessId.isEmpty())
        item.businessId = m_ports.businessId();
    for (const char* key : {"headers", "userId", "businessId", "sessionEpoch"})
        payload.erase(key);
    item.payload = std::move(payload);
    item.createdAtMs = fw::Clock::instance().now().toMSecsSinceEpoch();
    const bool stored = m_ports.store->append(item);
    if (!stored)
        qCWarning(lcStorage).noquote() << "[OfflineRuntime] a write could not be queued:" << item.entity;
    refreshCounts();
    co_return stored;
}

bool OfflineRuntimeService::holdsWrites() const
{
    const QString user = m_ports.userId();
    const QString business = m_ports.businessId();
    for (const auto& entry : m_ports.store->pending())
        if (entry.item.userId == user && entry.item.businessId == business)
            return true;
    return false;
}

RequestAttr OfflineRuntimeService::replayRequest(const OfflineSyncItem& item) const
{
    const boost::json::object& p = item.payload;
    RequestAttr attr;
    attr.url = jsonio::readAnyAsText(jsonio::find(p, "url"));
    attr.requestType = httpMethodFromName(jsonio::readAnyAsText(jsonio::find(p, "requestType")), HttpMethod::PUT);
    // The methods a queued write may have; any other name (PATCH, GET) is sent as a PUT.
    if (attr.requestType != HttpMethod::POST && attr.requestType != HttpMethod::DELETE_)
        attr.requestType = HttpMethod::PUT;
    attr.queryParams = jsonio::readMapCopy(jsonio::find(p, "queryParams"));
    attr.pathParams = jsonio::readMapCopy(jsonio::find(p, "pathParams"));
    const jsonio::Value* body = jsonio::find(p, "body");
    attr.body = body ? *body : boost::json::value(boost::json::object());
    attr.headers["Idempotency-Key"] = item.id.toStdString();
    return attr;
}

void OfflineRuntimeService::backOff(int attempt)
{
    m_backOff.cancel();
    std::weak_ptr<OfflineRuntimeService> weak = weak_from_this();
    m_backOff = fw::Clock::instance().singleShot(backOffDelay(attempt), m_context.get(), [weak] {
        if (auto self = weak.lock())
            self->replaySoon();
    });
}

void OfflineRuntimeService::replaySoon()
{
    if (!enabled() || isSyncing.value())
        return;
    fw::spawn(syncPendingQueue(), QStringLiteral("offline.replay"));
}

void OfflineRuntimeService::follow(const fw::Rx<bool>& connection, const fw::Rx<bool>& signedIn)
{
    m_followed.clear();
    for (const fw::Rx<bool>* source : {&connection, &signedIn}) {
        m_followed.push_back(source->subscribe([weak = weak_from_this()](const bool& on) {
            if (auto self = weak.lock(); self && on)
                self->replaySoon();
        }));
    }
}

QCoro::Task<void> OfflineRuntimeService::syncPendingQueue()
{
    if (!enabled() || isSyncing.value() || !m_ports.connected())
        co_return;
    auto self = shared_from_this(); // the run ends before the service does
    isSyncing.set(true);
    // Whatever ends the run (a failed store or lookup raising mid-way included), the next one
    // can still start.
    const auto ended = qScopeGuard([this] { isSyncing.set(false); });
    lastSyncError.set(QString());
    m_backOff.cancel();
    while (m_ports.connected()) {
        const QString user = m_ports.userId();
        const QString business = m_ports.businessId();
        std::optional<OfflineQueueStore::Entry> next;
        for (auto& entry : m_ports.store->pending()) {
            if (!user.isEmpty() && entry.item.userId == user && entry.item.businessId == business) {
                next = std::move(entry);
                break;
            }
        }
        if (!next)
            break;
        const OfflineSyncItem& item = next->item;
        if (next->unreadable) {
            m_ports.store->park(item.id, item.retryCount, QStringLiteral("The stored write could not be read."));
            step("parked", item.id);
            continue;
        }
        const RequestAttr request = replayRequest(item);
        ServerResponse response;
        if (!m_ports.urlAllowed || !m_ports.urlAllowed(request.url)) {
            response.code = QStringLiteral("REPLAY_FAILED");
            response.message = QStringLiteral("The stored write names an address outside the server: ") + request.url;
        } else {
            if (!m_ports.store->markInFlight(item.id))
                break; // nothing is sent that is not first recorded as sent
            step("in_flight", item.id);
            auto sending = m_ports.send(request);
            response = co_await std::move(sending);
            step("answered", item.id);
        }
        if (response.success) {
            m_unreachableStreak = 0;
            collectBusinessIds(item);
            noteOvertaken(jsonio::readAnyAsText(jsonio::find(item.payload, "url")));
            m_ports.store->remove(item.id);
            step("removed", item.id);
            refreshCounts();
            continue;
        }
        lastSyncError.set(response.message);
        if (ServerRequest::isOutOfReach(response)) {
            // Not a refusal: the write waits, counted nothing, until the back end answers.
            m_ports.store->recordFailure(item.id, item.retryCount, response.message);
            step("failed", item.id);
            backOff(++m_unreachableStreak);
            break;
        }
        m_unreachableStreak = 0;
        const int64_t count = item.retryCount + 1;
        if (count < kParkAfterRefusals) {
            m_ports.store->recordFailure(item.id, count, response.message);
            step("failed", item.id);
            backOff(int(count));
            break;
        }
        m_ports.store->park(item.id, count, response.message);
        step("parked", item.id);
        refreshCounts();
    }
    refreshCounts();
    auto refreshing = refreshAfterSync();
    co_await std::move(refreshing);
}

void OfflineRuntimeService::noteOvertaken(const QString& url)
{
    if (failedCount.value() == 0 || url.isEmpty())
        return;
    // Kept with the failed item, so a restart does not forget it.
    for (const auto& entry : m_ports.store->failed())
        if (!entry.unreadable && !entry.overtaken && jsonio::readAnyAsText(jsonio::find(entry.item.payload, "url")) == url)
            m_ports.store->markOvertaken(entry.item.id);
}

bool OfflineRuntimeService::hasLaterSuccess(const QString& failedItemId) const
{
    const auto failed = m_ports.store->failed();
    return std::any_of(failed.begin(), failed.end(), [&](const auto& e) { return e.item.id == failedItemId && e.overtaken; });
}

void OfflineRuntimeService::collectBusinessIds(const OfflineSyncItem& item)
{
    for (const char* key : {"body", "queryParams"}) {
        const jsonio::Value* part = jsonio::find(item.payload, key);
        if (!part || !part->is_object())
            continue;
        const QString id = jsonio::readAnyAsText(jsonio::find(part->as_object(), "businessId")).trimmed();
        if (!id.isEmpty() && !m_refreshBusinessIds.contains(id))
            m_refreshBusinessIds << id;
    }
}

QCoro::Task<void> OfflineRuntimeService::refreshAfterSync()
{
    if (m_refreshBusinessIds.isEmpty() || !m_ports.refreshBusiness || !m_ports.connected())
        co_return;
    const QStringList ids = std::exchange(m_refreshBusinessIds, {});
    for (const QString& id : ids) {
        auto refreshing = m_ports.refreshBusiness(id);
        co_await std::move(refreshing);
    }
}

QCoro::Task<void> OfflineRuntimeService::retryFailedQueueNow()
{
    const auto failed = m_ports.store->failed();
    if (failed.empty())
        co_return;
    // A write that a later write to the same address overtook stays parked: sending it now would
    // put its older data over the newer.
    for (const auto& entry : failed)
        if (!hasLaterSuccess(entry.item.id))
            m_ports.store->unpark(entry.item.id);
    refreshCounts();
    co_await syncPendingQueue();
}

QCoro::Task<void> OfflineRuntimeService::retryFailedItem(QString id)
{
    const auto failed = m_ports.store->failed();
    if (std::none_of(failed.begin(), failed.end(), [&](const auto& e) { return e.item.id == id; }) || hasLaterSuccess(id))
        co_return;
    m_ports.store->unpark(id);
    refreshCounts();
    co_await syncPendingQueue();
}

void OfflineRuntimeService::discardFailedItem(const QString& id)
{
    const auto failed = m_ports.store->failed();
    if (std::any_of(failed.begin(), failed.end(), [&](const auto& e) { return e.item.id == id; }))
        m_ports.store->remove(id);
    refreshCounts();
}

void OfflineRuntimeService::clearPendingQueue()
{
    m_ports.store->clear(false);
    refreshCounts();
}

void OfflineRuntimeService::clearFailedQueue()
{
    m_ports.store->clear(true);
    refreshCounts();
}

namespace offline_runtime_detail {
std::vector<OfflineSyncItem> items(const std::vector<OfflineQueueStore::Entry>& entries)
{
    std::vector<OfflineSyncItem> out;
    for (const auto& e : entries)
        out.push_back(e.item);
    return out;
}
} // namespace offline_runtime_detail

std::vector<OfflineSyncItem> OfflineRuntimeService::getPendingItemsSnapshot() const
{
    return items(m_ports.store->pending());
}

std::vector<OfflineSyncItem> OfflineRuntimeService::getFailedItemsSnapshot() const
{
    return items(m_ports.store->failed());
}
