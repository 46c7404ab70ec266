#include "app/shell/app_page_frame.h"

#include "app/core/services/connectivity_banner_controller.h"
#include "app/core/utils/app_plateform.h"
#include "app/custom_widgets/layout/web_shell_page_frame.h"
#include "framework/overlay_host.h"
#include "framework/registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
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
        event->accept();
        return true;
    }
    return false;
}

fw::Rx<bool>& AppBusyCursor::busy()
{
    static fw::Rx<bool> state{false};
    return state;
}

namespace {

// Measures how long each frame of the window takes (its update request paints every dirty widget
// of the window into the backing store) and hands it to the tracker.
class BusyCursorPaintTimer final : public QObject {
public:
    BusyCursorPaintTimer(QWidget* window, UiBusyCursorTracker* tracker) : QObject(window), m_tracker(tracker)
    {
        window->installEventFilter(this);
    }
    void release() { m_tracker = nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && m_tracker && !m_timing) {
            // Times the whole frame: the filter delivers the event itself and consumes the original.
            m_timing = true;
            QElapsedTimer clock;
            clock.start();
            QCoreApplication::sendEvent(watched, event);
            m_timing = false;
            if (m_tracker)
                m_tracker->onFrame(fw::Millis(clock.elapsed()));
            return true;
        }
        return false;
    }

private:
    UiBusyCursorTracker* m_tracker;
    bool m_timing = false;
};

} // namespace

UiBusyCursorTracker::~UiBusyCursorTracker()
{
    detach();
}

void UiBusyCursorTracker::attach(QWidget* window)
{
    if (m_attached || !window || !AppPlateform::isWebOrDesktopPlateform)
        return;
    m_attached = true;
    m_timer = new BusyCursorPaintTimer(window, this);
}

void UiBusyCursorTracker::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    if (m_timer) {
        static_cast<BusyCursorPaintTimer*>(m_timer.data())->release();
        m_timer->deleteLater();
    }
    stop();
}

void UiBusyCursorTracker::onFrame(fw::Millis paintTime)
{
    if (!m_attached || paintTime < kSlowFrame)
        return;
    const fw::Millis now = fw::Clock::instance().elapsed();
    if (m_slowFrames == 0)
        m_firstSlow = now;
    ++m_slowFrames;
    m_lastSlow = now;
    if (!m_tick.active())
        m_tick = fw::Clock::instance().every(kTick, nullptr, [this] { tick(); });
    evaluate();
}

void UiBusyCursorTracker::evaluate()
{
    const fw::Millis now = fw::Clock::instance().elapsed();
    if (m_slowFrames < 2 || now - m_lastSlow >= kRecent)
        return;
    const fw::Millis sinceFirst = now - m_firstSlow;
    if (sinceFirst >= kSettle) {
        AppBusyCursor::busy().set(true);
        return;
    }
    if (!m_settle.active())
        m_settle = fw::Clock::instance().singleShot(kSettle - sinceFirst, nullptr, [this] { evaluate(); });
}

void UiBusyCursorTracker::tick()
{
    if (fw::Clock::instance().elapsed() - m_lastSlow >= kRecent)
        stop();
}

void UiBusyCursorTracker::stop()
{
    m_tick.cancel();
    m_settle.cancel();
    m_slowFrames = 0;
    AppBusyCursor::busy().set(false);
}

void installAppPageFrame(fw::OverlayHost& host)
{
    host.setPageFrame(&webShellPageFrame);
    new OfflineBackGuard(&host);
    fw::OverlayHost* target = &host;
    host.setBusyCursor(AppBusyCursor::busy().value());
    // The subscription ends with the host.
    auto subscription = std::make_shared<fw::Subscription>(
        AppBusyCursor::busy().subscribe([target](const bool& busy) { target->setBusyCursor(busy); }));
    QObject::connect(&host, &QObject::destroyed, [subscription] { subscription->cancel(); });
}
