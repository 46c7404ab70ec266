// The frame the root window puts around every page, from the outside in: the busy-cursor layer
// (the progress cursor over the whole window while the UI is busy), the back guard (no system
// back action while the program is offline), the no-internet cover over the column of the page,
// the desktop sync bar and the connection banner (connectivityPageFrame), and inside its page
// area the business and console shells the route table asks for (webShellPageFrame).
//
// Offline means: a connection banner controller is registered and its state is offline. Without
// one the program counts as online. The guard reads the state at each back action, so back works
// again as soon as the state leaves offline.
//
// The busy state (AppBusyCursor) is set by UiBusyCursorTracker on the large-screen builds: a frame
// (the window's repaint of what changed) that takes 48 ms or more is slow; once at least two slow frames were seen, the last
// under 250 ms ago, and 1,200 ms have passed since the first, the UI counts as busy. A 100 ms tick
// ends it once no slow frame came for 250 ms. Timers run on fw::Clock.
#pragma once

#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QWidget;
namespace fw {
class OverlayHost;
}

// Whether the program is offline as the frame sees it.
bool pageFrameOffline();

// Swallows the system back action (Escape, the back key) on `host` while the program is offline.
class OfflineBackGuard final : public QObject {
public:
    explicit OfflineBackGuard(fw::OverlayHost* host);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The busy state the busy-cursor layer shows.
class AppBusyCursor {
public:
    static fw::Rx<bool>& busy();
};

class UiBusyCursorTracker {
public:
    static constexpr fw::Millis kSlowFrame{48};
    static constexpr fw::Millis kRecent{250};
    static constexpr fw::Millis kSettle{1200};
    static constexpr fw::Millis kTick{100};

    UiBusyCursorTracker() = default;
    ~UiBusyCursorTracker();
    UiBusyCursorTracker(const UiBusyCursorTracker&) = delete;
    UiBusyCursorTracker& operator=(const UiBusyCursorTracker&) = delete;

    // Times `window`'s frames (large-screen flag only; once).
    void attach(QWidget* window);
    // Stops timing and monitoring; the busy state clears. Nothing when not attached.
    void detach();
    bool attached() const { return m_attached; }

    // One frame took `paintTime` to draw.
    void onFrame(fw::Millis paintTime);

private:
    void evaluate();
    void tick();
    void stop();

    bool m_attached = false;
    QPointer<QObject> m_timer; // the paint-timing filter on the window
    int m_slowFrames = 0;
    fw::Millis m_firstSlow{0};
    fw::Millis m_lastSlow{0};
    fw::Timer m_tick;
    fw::Timer m_settle;
};

// Installs the frame on the root window's host: the connectivity page frame around pages, the
// offline back guard, and the busy-cursor layer bound to AppBusyCursor.
void installAppPageFrame(fw::OverlayHost& host);
