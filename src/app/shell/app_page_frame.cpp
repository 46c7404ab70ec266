/*
 * Supplies the root window with its offline back guard and its busy cursor. A probe that re-arms
 * itself measures the event loop's lag and passes it to onLag(). Slow probes are counted by
 * recordSlow(), and once the count, the recency and the settle time agree, showCursor() sets the
 * shared AppBusyCursor state, which installAppPageFrame() forwards to the overlay host. The tick
 * ends an episode through stopMonitoring(), which resets the counters and clears that state.
 */
#include "app/shell/app_page_frame.h"

#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/shell/frame/web_shell_page_frame.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QWidget>

#include <chrono>

bool pageFrameOffline()
{
    auto banner = fw::Registry::instance().find<ConnectivityBannerController>();
    return banner && banner->bannerType.value() == ConnectivityBannerType::offline;
}

OfflineBackGuard::OfflineBackGuard(fw::OverlayHost* host) : QObject(host)
{
    host->installEventFilter(this);
}

bool OfflineBackGuard::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Escape || key == Qt::Key_Back) && pageFrameOffline()) {
        // Returning true keeps the key from the host itself; the accepted flag keeps Qt from
        // offering it to the host's parent.
        event->accept();
        return true;
    }
    return false;
}

fw::Rx<bool>& AppBusyCursor::isBusy()
{
    static fw::Rx<bool> state{false};
    return state;
}

UiBusyCursorTracker::~UiBusyCursorTracker()
{
    // The busy state is static and outlives the tracker, so a cursor still shown has to be cleared
    // here.
    detach();
}

void UiBusyCursorTracker::attach(QWidget* window)
{
    if (m_attached || !window || !AppPlateform::isWebOrDesktopPlateform)
        return;
    m_attached = true;
    m_window = window;
    armProbe();
}

void UiBusyCursorTracker::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    m_probe.cancel();
    m_window.clear();
    stopMonitoring();
}

void UiBusyCursorTracker::armProbe()
{
    fw::Clock& clock = fw::Clock::instance();
    // Kept so that the callback can measure its own delay: armed at 1,000 ms it is due at 1,050
    // ms, and running at 1,110 ms gives a lateness of 60 ms, one slow moment.
    m_probeDue = clock.elapsed() + kProbe;
    m_probe = clock.singleShot(kProbe, m_window.data(), [this] {
        onLag(fw::Clock::instance().elapsed() - m_probeDue);
        // The next due time counts from now, not from the missed one, so a long stall does not
        // make the following probes late as well.
        if (m_attached)
            armProbe();
    });
}

void UiBusyCursorTracker::onLag(fw::Millis lateness)
{
    if (!m_attached || !AppPlateform::isWebOrDesktopPlateform || lateness < kSlowLag)
        return;
    recordSlow();
}

void UiBusyCursorTracker::recordSlow()
{
    const fw::Millis now = fw::Clock::instance().elapsed();
    m_lastSlow = now;
    ++m_slowCount;
    if (!m_monitoring) {
        m_monitoring = true;
        m_firstSlow = now;
        if (!m_tick.active())
            m_tick = fw::Clock::instance().every(kTick, nullptr, [this] { tick(); });
    }
    scheduleShowIfNeeded();
}

bool UiBusyCursorTracker::recentlySlow() const
{
    return fw::Clock::instance().elapsed() - m_lastSlow < kRecent;
}

void UiBusyCursorTracker::scheduleShowIfNeeded()
{
    if (m_shown || !m_firstSlow || m_slowCount <= 1 || !recentlySlow())
        return;
    const fw::Millis sinceFirst = fw::Clock::instance().elapsed() - *m_firstSlow;
    if (sinceFirst >= kSettle) {
        showCursor();
        return;
    }
    // With the first slow moment at 5,000 ms and this one at 5,300 ms, the check comes 900 ms from
    // now. It replaces the one set before, and it tests the conditions again because the lag may
    // have ended in the meantime.
    m_pendingShow.cancel();
    m_pendingShow = fw::Clock::instance().singleShot(kSettle - sinceFirst, nullptr, [this] {
        if (m_monitoring && !m_shown && m_slowCount > 1 && recentlySlow())
            showCursor();
    });
}

void UiBusyCursorTracker::tick()
{
    if (!recentlySlow())
        stopMonitoring();
    else if (!m_shown)
        scheduleShowIfNeeded();
}

void UiBusyCursorTracker::stopMonitoring()
{
    m_monitoring = false;
    m_firstSlow.reset();
    m_lastSlow = fw::Millis{0};
    m_slowCount = 0;
    m_tick.cancel();
    m_pendingShow.cancel();
    hideCursor();
}

void UiBusyCursorTracker::showCursor()
{
    if (m_shown)
        return;
    m_shown = true;
    AppBusyCursor::setBusy(true);
}

void UiBusyCursorTracker::hideCursor()
{
    if (!m_shown)
        return;
    m_shown = false;
    AppBusyCursor::setBusy(false);
}

void installAppPageFrame(fw::OverlayHost& host)
{
    host.setPageFrame(&webShellPageFrame);
    // Owned by the host as its QObject parent, so no pointer is kept.
    new OfflineBackGuard(&host);
    fw::OverlayHost* target = &host;
    host.setBusyCursor(AppBusyCursor::isBusy().value());
    // The subscription ends with the host.
    auto subscription = std::make_shared<fw::Subscription>(
        AppBusyCursor::isBusy().subscribe([target](const bool& busy) { target->setBusyCursor(busy); }));
    // The lambda's copy of the shared pointer is what keeps the subscription alive after this
    // function returns.
    QObject::connect(&host, &QObject::destroyed, [subscription] { subscription->cancel(); });
}
