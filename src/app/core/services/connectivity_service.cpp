/*
 * Reads the network state from a source, reduces it to yes or no and writes that to the shared
 * connection flag; it also times a small request to judge speed. Once initialised, the service
 * takes a first reading and then subscribes to the source, where each change starts another
 * reading. The same reading can be run on demand and is installed as the recheck hook until the
 * service closes. Standard exceptions end as no connection or as no latency figure.
 */
#include "app/core/services/connectivity_service.h"

#include "app/core/config/connectivity_flag.h"
#include "data/remote/v1/core/http_client.h"
#include "framework/async.h"
#include "framework/clock.h"

#include <QtNetwork/QNetworkInformation>

#include <algorithm>

// ---- the operating system's side ----

struct NetworkInformationSource::Impl {
    fw::Signal<> changed;
    std::vector<QMetaObject::Connection> connections;
};

NetworkInformationSource::NetworkInformationSource() : d(std::make_unique<Impl>())
{
    // Loading a backend may fail. Then no signals are connected and checkConnectivity reports
    // Unknown.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    if (QNetworkInformation* info = QNetworkInformation::instance()) {
        // Captures a bare pointer to Impl, whose heap address does not change while the source
        // lives.
        auto emitChanged = [impl = d.get()] { impl->changed.emit(); };
        d->connections.push_back(QObject::connect(info, &QNetworkInformation::reachabilityChanged, emitChanged));
        d->connections.push_back(QObject::connect(info, &QNetworkInformation::transportMediumChanged, emitChanged));
    }
}

NetworkInformationSource::~NetworkInformationSource()
{
    // Runs before d is destroyed, so the network object, which outlives this source, cannot call
    // into a freed Impl.
    for (const auto& c : d->connections)
        QObject::disconnect(c);
}

QCoro::Task<std::optional<std::vector<ConnectionKind>>> NetworkInformationSource::checkConnectivity()
{
    // Starts as a present but empty list, which means no connection. This source does not return
    // nullopt.
    std::optional<std::vector<ConnectionKind>> kinds(std::in_place);
    QNetworkInformation* info = QNetworkInformation::instance();
    // No backend on this machine: nothing is known, which must not hold the program back.
    if (!info || info->reachability() == QNetworkInformation::Reachability::Unknown) {
        kinds->push_back(ConnectionKind::Unknown);
        co_return kinds;
    }
    // Only Disconnected ends here; local or site reachability goes on to the medium and can count
    // as connected.
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        co_return kinds; // empty: no connection
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi: kinds->push_back(ConnectionKind::Wifi); break;
    case QNetworkInformation::TransportMedium::Ethernet: kinds->push_back(ConnectionKind::Ethernet); break;
    case QNetworkInformation::TransportMedium::Cellular: kinds->push_back(ConnectionKind::Mobile); break;
    case QNetworkInformation::TransportMedium::Bluetooth: kinds->push_back(ConnectionKind::Bluetooth); break;
    // A medium without a case of its own becomes Unknown, which hasConnection accepts.
    default: kinds->push_back(ConnectionKind::Unknown); break;
    }
    co_return kinds;
}

fw::Subscription NetworkInformationSource::onChanged(std::function<void()> listener)
{
    return d->changed.connect(std::move(listener));
}

// ---- the service ----

ConnectivityService::ConnectivityService(std::shared_ptr<ConnectionKindsSource> source, QString probeUrl)
    : m_source(std::move(source)),
      m_probeUrl(std::move(probeUrl))
{}

// One usable kind is enough: Bluetooth with Wifi gives true, Bluetooth alone or an empty list
// gives false. Unknown counts as connected.
bool ConnectivityService::hasConnection(const std::vector<ConnectionKind>& kinds)
{
    return std::any_of(kinds.begin(), kinds.end(), [](ConnectionKind k) {
        return k != ConnectionKind::None && k != ConnectionKind::Bluetooth && k != ConnectionKind::Other;
    });
}

QCoro::Task<void> ConnectivityService::updateFromConnectivity()
{
    // The source outlives this reading even if the service goes meanwhile.
    std::shared_ptr<ConnectionKindsSource> source = m_source;
    bool connected = false;
    try {
        auto reading = source->checkConnectivity();
        const auto kinds = co_await std::move(reading);
        // A missing reading counts as no connection, the same as an exception below.
        connected = kinds && hasConnection(*kinds);
    } catch (const std::exception&) {
        connected = false;
    }
    isConnectionAvailable().set(connected); // an equal value notifies nobody
}

QCoro::Task<void> ConnectivityService::initAndMonitor()
{
    // Taken before the await, because the service may be gone when the first reading ends; members
    // are touched only after the token is tested.
    const fw::LifeToken life(aliveToken());
    co_await updateFromConnectivity();
    if (!life)
        co_return;
    m_changes = m_source->onChanged([this] { fw::spawn(updateFromConnectivity(), QStringLiteral("connectivity.update")); });
}

void ConnectivityService::onInit()
{
    setConnectivityRecheck([life = fw::LifeToken(aliveToken()), this]() -> QCoro::Task<bool> {
        // The hook may be called after the service has gone, and then answers with the flag as it
        // stands. The inner lambda captures nothing, so its coroutine does not depend on the
        // temporary lambda object.
        if (!life)
            return []() -> QCoro::Task<bool> { co_return isConnectionAvailable().value(); }();
        return checkNow();
    });
    fw::spawn(initAndMonitor(), QStringLiteral("connectivity.init"));
}

void ConnectivityService::onClose()
{
    m_changes.cancel();
    // Removes the hook, which would otherwise keep pointing at this service.
    setConnectivityRecheck({});
}

QCoro::Task<bool> ConnectivityService::checkNow()
{
    co_await updateFromConnectivity();
    // Answers from the shared flag and touches no member after the await.
    co_return isConnectionAvailable().value();
}

namespace connectivity_probe_detail {
// Measures the whole request, from just before sending until the outcome arrives.
QCoro::Task<std::optional<int>> timedProbe(QString url)
{
    const fw::Millis started = fw::Clock::instance().elapsed();
    remote::PlainRequest request;
    request.method = "GET";
    request.url = std::move(url);
    remote::HttpOutcome outcome = co_await remote::sendPlain(std::move(request));
    const fw::Millis took = fw::Clock::instance().elapsed() - started;
    // Any other status, such as 500, gives no figure, so a quick error is not taken for a fast
    // connection.
    if (!outcome.response || (outcome.response->status != 204 && outcome.response->status != 200))
        co_return std::nullopt;
    co_return int(took.count());
}
} // namespace connectivity_probe_detail

QCoro::Task<std::optional<int>> ConnectivityService::checkLatencyMs()
{
    // Sends no request while the flag says offline.
    if (!isConnectionAvailable().value())
        co_return std::nullopt;
    try {
        auto probe = connectivity_probe_detail::timedProbe(m_probeUrl);
        auto limited = fw::withTimeout(std::move(probe), fw::Millis(kProbeLimitMs), QStringLiteral("connectivity.probe"));
        // The outer optional is empty when the time limit passed, the inner one when the probe got
        // no usable reply. Callers see nullopt for both.
        std::optional<std::optional<int>> answer = co_await std::move(limited);
        if (!answer)
            co_return std::nullopt; // "Latency check timeout"
        co_return *answer;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}
