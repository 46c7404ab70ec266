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
// The busy state (AppBusyCursor) is set by UiBusyCursorTracker on the large-screen builds. It
// watches the event loop's lag: a probe timer re-armed every 50 ms measures how late it fires, and
// a probe 48 ms or more late counts as one slow moment (one probe counts once, however long the
// stall). Once at least two slow moments were seen, the last under 250 ms ago, and 1,200 ms have
// passed since the first, the UI counts as busy. A 100 ms tick ends the episode once no slow
// moment came for 250 ms. Every timer runs on fw::Clock, so tests drive the state machine through
// onLag() on a virtual clock (whose timers are never late).
#pragma once

#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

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

// The busy state the busy-cursor layer shows (the progress cursor over the whole window, input
// still flowing).
class AppBusyCursor {
public:
    static fw::Rx<bool>& isBusy();
    // Notifies only on a change.
    static void setBusy(bool busy) { isBusy().set(busy); }
};

class UiBusyCursorTracker {
public:
    static constexpr fw::Millis kSlowLag{48};
    static constexpr fw::Millis kRecent{250};
    static constexpr fw::Millis kSettle{1200};
    static constexpr fw::Millis kTick{100};
    static constexpr fw::Millis kProbe{50};

    UiBusyCursorTracker() = default;
    ~UiBusyCursorTracker();
    UiBusyCursorTracker(const UiBusyCursorTracker&) = delete;
    UiBusyCursorTracker& operator=(const UiBusyCursorTracker&) = delete;

    // Starts probing the event loop for as long as `window` lives (large-screen flag only; once).
    void attach(QWidget* window);
    // Stops probing and monitoring; the busy state clears. Nothing when not attached.
    void detach();
    bool attached() const { return m_attached; }
    bool monitoring() const { return m_monitoring; }
    int slowCount() const { return m_slowCount; }

    // A probe fired `lateness` after it was due.
    void onLag(fw::Millis lateness);

private:
    void armProbe();
    void recordSlow();
    void scheduleShowIfNeeded();
    bool recentlySlow() const;
    void tick();
    void stopMonitoring();
    void showCursor();
    void hideCursor();

    bool m_attached = false;
    bool m_monitoring = false;
    bool m_shown = false;
    int m_slowCount = 0;
    std::optional<fw::Millis> m_firstSlow;
    fw::Millis m_lastSlow{0};
    QPointer<QWidget> m_window;
    fw::Millis m_probeDue{0};
    fw::Timer m_probe;
    fw::Timer m_tick;
    fw::Timer m_pendingShow;
};

// Installs the frame on the root window's host: the connectivity page frame around pages, the
// offline back guard, and the busy-cursor layer bound to AppBusyCursor.
void installAppPageFrame(fw::OverlayHost& host);
