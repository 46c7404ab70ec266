/*
 * Drives one banner state from the connection flag and a single hide timer. Each change of the
 * flag cancels the pending timer first, so an old hide cannot clear a newer state. When the
 * back-online strip ends, a latency probe runs and may raise the slow strip, which reuses the same
 * timer.
 */
#include "app/core/services/connectivity_banner_controller.h"

#include "app/core/config/connectivity_flag.h"
#include "app/core/services/connectivity_service.h"
#include "framework/async.h"

ConnectivityBannerController::ConnectivityBannerController(std::shared_ptr<ConnectivityService> connectivity)
    : m_connectivity(std::move(connectivity)),
      m_context(std::make_unique<QObject>())
{}

ConnectivityBannerController::~ConnectivityBannerController()
{
    m_hideTimer.cancel();
}

void ConnectivityBannerController::onInit()
{
    // A start without a connection counts as having been offline, so the first connection brings
    // the back-online strip.
    m_wasOffline = !isConnectionAvailable().value();
    if (m_wasOffline)
        bannerType.set(ConnectivityBannerType::offline);
    m_flag = isConnectionAvailable().subscribe([this](const bool& connected) { onConnectionChanged(connected); });
}

void ConnectivityBannerController::onClose()
{
    m_flag.cancel();
    m_hideTimer.cancel();
}

void ConnectivityBannerController::onConnectionChanged(bool connected)
{
    m_hideTimer.cancel();
    if (!connected) {
        m_wasOffline = true;
        bannerType.set(ConnectivityBannerType::offline);
        return;
    }
    // Connected without an offline spell before it: the banner is cleared and no strip or speed
    // check follows.
    if (!m_wasOffline) {
        bannerType.set(ConnectivityBannerType::none);
        return;
    }
    m_wasOffline = false;
    bannerType.set(ConnectivityBannerType::backOnline);
    m_hideTimer = fw::Clock::instance().singleShot(fw::Millis(kStripMs), m_context.get(), [this] {
        bannerType.set(ConnectivityBannerType::none);
        checkSpeedAndShowSlowBarIfNeeded();
    });
}

namespace connectivity_banner_detail {
// Holds the service by shared_ptr across the await, but the banner only as a bare pointer, which
// the life token guards.
QCoro::Task<void> probeAndReport(std::shared_ptr<ConnectivityService> service, fw::LifeToken life,
                                 ConnectivityBannerController* banner)
{
    auto probe = service->checkLatencyMs();
    const std::optional<int> ms = co_await std::move(probe);
    // The token is tested before the banner is used. A probe of 1999 ms shows nothing, one of 2000
    // ms shows the strip. The flag is read again because the connection may have dropped during
    // the probe.
    if (!life || !ms || *ms < ConnectivityBannerController::kSlowFromMs || !isConnectionAvailable().value())
        co_return;
    banner->showSlowConnectionFor2Seconds();
}
} // namespace connectivity_banner_detail

void ConnectivityBannerController::checkSpeedAndShowSlowBarIfNeeded()
{
    if (!m_connectivity)
        return;
    fw::spawn(connectivity_banner_detail::probeAndReport(m_connectivity, fw::LifeToken(aliveToken()), this),
              QStringLiteral("connectivity.speed"));
}

void ConnectivityBannerController::showSlowConnectionFor2Seconds()
{
    // Keeps the slow strip from replacing the offline state.
    if (!isConnectionAvailable().value())
        return;
    m_hideTimer.cancel();
    bannerType.set(ConnectivityBannerType::slow);
    m_hideTimer = fw::Clock::instance().singleShot(fw::Millis(kStripMs), m_context.get(),
                                                   [this] { bannerType.set(ConnectivityBannerType::none); });
}
