// ConnectivityBannerController: turns changes of the connection flag into the banner state the
// page frame shows: a full-page overlay while offline, a short "Back online" strip when the
// connection returns (followed by one speed check), and a "Slow connection" strip when that
// check took 2 seconds or more. Timers run on fw::Clock.
#pragma once

#include "app/core/constants/shared_enums.h"
#include "framework/clock.h"
#include "framework/rx.h"
#include "framework/service.h"

#include <QtCore/QObject>

#include <memory>

class ConnectivityService;

class ConnectivityBannerController : public fw::Service {
public:
    static constexpr int kStripMs = 2000;
    static constexpr int kSlowFromMs = 2000;

    fw::Rx<ConnectivityBannerType> bannerType{ConnectivityBannerType::none};

    // Without a connectivity service no speed check follows a return.
    explicit ConnectivityBannerController(std::shared_ptr<ConnectivityService> connectivity = nullptr);
    ~ConnectivityBannerController() override;

    // Shows the slow strip for 2 seconds while connected.
    void showSlowConnectionFor2Seconds();
    bool wasOffline() const { return m_wasOffline; }
    // The service the banner's views re-read the connection through.
    const std::shared_ptr<ConnectivityService>& connectivity() const { return m_connectivity; }

protected:
    void onInit() override;
    void onClose() override;

private:
    void onConnectionChanged(bool connected);
    void checkSpeedAndShowSlowBarIfNeeded();

    std::shared_ptr<ConnectivityService> m_connectivity;
    bool m_wasOffline = false;
    fw::Timer m_hideTimer;
    fw::Subscription m_flag;
    std::unique_ptr<QObject> m_context; // bounds the timers
};
