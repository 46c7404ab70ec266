#include "app/core/services/rider_live_location_service.h"

#include "app/core/session/session_view.h"
#include "app/models/user.h"
#include "data/remote/mongo/data_operations.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/ports.h"
#include "framework/log.h"
#include "framework/registry.h"

#include <boost/json.hpp>

namespace rider_location {

QCoro::Task<void> writeDocument(QString orderId, boost::json::object document)
{
    auto task = DataOperations::instance().setDocumentData(DataOperations::kRiderLiveLocation, orderId, std::move(document));
    const remote::ApiResult<remote::NoPayload> result = co_await std::move(task);
    if (!result.isSuccess())
        qCDebug(lcLocation).noquote() << "RiderLiveLocationService write error: " + result.error()->message();
}

} // namespace rider_location

RiderLiveLocationService& RiderLiveLocationService::instance()
{
    static RiderLiveLocationService service;
    return service;
}

void RiderLiveLocationService::write(const RiderPosition& position)
{
    if (m_orderId.isEmpty())
        return;
    boost::json::object document;
    document["orderId"] = m_orderId.toStdString();
    document["riderId"] = m_riderId.toStdString();
    document["riderName"] = m_riderName.toStdString();
    document["latitude"] = position.latitude;
    document["longitude"] = position.longitude;
    document["updatedAt"] = fw::Clock::instance().now().toUTC().toString(Qt::ISODateWithMs).toStdString();
    // Writes are not awaited: each replaces the whole document, so the last to land wins.
    fw::spawn(rider_location::writeDocument(m_orderId, std::move(document)), QStringLiteral("riderLocation.write"));
}

QCoro::Task<void> RiderLiveLocationService::startTracking(QString orderId)
{
    if (orderId.isEmpty() || orderId == m_orderId)
        co_return;
    auto stopping = stopTracking();
    co_await std::move(stopping);

    const User* user = session_view::signedInUser();
    if (!user || user->id.isEmpty())
        co_return;
    const auto source = fw::pending<RiderPositionSource>();
    if (!source) {
        qCDebug(lcLocation) << "[RiderLiveLocationService] no position source; tracking not started";
        co_return;
    }
    if (source->isPermissionDenied())
        co_return;

    m_orderId = orderId;
    m_riderId = user->id;
    m_riderName = user->name.isEmpty() ? kFallbackRiderName : user->name;
    const uint64_t generation = ++m_generation;
    m_positions = source->follow([this](const RiderPosition& position) { write(position); });

    auto reading = source->currentPosition();
    const std::optional<RiderPosition> first = co_await std::move(reading);
    // The tracking this reading belongs to may have been stopped or replaced meanwhile.
    if (first && generation == m_generation)
        write(*first);
}

QCoro::Task<void> RiderLiveLocationService::stopTracking(std::optional<QString> orderId)
{
    m_positions = fw::Subscription();
    ++m_generation;
    const QString target = orderId.value_or(m_orderId);
    m_orderId.clear();
    if (target.isEmpty())
        co_return;
    auto task = DataOperations::instance().deleteDocumentByPath(DataOperations::kRiderLiveLocation, target);
    const remote::ApiResult<remote::NoPayload> result = co_await std::move(task);
    if (!result.isSuccess())
        qCDebug(lcLocation).noquote() << "RiderLiveLocationService delete error: " + result.error()->message();
}
