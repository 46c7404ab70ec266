#include "app/core/services/rider_live_location_service.h"

#include "app/core/services/device_position_source.h"
#include "app/core/session/session_view.h"
#include "app/models/user.h"
#include "data/remote/mongo/data_operations.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/ports.h"
#include "framework/log.h"
#include "framework/registry.h"

#include "framework/completer.h"

#include <QtPositioning/QGeoPositionInfoSource>

#include <boost/json.hpp>

#include <map>

namespace rider_location {

QCoro::Task<void> writeDocument(QString orderId, boost::json::object document)
{
    auto task = DataOperations::instance().setDocumentData(DataOperations::kRiderLiveLocation, orderId, std::move(document));
    const remote::ApiResult<remote::NoPayload> result = co_await std::move(task);
    if (!result.isSuccess())
        qCDebug(lcLocation).noquote() << "RiderLiveLocationService write error: " + result.error()->message();
}

} // namespace rider_location

namespace {

class QtRiderPositionSource final : public RiderPositionSource {
public:
    ~QtRiderPositionSource() override
    {
        if (m_source)
            m_source->disconnect();
    }
    bool isPermissionDenied() const override { return m_refused; }
    bool isAvailable() const override { return const_cast<QtRiderPositionSource*>(this)->source() != nullptr; }

    fw::Subscription follow(std::function<void(const RiderPosition&)> onPosition) override
    {
        if (!source() || m_failed)
            return {};
        const int key = ++m_nextKey;
        m_listeners[key] = Listener{std::move(onPosition), std::nullopt};
        if (m_listeners.size() == 1)
            m_source->startUpdates();
        std::weak_ptr<bool> alive = m_alive;
        return fw::Subscription([this, key, alive] {
            if (alive.expired())
                return;
            m_listeners.erase(key);
            if (m_listeners.empty() && m_source)
                m_source->stopUpdates();
        });
    }

    QCoro::Task<std::optional<RiderPosition>> currentPosition() override
    {
        std::optional<RiderPosition> out;
        if (!source() || m_failed)
            co_return out;
        auto completer = std::make_shared<fw::Completer<std::optional<RiderPosition>>>();
        QObject context;
        QObject::connect(m_source.get(), &QGeoPositionInfoSource::positionUpdated, &context,
                         [completer](const QGeoPositionInfo& info) {
                             if (info.coordinate().isValid())
                                 completer->complete(RiderPosition{info.coordinate().latitude(), info.coordinate().longitude()});
                             else
                                 completer->complete(std::nullopt);
                         });
        QObject::connect(m_source.get(), &QGeoPositionInfoSource::errorOccurred, &context,
                         [completer](QGeoPositionInfoSource::Error) { completer->complete(std::nullopt); });
        // A bounded wait: a source that never answers ends as no reading.
        m_source->requestUpdate(15000);
        out = co_await completer->completion();
        co_return out;
    }

private:
    struct Listener {
        std::function<void(const RiderPosition&)> onPosition;
        std::optional<QGeoCoordinate> last;
    };
    // The stream reports a position only once the device moved this far from the last one.
    static constexpr double kDistanceFilterMetres = 10.0;

    QGeoPositionInfoSource* source()
    {
        if (!m_made) {
            m_made = true;
            m_source = makeDevicePositionSource();
            if (m_source) {
                QObject::connect(m_source.get(), &QGeoPositionInfoSource::positionUpdated, m_source.get(),
                                 [this](const QGeoPositionInfo& info) { deliver(info.coordinate()); });
                QObject::connect(m_source.get(), &QGeoPositionInfoSource::errorOccurred, m_source.get(),
                                 [this](QGeoPositionInfoSource::Error e) { failed(e); });
            }
        }
        return m_source.get();
    }

    void deliver(const QGeoCoordinate& at)
    {
        if (!at.isValid())
            return;
        // A copy: a listener may end its own subscription while it is told.
        std::vector<std::function<void(const RiderPosition&)>> told;
        for (auto& [key, listener] : m_listeners) {
            if (listener.last && listener.last->distanceTo(at) < kDistanceFilterMetres)
                continue;
            listener.last = at;
            told.push_back(listener.onPosition);
        }
        for (const auto& tell : told)
            tell(RiderPosition{at.latitude(), at.longitude()});
    }

    // The stream ends at its first error and stays ended: a device that cannot follow the rider
    // is not asked again at every step, and the log says so once.
    void failed(QGeoPositionInfoSource::Error error)
    {
        if (error == QGeoPositionInfoSource::UpdateTimeoutError && !m_listeners.empty())
            return;
        if (error == QGeoPositionInfoSource::AccessError)
            m_refused = true;
        if (m_failed || m_listeners.empty())
            return;
        m_failed = true;
        m_source->stopUpdates();
        qCDebug(lcLocation) << "[RiderLiveLocationService] position stream ended, error" << int(error);
    }

    std::unique_ptr<QGeoPositionInfoSource> m_source;
    std::map<int, Listener> m_listeners;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_nextKey = 0;
    bool m_made = false;
    bool m_failed = false;
    bool m_refused = false;
};

} // namespace

std::shared_ptr<RiderPositionSource> makeQtRiderPositionSource()
{
    return std::make_shared<QtRiderPositionSource>();
}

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
    const auto source = fw::Registry::instance().find<RiderPositionSource>();
    // Only a refused location permission ends it here. A device that has no position to give
    // yet still tracks the order: it writes what positions come, and stopping removes its
    // document.
    if (!source || source->isPermissionDenied()) {
        qCDebug(lcLocation) << "[RiderLiveLocationService] location permission denied; tracking not started";
        co_return;
    }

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
    // The order's document goes whether or not this run wrote it: one left behind by an earlier
    // run is removed the same way.
    if (target.isEmpty())
        co_return;
    auto task = DataOperations::instance().deleteDocumentByPath(DataOperations::kRiderLiveLocation, target);
    const remote::ApiResult<remote::NoPayload> result = co_await std::move(task);
    if (!result.isSuccess())
        qCDebug(lcLocation).noquote() << "RiderLiveLocationService delete error: " + result.error()->message();
}
